/*
 * Checks how property descriptions are stored, searched and grouped, and how they read and write a
 * drawing object. The first fixture exercises a container alone, with three static descriptions
 * given by Set and two dynamic ones given by Add. The second gives a description read and write
 * functions and applies them to a circle of radius 2. The third builds on that circle, hanging an
 * extension on the curve class and a provider on the circle class so that the ways of looking a
 * property up can be compared. Those registrations sit outside the fixture, so its destructor has
 * to undo them.
 */
#include "kernel/core/LuResult.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "properties/model/LuPropertyPEImpl.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/Entities.h"
#include "support/sdk/TestDrawing.h"

#include <gtest/gtest.h>

namespace {

// A description that counts its own deletion.
struct CountedDescription : CLuPropertyDescriptionImpl {
    CountedDescription(const char* name, const char* category, int* deletions) : m_deletions(deletions)
    {
        // The dynamic mark matches how the container receives these objects: by pointer, through
        // Add, and with the duty to delete them.
        SetName(name);
        SetCategory(category);
        SetIsDynamic(true);
    }
    // Runs when the container deletes through its base pointer, so the counter shows exactly when
    // ownership was exercised.
    ~CountedDescription() override { ++*m_deletions; }
    int* m_deletions;
};

// Builds a description of type double. Visibility 0 keeps a description out of the palette groups
// tested below, while the default 11 lets it in. The GUID is part of the type and is what a search
// by GUID compares.
CLuPropertyDescriptionImpl describe(const char* name, const char* category, int visibility = 11,
                                    const CLuString& guid = {})
{
    CLuPropertyDescriptionImpl description;
    description.SetName(name);
    description.SetCategory(category);
    description.SetVisibility(visibility);
    description.SetType(CLuPropertyTypeImpl(CLuVariant::kDouble, guid));
    return description;
}

// Walks the container by index, so it also checks that each index below GetCount gives a
// description; a null one would crash here.
std::vector<std::string> namesOf(const CLuPropertiesContainer& container)
{
    std::vector<std::string> names;
    for (unsigned index = 0; index < container.GetCount(); ++index)
        names.push_back(container.GetPropertyDescriptionByIndex(index)->GetName().toStdString());
    return names;
}

// Indexes 0 to 2 are static and 3 to 4 dynamic. "Radius" occurs twice among the static ones and
// "Layer" once in each part, so the searches have duplicates to choose between.
struct PropertiesContainer : testing::Test {
    // Tests compare returned pointers with addresses in this array, so Set has to refer to these
    // elements and not to copies. The array must therefore stay in place while the container uses
    // it.
    OdArray<CLuPropertyDescriptionImpl> published = {
        describe("Radius", "Geometry"),
        describe("Layer", "General"),
        describe("Radius", "Misc", 0),
    };
    CLuPropertiesContainerImpl container;
    int deletions = 0;

    PropertiesContainer()
    {
        // Set comes before Add because a later Set deletes the dynamic descriptions that the
        // container holds.
        container.Set(published);
        container.Add(new CountedDescription("Tag", "Attributes", &deletions));
        container.Add(new CountedDescription("Layer", "Attributes", &deletions));
    }
};

TEST_F(PropertiesContainer, CountsStaticDescriptionsBeforeDynamicOnes)
{
    EXPECT_EQ(container.GetCount(), 5u);
    EXPECT_EQ(namesOf(container), (std::vector<std::string>{"Radius", "Layer", "Radius", "Tag", "Layer"}));
    EXPECT_EQ(container.GetPropertyDescriptionByIndex(3)->GetCategory().toStdString(), "Attributes");
    // The valid indexes end at 4. An index equal to the count gives null, and so does index 0 of
    // an empty container below.
    EXPECT_EQ(container.GetPropertyDescriptionByIndex(5), nullptr);
    // This list holds the three static descriptions without the two added ones, so its size
    // differs from GetCount.
    EXPECT_EQ(container.GetPropertyDescriptions().size(), 3);
    EXPECT_EQ(CLuPropertiesContainerImpl().GetPropertyDescriptionByIndex(0), nullptr);
}

// An empty category matches whichever comes first, and a given category must match together with
// the name. Names are compared with case, so "radius" finds nothing.
TEST_F(PropertiesContainer, FindsByNameInACategoryOrInAny)
{
    EXPECT_EQ(container.GetPropertyDescriptionByName("Radius", ""), &published[0]);
    EXPECT_EQ(container.GetPropertyDescriptionByName("Radius", "Misc"), &published[2]);
    // The static "Layer" in General comes first, so this succeeds only if the search goes on past
    // a match in name alone to the dynamic one.
    EXPECT_EQ(container.GetPropertyDescriptionByName("Layer", "Attributes")->GetCategory().toStdString(), "Attributes");
    EXPECT_EQ(container.GetPropertyDescriptionByName("radius", ""), nullptr);
    EXPECT_EQ(container.GetPropertyDescriptionByName("Radius", "General"), nullptr);
}

TEST_F(PropertiesContainer, FindsTheFirstOfATypeButNeverByAnEmptyType)
{
    OdArray<CLuPropertyDescriptionImpl> typed = {describe("Start", "Geometry", 11, CLuPropertyType::kAngleGUID),
                                                 describe("End", "Geometry", 11, CLuPropertyType::kAngleGUID)};
    // Replacing the static array also drops the two dynamic descriptions of the fixture, which
    // raises the counter from 0 to 2.
    container.Set(typed);
    EXPECT_EQ(deletions, 2);
    // Both descriptions carry the angle GUID, and the one with the lower index is returned.
    EXPECT_EQ(container.GetPropertyDescriptionByGUID(CLuPropertyType::kAngleGUID), &typed[0]);
    EXPECT_EQ(container.GetPropertyDescriptionByGUID(CLuPropertyType::kLayerGUID), nullptr);
    EXPECT_EQ(container.GetPropertyDescriptionByGUID(""), nullptr);
}

TEST_F(PropertiesContainer, SettingAListOfDescriptionsDeletesThoseItOwned)
{
    // This overload takes pointers and must not take over what they point to: here that is an
    // element inside an array, which cannot be deleted on its own.
    container.Set(OdArray<const CLuPropertyDescription*>{&published[1]});
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(namesOf(container), std::vector<std::string>{"Layer"});
    EXPECT_EQ(container.GetPropertyDescriptionByName("Tag", ""), nullptr);
}

// GetGroups adds to the counts it is given and appends new categories in the order it meets them.
// General starts at 4 and gains "Layer" to reach 5, Geometry gets 1, and Attributes gets 2 from
// the dynamic pair. Misc is missing because its one description has visibility 0.
TEST_F(PropertiesContainer, GroupsVisibleDescriptionsByCategoryInOrderOfTheirFirst)
{
    std::vector<std::pair<QString, int>> groups = {{"General", 4}};
    container.GetGroups(groups, CLuPropertyDescription::kShownInPalette);
    EXPECT_EQ(groups, (std::vector<std::pair<QString, int>>{{"General", 5}, {"Geometry", 1}, {"Attributes", 2}}));
}

TEST_F(PropertiesContainer, DescriptionsAreTheSameWhenCategoryAndNameAre)
{
    struct Row {
        const char* name;
        const char* category;
        bool same;
    };
    const CLuPropertyDescriptionImpl radius = describe("Radius", "Geometry");
    for (const Row& row : {Row{"Radius", "Geometry", true}, Row{"Radius", "Misc", false},
                           Row{"Diameter", "Geometry", false}, Row{"radius", "Geometry", false}}) {
        SCOPED_TRACE(std::string(row.name) + " in " + row.category);
        // The other description differs from the first in visibility and type, so a true result
        // shows that neither takes part in the comparison.
        const CLuPropertyDescriptionImpl other = describe(row.name, row.category, 0, CLuPropertyType::kAngleGUID);
        // The reference makes the comparison go through the interface type, as it would for a
        // caller that knows nothing of the implementation.
        const CLuPropertyDescription& candidate = other;
        EXPECT_EQ(radius == candidate, row.same);
    }
}

TEST_F(PropertiesContainer, DeletesOnlyTheDescriptionsItOwns)
{
    // The pointer is fetched before Remove, since afterwards the container can no longer find the
    // description and the test still has to delete it.
    const CLuPropertyDescription* tag = container.GetPropertyDescriptionByName("Tag", "Attributes");
    EXPECT_TRUE(container.Remove("Tag", "Attributes"));
    EXPECT_EQ(deletions, 0) << "what is removed is the caller's";
    EXPECT_FALSE(container.Remove("Tag", ""));
    // This deletion brings the counter to 1. Clear then deletes the remaining dynamic "Layer",
    // which makes 2.
    delete tag;
    container.Clear();
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(container.GetCount(), 0u);

    int removedDeletions = 0;
    auto removed = std::make_unique<CountedDescription>("Tag", "Attributes", &removedDeletions);
    {
        // The scope ends the container while the unique pointer still holds "Tag". The container
        // has to give "Tag" up before that, or it would be deleted twice; the count of 1 is
        // "Prompt" alone.
        CLuPropertiesContainerImpl owner;
        owner.Add(removed.get());
        owner.Add(new CountedDescription("Prompt", "Attributes", &removedDeletions));
        owner.Remove("Tag", "");
    }
    EXPECT_EQ(removedDeletions, 1);
}

// Publishers' functions: a circle's radius, which refuses to be negative.
CLuVariant readRadius(const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&)
{
    return CLuVariant(OdDbCircle::cast(object)->radius(), true);
}

int writeRadius(const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant& value, const CLuVariant&)
{
    // Zero is refused as well as negative numbers. The exception leaves before setRadius runs, so
    // the circle keeps its radius.
    if (value.GetDouble() <= 0)
        throw OdError(eInvalidInput);
    // The signature passes the object as const, so the cast is needed to change it. The caller
    // must already have opened it for write.
    const_cast<OdDbCircle*>(OdDbCircle::cast(object).get())->setRadius(value.GetDouble());
    return LuResult::kNormal;
}

CLuVariant refuseGroup(const OdArray<OdDbObjectId>&, const CLuPropertyDescription&, const CLuVariant&,
                       const CLuVariant&)
{
    throw OdError(eNotApplicable);
}

// The drawing is declared first because the circle is added to it while the members are being
// initialised.
struct CircleProperties : testing::Test {
    TestDrawing drawing;
    OdDbObjectId circleId = drawing.add(makeCircle({0, 0}, 2));
    CLuPropertyDescriptionImpl radius = [] {
        CLuPropertyDescriptionImpl description = describe("Radius", "Geometry");
        description.PutGetMethod(readRadius);
        description.PutSetMethod(writeRadius);
        return description;
    }();

    // Tests call this anew for each access and use the result as a temporary, so that no opening
    // for write is held across statements.
    OdDbCirclePtr circle(OdDb::OpenMode mode = OdDb::kForRead) const { return circleId.openAs<OdDbCircle>(mode); }
};

TEST_F(CircleProperties, AWriteThatThrowsIsARefusalAndChangesNothing)
{
    // SetValue catches the exception from writeRadius and turns it into kError, so callers need to
    // check the result and not to catch.
    EXPECT_EQ(radius.SetValue(circle(OdDb::kForWrite), CLuVariant(-1.0, true), {}), LuResult::kError);
    EXPECT_EQ(circle()->radius(), 2);
    EXPECT_EQ(radius.SetValue(circle(OdDb::kForWrite), CLuVariant(3.0, true), {}), LuResult::kNormal);
    EXPECT_EQ(radius.GetValue(circle(), {}), CLuVariant(3.0, true));
}

TEST_F(CircleProperties, WithoutFunctionsNothingIsReadOrWritten)
{
    const CLuPropertyDescriptionImpl bare = describe("Radius", "Geometry");
    EXPECT_TRUE(bare.GetValue(circle(), {}).IsEmpty());
    EXPECT_EQ(bare.SetValue(circle(OdDb::kForWrite), CLuVariant(3.0, true), {}), LuResult::kError);
    EXPECT_FALSE(bare.IsGroupedAction());

    // The read-only method is asked before the write function: 3.0 would be accepted by
    // writeRadius, yet the radius stays 2.
    radius.PutIsReadOnlyMethod(CLuPropertyPEImpl::IsReadOnlyTrue);
    EXPECT_EQ(radius.SetValue(circle(OdDb::kForWrite), CLuVariant(3.0, true), {}), LuResult::kError);
    EXPECT_EQ(circle()->radius(), 2);

    // Having a group function is what makes the description a grouped action; the bare description
    // above has none and answers false.
    radius.PutGroupActionMethod(refuseGroup);
    EXPECT_TRUE(radius.IsGroupedAction());
    // An empty variant can be a proper answer, so the flag tells a refusal from it. It starts as
    // false to show that the call sets it.
    bool failed = false;
    EXPECT_TRUE(radius.DoGroupedAction({circleId}, CLuVariant(1.0, true), {}, &failed).IsEmpty());
    EXPECT_TRUE(failed) << "a refusal, not an empty answer";
}

TEST_F(CircleProperties, TheShapeOfAViewportsClipBoundaryIsReadOnlyWhenTheDescriptionCanBe)
{
    auto viewport = OdDbViewport::createObject();
    const OdDbObjectId viewportId = drawing.add(viewport);
    // The viewport as a persistent reactor of the circle is what marks the circle as a clip
    // boundary.
    circle(OdDb::kForWrite)->addPersistentReactor(viewportId);

    // Without a read-only method the reactor is not enough. Once there is one, the answer is true
    // although the method itself says false, as long as the category is Geometry. In General the
    // method's own answer stands.
    EXPECT_FALSE(radius.IsReadOnly(circle()));
    radius.PutIsReadOnlyMethod(CLuPropertyPEImpl::IsReadOnlyFalse);
    EXPECT_TRUE(radius.IsReadOnly(circle()));
    radius.SetCategory("General");
    EXPECT_FALSE(radius.IsReadOnly(circle()));
    EXPECT_FALSE(radius.IsReadOnly(nullptr));
}

TEST_F(CircleProperties, AGroupOfTheShapeLeavesItWritable)
{
    const auto groups = drawing->getGroupDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite);
    const OdDbGroupPtr group = OdDbGroup::createObject();
    groups->setAt("Round", group);
    group->append(circleId);
    // Confirms that the group did leave a reactor on the circle; without one, the checks below
    // would pass without testing that a group's reactor is told from a viewport's.
    ASSERT_EQ(circle()->getPersistentReactors().size(), 1);
    radius.PutIsReadOnlyMethod(CLuPropertyPEImpl::IsReadOnlyFalse);
    EXPECT_FALSE(radius.IsReadOnly(circle()));
    EXPECT_EQ(radius.SetValue(circle(OdDb::kForWrite), CLuVariant(3.0, true), {}), LuResult::kNormal);
    EXPECT_EQ(circle()->radius(), 3);
}

TEST_F(CircleProperties, AnIconThatDoesNotLoadIsNoIcon)
{
    // One text is a path and the other is not. Both give a null pointer and not an empty icon, so
    // a caller can test for null.
    radius.SetIcon("/no/such/picture.png");
    EXPECT_EQ(radius.GetIcon(), nullptr);
    radius.SetDarkIcon("no such picture");
    EXPECT_EQ(radius.GetDarkIcon(), nullptr);
}

// An extension for circles with one property of its own; the manager adds a dynamic "Tag".
struct CircleExtension : CLuPropertyPEImpl {
    // Borrowed from the fixture, which sets it before the extension is registered.
    const CLuPropertyDescriptionImpl* radius = nullptr;

    // The container comes back through a reference to the pointer, so the extension allocates it
    // and the caller receives it. The description inside still belongs to the fixture.
    void GetPropertyNames(const OdDbObject*, CLuPropertiesContainer*& container, const OdRxClass*, const OdRxClass*,
                          bool) const override
    {
        auto* made = new CLuPropertiesContainerImpl;
        made->Add(radius);
        container = made;
    }
};

CLuVariant readTag(const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&)
{
    return "dynamic";
}

struct PublishedCircles : CircleProperties {
    OdSmartPtr<OdRxObjectImpl<CircleExtension>> extension = OdRxObjectImpl<CircleExtension>::createObject();
    int provider = 0;
    CLuPropertyExtensionManager& manager = *GetPropertyExtensionManager();

    PublishedCircles()
    {
        extension->radius = &radius;
        // Registered on the curve class and not on the circle, so that a look-up for a circle or a
        // line has to climb to the base class.
        OdDbCurve::desc()->addX(CLuPropertyBase::desc(), extension);
        // The provider is tied to circles, so a line shares the extension but does not get "Tag".
        // The number returned is needed to remove it again.
        provider =
            manager.AddProvider(OdDbCircle::desc(), [](const OdDbObject*, CLuPropertiesContainer* container, bool) {
                auto* tag = new CLuPropertyDescriptionImpl;
                tag->SetName("Tag");
                tag->SetCategory("Attributes");
                tag->SetIsDynamic(true);
                tag->SetType(CLuPropertyTypeImpl(CLuVariant::kString, CLuPropertyType::kHyperlinkGUID));
                tag->PutGetMethod(readTag);
                container->Add(tag);
            });
    }
    ~PublishedCircles() override
    {
        // One test has already removed this provider by then, so removing the same number twice
        // has to be harmless.
        manager.RemoveProvider(provider);
        // The extension holds a pointer to a member of this fixture, so it must leave the class
        // before the fixture is gone.
        OdDbCurve::desc()->delX(CLuPropertyBase::desc());
    }
};

TEST_F(PublishedCircles, AClassFindsTheExtensionOfItsBase)
{
    EXPECT_EQ(CLuPropertyBase::GetPropertyPE(circle()).get(), extension.get());
    EXPECT_EQ(CLuPropertyBase::GetPropertyPE(OdDbLine::desc()).get(), extension.get());
    EXPECT_EQ(CLuPropertyBase::GetPropertyPE(OdDbViewport::desc()), nullptr);
    // The cast picks the overload for objects, since a bare null would fit the one for classes
    // too.
    EXPECT_EQ(CLuPropertyBase::GetPropertyPE(static_cast<const OdDbObject*>(nullptr)), nullptr);
    EXPECT_EQ(extension->GetClassName(circle()).toStdString(), "Circle");
}

TEST_F(PublishedCircles, ReadsAndWritesOnePropertyThroughTheExtension)
{
    EXPECT_EQ(extension->GetPropertyByName(circle(), "Radius", "Geometry", {}, {}), CLuVariant(2.0, true));
    // The empty category matches Geometry here, while the last check names General and so finds no
    // "Radius" at all.
    EXPECT_EQ(extension->SetPropertyByName(CLuVariant(5.0, true), circle(OdDb::kForWrite), "Radius", "", {}, {}),
              LuResult::kNormal);
    EXPECT_EQ(circle()->radius(), 5);
    EXPECT_EQ(extension->SetPropertyByName(CLuVariant(5.0, true), circle(OdDb::kForWrite), "Diameter", "", {}, {}),
              LuResult::kError);
    EXPECT_TRUE(extension->GetPropertyByName(circle(), "Radius", "General", {}, {}).IsEmpty());
}

TEST_F(PublishedCircles, OnlySomeLookUpsSeeWhatTheManagerAdds)
{
    EXPECT_TRUE(extension->HasDynamicProperties());
    // A look-up by name sees just what GetPropertyNames supplies. The look-up by GUID also runs
    // the manager's providers, and so it finds the same "Tag".
    EXPECT_TRUE(extension->GetPropertyByName(circle(), "Tag", "", {}, {}).IsEmpty());
    EXPECT_EQ(extension->GetPropertyByGUID(circle(), CLuPropertyType::kHyperlinkGUID, {}, {}), CLuVariant("dynamic"));
    const OdDbLinePtr line = makeLine({0, 0}, {1, 0});
    EXPECT_TRUE(extension->GetPropertyByGUID(line, CLuPropertyType::kHyperlinkGUID, {}, {}).IsEmpty());
}

TEST_F(PublishedCircles, WithoutProvidersThereAreNoDynamicProperties)
{
    ASSERT_TRUE(extension->HasDynamicProperties());
    manager.RemoveProvider(provider);
    EXPECT_FALSE(manager.HasDynamicProperties());
    EXPECT_FALSE(extension->HasDynamicProperties());
}

TEST_F(PublishedCircles, TheManagerRunsProvidersOfBasesFirstAndNamesClasses)
{
    std::vector<std::string> order;
    const int curves = manager.AddProvider(
        OdDbCurve::desc(), [&order](const OdDbObject*, CLuPropertiesContainer*, bool) { order.push_back("curve"); });
    const int circles = manager.AddProvider(
        OdDbCircle::desc(), [&order](const OdDbObject*, CLuPropertiesContainer*, bool) { order.push_back("circle"); });
    CLuPropertiesContainerImpl container;
    // Three providers apply to a circle: the fixture's, which adds "Tag", and the two that record
    // their order. The next two calls, with no object and with no container, run none, which is
    // why each name appears once.
    manager.AddDynamicProperties(circle(), &container, nullptr, false);
    manager.AddDynamicProperties(nullptr, &container, nullptr, false);
    manager.AddDynamicProperties(circle(), nullptr, nullptr, false);
    // Both functions hold a reference to the local list, so they are removed before the test ends.
    manager.RemoveProvider(curves);
    manager.RemoveProvider(circles);
    EXPECT_EQ(order, (std::vector<std::string>{"curve", "circle"}));
    EXPECT_EQ(namesOf(container), std::vector<std::string>{"Tag"});

    // The nearest named base names a class, whatever order the names were given in.
    manager.SetClassDisplayName(OdDbCurve::desc(), "Curve");
    EXPECT_EQ(manager.GetClassDisplayName(circle()).toStdString(), "Curve");
    manager.SetClassDisplayName(OdDbCircle::desc(), "Round");
    manager.SetClassDisplayName(OdDbEntity::desc(), "Thing");
    manager.SetClassDisplayName(OdDbObject::desc(), "Record");
    EXPECT_EQ(manager.GetClassDisplayName(circle()).toStdString(), "Round");
    EXPECT_EQ(manager.GetClassDisplayName(OdDbLine::desc()).toStdString(), "Curve");
    EXPECT_EQ(manager.GetClassDisplayName(OdDbText::desc()).toStdString(), "Thing");
    // The manager keeps names beyond this test, so they are cleared with empty texts. Without a
    // name on a base, the line falls back to "Line".
    for (const OdRxClass* named : {OdDbCurve::desc(), OdDbCircle::desc(), OdDbEntity::desc(), OdDbObject::desc()})
        manager.SetClassDisplayName(named, "");
    EXPECT_EQ(manager.GetClassDisplayName(OdDbLine::desc()).toStdString(), "Line");
}

} // namespace
