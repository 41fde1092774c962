/*
 * Tests the property descriptions that classes publish, by reading and writing values through them
 * and comparing the drawing afterwards. The helpers fetch a container of descriptions for an
 * object, look one up by name and call its GetValue or SetValue; a context value picks the vertex
 * for properties that have one per vertex. Refusals are checked by the returned result, the reason
 * in the command history and, where it matters, an unchanged snapshot of the drawing. Further
 * tests cover the field dialog, the palette's text and the properties added per object.
 */
#include "fields/LuDlgField.h"
#include "fields/SelectedEntity.h"
#include "kernel/core/LuResult.h"
#include "kernel/properties/LuPropertiesContainer.h"
#include "kernel/properties/LuPropertyBase.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "kernel/properties/LuPropertyType.h"
#include "kernel/properties/LuVariantCollection.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/surfaces/OdDbFace.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/surfaces/OdDbTrace.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/properties/HostProperties.h"

using namespace testing;

namespace {

using PropertyTable = WorkbenchTest;

// The descriptions that an object's class publishes; the caller owns the container.
std::unique_ptr<CLuPropertiesContainer> propertiesOf(const OdRxClass* objectClass, const OdDbObject* object = nullptr)
{
    // A class without an extension gives an empty pointer, so callers can assert on it. With no
    // object the container describes the class alone. GetPropertyNames creates the container
    // through the pointer passed in, and the unique_ptr takes it over.
    const CLuPropertyBasePtr extension = CLuPropertyBase::GetPropertyPE(objectClass);
    if (!extension)
        return {};
    CLuPropertiesContainer* container = nullptr;
    extension->GetPropertyNames(object, container, objectClass, nullptr, false);
    return std::unique_ptr<CLuPropertiesContainer>(container);
}

std::vector<std::string> namesIn(const CLuPropertiesContainer& container, const char* category)
{
    // Keeps the order of the container, because tests compare the result with exact lists.
    std::vector<std::string> names;
    for (unsigned index = 0; index < container.GetCount(); ++index)
        if (const auto* description = container.GetPropertyDescriptionByIndex(index);
            description->GetCategory() == category)
            names.push_back(description->GetName().toStdString());
    return names;
}

std::vector<std::string> generalNames(const CLuPropertiesContainer& container)
{
    return namesIn(container, "General");
}

const CLuPropertyDescription& described(const CLuPropertiesContainer& container, const char* name)
{
    // An absent property throws with its name, which fails the test with a useful message. The
    // reference returned belongs to the container, so the container has to outlive it.
    const CLuPropertyDescription* description = container.GetPropertyDescriptionByName(name, "");
    if (!description)
        throw std::runtime_error(std::string("no property ") + name);
    return *description;
}

CLuVariant valueOf(OdDbObjectId id, const char* name, const CLuVariant& context = {})
{
    const OdDbObjectPtr object = id.safeOpenObject();
    // The temporary container lives until the end of this full expression, so the description is
    // still there while GetValue runs.
    return described(*propertiesOf(object->isA(), object), name).GetValue(object, context);
}

int write(OdDbObjectId id, const char* name, const CLuVariant& value, const CLuVariant& context = {})
{
    // Opened for writing, unlike in valueOf; the result is the LuResult of SetValue, left to the
    // caller to judge.
    const OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
    return described(*propertiesOf(object->isA(), object), name).SetValue(object, value, context);
}

// Under the words that the field dialog gives the same properties, not the short names of the code.
TEST_F(PropertyTable, EveryEntityClassAndBothViewportsPublishTheCommonProperties)
{
    const std::vector<std::string> common = {"Line color",     "Layer",       "Line style",
                                             "Linetype scale", "Line weight", "Transparency"};
    int classes = 0;
    // Takes its classes from the registry, so an entity class added later is covered without a
    // change here. The viewport table record is no entity but is named as well, since the model's
    // active view is shown through it.
    for (const OdRxClass* objectClass : OdRxClass::registeredClasses())
        if (objectClass->isDerivedFrom(OdDbEntity::desc()) || objectClass == OdDbViewportTableRecord::desc()) {
            SCOPED_TRACE(objectClass->name().toStdString());
            const auto container = propertiesOf(objectClass);
            ASSERT_TRUE(container);
            EXPECT_EQ(generalNames(*container), common);
            ++classes;
        }
    // Guards the loop: with an empty registry it would check nothing and still pass.
    EXPECT_GT(classes, 40);
}

TEST_F(PropertyTable, AReferencesAttributesAreItsPropertiesByTag)
{
    const OdDbObjectId block = drawing.addBlock("Door");
    auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    const OdDbObjectId id = drawing.add(reference);
    // Each attribute's text is its tag in lower case, so a value read later shows which attribute
    // it came from.
    for (const char* tag : {"WIDTH", "MAKER"}) {
        auto attribute = OdDbAttribute::createObject();
        attribute->setTag(tag);
        attribute->setTextString(QString(tag).toLower());
        id.openAs<OdDbBlockReference>(OdDb::kForWrite)->appendAttribute(attribute);
    }
    const OdDbObjectPtr object = id.safeOpenObject();
    const CLuPropertyBasePtr extension = CLuPropertyBase::GetPropertyPE(object);
    EXPECT_EQ(extension->GetPropertyByGUID(object, CLuPropertyType::kLayerGUID, {}, {}),
              CLuVariant(drawing->getLayerZeroId()));
    // The value comes first, then the object, the tag as name and the category. The text must
    // arrive in the attribute itself, which is read back through the reference's iterator.
    EXPECT_EQ(extension->SetPropertyByName("910", id.safeOpenObject(OdDb::kForWrite), "WIDTH", "Attributes", {}, {}),
              LuResult::kNormal);
    const OdDbAttributePtr width = id.openAs<OdDbBlockReference>()->attributeIterator()->entity();
    EXPECT_EQ(OdDbAttribute::cast(width)->textString().toStdString(), "910");
    // An attribute holds text, so a number is refused instead of converted, and "910" stays.
    EXPECT_EQ(
        extension->SetPropertyByName(CLuVariant(3), id.safeOpenObject(OdDb::kForWrite), "WIDTH", "Attributes", {}, {}),
        LuResult::kError)
        << "only a text";
    EXPECT_EQ(OdDbAttribute::cast(width)->textString().toStdString(), "910");
    // No attribute has the tag "COLOR", so there is nothing to write, and none is created.
    EXPECT_EQ(extension->SetPropertyByName("x", id.safeOpenObject(OdDb::kForWrite), "COLOR", "Attributes", {}, {}),
              LuResult::kError);

    // What the manager adds for a reference is a text that the container owns.
    CLuPropertiesContainer* added = nullptr;
    extension->GetPropertyNames(object, added, object->isA(), nullptr, true);
    // Ownership is taken before the manager adds to the container, so the added descriptions are
    // freed with it.
    const std::unique_ptr<CLuPropertiesContainer> owner(added);
    GetPropertyExtensionManager()->AddDynamicProperties(object, owner.get(), nullptr, true);
    const CLuPropertyDescription* maker = owner->GetPropertyDescriptionByName("MAKER", "Attributes");
    ASSERT_TRUE(maker);
    EXPECT_TRUE(maker->IsDynamic());
    EXPECT_EQ(maker->GetType().GetType(), CLuVariant::kString);
    EXPECT_EQ(maker->GetValue(object, {}), CLuVariant("maker"));
}

TEST_F(PropertyTable, AReferencesAttributesArePublishedForAsLongAsThePublicationLives)
{
    const OdDbObjectId block = drawing.addBlock("Door");
    auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    const OdDbObjectId id = drawing.add(reference);
    auto attribute = OdDbAttribute::createObject();
    attribute->setTag("WIDTH");
    id.openAs<OdDbBlockReference>(OdDb::kForWrite)->appendAttribute(attribute);
    // Counts what the manager adds to a fresh container, so that one count does not carry over
    // into the next.
    const auto published = [&] {
        CLuPropertiesContainerImpl container;
        GetPropertyExtensionManager()->AddDynamicProperties(id.safeOpenObject(), &container, nullptr, true);
        return container.GetCount();
    };
    EXPECT_EQ(published(), 1u);
    {
        // A second publication offers the one attribute again, hence 2. It lasts as long as the
        // returned pointer, and the count is back at 1 once the block ends.
        const std::shared_ptr<void> again = workbench::PublishHostProperties();
        EXPECT_EQ(published(), 2u);
    }
    EXPECT_EQ(published(), 1u);
}

TEST_F(PropertyTable, AViewportsCentreAndSizeAreFoundByTheirTypes)
{
    auto made = OdDbViewport::createObject();
    made->setCenterPoint({3, 4, 5});
    made->setWidth(8);
    made->setHeight(6);
    const OdDbObjectId viewport = drawing.add(made);
    const OdDbObjectPtr object = viewport.safeOpenObject();
    const CLuPropertyBasePtr extension = CLuPropertyBase::GetPropertyPE(object);
    ASSERT_TRUE(extension);
    // The five numbers all differ, so a type that led to the wrong property would show in the
    // value.
    const std::pair<const CLuString*, double> cases[] = {{&CLuPropertyType::kCoordinateXGUID, 3},
                                                         {&CLuPropertyType::kCoordinateYGUID, 4},
                                                         {&CLuPropertyType::kCoordinateZGUID, 5},
                                                         {&CLuPropertyType::kWidthGUID, 8},
                                                         {&CLuPropertyType::kHeightGUID, 6}};
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(extension->GetPropertyByGUID(object, *type, {}, {}), CLuVariant(expected, true)) << expected;
}

TEST_F(PropertyTable, AnAttributesTagIsATextWithoutSpaces)
{
    auto made = OdDbAttributeDefinition::createObject();
    made->setTag("ROOM");
    const OdDbObjectId definition = drawing.add(made);
    // A space, an empty text and a number are each refused. The tag is read after the loop to show
    // that none of them got through, and a plain word is then accepted.
    for (const CLuVariant& refused : {CLuVariant("ROOM NUMBER"), CLuVariant(""), CLuVariant(7)}) {
        EXPECT_EQ(write(definition, "Tag", refused), LuResult::kError) << refused.GetString().toStdString();
        EXPECT_THAT(history(), HasSubstr("without spaces"));
    }
    EXPECT_EQ(definition.openAs<OdDbAttributeDefinition>()->tag().toStdString(), "ROOM");
    EXPECT_EQ(write(definition, "Tag", "NUMBER"), LuResult::kNormal);
    EXPECT_EQ(definition.openAs<OdDbAttributeDefinition>()->tag().toStdString(), "NUMBER");
}

TEST_F(PropertyTable, ALinesAngleRunsOnceRoundFromTheXAxis)
{
    // The angle lies between 0 and two pi, counted anticlockwise. An end at 1,-1 therefore gives 7
    // pi / 4 and not -pi / 4.
    const struct {
        OdGePoint2d end;
        double angle;
    } cases[] = {{{1, 0}, 0},
                 {{0, 1}, std::numbers::pi / 2},
                 {{-1, 0}, std::numbers::pi},
                 {{0, -1}, 3 * std::numbers::pi / 2},
                 {{1, -1}, 7 * std::numbers::pi / 4}};
    for (const auto& [end, angle] : cases) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(valueOf(drawing.addLine({0, 0}, end), "Angle").GetDouble(), angle, 1e-12);
    }
}

TEST_F(PropertyTable, AVertexThatIsNotThereHasNoWidth)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 3}}));
    // Index 1 is a real vertex, so this write succeeds and shows that the refusals below are due
    // to the index.
    EXPECT_EQ(write(polyline, "Start segment width", CLuVariant(0.5, true), 1), LuResult::kNormal);
    EXPECT_EQ(valueOf(polyline, "Start segment width", 1), CLuVariant(0.5, true));
    // Three vertices have the indexes 0 to 2, so these are the nearest values outside on either
    // side. Reading gives an empty variant, and writing gives an error with its reason.
    for (const int index : {-1, 3}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(valueOf(polyline, "Start segment width", index).IsEmpty());
        EXPECT_TRUE(valueOf(polyline, "End segment width", index).IsEmpty());
        EXPECT_EQ(write(polyline, "End segment width", CLuVariant(0.5, true), index), LuResult::kError);
        EXPECT_THAT(history(), HasSubstr("no such point"));
    }
}

TEST_F(PropertyTable, ClassesAreNamedAsPeopleReadThem)
{
    // Two classes may share a name: a multiple insert is a block like a plain reference. A derived
    // class need not take its parent's name.
    const std::pair<const OdRxClass*, std::string> names[] = {
        {OdDbLine::desc(), "Line"},
        {OdDb2dPolyline::desc(), "2D Polyline"},
        {OdDbPolyline::desc(), "Polyline"},
        {OdDbBlockReference::desc(), "Block"},
        {OdDbMInsertBlock::desc(), "Block"},
        {OdDbTable::desc(), "Table"},
        {OdDbRotatedDimension::desc(), "Linear Dimension"},
        {OdDb3PointAngularDimension::desc(), "Angular Dimension"},
        {OdDbFcf::desc(), "Tolerance"},
        {OdDbXline::desc(), "Construction Line"},
        {OdDbMText::desc(), "Multiline Text"},
    };
    for (const auto& [objectClass, name] : names)
        EXPECT_EQ(GetPropertyExtensionManager()->GetClassDisplayName(objectClass).toStdString(), name);
}

// The field dialog names a picked object by its class's name, and prunes its properties by the rule of that kind.
TEST_F(PropertyTable, AReferencePickedForAFieldIsOfferedByTheBlockRule)
{
    auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(drawing.addBlock("Door"));
    const OdDbObjectId id = drawing.add(reference);
    const OdDbEntityPtr picked = OdDbEntity::cast(id.safeOpenObject());
    SelectedEntity model;
    model.setEntity(picked);
    // The kind name has to be set before the pruning below, which picks its rule by it.
    model.setKindName(CLuDlgField::GetEntityName(picked));
    model.fillMapPropertyAndPropertyTypeWithTOLVA();
    ASSERT_TRUE(model.types().contains("Name"));
    // "Name" was present just before this call, so its absence afterwards is the work of the
    // pruning.
    model.processPropertyMapForUserInterface();
    EXPECT_FALSE(model.types().contains("Name")) << model.kindName().toStdString();
    EXPECT_FALSE(model.displayNames().contains("Name"));
    // The block's name is offered still, under the name that fields give it.
    EXPECT_TRUE(model.getPropertyList().contains("Name"));
    QString native = "Name";
    // Replaces its argument: the "Name" the user sees becomes "EffectiveName", which the
    // evaluation below needs to get "Door".
    model.getPropertyUserNameToNativeName(native);
    EXPECT_EQ(native, "EffectiveName");
    QString shown;
    ASSERT_EQ(model.testEntityProperty(native, shown), 0);
    EXPECT_EQ(shown, "Door");
}

TEST_F(PropertyTable, ThePaletteListsOnlyThePropertiesShownInIt)
{
    auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(drawing.addBlock("Door"));
    const OdDbObjectPtr object = drawing.add(reference).safeOpenObject();
    const auto container = propertiesOf(object->isA(), object);
    ASSERT_TRUE(container);
    // "EffectiveName" is published so that fields can use it, but its visibility keeps it out of
    // the palette; "Name" has the default one.
    const CLuPropertyDescription& effective = described(*container, "EffectiveName");
    EXPECT_EQ(effective.GetVisibility(), CLuPropertyDescription::kShownInFields);
    EXPECT_EQ(described(*container, "Name").GetVisibility(), CLuPropertyDescription::kDefaultVisibility);
}

TEST_F(PropertyTable, ClassesPublishTheirOwnGeometry)
{
    // The lists are samples and not complete: a class may publish more than is named here. They
    // are looked up by class alone, with no object and in no particular category.
    const struct {
        const OdRxClass* objectClass;
        std::vector<std::string> names;
    } cases[] = {
        {OdDbLine::desc(), {"Start X", "End Y", "Delta Z", "Length", "Angle"}},
        {OdDbCircle::desc(), {"Center X", "Radius", "Diameter", "Circumference", "Area"}},
        {OdDbArc::desc(), {"Center Y", "Radius", "Start angle", "Total angle", "Arc length"}},
        {OdDbPolyline::desc(), {"Vertex", "Vertex X", "Start segment width", "Global width", "Closed"}},
        {OdDb3dPolyline::desc(), {"Vertex", "Vertex Z", "Length", "Closed"}},
        {OdDbSpline::desc(), {"Control point", "Control point Z", "Fit point X", "Degree", "Length"}},
        {OdDbText::desc(), {"Contents", "Style", "Height", "Rotation", "Position X"}},
        {OdDbViewport::desc(), {"Center X", "Height", "Width", "Custom scale"}},
        {OdDbViewportTableRecord::desc(), {"Center X", "Height", "Width"}},
        {OdDbSolid::desc(), {"Vertex 1 X", "Vertex 2 Y", "Vertex 3 Z", "Vertex 4 X"}},
        {OdDbTrace::desc(), {"Vertex 1 Y", "Vertex 4 Z"}},
        {OdDbFace::desc(), {"Vertex 1 Z", "Vertex 4 Y"}},
        {OdDbRay::desc(), {"Base point X", "Base point Z"}},
        {OdDbXline::desc(), {"Base point Y"}},
        {OdDbMText::desc(), {"Contents", "Style", "Text height"}},
    };
    for (const auto& [objectClass, names] : cases) {
        SCOPED_TRACE(objectClass->name().toStdString());
        const auto container = propertiesOf(objectClass);
        for (const std::string& name : names)
            EXPECT_NE(container->GetPropertyDescriptionByName(name.c_str(), ""), nullptr) << name;
    }
}

// Each list of a spline's points is followed by one row for each axis of the point chosen in it, and by nothing more.
TEST_F(PropertyTable, ASplinesPointsAreShownByTheirThreeCoordinates)
{
    const std::vector<std::string> geometry = namesIn(*propertiesOf(OdDbSpline::desc()), "Geometry");
    const auto fitPoints = std::find(geometry.begin(), geometry.end(), "Fit point");
    ASSERT_NE(fitPoints, geometry.end());
    // Five rows must follow, or the range taken below would run past the end. The fifth, "Degree",
    // shows that nothing stands between the Z row and the next property.
    ASSERT_GE(geometry.end() - fitPoints, 5);
    EXPECT_THAT(std::vector(fitPoints, fitPoints + 5),
                ElementsAre("Fit point", "Fit point X", "Fit point Y", "Fit point Z", "Degree"));
}

TEST_F(PropertyTable, ACircleShowsAndTakesItsSizeInEveryForm)
{
    const OdDbObjectId circle = drawing.add(makeCircle({1, 2}, 3));
    EXPECT_EQ(valueOf(circle, "Center Y"), CLuVariant(2.0, true));
    EXPECT_EQ(valueOf(circle, "Diameter"), CLuVariant(6.0, true));
    EXPECT_DOUBLE_EQ(valueOf(circle, "Area").GetDouble(), 9 * std::numbers::pi);

    // The diameter, area and centre are all written into the same circle: a diameter of 10 gives
    // radius 5, and an area of pi gives radius 1. Moving the centre in X must leave Y and the
    // radius alone.
    EXPECT_EQ(write(circle, "Diameter", CLuVariant(10.0, true)), LuResult::kNormal);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({1, 2}, 5)));
    EXPECT_EQ(write(circle, "Area", CLuVariant(std::numbers::pi, true)), LuResult::kNormal);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({1, 2}, 1)));
    EXPECT_EQ(write(circle, "Center X", CLuVariant(-4.0, true)), LuResult::kNormal);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({-4, 2}, 1)));
}

TEST_F(PropertyTable, AValueOutOfRangeIsRefusedWithItsReasonAndChangesNothing)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 3));
    // One snapshot serves the whole table: if any of the refused values had been stored, the
    // comparison after the loop would fail.
    const DrawingSnapshot before = drawing.snapshot();
    const struct {
        const char* name;
        CLuVariant value;
        std::string reason;
    } cases[] = {
        {"Radius", CLuVariant(-1.0, true), "greater than 0"},
        {"Diameter", CLuVariant(0.0, true), "greater than 0"},
        {"Linetype scale", CLuVariant(0.0, false), "greater than 0"},
        {"Radius", "big", "must be a number"},
        {"Layer", "No such layer", "There is no layer \"No such layer\"."},
        {"Line weight", CLuVariant(OdDb::LineWeight(300)), "must be a lineweight"},
        {"Line weight", "thick", "must be a lineweight"},
        {"Line color", CLuVariant(3), "must be a colour"},
        {"Area", CLuVariant(std::nan(""), true), "must be a number"},
    };
    for (const auto& [name, value, reason] : cases) {
        EXPECT_EQ(write(circle, name, value), LuResult::kError) << name;
        EXPECT_THAT(history(), HasSubstr(reason)) << name;
    }
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(write(circle, "Line weight", CLuVariant(50)), LuResult::kNormal) << "a number of hundredths";
    EXPECT_EQ(circle.openAs<OdDbEntity>()->lineWeight(), OdDb::LineWeight(50));
    EXPECT_EQ(write(drawing.addLine({0, 0}, {1, 0}), "Length", CLuVariant(2.0, true)), LuResult::kError)
        << "a read-only property";
}

TEST_F(PropertyTable, ALayerOrLinetypeOfAnotherDrawingIsTheOneOfItsNameHere)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 3));
    const OdDbObjectId walls = drawing.addLayer("Walls");
    // Ids from a second drawing cannot be stored in this one, so they are resolved by name:
    // "Walls" exists in both and gives the layer of this drawing.
    TestDrawing other;
    EXPECT_EQ(write(circle, "Layer", CLuVariant(other.addLayer("Walls"))), LuResult::kNormal);
    EXPECT_EQ(write(circle, "Line style", CLuVariant(other->getLinetypeContinuousId())), LuResult::kNormal);
    EXPECT_EQ(circle.openAs<OdDbEntity>()->layerId(), walls);
    EXPECT_EQ(circle.openAs<OdDbEntity>()->linetypeId(), drawing->getLinetypeContinuousId());

    const DrawingSnapshot before = drawing.snapshot();
    // "Doors" exists only in the other drawing. The write is refused, and the layer is not brought
    // over.
    EXPECT_EQ(write(circle, "Layer", CLuVariant(other.addLayer("Doors"))), LuResult::kError);
    EXPECT_THAT(history(), HasSubstr("There is no layer \"Doors\"."));
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PropertyTable, ATableRefusesAScaleAndABlockReferenceTakesIt)
{
    auto made = OdDbTable::createObject();
    made->setDatabaseDefaults(drawing.database());
    made->setSize(2, 2);
    const OdDbObjectId table = drawing.add(made);
    auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(drawing.addBlock("Door"));
    const OdDbObjectId door = drawing.add(reference);
    const DrawingSnapshot before = drawing.snapshot();

    // All three axes are tried, and the snapshot after the loop proves that none changed the
    // table. The block reference at the end takes the same value, so the refusal belongs to tables
    // and not to the property.
    for (const char* axis : {"Scale X", "Scale Y", "Scale Z"}) {
        EXPECT_EQ(write(table, axis, CLuVariant(2.0, false)), LuResult::kError) << axis;
        EXPECT_THAT(history(), HasSubstr("A table is not scaled")) << axis;
    }
    EXPECT_EQ(drawing.snapshot(), before) << "the table's picture stays with its cells";
    EXPECT_EQ(write(table, "Rotation", CLuVariant(0.5, false)), LuResult::kNormal) << "a table still turns";

    EXPECT_EQ(write(door, "Scale X", CLuVariant(2.0, false)), LuResult::kNormal);
    EXPECT_EQ(door.openAs<OdDbBlockReference>()->scaleFactors().sx, 2.0);
}

TEST_F(PropertyTable, APrintStyleIsANameTheDrawingHasOrByLayerOrByBlock)
{
    // With this variable off the drawing uses named print styles, and an object can have one of
    // its own; the end of the test turns it on.
    database()->set(OdVar::PSTYLEMODE, false);
    // A style counts as known once its name is in this dictionary, where a placeholder object is
    // enough.
    database()
        ->getPlotStyleNameDictionaryId()
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("Thin", OdDbPlaceHolder::createObject());
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    // The last column is what the line holds after the step. The rows build on each other: both
    // refused ones still expect "bylayer", stored by the row before them.
    const struct {
        CLuVariant value;
        std::string reason;
        const char* stored;
    } cases[] = {
        {"Thin", "", "Thin"},
        {"ByBlock", "", "ByBlock"},
        {"bylayer", "", "bylayer"},
        {"Nowhere", "There is no print style \"Nowhere\".", "bylayer"},
        {CLuVariant(3), "must be the name of a print style", "bylayer"},
    };
    for (const auto& [value, reason, stored] : cases) {
        SCOPED_TRACE(value.GetString().toStdString());
        EXPECT_EQ(write(line, "Plot style", value), reason.empty() ? LuResult::kNormal : LuResult::kError);
        if (!reason.empty()) {
            EXPECT_THAT(history(), HasSubstr(reason));
        }
        // Compared without regard to case, because "bylayer" may be kept as typed or in its usual
        // spelling.
        EXPECT_THAT(line.openAs<OdDbEntity>()->plotStyleName().toStdString(), StrCaseEq(stored));
    }
    database()->set(OdVar::PSTYLEMODE, true);
    // "Thin" was accepted above, so the refusal now comes from the mode and not from the name.
    EXPECT_EQ(write(line, "Plot style", "Thin"), LuResult::kError);
    EXPECT_THAT(history(), HasSubstr("go by colour"));
}

TEST_F(PropertyTable, ATextMayBeEmptiedButOnlyByAText)
{
    const OdDbTextPtr made = OdDbText::createObject();
    made->setTextString("North");
    const OdDbObjectId text = drawing.add(made);
    // A number is not turned into text. The empty text further down is a proper text and clears
    // the contents, unlike for a tag.
    EXPECT_EQ(write(text, "Contents", CLuVariant(3)), LuResult::kError);
    EXPECT_THAT(history(), HasSubstr("must be a text"));
    EXPECT_EQ(write(text, "Contents", "South"), LuResult::kNormal);
    EXPECT_EQ(text.openAs<OdDbText>()->textString().toStdString(), "South");
    EXPECT_EQ(write(text, "Contents", ""), LuResult::kNormal);
    EXPECT_TRUE(text.openAs<OdDbText>()->textString().isEmpty());
}

TEST_F(PropertyTable, ALayerIsTakenByIdOrByName)
{
    const OdDbObjectId walls = drawing.addLayer("Walls");
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    EXPECT_EQ(write(line, "Layer", "Walls"), LuResult::kNormal);
    // Whichever way it was written, the layer reads back as an id, and the variant's string gives
    // its name.
    EXPECT_EQ(valueOf(line, "Layer"), CLuVariant(walls));
    EXPECT_EQ(valueOf(line, "Layer").GetString().toStdString(), "Walls");
    EXPECT_EQ(write(line, "Layer", CLuVariant(drawing->getLayerZeroId())), LuResult::kNormal);
    EXPECT_EQ(write(line, "Layer", CLuVariant(line)), LuResult::kError) << "an id of another kind";
}

TEST_F(PropertyTable, AVertexIsReadAndWrittenByItsIndex)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}, {-1, 1}}));
    const CLuVariant vertices = valueOf(polyline, "Vertex");
    ASSERT_EQ(vertices.GetType(), CLuVariant::kCollection);
    EXPECT_EQ(vertices.GetCollection()->GetCount(), 5);
    // The context is the index: 2 is the third vertex, 4,3. Index 5 is one past the last and gives
    // an empty variant.
    EXPECT_EQ(valueOf(polyline, "Vertex X", 2), CLuVariant(4.0, true));
    EXPECT_EQ(valueOf(polyline, "Vertex Y"), CLuVariant(0.0, true)) << "the first without a context";
    EXPECT_TRUE(valueOf(polyline, "Vertex Y", 5).IsEmpty());

    EXPECT_EQ(write(polyline, "Vertex Y", CLuVariant(7.0, true), 2), LuResult::kNormal);
    // Index 9 has no vertex. The comparison below shows that the write before it moved vertex 2 to
    // 4,7 and that this one changed nothing.
    EXPECT_EQ(write(polyline, "Vertex Y", CLuVariant(7.0, true), 9), LuResult::kError);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsPolyline({{0, 0}, {4, 0}, {4, 7}, {0, 3}, {-1, 1}})));
    // The two widths of a segment are separate: setting the end leaves the start at 0.
    EXPECT_EQ(write(polyline, "End segment width", CLuVariant(0.5, true), 1), LuResult::kNormal);
    EXPECT_EQ(valueOf(polyline, "End segment width", 1), CLuVariant(0.5, true));
    EXPECT_EQ(valueOf(polyline, "Start segment width", 1), CLuVariant(0.0, true));
}

// An area is square units: shown as a length, it would read 28.27 square feet as 2'-4 1/4".
TEST_F(PropertyTable, AnAreaIsANumberOfSquareUnitsAndNoLength)
{
    const struct {
        const char* what;
        OdDbObjectId id;
        double area;
    } cases[] = {
        {"circle", drawing.add(makeCircle({0, 0}, 3)), 9 * std::numbers::pi},
        {"arc", drawing.add(makeArc({0, 0}, 2, 0, std::numbers::pi)), 2 * std::numbers::pi},
        {"ellipse", drawing.add(makeEllipse({0, 0}, 4, 2)), 8 * std::numbers::pi},
        {"polyline", drawing.add(makeRectangle({0, 0}, {4, 3})), 12},
        {"2D polyline", drawing.add(make2dPolyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true)), 12},
    };
    for (const auto& [what, id, area] : cases) {
        const CLuVariant shown = valueOf(id, "Area");
        EXPECT_NEAR(shown.GetDouble(), area, 1e-9) << what;
        EXPECT_FALSE(shown.UseUnitsConversion()) << what;
    }
}

// An angle between lines is measured in radians, and shown in the drawing's angle units as its dimension shows it;
// a distance is a length in the drawing's units.
TEST_F(PropertyTable, ADimensionsMeasurementIsShownAsItsTextShowsIt)
{
    const OdDb3PointAngularDimensionPtr angle = OdDb3PointAngularDimension::createObject();
    angle->setCenterPoint({0, 0, 0});
    angle->setXLine1Point({10, 0, 0});
    angle->setXLine2Point({0, 10, 0});
    // The arc point lies between the two lines, so the dimension measures the quarter turn, 90
    // degrees, and not the 270 on the other side.
    angle->setArcPoint({6, 6, 0});
    const OdDbRotatedDimensionPtr distance = OdDbRotatedDimension::createObject();
    distance->setXLine1Point({0, 0, 0});
    distance->setXLine2Point({12.5, 0, 0});
    distance->setDimLinePoint({0, -5, 0});
    const struct {
        const char* what;
        OdDbObjectId id;
        const char* shown;
    } cases[] = {{"angle", drawing.add(angle), "90"}, {"distance", drawing.add(distance), "12.5000"}};
    for (const auto& [what, id, shown] : cases) {
        SCOPED_TRACE(what);
        const OdDbObjectPtr object = id.safeOpenObject();
        const auto container = propertiesOf(object->isA(), object);
        const CLuPropertyDescription& measurement = described(*container, "Measurement");
        // The description is passed along with the value, as the palette does for its rows,
        // because the same double is an angle in one case and a length in the other.
        EXPECT_EQ(
            CLuPropertiesWindow::ConvertVariantToText(measurement.GetValue(object, {}), &measurement).toStdString(),
            shown);
    }
}

// A curve-fit 2D polyline runs through vertices that fitting computed; those are neither counted nor written.
TEST_F(PropertyTable, A2dPolylinesVerticesAreThoseItWasDrawnBy)
{
    const OdDbObjectId polyline = drawing.add(make2dPolyline({{0, 0}, {1, 3}, {2, 0}, {6, 1}}));
    // Vertex 1, at 1,3, becomes one made by fitting. The indexes of the property now skip it: 1
    // means 2,0 and 2 means 6,1, which is stored at position 3.
    polyline.openAs<OdDb2dPolyline>()->openVertices(OdDb::kForWrite)[1]->setVertexType(OdDbVertex::kCurveFit);
    EXPECT_EQ(valueOf(polyline, "Vertex").GetCollection()->GetCount(), 3);
    EXPECT_EQ(valueOf(polyline, "Vertex X", 1), CLuVariant(2.0, true));
    EXPECT_EQ(write(polyline, "Vertex Y", CLuVariant(5.0, true), 2), LuResult::kNormal);
    const auto vertices = polyline.openAs<OdDb2dPolyline>()->openVertices();
    ASSERT_EQ(vertices.size(), 4u);
    // Had the index been taken for the stored position, the write would have gone to position 2;
    // both neighbours in the list are checked to tell the two apart.
    EXPECT_EQ(vertices[1]->position().y, 3) << "the fitted vertex stays";
    EXPECT_EQ(vertices[3]->position().y, 5);
}

TEST_F(PropertyTable, AFlagIsAChoiceOfNoAndYes)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 3}}));
    CLuVariant closed = valueOf(polyline, "Closed");
    ASSERT_EQ(closed.GetType(), CLuVariant::kCollection);
    EXPECT_EQ(closed.GetString().toStdString(), "No");
    // The collection holds the choices in the order No, Yes, so element 1 is Yes. An element can
    // be written back as it is, while a word that is no choice is refused.
    EXPECT_EQ(write(polyline, "Closed", CLuVariant(closed.GetCollection()->GetElement(1))), LuResult::kNormal);
    EXPECT_EQ(valueOf(polyline, "Closed").GetString().toStdString(), "Yes");
    EXPECT_EQ(write(polyline, "Closed", "perhaps"), LuResult::kError);
}

TEST_F(PropertyTable, TheActiveViewShowsAndSetsTheDrawingsCurrentSettings)
{
    // Writing to the active view does not colour an object: its general properties stand for the
    // drawing's current settings, which is why the results are read from the drawing's variables.
    const OdDbObjectId view = drawing->activeViewportId();
    ASSERT_TRUE(view.openAs<OdDbViewportTableRecord>());
    EXPECT_EQ(write(view, "Line color", CLuVariant(OdCmColor::fromIndex(1))), LuResult::kNormal);
    EXPECT_EQ(drawing->get(OdVar::CECOLOR), OdCmColor::fromIndex(1));
    EXPECT_EQ(valueOf(view, "Line color").GetString().toStdString(), "red");
    const OdDbObjectId walls = drawing.addLayer("Walls");
    EXPECT_EQ(write(view, "Layer", "Walls"), LuResult::kNormal);
    EXPECT_EQ(drawing->get(OdVar::CLAYER), walls);
    EXPECT_GT(valueOf(view, "Height").GetDouble(), 0);
    EXPECT_EQ(write(view, "Transparency", CLuVariant(OdCmTransparency::fromPercent(40))), LuResult::kNormal);
    EXPECT_EQ(drawing->get(OdVar::CETRANSPARENCY), OdCmTransparency::fromPercent(40));
    // A plain number is not taken for a percentage. The setting must still be the 40 percent
    // written before, as the next line checks.
    EXPECT_EQ(write(view, "Transparency", CLuVariant(40)), LuResult::kError);
    EXPECT_EQ(drawing->get(OdVar::CETRANSPARENCY), OdCmTransparency::fromPercent(40));

    // By colour a drawing has no print style to choose, and takes back the one it shows.
    database()->set(OdVar::PSTYLEMODE, true);
    const CLuVariant shown = valueOf(view, "Plot style");
    EXPECT_EQ(write(view, "Plot style", shown), LuResult::kNormal);
    EXPECT_EQ(write(view, "Plot style", "Thin"), LuResult::kError);
    database()->set(OdVar::PSTYLEMODE, false);
    // With named styles back on, "Thin" has to be in the dictionary before it can become the
    // current style.
    database()
        ->getPlotStyleNameDictionaryId()
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("Thin", OdDbPlaceHolder::createObject());
    EXPECT_EQ(write(view, "Plot style", "Thin"), LuResult::kNormal);
    EXPECT_EQ(OdString(drawing->get(OdVar::CPLOTSTYLE)).toStdString(), "Thin");
}

// With nothing selected on a sheet, the palette shows the sheet's own viewport: the drawing's settings and the sheet's
// view, and nothing of what a viewport placed on the sheet has of its own.
TEST_F(PropertyTable, ASheetsOwnViewportHasNoneOfThePropertiesOfAPlacedOne)
{
    drawing->setCurrentLayout(drawing->createLayout("Sheet"));
    // With a sheet current, the active viewport is the sheet's own, a viewport entity and no
    // longer a table record.
    const OdDbObjectPtr own = drawing->activeViewportId().safeOpenObject();
    ASSERT_TRUE(OdDbViewport::cast(own));
    const OdDbObjectId placedId = drawing.add(OdDbViewport::createObject(), drawing->getPaperSpaceId());
    const OdDbObjectPtr placed = placedId.safeOpenObject();
    ASSERT_FALSE(OdDbViewport::cast(placed)->isOverall());

    // Both viewports publish these five names, but under different categories: "View" for the
    // sheet's own and "Geometry" for the placed one.
    const std::vector<std::string> size = {"Center X", "Center Y", "Center Z", "Height", "Width"};
    const auto ofOwn = propertiesOf(own->isA(), own);
    EXPECT_THAT(namesIn(*ofOwn, "Misc"), IsEmpty());
    EXPECT_THAT(namesIn(*ofOwn, "Geometry"), IsEmpty());
    EXPECT_EQ(namesIn(*ofOwn, "View"), size);
    const auto ofPlaced = propertiesOf(placed->isA(), placed);
    EXPECT_THAT(namesIn(*ofPlaced, "Misc"), ElementsAre("On", "Display locked", "Custom scale"));
    EXPECT_EQ(namesIn(*ofPlaced, "Geometry"), size);
    EXPECT_THAT(namesIn(*ofPlaced, "View"), IsEmpty());

    // As the model's view shows its own, with nothing selected there.
    const OdDbObjectPtr model =
        drawing->getViewportTableId().openAs<OdDbViewportTable>()->getActiveViewportId().safeOpenObject();
    EXPECT_EQ(namesIn(*propertiesOf(model->isA(), model), "View"), size);
}

// A description of the drawing's settings handed an entity, as a box that outlives a selection may do, reads nothing
// and writes nothing: the rows of one class never take another's object for their own.
TEST_F(PropertyTable, ADescriptionOfAnotherClassNeitherReadsNorWritesAnObject)
{
    const OdDbObjectPtr view = drawing->activeViewportId().safeOpenObject();
    const auto settings = propertiesOf(view->isA(), view);
    const OdDbObjectId line = drawing.add(make3dPolyline({{0, 0, 0}, {4, 0, 1}}));
    const OdDbObjectPtr polyline = line.safeOpenObject(OdDb::kForWrite);
    // An entity has a layer and a line style too, so a lookup by name alone would find something
    // to read. The description must refuse because the object is of another class.
    for (const char* name : {"Line style", "Layer", "Height"}) {
        SCOPED_TRACE(name);
        const CLuPropertyDescription& description = described(*settings, name);
        EXPECT_EQ(description.GetValue(polyline, {}).GetType(), CLuVariant::kNone);
        const DrawingSnapshot before = drawing.snapshot();
        // The value written is one the view itself shows, so it is a fitting value for this
        // property and the refusal can only be due to the object.
        EXPECT_EQ(description.SetValue(polyline, description.GetValue(view, {}), {}), LuResult::kError);
        EXPECT_EQ(drawing.snapshot(), before);
    }
}

// Writing back what a property shows changes nothing, for every writable property of every kind of entity.
TEST_F(PropertyTable, WritingBackWhatIsShownChangesNothing)
{
    const OdDbObjectId text = drawing.add([] {
        auto label = OdDbText::createObject();
        label->setTextString("Label");
        label->setHeight(2);
        return label;
    }());
    // Several kinds carry values that are awkward to restore, such as a bulge of 0.5 in a closed
    // polyline, a partial ellipse and vertices off the XY plane.
    const std::vector<OdDbObjectId> ids = {
        drawing.addLine({0, 0}, {3, 4}),
        drawing.add(makeCircle({1, 1}, 2)),
        drawing.add(makeArc({0, 0}, 2, 0.5, 2)),
        drawing.add(makeEllipse({0, 0}, 4, 2, 0.5, 2)),
        drawing.add(makePolyline({{0, 0}, {4, 0, 0.5}, {4, 3}}, kClosedCurve)),
        drawing.add(make3dPolyline({{0, 0, 0}, {4, 0, 1}, {4, 3, 2}})),
        drawing.add(makeSpline({{0, 0}, {2, 3}, {5, 1}})),
        drawing.add(makeRay({0, 0}, {1, 1})),
        text,
    };
    for (const OdDbObjectId& id : ids) {
        const OdDbObjectPtr object = id.safeOpenObject();
        const auto container = propertiesOf(object->isA(), object);
        SCOPED_TRACE(object->isA()->name().toStdString());
        for (unsigned index = 0; index < container->GetCount(); ++index) {
            const CLuPropertyDescription* description = container->GetPropertyDescriptionByIndex(index);
            const std::string name = description->GetName().toStdString();
            // Read without a context, so a property that depends on an index gives the first
            // point.
            const CLuVariant shown = description->GetValue(object, {});
            // Both kinds are skipped: a read-only property refuses the write, and a collection is
            // a list to choose from, where the value to write is one of its elements.
            if (description->IsReadOnly(object) || shown.GetType() == CLuVariant::kCollection)
                continue;
            // Taken anew for each property, so a change is reported under the name of the property
            // that made it. The result, the value and the snapshot are checked in turn: a write
            // may report success and show the same value and still have altered other data of the
            // entity.
            const DrawingSnapshot before = drawing.snapshot();
            EXPECT_EQ(description->SetValue(id.safeOpenObject(OdDb::kForWrite), shown, {}), LuResult::kNormal) << name;
            EXPECT_EQ(description->GetValue(id.safeOpenObject(), {}), shown) << name;
            EXPECT_EQ(drawing.snapshot(), before) << name;
        }
    }
}

} // namespace
