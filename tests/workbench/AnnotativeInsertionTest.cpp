#include "annotation/LuObjectAnnotationContext.h"
#include "dialogs/LuDlgAnnotationScaleBox.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "support/workbench/WorkbenchTest.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gmock/gmock.h>

using namespace testing;

namespace {

using AnnotativeInsertion = WorkbenchTest;

std::vector<std::string> scalesOf(const OdDbEntityPtr& entity)
{
    std::vector<std::string> names;
    for (const OdDbAnnotationScalePtr& scale : entity->queryX<OdDbObjectContextInterface>()->contexts(entity))
        names.push_back(scale->getName().toStdString());
    return names;
}

/// A block of one line with a tag 2.5 high, 5 above its base point.
OdDbObjectId addTaggedBlock(TestDrawing& drawing, const OdString& name)
{
    const OdDbObjectId block = drawing.addBlock(name);
    drawing.addLine({0, 0}, {10, 0}, block);
    const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    drawing.add(definition, block);
    definition->setTag("ROOM");
    definition->setTextString("101");
    definition->setHeight(2.5);
    definition->setPosition({0, 5, 0});
    return block;
}

struct Tag {
    double height = 0;
    OdGePoint3d position;
};

void PrintTo(const Tag& tag, std::ostream* stream)
{
    *stream << "height " << tag.height << " at " << tag.position.x << "," << tag.position.y << "," << tag.position.z;
}

std::vector<Tag> tagsOf(const OdDbEntityPtr& entity)
{
    std::vector<Tag> tags;
    for (const OdDbObjectIteratorPtr each = OdDbBlockReferencePtr(entity)->attributeIterator(); !each->done();
         each->step()) {
        const OdDbAttributePtr attribute = each->entity();
        tags.push_back({attribute->height(), attribute->position()});
    }
    return tags;
}

MATCHER_P2(IsTag, height, position, "is a tag " + PrintToString(height) + " high at " + PrintToString(position))
{
    return std::abs(arg.height - height) < 1e-9 && arg.position.distanceTo(position) < 1e-9;
}

TEST_F(AnnotativeInsertion, AReferenceOfAnAnnotativeBlockIsAnnotativeAtTheCurrentScaleAsTheEarlierOnesAre)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    for (const bool annotative : {false, true}) {
        SCOPED_TRACE(annotative ? "an annotative block" : "a plain block");
        const OdDbObjectId block = drawing.addBlock(annotative ? "Annotative" : "Plain");
        type("INSERT", annotative ? "Annotative" : "Plain", "0,0", "1", "1", "0");
        CLuObjectAnnotationContext::SetAnnotative(block, annotative, false);
        ASSERT_EQ(CLuObjectAnnotationContext::IsAnnotative(block), annotative);
        // An annotative block is scaled alike along every axis.
        if (annotative)
            type("INSERT", "Annotative", "5,5", "1", "0");
        else
            type("INSERT", "Plain", "5,5", "1", "1", "0");

        const std::vector<OdDbEntityPtr> references = drawing.entities();
        ASSERT_EQ(references.size(), 2u) << history();
        const std::vector<std::string> expected =
            annotative ? std::vector<std::string>{"1:2"} : std::vector<std::string>{};
        EXPECT_EQ(scalesOf(references.front()), expected) << "the reference there before the block became annotative";
        EXPECT_EQ(CLuObjectAnnotationContext::IsAnnotative(references.back()->objectId()), annotative)
            << "the reference inserted after";
        EXPECT_EQ(scalesOf(references.back()), expected) << "the reference inserted after";
        // The scale given is that on paper: at 1:2 the drawing shows an annotative block twice as large.
        EXPECT_EQ(OdDbBlockReferencePtr(references.back())->scaleFactors(),
                  annotative ? OdGeScale3d(2, 2, 2) : OdGeScale3d(1, 1, 1));
        type("ERASE", "ALL", "");
    }
}

// The reference joins the drawing at its size at 1:2, and its attributes are made there at that size, in their place
// in the block; a switch to 1:1 shows it at the scale given, as it shows an earlier one at its own.
TEST_F(AnnotativeInsertion, AnAnnotativeReferenceAndItsAttributesAreMadeAtTheSizeAtTheCurrentScale)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const OdDbObjectId block = addTaggedBlock(drawing, "Tagged");
    type("INSERT", "Tagged", "0,0", "1", "1", "0", "101");
    CLuObjectAnnotationContext::SetAnnotative(block, true, false);
    type("INSERT", "Tagged", "50,0", "1.5", "0", "102");
    const std::vector<OdDbEntityPtr> references = drawing.entities();
    ASSERT_EQ(references.size(), 2u) << history();
    EXPECT_THAT(tagsOf(references.back()), ElementsAre(IsTag(7.5, OdGePoint3d(50, 15, 0))));
    EXPECT_EQ(OdDbBlockReferencePtr(references.back())->scaleFactors(), OdGeScale3d(3, 3, 3));

    for (const OdDbEntityPtr& reference : references)
        CLuObjectAnnotationContext(reference->objectId()).AddScale("1:1");
    type("CANNOSCALE", "1:1");
    EXPECT_EQ(OdDbBlockReferencePtr(drawing.entities().front())->scaleFactors(), OdGeScale3d(0.5, 0.5, 0.5));
    EXPECT_EQ(OdDbBlockReferencePtr(drawing.entities().back())->scaleFactors(), OdGeScale3d(1.5, 1.5, 1.5));
    type("CANNOSCALE", "1:2");
    EXPECT_EQ(OdDbBlockReferencePtr(drawing.entities().back())->scaleFactors(), OdGeScale3d(3, 3, 3));
}

TEST_F(AnnotativeInsertion, OneUndoTakesBackAnAnnotativeReferenceWithItsAttributesAndScale)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    CLuObjectAnnotationContext::SetAnnotative(addTaggedBlock(drawing, "Tagged"), true, false);
    const DrawingSnapshot before = drawing.snapshot();
    type("INSERT", "Tagged", "50,0", "1", "0", "102");
    ASSERT_EQ(drawing.entities().size(), 1u) << history();
    type("U");
    EXPECT_EQ(drawing.snapshot(), before) << history();
}

// At 1:1 the first insertion of an annotative block offers the scale it is to be shown at, and makes the reference
// at that scale; the choice is offered once.
TEST_F(AnnotativeInsertion, TheFirstAnnotativeBlockInsertedAt1To1OffersTheScaleToShowItAt)
{
    struct Restored {
        ~Restored() { CLuObjectAnnotationContext::m_bInitAnnotationScaleBox = false; }
    } restored;
    CLuObjectAnnotationContext::m_bInitAnnotationScaleBox = false;
    const OdDbObjectId block = drawing.addBlock("Annotative");
    drawing.addLine({0, 0}, {10, 0}, block);
    CLuObjectAnnotationContext::SetAnnotative(block, true, false);
    ASSERT_EQ(database()->get(OdVar::CANNOSCALE), "1:1");

    dialogs.operate<CLuDlgAnnotationScaleBox>([](CLuDlgAnnotationScaleBox& shown) {
        shown.findChild<QComboBox*>("comboBox")->setCurrentText("1:2");
        shown.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    type("INSERT", "Annotative", "0,0", "1", "0");
    EXPECT_EQ(database()->get(OdVar::CANNOSCALE), "1:2");
    ASSERT_EQ(drawing.entities().size(), 1u) << history();
    EXPECT_EQ(OdDbBlockReferencePtr(drawing.entities().back())->scaleFactors(), OdGeScale3d(2, 2, 2));

    type("CANNOSCALE", "1:1", "INSERT", "Annotative", "20,0", "1", "0");
    EXPECT_EQ(database()->get(OdVar::CANNOSCALE), "1:1") << "offered once";
    EXPECT_EQ(drawing.entities().size(), 2u) << history();
}

// Exploding as it is inserted leaves plain entities, which no scale switch resizes: they have the scale given, as the
// preview showed them.
TEST_F(AnnotativeInsertion, AnAnnotativeBlockExplodedAsItIsInsertedGivesItsPartsAtTheScaleGiven)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    CLuObjectAnnotationContext::SetAnnotative(addTaggedBlock(drawing, "Tagged"), true, false);
    type("INSERT", "*Tagged", "0,0", "1.5", "0", "101");
    std::vector<double> lengths;
    for (const OdDbEntityPtr& entity : drawing.entities()) {
        EXPECT_FALSE(CLuObjectAnnotationContext::IsAnnotative(entity->objectId()));
        if (const auto line = OdDbLine::cast(entity))
            lengths.push_back(line->startPoint().distanceTo(line->endPoint()));
    }
    EXPECT_THAT(lengths, ElementsAre(DoubleEq(15))) << history();
}

// A layout is drawn in paper units: no annotation scale of the model enlarges what is inserted there.
TEST_F(AnnotativeInsertion, AReferenceInsertedIntoALayoutHasTheScaleGivenOnPaper)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    CLuObjectAnnotationContext::SetAnnotative(addTaggedBlock(drawing, "Tagged"), true, false);
    type("TILEMODE", "0", "INSERT", "Tagged", "0,0", "1.5", "0", "101");
    std::vector<OdDbBlockReferencePtr> inLayout;
    for (const OdDbObjectId id : database()->getPaperSpaceId().openAs<OdDbBlockTableRecord>()->entityIds()) {
        if (const auto reference = id.openAs<OdDbBlockReference>())
            inLayout.push_back(reference);
    }
    ASSERT_EQ(inLayout.size(), 1u) << history();
    EXPECT_EQ(inLayout.front()->scaleFactors(), OdGeScale3d(1.5, 1.5, 1.5));
    EXPECT_THAT(tagsOf(inLayout.front()), ElementsAre(IsTag(3.75, OdGePoint3d(0, 7.5, 0))));
}

// A scale switch resizes an annotative reference about its insertion point; its attributes belong to its picture and
// are resized with it, whether it was inserted annotative or became so with its block.
TEST_F(AnnotativeInsertion, TheAttributesOfAnAnnotativeReferenceKeepTheirPlaceInItsBlockAtAScaleSwitch)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const OdDbObjectId block = addTaggedBlock(drawing, "Tagged");
    type("INSERT", "Tagged", "0,0", "1", "1", "0", "101");
    CLuObjectAnnotationContext::SetAnnotative(block, true, false);
    type("INSERT", "Tagged", "50,0", "1.5", "0", "102");
    ASSERT_EQ(drawing.entities().size(), 2u) << history();
    for (const OdDbEntityPtr& reference : drawing.entities())
        CLuObjectAnnotationContext(reference->objectId()).AddScale("1:1");

    type("CANNOSCALE", "1:1");
    const std::vector<OdDbEntityPtr> references = drawing.entities();
    ASSERT_EQ(OdDbBlockReferencePtr(references.back())->scaleFactors(), OdGeScale3d(1.5, 1.5, 1.5));
    EXPECT_THAT(tagsOf(references.front()), ElementsAre(IsTag(1.25, OdGePoint3d(0, 2.5, 0))))
        << "the reference there when the block became annotative";
    EXPECT_THAT(tagsOf(references.back()), ElementsAre(IsTag(3.75, OdGePoint3d(50, 7.5, 0))))
        << "the reference inserted annotative";
    type("CANNOSCALE", "1:2");
    EXPECT_THAT(tagsOf(drawing.entities().back()), ElementsAre(IsTag(7.5, OdGePoint3d(50, 15, 0))));
}

// A viewport at another scale draws a copy of an annotative reference at that scale: the copy's attributes move and
// shrink with it, and the drawing's own stay where they are.
TEST_F(AnnotativeInsertion, ACopyShowingAnotherScaleMovesItsOwnAttributesAndNotTheDrawings)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    CLuObjectAnnotationContext::SetAnnotative(addTaggedBlock(drawing, "Tagged"), true, false);
    type("INSERT", "Tagged", "50,0", "1.5", "0", "102");
    ASSERT_EQ(drawing.entities().size(), 1u) << history();
    const OdDbEntityPtr reference = drawing.entities().front();
    CLuObjectAnnotationContext(reference->objectId()).AddScale("1:1");

    const OdDbObjectPtr copy = reference->queryX<OdDbObjectContextInterface>()->copyShowing(reference, "1:1");
    ASSERT_TRUE(copy);
    EXPECT_THAT(tagsOf(OdDbEntity::cast(copy)), ElementsAre(IsTag(3.75, OdGePoint3d(50, 7.5, 0))));
    EXPECT_THAT(tagsOf(drawing.entities().front()), ElementsAre(IsTag(7.5, OdGePoint3d(50, 15, 0))));
}

// Undoing a scale switch gives the attributes back the place and size they had, with their reference.
TEST_F(AnnotativeInsertion, UndoingAScaleSwitchPutsTheAttributesBackWithTheirReference)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    CLuObjectAnnotationContext::SetAnnotative(addTaggedBlock(drawing, "Tagged"), true, false);
    type("INSERT", "Tagged", "50,0", "1.5", "0", "102");
    ASSERT_EQ(drawing.entities().size(), 1u) << history();
    CLuObjectAnnotationContext(drawing.entities().front()->objectId()).AddScale("1:1");

    type("CANNOSCALE", "1:1");
    ASSERT_THAT(tagsOf(drawing.entities().front()), ElementsAre(IsTag(3.75, OdGePoint3d(50, 7.5, 0)))) << history();
    type("U");
    EXPECT_EQ(OdDbBlockReferencePtr(drawing.entities().front())->scaleFactors(), OdGeScale3d(3, 3, 3)) << history();
    EXPECT_THAT(tagsOf(drawing.entities().front()), ElementsAre(IsTag(7.5, OdGePoint3d(50, 15, 0))));
}

} // namespace
