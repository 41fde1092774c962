#include "DrawingTest.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "support/sdk/SourceTree.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>

using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A drawing with an annotative text of paper height 2.5 at 1:1, its current scale.
class AnnotationGeometry : public DrawingTest {
protected:
    OdDbAnnotationScalePtr scale(const char* name) const { return scales->getContext(name); }

    void makeAnnotative(OdDbObjectId id) const
    {
        const OdDbEntityPtr entity = write(id);
        entity->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(entity, true);
    }
    void give(OdDbObjectId id, const char* name) const
    {
        const OdDbEntityPtr entity = write(id);
        odCheck(entity->queryX<OdDbObjectContextInterface>()->addContext(entity, *scale(name)));
    }
    void take(OdDbObjectId id, const char* name) const
    {
        const OdDbEntityPtr entity = write(id);
        odCheck(entity->queryX<OdDbObjectContextInterface>()->removeContext(entity, *scale(name)));
    }
    void show(const char* name) const { drawing->setCannoscale(scale(name)); }
    /// An annotative rotated dimension of 100 across, its line 20 above, that takes its size from the scale shown.
    OdDbObjectId addDimension(OdDbObjectId block = {})
    {
        const auto dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({100, 0, 0});
        dimension->setDimLinePoint({50, 20, 0});
        dimension->setDimscale(0);
        const OdDbObjectId id = drawing.add(dimension, block);
        makeAnnotative(id);
        return id;
    }

    double height() const { return read<OdDbText>(text)->height(); }
    OdGePoint3d position() const { return read<OdDbText>(text)->position(); }
    OdStringArray scalesOf(OdDbObjectId id) const
    {
        OdStringArray names;
        const OdDbEntityPtr entity = read(id);
        for (const OdDbAnnotationScalePtr& each : entity->queryX<OdDbObjectContextInterface>()->contexts(entity))
            names.append(each->getName());
        return names;
    }
    /// The height of what the text draws.
    static double drawnHeight(const OdDbEntity* entity, OdDbDatabase* database, OdDbObjectId viewport = {})
    {
        OdGiExtentsCalculator measure(database, OdGiProjection({}, {0, 0, 100, 100}, viewport));
        measure.draw(entity);
        return measure.extents().isValidExtents() ? measure.extents().maxPoint().y - measure.extents().minPoint().y : 0;
    }

    OdDbObjectContextCollectionPtr scales =
        drawing->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    OdDbObjectId text = [this] {
        const OdDbTextPtr made = OdDbText::createObject();
        made->setTextString("A");
        made->setHeight(2.5);
        const OdDbObjectId id = drawing.add(made);
        makeAnnotative(id);
        return id;
    }();
};

TEST_F(AnnotationGeometry, ATextIsDrawnAtTheCurrentScaleAndThatUndoesInOneStep)
{
    const auto before = drawing.snapshot();
    const double drawnAtOne = drawnHeight(read(text), drawing.database());

    drawing->startUndoRecord();
    give(text, "1:50");
    show("1:50");
    EXPECT_DOUBLE_EQ(height(), 125);
    EXPECT_NEAR(drawnHeight(read(text), drawing.database()), drawnAtOne * 50, 1e-6);

    show("1:1");
    EXPECT_DOUBLE_EQ(height(), 2.5);
    show("1:50");
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_DOUBLE_EQ(height(), 2.5);
}

TEST_F(AnnotationGeometry, EachScaleKeepsItsOwnPlacementAndSizesFollowThePaperHeight)
{
    give(text, "1:50");
    show("1:50");
    write<OdDbText>(text)->setPosition({100, 0, 0});
    write<OdDbText>(text)->setHeight(250); // 5 on paper

    show("1:1");
    EXPECT_EQ(position(), OdGePoint3d());
    EXPECT_DOUBLE_EQ(height(), 5);
    show("1:50");
    EXPECT_EQ(position(), OdGePoint3d(100, 0, 0));
    EXPECT_DOUBLE_EQ(height(), 250);
}

TEST_F(AnnotationGeometry, AScaleThatTheObjectLacksShowsItsDefaultOrNothing)
{
    give(text, "1:50");
    show("1:10");
    EXPECT_DOUBLE_EQ(height(), 2.5);
    EXPECT_GT(drawnHeight(read(text), drawing.database()), 0);

    drawing->set(OdVar::ANNOALLVISIBLE, false);
    EXPECT_EQ(drawnHeight(read(text), drawing.database()), 0);
}

TEST_F(AnnotationGeometry, AddingTheCurrentScaleShowsIt)
{
    show("1:20");
    EXPECT_DOUBLE_EQ(height(), 2.5);
    give(text, "1:20");
    EXPECT_DOUBLE_EQ(height(), 50);
    EXPECT_EQ(read(text)->queryX<OdDbObjectContextInterface>()->shownContext(read(text))->getName(), "1:20");
}

TEST_F(AnnotationGeometry, RemovingTheShownScaleShowsTheDefaultAndRemovingTheLastKeepsTheLook)
{
    give(text, "1:50");
    show("1:50");
    write<OdDbText>(text)->setPosition({100, 0, 0});

    take(text, "1:50");
    EXPECT_DOUBLE_EQ(height(), 2.5);
    EXPECT_EQ(position(), OdGePoint3d());
    take(text, "1:1");
    EXPECT_THAT(scalesOf(text), IsEmpty());
    EXPECT_DOUBLE_EQ(height(), 2.5);
}

// A record among its scales that is none of their data, as another program may leave there, is passed over: a move
// takes the place at every scale along and leaves the record where it was.
TEST_F(AnnotationGeometry, AMovePassesOverARecordAmongTheScalesThatIsNoneOfTheirData)
{
    give(text, "1:2");
    show("1:2");
    write<OdDbText>(text)->setPosition({40, 25, 0});
    show("1:1");
    const OdDbObjectId foreign = [this] {
        OdDbDictionaryPtr dictionary = write(text)->openExtensionDictionary(OdDb::kForWrite);
        for (const char* key : {"AcDbContextDataManager", ODDB_ANNOTATIONSCALES_COLLECTION})
            dictionary = dictionary->getAt(key, OdDb::kForWrite);
        return dictionary->setAt("FOREIGN", OdDbXrecord::createObject());
    }();

    odCheck(write(text)->transformBy(OdGeMatrix3d::translation({30, -12.5, 0})));
    EXPECT_EQ(position(), OdGePoint3d(30, -12.5, 0));
    show("1:2");
    EXPECT_EQ(position(), OdGePoint3d(70, 12.5, 0));
    EXPECT_FALSE(foreign.isErased());
}

TEST_F(AnnotationGeometry, EndingAnnotativeKeepsTheGeometryOfTheCurrentScale)
{
    give(text, "1:2");
    give(text, "1:5");
    show("1:2");
    write<OdDbText>(text)->setPosition({7, 0, 0});

    const OdDbEntityPtr entity = write(text);
    entity->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(entity, false);
    EXPECT_THAT(scalesOf(text), IsEmpty());
    EXPECT_DOUBLE_EQ(height(), 5);
    EXPECT_EQ(position(), OdGePoint3d(7, 0, 0));
}

// An annotative tolerance frame scaled by two stays annotative: twice its size on paper, at every scale.
TEST_F(AnnotationGeometry, ScalingAnAnnotativeToleranceFrameKeepsItFollowingTheScale)
{
    const OdDbObjectId frame = [this] {
        const OdDbFcfPtr made = OdDbFcf::createObject();
        made->setText("{\\Fgdt;j}%%v0.1");
        made->setDimscale(0);
        return drawing.add(made);
    }();
    makeAnnotative(frame);
    give(frame, "1:2");
    const double before = drawnHeight(read(frame), drawing.database());
    ASSERT_GT(before, 0);

    odCheck(write(frame)->transformBy(OdGeMatrix3d::scaling(2)));
    EXPECT_EQ(read<OdDbFcf>(frame)->dimscale(), 0);
    EXPECT_NEAR(drawnHeight(read(frame), drawing.database()), 2 * before, 1e-9);
    show("1:2");
    EXPECT_NEAR(drawnHeight(read(frame), drawing.database()), 4 * before, 1e-9);
}

// SCALE by two about a base: the place at each scale goes to twice its distance from the base, and the size on paper
// doubles, so it doubles at every scale.
TEST_F(AnnotationGeometry, ScalingByTwoDoublesTheTextAtEveryScaleAboutTheBase)
{
    give(text, "1:2");
    show("1:2");
    write<OdDbText>(text)->setPosition({40, 25, 0});
    show("1:1");
    odCheck(write(text)->transformBy(OdGeMatrix3d::scaling(2, {10, 5, 0})));
    EXPECT_EQ(position(), OdGePoint3d(-10, -5, 0));
    EXPECT_DOUBLE_EQ(height(), 5);
    show("1:2");
    EXPECT_EQ(position(), OdGePoint3d(70, 45, 0));
    EXPECT_DOUBLE_EQ(height(), 10);
}

struct SizedKind {
    const char* name;
    std::function<OdDbEntityPtr()> make;
    std::function<double(const OdDbEntity&)> size;
};

class AnnotativeKinds : public AnnotationGeometry, public testing::WithParamInterface<SizedKind> {};

TEST_P(AnnotativeKinds, DoubleTheirSizeAtHalfTheScale)
{
    const OdDbObjectId id = drawing.add(GetParam().make());
    makeAnnotative(id);
    const double atOne = GetParam().size(*read(id));
    give(id, "1:2");
    show("1:2");
    EXPECT_DOUBLE_EQ(GetParam().size(*read(id)), 2 * atOne);
    show("1:1");
    EXPECT_DOUBLE_EQ(GetParam().size(*read(id)), atOne);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, AnnotativeKinds,
    testing::Values(SizedKind{"TextBelowOneUnit",
                              [] {
                                  const OdDbTextPtr text = OdDbText::createObject();
                                  text->setTextString("A");
                                  text->setHeight(0.25);
                                  return OdDbEntityPtr(text);
                              },
                              [](const OdDbEntity& entity) { return static_cast<const OdDbText&>(entity).height(); }},
                    SizedKind{"MText",
                              [] {
                                  const OdDbMTextPtr text = OdDbMText::createObject();
                                  text->setContents("A");
                                  text->setTextHeight(2.5);
                                  text->setWidth(40);
                                  return OdDbEntityPtr(text);
                              },
                              [](const OdDbEntity& entity) {
                                  const auto& text = static_cast<const OdDbMText&>(entity);
                                  EXPECT_DOUBLE_EQ(text.width(), 16 * text.textHeight());
                                  return text.textHeight();
                              }},
                    SizedKind{"BlockReference",
                              [] {
                                  const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
                                  reference->setScaleFactors({3, 3, 3});
                                  return OdDbEntityPtr(reference);
                              },
                              [](const OdDbEntity& entity) {
                                  return static_cast<const OdDbBlockReference&>(entity).scaleFactors().sx;
                              }},
                    SizedKind{"Hatch",
                              [] {
                                  const OdDbHatchPtr hatch = OdDbHatch::createObject();
                                  OdHatchPatternLine line;
                                  line.offset = {0, 1};
                                  line.dashes = {0.5, -0.25};
                                  hatch->setPattern(OdDbHatch::kUserDefined, "_USER", 0, 1, {line});
                                  hatch->appendLoop(OdDbHatch::kExternal, {{0, 0}, {10, 0}, {10, 10}}, {});
                                  return OdDbEntityPtr(hatch);
                              },
                              [](const OdDbEntity& entity) {
                                  const auto& hatch = static_cast<const OdDbHatch&>(entity);
                                  EXPECT_DOUBLE_EQ(hatch.pattern()[0].offset.y, hatch.patternScale());
                                  return hatch.patternScale();
                              }},
                    SizedKind{
                        "ToleranceFrame",
                        [] {
                            const OdDbFcfPtr frame = OdDbFcf::createObject();
                            frame->setText("{\\Fgdt;j}%%v0.1");
                            frame->setDimscale(0);
                            return OdDbEntityPtr(frame);
                        },
                        [](const OdDbEntity& entity) { return OdDbObjectContextInterface::sizeFactorOf(&entity); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnnotationGeometry, ADimensionIsPicturedAtTheScaleItShowsWhileItsDimscaleStaysZero)
{
    const OdDbObjectId id = addDimension();
    const double atOne = drawnHeight(read(id), drawing.database());

    give(id, "1:2");
    show("1:2");
    EXPECT_EQ(read<OdDbDimension>(id)->dimscale(), 0);
    const double atTwo = drawnHeight(read(id), drawing.database());
    EXPECT_GT(atTwo, atOne);
    // A change draws the picture anew, still at the scale shown.
    write<OdDbRotatedDimension>(id)->setXLine2Point({120, 0, 0});
    EXPECT_NEAR(drawnHeight(read(id), drawing.database()), atTwo, 1e-9);
    show("1:1");
    EXPECT_NEAR(drawnHeight(read(id), drawing.database()), atOne, 1e-9);
}

// A grip drag previews a copy in no drawing, which no reactor pictures again: it must look as the dimension will.
TEST_F(AnnotationGeometry, ACopyDraggedAtAGripIsPicturedAtTheScaleItShowsAsTheDimensionIs)
{
    const OdDbObjectId id = addDimension();
    give(id, "1:2");
    show("1:2");
    OdGePoint3dArray grips;
    odCheck(read<OdDbDimension>(id)->getGripPoints(grips));
    const OdGeVector3d offset(10, 15, 0);
    for (const int grip : {0, 1, grips.size() - 1}) {
        SCOPED_TRACE(grip);
        const OdDbDimensionPtr preview = OdDbDimension::cast(read(id)->clone());
        odCheck(preview->moveGripPointsAt({grip}, offset));
        odCheck(write(id)->moveGripPointsAt({grip}, offset));
        EXPECT_NEAR(drawnHeight(preview, drawing.database()), drawnHeight(read(id), drawing.database()), 1e-9);
    }
}

TEST_F(AnnotationGeometry, AutomaticScalingGivesTheNewScaleToWhatCarriesTheOldOneAsLayersAllow)
{
    struct Restored {
        ~Restored() { odSetVar(OdVar::ANNOAUTOSCALE, std::int16_t(-4)); }
    } restored;
    const OdDbObjectId locked = drawing.add(OdDbText::createObject());
    makeAnnotative(locked);
    write(locked)->setLayer(drawing.addLayer("Locked"));
    write<OdDbLayerTableRecord>(read(locked)->layerId())->setIsLocked(true);

    odSetVar(OdVar::ANNOAUTOSCALE, std::int16_t(-1));
    show("1:10");
    EXPECT_THAT(scalesOf(text), ElementsAre("1:1"));
    odSetVar(OdVar::ANNOAUTOSCALE, std::int16_t(1));
    show("1:1");
    show("1:20");
    EXPECT_THAT(scalesOf(text), ElementsAre("1:1", "1:20"));
    EXPECT_DOUBLE_EQ(height(), 50);
    EXPECT_THAT(scalesOf(locked), ElementsAre("1:1"));
    odSetVar(OdVar::ANNOAUTOSCALE, std::int16_t(4));
    show("1:1");
    show("1:20");
    EXPECT_THAT(scalesOf(locked), ElementsAre("1:1", "1:20"));
}

TEST_F(AnnotationGeometry, AutomaticScalingLeavesOutLayersThatAreOffOrFrozenWhereItsSettingSaysSo)
{
    struct Restored {
        ~Restored() { odSetVar(OdVar::ANNOAUTOSCALE, std::int16_t(-4)); }
    } restored;
    const auto onLayer = [this](const char* name, void (OdDbLayerTableRecord::*hide)(bool)) {
        const OdDbObjectId id = drawing.add(OdDbText::createObject());
        makeAnnotative(id);
        write(id)->setLayer(drawing.addLayer(name));
        (write<OdDbLayerTableRecord>(read(id)->layerId()).get()->*hide)(true);
        return id;
    };
    const OdDbObjectId off = onLayer("Off", &OdDbLayerTableRecord::setIsOff);
    const OdDbObjectId frozen = onLayer("Frozen", &OdDbLayerTableRecord::setIsFrozen);

    odSetVar(OdVar::ANNOAUTOSCALE, std::int16_t(2));
    show("1:20");
    EXPECT_THAT(scalesOf(text), ElementsAre("1:1", "1:20"));
    EXPECT_THAT(scalesOf(off), ElementsAre("1:1"));
    EXPECT_THAT(scalesOf(frozen), ElementsAre("1:1"));
    odSetVar(OdVar::ANNOAUTOSCALE, std::int16_t(3));
    show("1:1");
    show("1:20");
    EXPECT_THAT(scalesOf(off), ElementsAre("1:1", "1:20"));
    EXPECT_THAT(scalesOf(frozen), ElementsAre("1:1", "1:20"));
}

// A reference that is not annotative itself can hold attributes that are.
TEST_F(AnnotationGeometry, AnAnnotativeAttributeOfAPlainReferenceShowsTheCurrentScale)
{
    const OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
    made->setBlockTableRecord(drawing.addBlock("Mark"));
    const OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTextString("7");
    attribute->setHeight(2.5);
    made->appendAttribute(attribute);
    drawing.add(made);
    const OdDbObjectId tag = attribute->objectId();
    makeAnnotative(tag);
    give(tag, "1:2");

    show("1:2");
    EXPECT_DOUBLE_EQ(read<OdDbAttribute>(tag)->height(), 5);
    show("1:1");
    EXPECT_DOUBLE_EQ(read<OdDbAttribute>(tag)->height(), 2.5);
}

// Each mode of automatic scaling leaves out the layers it names: 1 those off, frozen or locked, 2 those off or frozen,
// 3 those locked, 4 none.
TEST_F(AnnotationGeometry, AutomaticScalingLeavesOutWhatStandsOnTheLayersThatItsModeNames)
{
    struct Restored {
        ~Restored() { odSetVar(OdVar::ANNOAUTOSCALE, std::int16_t(-4)); }
    } restored;
    const auto onLayer = [this](const char* name, const std::function<void(OdDbLayerTableRecord&)>& set) {
        const OdDbObjectId id = drawing.add(OdDbText::createObject());
        makeAnnotative(id);
        const OdDbObjectId layer = drawing.addLayer(name);
        write(id)->setLayer(layer);
        set(*write<OdDbLayerTableRecord>(layer));
        return id;
    };
    const OdDbObjectId off = onLayer("Off", [](OdDbLayerTableRecord& layer) { layer.setIsOff(true); });
    const OdDbObjectId frozen = onLayer("Frozen", [](OdDbLayerTableRecord& layer) { layer.setIsFrozen(true); });
    const OdDbObjectId locked = onLayer("Locked", [](OdDbLayerTableRecord& layer) { layer.setIsLocked(true); });

    struct Row {
        std::int16_t mode;
        const char* scale;
        bool off, frozen, locked;
    };
    for (const Row& row : {Row{1, "1:2", false, false, false}, Row{2, "1:5", false, false, true},
                           Row{3, "1:10", true, true, false}, Row{4, "1:20", true, true, true}}) {
        odSetVar(OdVar::ANNOAUTOSCALE, row.mode);
        show(row.scale);
        const auto given = [&](OdDbObjectId id) {
            return read(id)->queryX<OdDbObjectContextInterface>()->hasContext(read(id), *scale(row.scale));
        };
        EXPECT_TRUE(given(text)) << row.mode;
        EXPECT_EQ(given(off), row.off) << row.mode;
        EXPECT_EQ(given(frozen), row.frozen) << row.mode;
        EXPECT_EQ(given(locked), row.locked) << row.mode;
        show("1:1");
    }
}

TEST_F(AnnotationGeometry, AClonedTextShowsTheScaleThatItsNewDrawingCallsFor)
{
    give(text, "1:50");
    show("1:50");
    TestDrawing other;
    OdDbIdMapping mapping;
    drawing->wblockCloneObjects({text}, other->getModelSpaceId(), mapping, OdDb::kDrcIgnore);
    const OdDbObjectId clone = mapping.lookUp(text);
    EXPECT_DOUBLE_EQ(read<OdDbText>(clone)->height(), 2.5);
    other->setCannoscale(OdDbObjectContextCollection(*other.database()).getContext("1:50"));
    EXPECT_DOUBLE_EQ(read<OdDbText>(clone)->height(), 125);
}

// A sheet is drawn and printed as it stands: what is annotative on it keeps its look whatever scale the model shows,
// and so do the attributes of a reference there; a block's own contents follow the model.
TEST_F(AnnotationGeometry, ASheetShowsNoAnnotationScaleWhileTheModelAndItsBlocksDo)
{
    const auto annotativeText = [this](OdDbObjectId owner) {
        const OdDbTextPtr made = OdDbText::createObject();
        made->setTextString("A");
        made->setHeight(2.5);
        const OdDbObjectId id = drawing.add(made, owner);
        makeAnnotative(id);
        give(id, "1:50");
        return id;
    };
    const OdDbObjectId onSheet = annotativeText(drawing->getPaperSpaceId());
    const OdDbObjectId inBlock = annotativeText(drawing.addBlock("Mark"));
    const OdDbObjectId attribute = [&] {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        const OdDbObjectId id = drawing.add(reference, drawing->getPaperSpaceId());
        const OdDbAttributePtr made = OdDbAttribute::createObject();
        made->setHeight(2.5);
        made->setTextString("A");
        const OdDbObjectId attributeId = write<OdDbBlockReference>(id)->appendAttribute(made);
        makeAnnotative(attributeId);
        give(attributeId, "1:50");
        return attributeId;
    }();
    give(text, "1:50");
    const double drawnOnSheet = drawnHeight(read(onSheet), drawing.database());

    show("1:50");
    EXPECT_DOUBLE_EQ(read<OdDbText>(onSheet)->height(), 2.5);
    EXPECT_DOUBLE_EQ(read<OdDbText>(attribute)->height(), 2.5);
    EXPECT_DOUBLE_EQ(read<OdDbText>(inBlock)->height(), 125);
    EXPECT_DOUBLE_EQ(height(), 125);

    // Another scale that the sheet's text lacks hides nothing there, and one given to it at once changes nothing.
    show("1:10");
    drawing->set(OdVar::ANNOALLVISIBLE, false);
    EXPECT_NEAR(drawnHeight(read(onSheet), drawing.database()), drawnOnSheet, 1e-9);
    EXPECT_EQ(drawnHeight(read(text), drawing.database()), 0);
    give(onSheet, "1:10");
    EXPECT_DOUBLE_EQ(read<OdDbText>(onSheet)->height(), 2.5);
    EXPECT_FALSE(odDbShowsAnnotationScale(*read(onSheet)));
    EXPECT_FALSE(odDbShowsAnnotationScale(*read(attribute)));
    EXPECT_TRUE(odDbShowsAnnotationScale(*read(inBlock)));
    EXPECT_TRUE(odDbShowsAnnotationScale(*read(text)));
}

// Taking away the scale whose look a sheet's text shows leaves it that look: the sheet shows no annotation scale.
TEST_F(AnnotationGeometry, TakingAwayTheScaleThatASheetsTextShowsKeepsItsLook)
{
    const OdDbTextPtr made = OdDbText::createObject();
    made->setTextString("A");
    made->setHeight(2.5);
    const OdDbObjectId onSheet = drawing.add(made, drawing->getPaperSpaceId());
    makeAnnotative(onSheet);
    give(onSheet, "1:50");
    show("1:50");

    take(onSheet, "1:1");
    EXPECT_THAT(scalesOf(onSheet), ElementsAre("1:50"));
    EXPECT_DOUBLE_EQ(read<OdDbText>(onSheet)->height(), 2.5);
}

// A block on a sheet, as a title block, is printed with the annotative text it holds: hiding the annotations of other
// scales than the model's current one hides nothing on the sheet.
TEST_F(AnnotationGeometry, AReferenceOnASheetKeepsTheAnnotativeTextOfItsBlockInSight)
{
    const OdDbObjectId block = drawing.addBlock("Title");
    const OdDbTextPtr made = OdDbText::createObject();
    made->setTextString("A");
    made->setHeight(2.5);
    const OdDbObjectId nested = drawing.add(made, block);
    makeAnnotative(nested);
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    const OdDbObjectId onSheet = drawing.add(reference, drawing->getPaperSpaceId());
    const double drawn = drawnHeight(read(onSheet), drawing.database());
    ASSERT_GT(drawn, 0);

    show("1:50");
    drawing->set(OdVar::ANNOALLVISIBLE, false);
    EXPECT_NEAR(drawnHeight(read(onSheet), drawing.database()), drawn, 1e-9);
    // Nor does it grow there when it carries the model's scale, which the block shows in the model.
    give(nested, "1:50");
    EXPECT_DOUBLE_EQ(read<OdDbText>(nested)->height(), 125);
    EXPECT_NEAR(drawnHeight(read(onSheet), drawing.database()), drawn, 1e-9);
}

// The sheet draws its text as it stands also where the model switches to a scale that the text carries, whose copy
// another view would draw: alone and with the sheet's block, as a print draws it.
TEST_F(AnnotationGeometry, ASheetDrawsItsTextAsItStandsAtAScaleThatTheTextCarries)
{
    const OdDbTextPtr made = OdDbText::createObject();
    made->setTextString("A");
    made->setHeight(2.5);
    const OdDbObjectId onSheet = drawing.add(made, drawing->getPaperSpaceId());
    makeAnnotative(onSheet);
    give(onSheet, "1:50");
    const auto drawnSheet = [this] {
        OdGiExtentsCalculator measure(drawing.database(), OdGiProjection({}, {0, 0, 100, 100}));
        measure.draw(drawing->getPaperSpaceId().safeOpenObject().get());
        return measure.extents().maxPoint().y - measure.extents().minPoint().y;
    };
    const double alone = drawnHeight(read(onSheet), drawing.database());
    const double sheet = drawnSheet();
    ASSERT_GT(alone, 0);

    for (const bool allVisible : {true, false}) {
        drawing->set(OdVar::ANNOALLVISIBLE, allVisible);
        show("1:50");
        EXPECT_NEAR(drawnHeight(read(onSheet), drawing.database()), alone, 1e-9) << allVisible;
        EXPECT_NEAR(drawnSheet(), sheet, 1e-9) << allVisible;
        show("1:1");
    }
}

// A copy on the sheet shows the scale that its original shows there: taking away the current one, which it does not
// show, leaves its size alone.
TEST_F(AnnotationGeometry, ACopyOnASheetShowsTheScaleItsOriginalShows)
{
    const OdDbTextPtr made = OdDbText::createObject();
    made->setTextString("A");
    made->setHeight(2.5);
    const OdDbObjectId onSheet = drawing.add(made, drawing->getPaperSpaceId());
    makeAnnotative(onSheet);
    give(onSheet, "1:50");
    show("1:50");

    OdDbIdMapping mapping;
    drawing->deepCloneObjects({onSheet}, drawing->getPaperSpaceId(), mapping);
    const OdDbObjectId copy = mapping.lookUp(onSheet);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(read(copy)->queryX<OdDbObjectContextInterface>()->shownContext(read(copy))->getName(), "1:1");
    take(copy, "1:50");
    EXPECT_DOUBLE_EQ(read<OdDbText>(copy)->height(), 2.5);
}

// A reference on a sheet whose block is annotative stands there at its size on paper and in its place, whatever
// scale the model shows, also once the scale that it showed is taken away.
TEST_F(AnnotationGeometry, AnAnnotativeReferenceOnASheetKeepsItsSizeAndPlaceWhateverTheModelShows)
{
    const OdDbObjectId block = drawing.addBlock("Mark");
    drawing.addLine({0, 0}, {0, 4}, block);
    const OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
    made->setBlockTableRecord(block);
    made->setPosition({10, 5, 0});
    const OdDbObjectId onSheet = drawing.add(made, drawing->getPaperSpaceId());
    makeAnnotative(onSheet);
    give(onSheet, "1:50");
    ASSERT_NEAR(drawnHeight(read(onSheet), drawing.database()), 4, 1e-9);

    const auto expectAsPlaced = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_DOUBLE_EQ(read<OdDbBlockReference>(onSheet)->scaleFactors().sx, 1);
        EXPECT_EQ(read<OdDbBlockReference>(onSheet)->position(), OdGePoint3d(10, 5, 0));
        EXPECT_NEAR(drawnHeight(read(onSheet), drawing.database()), 4, 1e-9);
    };
    for (const char* name : {"1:50", "1:10"}) {
        show(name);
        expectAsPlaced(name);
    }
    show("1:50");
    take(onSheet, "1:1");
    expectAsPlaced("without 1:1");
    show("1:1");
    expectAsPlaced("back at 1:1");
}

// A dimension on a sheet is pictured at its sizes on paper, also where its default scale is not 1:1 any more.
TEST_F(AnnotationGeometry, AnAnnotativeDimensionOnASheetIsPicturedAtItsPaperSize)
{
    const OdDbObjectId dimension = addDimension(drawing->getPaperSpaceId());
    give(dimension, "1:50");
    const double onPaper = drawnHeight(read(dimension), drawing.database());
    ASSERT_GT(onPaper, 0);

    show("1:50");
    EXPECT_NEAR(drawnHeight(read(dimension), drawing.database()), onPaper, 1e-9);
    take(dimension, "1:1");
    EXPECT_DOUBLE_EQ(OdDbObjectContextInterface::sizeFactorOf(read(dimension)), 1);
    write<OdDbRotatedDimension>(dimension)->setDimLinePoint({50, 25, 0});
    EXPECT_NEAR(drawnHeight(read(dimension), drawing.database()), onPaper + 5, 1e-9);
}

TEST_F(AnnotationGeometry, APaperViewportDrawsTheScaleItShows)
{
    give(text, "1:50");
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setAnnotationScale(scale("1:50"));
    const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());

    const double inModel = drawnHeight(read(text), drawing.database());
    EXPECT_NEAR(drawnHeight(read(text), drawing.database(), id), 50 * inModel, 1e-6);
    EXPECT_DOUBLE_EQ(height(), 2.5);
}

// A preview draws copies in no drawing, moved as the user drags: in a paper viewport each must look as its original
// will, at the viewport's scale, or not at all where the original lacks that scale.
TEST_F(AnnotationGeometry, ACopyInNoDrawingIsDrawnInAPaperViewportAsItsOriginalIs)
{
    give(text, "1:50");
    const OdDbObjectId lacking = [this] {
        const OdDbTextPtr made = OdDbText::createObject();
        made->setTextString("B");
        made->setHeight(2.5);
        const OdDbObjectId id = drawing.add(made);
        makeAnnotative(id);
        return id;
    }();
    drawing->set(OdVar::ANNOALLVISIBLE, false);
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setAnnotationScale(scale("1:50"));
    const OdDbObjectId shown = drawing.add(viewport, drawing->getPaperSpaceId());

    for (const OdDbObjectId id : {text, lacking}) {
        const OdDbEntityPtr copy = OdDbEntity::cast(read(id)->clone());
        odCheck(copy->transformBy(OdGeMatrix3d::translation({10, 0, 0})));
        EXPECT_NEAR(drawnHeight(copy, drawing.database(), shown), drawnHeight(read(id), drawing.database(), shown),
                    1e-6)
            << read<OdDbText>(id)->textString().toStdString();
    }
    // The model hides what lacks its current scale, and so must the copy that a drag shows.
    show("1:50");
    const OdDbEntityPtr copy = OdDbEntity::cast(read(lacking)->clone());
    EXPECT_EQ(drawnHeight(read(lacking), drawing.database()), 0);
    EXPECT_EQ(drawnHeight(copy, drawing.database()), 0);
}

// What a MOVE of an annotative reference shows while the model shows 1:4 and a sheet's viewport 1:2.
TEST_F(AnnotationGeometry, AMovedCopyOfAnAnnotativeReferenceIsDrawnInAViewportOfAnotherScaleAsTheReferenceIs)
{
    const OdDbObjectId block = drawing.addBlock("Mark");
    drawing.addLine({0, 0}, {0, 4}, block);
    const OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
    made->setBlockTableRecord(block);
    const OdDbObjectId reference = drawing.add(made);
    makeAnnotative(reference);
    give(reference, "1:2");
    give(reference, "1:4");
    show("1:4");
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setAnnotationScale(scale("1:2"));
    const OdDbObjectId shown = drawing.add(viewport, drawing->getPaperSpaceId());
    ASSERT_NEAR(drawnHeight(read(reference), drawing.database()), 16, 1e-9);
    ASSERT_NEAR(drawnHeight(read(reference), drawing.database(), shown), 8, 1e-9);

    const OdDbEntityPtr copy = OdDbEntity::cast(read(reference)->clone());
    odCheck(copy->transformBy(OdGeMatrix3d::translation({10, 0, 0})));
    EXPECT_NEAR(drawnHeight(copy, drawing.database(), shown), 8, 1e-9);
    EXPECT_NEAR(drawnHeight(copy, drawing.database()), 16, 1e-9);
}

// A dimension dragged at a grip while a viewport on a sheet shows another scale than the model.
TEST_F(AnnotationGeometry, ADimensionDraggedAtAGripIsPreviewedInAViewportOfAnotherScaleAsItWillBe)
{
    const OdDbObjectId id = addDimension();
    give(id, "1:2");
    give(id, "1:4");
    show("1:4");
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setAnnotationScale(scale("1:2"));
    const OdDbObjectId shown = drawing.add(viewport, drawing->getPaperSpaceId());

    const OdDbDimensionPtr preview = OdDbDimension::cast(read(id)->clone());
    odCheck(preview->moveGripPointsAt({0}, {10, 15, 0}));
    odCheck(write(id)->moveGripPointsAt({0}, {10, 15, 0}));
    EXPECT_NEAR(drawnHeight(preview, drawing.database(), shown), drawnHeight(read(id), drawing.database(), shown),
                1e-9);
    EXPECT_NEAR(drawnHeight(preview, drawing.database()), drawnHeight(read(id), drawing.database()), 1e-9);
}

// A preview may make each copy as it draws it and let it go at once, so the next one can take the same memory.
TEST_F(AnnotationGeometry, CopiesThatADrawableMakesAsItDrawsAreEachDrawnWhereTheyStand)
{
    give(text, "1:50");
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setAnnotationScale(scale("1:50"));
    const OdDbObjectId shown = drawing.add(viewport, drawing->getPaperSpaceId());

    class Copying : public OdGiDrawable {
    public:
        Copying(OdDbObjectId original, std::vector<double> offsets)
            : m_original(original), m_offsets(std::move(offsets))
        {}
        bool subWorldDraw(OdGiWorldDraw* draw) const override
        {
            for (const double offset : m_offsets) {
                const OdDbEntityPtr copy = OdDbEntity::cast(m_original.openObject()->clone());
                odCheck(copy->transformBy(OdGeMatrix3d::translation({offset, 0, 0})));
                draw->geometry().draw(copy);
            }
            return true;
        }

    private:
        OdDbObjectId m_original;
        std::vector<double> m_offsets;
    };
    const auto extentsOf = [&](const std::vector<double>& offsets) {
        OdGiExtentsCalculator measure(drawing.database(), OdGiProjection({}, {0, 0, 100, 100}, shown));
        const Copying copying(text, offsets);
        measure.draw(&copying);
        return measure.extents();
    };

    const OdGeExtents3d one = extentsOf({0});
    const OdGeExtents3d both = extentsOf({0, 1000});
    ASSERT_TRUE(one.isValidExtents());
    EXPECT_NEAR(both.maxPoint().x - both.minPoint().x, 1000 + one.maxPoint().x - one.minPoint().x, 1e-6);
    EXPECT_NEAR(both.maxPoint().y - both.minPoint().y, one.maxPoint().y - one.minPoint().y, 1e-6);
}

// With the annotations of other scales hidden, a text is drawn at the scale that a view shows where it carries it: in
// the model and through paper viewports of the current scale or of another, and only hidden where it lacks it.
TEST_F(AnnotationGeometry, WhileOtherScalesAreHiddenAViewDrawsWhatCarriesItsScaleAtIt)
{
    const double atOne = drawnHeight(read(text), drawing.database());
    ASSERT_GT(atOne, 0);
    give(text, "1:2");
    show("1:2");
    drawing->set(OdVar::ANNOALLVISIBLE, false);
    const auto viewportAt = [this](const char* name) {
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setAnnotationScale(scale(name));
        return drawing.add(viewport, drawing->getPaperSpaceId());
    };

    struct Row {
        const char* view;
        OdDbObjectId viewport;
        double drawn;
    };
    const Row rows[] = {
        {"the model", {}, 2 * atOne},
        {"a viewport of the current scale", viewportAt("1:2"), 2 * atOne},
        {"a viewport of another scale that it carries", viewportAt("1:1"), atOne},
        {"a viewport of a scale that it lacks", viewportAt("1:10"), 0},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(drawnHeight(read(text), drawing.database(), row.viewport), row.drawn, 1e-6) << row.view;
}

// Who watches the drawing, as a view of a paper viewport at another scale, hears of a text that gains or loses scales
// that it does not show; a text open only for read neither gains nor loses one.
TEST_F(AnnotationGeometry, GivingOrTakingScalesChangesTheObjectWhichMustBeOpenForWrite)
{
    using Operation = std::function<void(const OdDbObjectContextInterface&, OdDbEntity*)>;
    const std::pair<const char*, Operation> operations[] = {
        {"give",
         [this](const auto& scales, OdDbEntity* entity) { odCheck(scales.addContext(entity, *scale("1:10"))); }},
        {"take",
         [this](const auto& scales, OdDbEntity* entity) { odCheck(scales.removeContext(entity, *scale("1:50"))); }},
        {"take all", [](const auto& scales, OdDbEntity* entity) { scales.removeAllContexts(entity); }},
    };
    give(text, "1:50");
    EntityLog log(drawing.database());
    for (const auto& [name, operation] : operations) {
        const OdStringArray before = scalesOf(text);
        {
            const OdDbEntityPtr opened = read(text);
            EXPECT_THROW(operation(*opened->queryX<OdDbObjectContextInterface>(), opened), OdError) << name;
        }
        EXPECT_EQ(scalesOf(text), before) << name;
        EXPECT_THAT(log.take(), IsEmpty()) << name;

        {
            const OdDbEntityPtr opened = write(text);
            operation(*opened->queryX<OdDbObjectContextInterface>(), opened);
        }
        EXPECT_THAT(log.take(), ElementsAre(EntityLog::event("modified", text))) << name;
    }
    EXPECT_THAT(scalesOf(text), IsEmpty());
    EXPECT_DOUBLE_EQ(height(), 2.5);
}

// Showing the current scale tells whether it changed the object: not where the object shows that scale already, nor
// where it carries no scale.
TEST_F(AnnotationGeometry, ShowingTheCurrentScaleTellsWhetherItChangedTheObject)
{
    const auto showCurrent = [](OdDbObjectId id) {
        const OdDbEntityPtr entity = write(id);
        return entity->queryX<OdDbObjectContextInterface>()->showCurrentScale(entity);
    };
    give(text, "1:50");
    EXPECT_FALSE(showCurrent(text));
    // As a drawing read from a file names its current scale before its objects follow it.
    drawing->set(OdVar::CANNOSCALE, OdString("1:50"));
    EXPECT_DOUBLE_EQ(height(), 2.5);
    EXPECT_TRUE(showCurrent(text));
    EXPECT_DOUBLE_EQ(height(), 125);
    EXPECT_FALSE(showCurrent(text));

    const OdDbTextPtr plain = OdDbText::createObject();
    plain->setTextString("B");
    EXPECT_FALSE(showCurrent(drawing.add(plain)));
}

TEST_F(AnnotationGeometry, PlacementsPerScaleAreSavedAndReadBack)
{
    give(text, "1:50");
    show("1:50");
    write<OdDbText>(text)->setPosition({100, 0, 0});
    show("1:1");
    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("scales.dxf"));

    TestDrawing reopened(OdDbDatabase::createObject());
    EXPECT_THAT(reopened->readFile(folder.filePath("scales.dxf")), IsEmpty());
    const OdDbObjectId same = reopened->getOdDbObjectId(text.getHandle());
    EXPECT_THAT(scalesOf(same), ElementsAre("1:1", "1:50"));
    reopened->setCannoscale(OdDbObjectContextCollection(*reopened.database()).getContext("1:50"));
    EXPECT_EQ(read<OdDbText>(same)->position(), OdGePoint3d(100, 0, 0));
    EXPECT_DOUBLE_EQ(read<OdDbText>(same)->height(), 125);
}

// A text given the current scale, which it lacks, shows it at its own size, and its default scale keeps its size: also
// after it showed other scales, and after its file was read, which keeps no mark of the scale that each object shows.
TEST_F(AnnotationGeometry, ATextGivenTheCurrentScaleShowsItAtItsSizeAfterOtherScalesAndAfterItsFileIsRead)
{
    struct Row {
        const char* when;
        /// A scale that the text is given and shows first, if any.
        const char* shownBefore;
        /// The current scale with which the drawing is saved and read back, if it is.
        const char* currentInFile;
    };
    const Row rows[] = {
        {"after it showed another scale", "1:50", nullptr},
        {"read from a file, once the current scale switched", nullptr, "1:1"},
        {"read from a file saved with the current scale that it lacks", nullptr, "1:10"},
    };
    const auto scaleOf = [](OdDbObjectId id, const char* name) {
        return OdDbObjectContextCollection(*id.database()).getContext(name);
    };
    const auto giveIt = [&](OdDbObjectId id, const char* name) {
        const OdDbEntityPtr entity = write(id);
        odCheck(entity->queryX<OdDbObjectContextInterface>()->addContext(entity, *scaleOf(id, name)));
    };
    const auto showIn = [&](OdDbObjectId id, const char* name) { id.database()->setCannoscale(scaleOf(id, name)); };
    const auto heightOf = [](OdDbObjectId id) { return read<OdDbText>(id)->height(); };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        TestDrawing made;
        const OdDbTextPtr created = OdDbText::createObject();
        created->setTextString("A");
        created->setHeight(2.5);
        OdDbObjectId id = made.add(created);
        makeAnnotative(id);
        if (row.shownBefore) {
            giveIt(id, row.shownBefore);
            showIn(id, row.shownBefore);
        }
        TestDrawing reopened(OdDbDatabase::createObject());
        if (row.currentInFile) {
            showIn(id, row.currentInFile);
            const QTemporaryDir folder;
            made->writeFile(folder.filePath("text.dxf"));
            ASSERT_THAT(reopened->readFile(folder.filePath("text.dxf")), IsEmpty());
            id = reopened->getOdDbObjectId(id.getHandle());
        }

        // The current scale becomes one that the text lacks.
        if (OdString(id.database()->get(OdVar::CANNOSCALE)).iCompare("1:10") != 0)
            showIn(id, "1:10");
        EXPECT_DOUBLE_EQ(heightOf(id), 2.5);
        giveIt(id, "1:10");
        EXPECT_DOUBLE_EQ(heightOf(id), 25);
        showIn(id, "1:1");
        EXPECT_DOUBLE_EQ(heightOf(id), 2.5);
        showIn(id, "1:10");
        EXPECT_DOUBLE_EQ(heightOf(id), 25);
    }
}

// Data that a file gives without the whole placement of its scale leaves the text where it stands there.
TEST_F(AnnotationGeometry, AScaleThatAFileGivesWithoutItsAlignmentPointLeavesTheTextInPlace)
{
    {
        const OdDbTextPtr centred = write<OdDbText>(text);
        centred->setHorizontalMode(OdDb::kTextCenter);
        centred->setVerticalMode(OdDb::kTextVertMid);
        centred->setAlignmentPoint({10, 5, 0});
    }
    give(text, "1:50");
    const QTemporaryDir folder;
    const QString path = folder.filePath("scales.dxf");
    drawing->writeFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    file.close();
    const QRegularExpression alignment(
        "(AcDbTextObjectContextData\\r?\\n(?: *\\d+\\r?\\n[^\\r\\n]*\\r?\\n){3}) *11\\r?\\n[^\\r\\n]*\\r?\\n *21\\r?\\n"
        "[^\\r\\n]*\\r?\\n *31\\r?\\n[^\\r\\n]*\\r?\\n");
    const QString cut = QString(written).replace(alignment, "\\1");
    ASSERT_NE(cut, written);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(cut.toUtf8());
    file.close();

    TestDrawing reopened(OdDbDatabase::createObject());
    EXPECT_THAT(reopened->readFile(path), IsEmpty());
    const OdDbObjectId same = reopened->getOdDbObjectId(text.getHandle());
    reopened->setCannoscale(OdDbObjectContextCollection(*reopened.database()).getContext("1:50"));
    EXPECT_EQ(read<OdDbText>(same)->alignmentPoint(), OdGePoint3d(10, 5, 0));
    EXPECT_DOUBLE_EQ(read<OdDbText>(same)->height(), 125);
}

// What a sheet's annotations show is what they show after their file is read back, whatever scale is current: taking
// away the current scale from a text that does not show it, or changing a dimension, changes no size there.
TEST_F(AnnotationGeometry, ASheetsAnnotationsShowTheSameScaleAfterTheirFileIsReadBack)
{
    const OdDbTextPtr made = OdDbText::createObject();
    made->setTextString("A");
    made->setHeight(2.5);
    const OdDbObjectId onSheet = drawing.add(made, drawing->getPaperSpaceId());
    const OdDbObjectId dimension = [this] {
        const auto made = OdDbRotatedDimension::createObject();
        made->setXLine1Point({0, 0, 0});
        made->setXLine2Point({100, 0, 0});
        made->setDimLinePoint({50, 20, 0});
        made->setDimscale(0);
        return drawing.add(made, drawing->getPaperSpaceId());
    }();
    for (const OdDbObjectId id : {onSheet, dimension}) {
        makeAnnotative(id);
        give(id, "1:50");
    }
    show("1:50");
    const double pictured = drawnHeight(read(dimension), drawing.database());
    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("sheet.dxf"));

    TestDrawing reopened(OdDbDatabase::createObject());
    ASSERT_THAT(reopened->readFile(folder.filePath("sheet.dxf")), IsEmpty());
    const OdDbObjectId text = reopened->getOdDbObjectId(onSheet.getHandle());
    const OdDbObjectId same = reopened->getOdDbObjectId(dimension.getHandle());
    EXPECT_EQ(read(text)->queryX<OdDbObjectContextInterface>()->shownContext(read(text))->getName(), "1:1");
    {
        const OdDbEntityPtr entity = write(text);
        odCheck(entity->queryX<OdDbObjectContextInterface>()->removeContext(
            entity, *OdDbObjectContextCollection(*reopened.database()).getContext("1:50")));
    }
    EXPECT_DOUBLE_EQ(read<OdDbText>(text)->height(), 2.5);
    write<OdDbRotatedDimension>(same)->setXLine2Point({120, 0, 0});
    EXPECT_NEAR(drawnHeight(read(same), reopened.database()), pictured, 1e-9);
}

// The file names the default scale of each annotative object, for every program that reads it: the first scale that
// the object was given, and once that is taken away, the next.
TEST_F(AnnotationGeometry, TheFileNamesTheDefaultScaleOfAnObject)
{
    const auto defaults = [this] {
        const QTemporaryDir folder;
        drawing->writeFile(folder.filePath("scales.dxf"));
        QFile file(folder.filePath("scales.dxf"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArrayList lines = file.readAll().split('\n');
        // Each data gives its default flag in its first subclass and its scale in the second.
        std::vector<std::string> names;
        QByteArray subclass;
        bool isDefault = false;
        for (qsizetype at = 0; at + 1 < lines.size(); at += 2) {
            const QByteArray code = lines[at].trimmed();
            const QByteArray value = lines[at + 1].trimmed();
            if (code == "100") {
                subclass = value;
                isDefault = isDefault && subclass != "AcDbObjectContextData";
            } else if (subclass == "AcDbObjectContextData" && code == "290") {
                isDefault = value == "1";
            } else if (subclass == "AcDbAnnotScaleObjectContextData" && code == "340" && isDefault) {
                const OdDbObjectId scale = drawing->getOdDbObjectId(OdDbHandle(QString(value)));
                names.push_back(read<OdDbScale>(scale)->scaleName().toStdString());
            }
        }
        return names;
    };
    give(text, "1:50");
    EXPECT_THAT(defaults(), ElementsAre("1:1"));
    take(text, "1:1");
    EXPECT_THAT(defaults(), ElementsAre("1:50"));
}

// A note is placed for each scale as a text is: moved where one scale shows it, it stays put at the others, and the
// file keeps both places.
TEST_F(AnnotationGeometry, ANoteKeepsItsOwnPlaceForEachScaleAndTheFileKeepsThem)
{
    const OdDbMTextPtr made = OdDbMText::createObject();
    made->setContents("Door");
    made->setTextHeight(2.5);
    made->setLocation({10, 0, 0});
    const OdDbObjectId note = drawing.add(made);
    makeAnnotative(note);
    give(note, "1:50");
    show("1:50");
    write<OdDbMText>(note)->setLocation({100, 0, 0});
    show("1:1");
    EXPECT_EQ(read<OdDbMText>(note)->location(), OdGePoint3d(10, 0, 0));

    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("notes.dxf"));
    TestDrawing reopened(OdDbDatabase::createObject());
    EXPECT_THAT(reopened->readFile(folder.filePath("notes.dxf")), IsEmpty());
    const OdDbObjectId same = reopened->getOdDbObjectId(note.getHandle());
    EXPECT_EQ(read<OdDbMText>(same)->location(), OdGePoint3d(10, 0, 0));
    reopened->setCannoscale(OdDbObjectContextCollection(*reopened.database()).getContext("1:50"));
    EXPECT_EQ(read<OdDbMText>(same)->location(), OdGePoint3d(100, 0, 0));
}

/// The records of a file that hold a note at one of its scales, each as one line of its groups.
std::vector<std::string> noteScalesIn(const QByteArray& file)
{
    std::vector<std::string> records;
    bool inNoteScale = false;
    const QList<QByteArray> lines = file.split('\n');
    for (qsizetype index = 0; index + 1 < lines.size(); index += 2) {
        const QByteArray code = lines[index].trimmed();
        const QByteArray value = lines[index + 1].trimmed();
        if (code == "0") {
            inNoteScale = value == "ACDB_MTEXTOBJECTCONTEXTDATA_CLASS";
            if (inNoteScale)
                records.emplace_back();
        } else if (inNoteScale) {
            records.back() += (code + '=' + value + ' ').toStdString();
        }
    }
    return records;
}

// Before R2007 a file keeps no defined height of a note that has no columns, and reads the note back without one; a
// note in columns keeps it in its extended data. What the file says of the note at each scale says the same, or the
// file would read back as another.
TEST_F(AnnotationGeometry, ANoteAtEachScaleIsSavedWithTheHeightThatItsVersionKeepsSoThatItReadsBackTheSame)
{
    const auto written = [](OdDbDatabase& database, OdDb::DwgVersion version) {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        database.writeFile(buffer, OdDb::kDxf, version);
        return file;
    };
    const struct {
        const char* what;
        OdDbMText::Columns columns;
        /// The height that each version gives the note at 1:1.
        std::vector<std::pair<OdDb::DwgVersion, const char*>> heights;
    } notes[] = {
        {"without columns",
         {},
         {{OdDb::kDwgR2000, " 41=0.0 "},
          {OdDb::kDwgR2004, " 41=0.0 "},
          {OdDb::kDwgR2007, " 41=12.0 "},
          {OdDb::kDwgR2018, " 41=12.0 "}}},
        {"in columns",
         {.type = OdDbMText::kStaticColumns, .count = 2, .width = 18, .gutter = 4},
         {{OdDb::kDwgR2000, " 41=12.0 "}, {OdDb::kDwgR2004, " 41=12.0 "}, {OdDb::kDwgR2018, " 41=12.0 "}}},
    };
    for (const auto& [what, columns, heights] : notes) {
        SCOPED_TRACE(what);
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setContents("One two three four five six seven eight nine ten");
        made->setTextHeight(2.5);
        made->setWidth(40);
        made->setHeight(12);
        made->setColumns(columns);
        const OdDbObjectId note = drawing.add(made);
        makeAnnotative(note);
        give(note, "1:2");
        for (const auto& [version, height] : heights) {
            SCOPED_TRACE(testing::Message() << "version " << int(version));
            const QByteArray first = written(*drawing.database(), version);
            const OdDbDatabasePtr reopened = OdDbDatabase::createObject();
            EXPECT_THAT(reopened->readFile(first, "notes.dxf", {}), IsEmpty());
            const std::vector<std::string> scales = noteScalesIn(first);
            ASSERT_EQ(scales.size(), 2);
            EXPECT_THAT(scales[0], testing::HasSubstr(height));
            EXPECT_EQ(noteScalesIn(written(*reopened, version)), scales);
        }
        note.openAs<OdDbMText>(OdDb::kForWrite)->erase();
    }
}

// What a dimension keeps at each scale is written in the record of its kind, by which other programs read it.
TEST_F(AnnotationGeometry, EachKindOfDimensionKeepsItsScalesInTheRecordOfItsKind)
{
    const auto angleOfThreePoints = [] {
        const OdDb3PointAngularDimensionPtr dimension = OdDb3PointAngularDimension::createObject();
        dimension->setCenterPoint({0, 0, 0});
        dimension->setXLine1Point({10, 0, 0});
        dimension->setXLine2Point({0, 10, 0});
        dimension->setArcPoint({6, 6, 0});
        return OdDbDimensionPtr(dimension);
    };
    const auto angleOfTwoLines = [] {
        const OdDb2LineAngularDimensionPtr dimension = OdDb2LineAngularDimension::createObject();
        dimension->setXLine1Start({0, 0, 0});
        dimension->setXLine1End({10, 0, 0});
        dimension->setXLine2Start({0, 0, 0});
        dimension->setXLine2End({0, 10, 0});
        dimension->setArcPoint({6, 6, 0});
        return OdDbDimensionPtr(dimension);
    };
    const auto across = [] {
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({10, 0, 0});
        dimension->setDimLinePoint({0, -5, 0});
        return OdDbDimensionPtr(dimension);
    };
    const auto ordinate = [] {
        const OdDbOrdinateDimensionPtr dimension = OdDbOrdinateDimension::createObject();
        dimension->setDefiningPoint({10, 5, 0});
        dimension->setLeaderEndPoint({10, 12, 0});
        return OdDbDimensionPtr(dimension);
    };
    const auto radius = [] {
        const OdDbRadialDimensionPtr dimension = OdDbRadialDimension::createObject();
        dimension->setCenter({0, 0, 0});
        dimension->setChordPoint({5, 0, 0});
        return OdDbDimensionPtr(dimension);
    };
    const auto diameter = [] {
        const OdDbDiametricDimensionPtr dimension = OdDbDiametricDimension::createObject();
        dimension->setChordPoint({5, 0, 0});
        dimension->setFarChordPoint({-5, 0, 0});
        return OdDbDimensionPtr(dimension);
    };
    const struct {
        const char* what;
        std::function<OdDbDimensionPtr()> make;
        const char* record;
    } kinds[] = {
        {"across", across, "AcDbAlDimObjectContextData"},
        {"an angle of three points", angleOfThreePoints, "AcDbAngDimObjectContextData"},
        {"an angle of two lines", angleOfTwoLines, "AcDbAngDimObjectContextData"},
        {"an ordinate", ordinate, "AcDbOrdDimObjectContextData"},
        {"a radius", radius, "AcDbRaDimObjectContextData"},
        {"a diameter", diameter, "AcDbDmDimObjectContextData"},
    };
    for (const auto& [what, make, record] : kinds) {
        SCOPED_TRACE(what);
        const OdDbObjectId dimension = drawing.add(make());
        makeAnnotative(dimension);
        give(dimension, "1:2");
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        drawing->writeFile(buffer, OdDb::kDxf, OdDb::kDwgR2018);
        EXPECT_EQ(file.count(QByteArray("\n") + record + "\n"), 2) << "one record at each scale";
        write(dimension)->erase();
    }
}

/// A kind of annotative entity that stands at a place of its own at each scale.
struct PlacedKind {
    const char* name;
    std::function<OdDbEntityPtr(TestDrawing&)> make;
    std::function<OdGePoint3d(const OdDbEntity&)> place;
    std::function<void(OdDbEntity&, const OdGePoint3d&)> moveTo;
};

void PrintTo(const PlacedKind& kind, std::ostream* stream)
{
    *stream << kind.name;
}

class PlacedKinds : public AnnotationGeometry, public testing::WithParamInterface<PlacedKind> {
protected:
    /// The entity's place at 1:1 and at 1:2, shown in turn; its drawing is left showing 1:1.
    static std::pair<OdGePoint3d, OdGePoint3d> placesOf(OdDbObjectId id)
    {
        OdDbDatabase* database = id.database();
        const OdDbObjectContextCollection scales(*database);
        database->setCannoscale(scales.getContext("1:2"));
        const OdGePoint3d atHalf = GetParam().place(*read(id));
        database->setCannoscale(scales.getContext("1:1"));
        return {GetParam().place(*read(id)), atHalf};
    }
    /// A new entity of the kind at 10,5 where 1:1 shows it and at 40,25 where 1:2 does; 1:1 is shown.
    OdDbObjectId placedAtBothScales()
    {
        const OdDbObjectId id = drawing.add(GetParam().make(drawing));
        makeAnnotative(id);
        give(id, "1:2");
        show("1:2");
        GetParam().moveTo(*write(id), kPlaceAtHalf);
        show("1:1");
        return id;
    }
    static std::pair<OdGePoint3d, OdGePoint3d> placesAfter(const OdGeMatrix3d& matrix)
    {
        return {matrix * kPlaceAtOne, matrix * kPlaceAtHalf};
    }
    static void expectNear(const std::pair<OdGePoint3d, OdGePoint3d>& places,
                           const std::pair<OdGePoint3d, OdGePoint3d>& wanted)
    {
        EXPECT_NEAR(places.first.distanceTo(wanted.first), 0, 1e-9) << "at 1:1";
        EXPECT_NEAR(places.second.distanceTo(wanted.second), 0, 1e-9) << "at 1:2";
    }

    static constexpr OdGePoint3d kPlaceAtOne{10, 5, 0};
    static constexpr OdGePoint3d kPlaceAtHalf{40, 25, 0};
};

/// What MOVE, ROTATE, SCALE and MIRROR do to what they are given.
const std::pair<const char*, OdGeMatrix3d> kEdits[] = {
    {"Moved", OdGeMatrix3d::translation({30, -12.5, 0})},
    {"Turned", OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis, {5, 5, 0})},
    {"ScaledByTwo", OdGeMatrix3d::scaling(2, {10, 0, 0})},
    {"Mirrored", OdGeMatrix3d::mirroring(OdGePlane({0, 3, 0}, OdGeVector3d(2, -1, 0)))},
};

TEST_P(PlacedKinds, KeepTheirPlaceAtEachScaleInAFileAndInAClone)
{
    const OdDbObjectId id = drawing.add(GetParam().make(drawing));
    makeAnnotative(id);
    give(id, "1:2");
    show("1:2");
    GetParam().moveTo(*write(id), {40, 25, 0});
    show("1:1");
    const std::pair<OdGePoint3d, OdGePoint3d> both({10, 5, 0}, {40, 25, 0});
    EXPECT_EQ(placesOf(id), both);

    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("placed.dxf"));
    TestDrawing reopened(OdDbDatabase::createObject());
    EXPECT_THAT(reopened->readFile(folder.filePath("placed.dxf")), IsEmpty());
    EXPECT_EQ(placesOf(reopened->getOdDbObjectId(id.getHandle())), both);

    OdDbIdMapping mapping;
    drawing->deepCloneObjects({id}, drawing->getModelSpaceId(), mapping);
    EXPECT_EQ(placesOf(mapping.lookUp(id)), both);
}

TEST_P(PlacedKinds, MoveTheirPlaceAtEveryScaleWithThem)
{
    const OdDbObjectId id = drawing.add(GetParam().make(drawing));
    makeAnnotative(id);
    give(id, "1:2");
    show("1:2");
    GetParam().moveTo(*write(id), {40, 25, 0});
    show("1:1");
    odCheck(write(id)->transformBy(OdGeMatrix3d::translation({30, -12.5, 0})));
    EXPECT_EQ(placesOf(id), std::pair(OdGePoint3d(40, -7.5, 0), OdGePoint3d(70, 12.5, 0)));
}

// Whichever scale is shown, the edit takes the place at every scale along, about the same base.
TEST_P(PlacedKinds, FollowEveryEditAtEveryScaleWhicheverScaleIsShown)
{
    for (const auto& [edit, matrix] : kEdits) {
        for (const char* shown : {"1:1", "1:2"}) {
            SCOPED_TRACE(std::string(edit) + " at " + shown);
            const OdDbObjectId id = placedAtBothScales();
            show(shown);
            odCheck(write(id)->transformBy(matrix));
            expectNear(placesOf(id), placesAfter(matrix));
        }
    }
}

// A copy made to be shown, as a drag shows it, has scale data of its own: making and moving it writes nothing into
// the drawing, and once added it stands moved at every scale while the original stays.
TEST_P(PlacedKinds, ATransformedCopyMovesItsOwnPlacesAndLeavesTheOriginalAsItWas)
{
    const OdDbObjectId id = placedAtBothScales();
    const OdGeMatrix3d moved = OdGeMatrix3d::translation({30, -12.5, 0});
    const auto before = drawing.snapshot();
    OdDbEntityPtr copy;
    odCheck(read(id)->getTransformedCopy(moved, copy));
    EXPECT_EQ(drawing.snapshot(), before);

    const OdDbObjectId added = drawing.add(copy);
    expectNear(placesOf(added), placesAfter(moved));
    expectNear(placesOf(id), placesAfter(OdGeMatrix3d::kIdentity));
}

TEST_P(PlacedKinds, UndoingAMoveGivesBackTheirPlaceAtEveryScaleInOneStep)
{
    const OdDbObjectId id = placedAtBothScales();
    const OdGeMatrix3d moved = OdGeMatrix3d::translation({30, -12.5, 0});
    const auto before = drawing.snapshot();
    drawing->startUndoRecord();
    odCheck(write(id)->transformBy(moved));
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    expectNear(placesOf(id), placesAfter(OdGeMatrix3d::kIdentity));
    drawing->redo();
    expectNear(placesOf(id), placesAfter(moved));
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlacedKinds,
    testing::Values(
        PlacedKind{"LeftText",
                   [](TestDrawing&) {
                       const OdDbTextPtr text = OdDbText::createObject();
                       text->setTextString("A");
                       text->setHeight(2.5);
                       text->setPosition({10, 5, 0});
                       return OdDbEntityPtr(text);
                   },
                   [](const OdDbEntity& entity) { return static_cast<const OdDbText&>(entity).position(); },
                   [](OdDbEntity& entity, const OdGePoint3d& to) { static_cast<OdDbText&>(entity).setPosition(to); }},
        PlacedKind{"Note",
                   [](TestDrawing&) {
                       const OdDbMTextPtr note = OdDbMText::createObject();
                       note->setContents("A");
                       note->setTextHeight(2.5);
                       note->setLocation({10, 5, 0});
                       return OdDbEntityPtr(note);
                   },
                   [](const OdDbEntity& entity) { return static_cast<const OdDbMText&>(entity).location(); },
                   [](OdDbEntity& entity, const OdGePoint3d& to) { static_cast<OdDbMText&>(entity).setLocation(to); }},
        PlacedKind{
            "CentredText",
            [](TestDrawing&) {
                const OdDbTextPtr text = OdDbText::createObject();
                text->setTextString("A");
                text->setHeight(2.5);
                text->setHorizontalMode(OdDb::kTextCenter);
                text->setVerticalMode(OdDb::kTextVertMid);
                text->setAlignmentPoint({10, 5, 0});
                return OdDbEntityPtr(text);
            },
            [](const OdDbEntity& entity) { return static_cast<const OdDbText&>(entity).alignmentPoint(); },
            [](OdDbEntity& entity, const OdGePoint3d& to) { static_cast<OdDbText&>(entity).setAlignmentPoint(to); }},
        PlacedKind{"BlockReference",
                   [](TestDrawing& drawing) {
                       const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
                       const OdDbObjectId block = drawing->findRecord(OdDb::Table::Block, "Mark");
                       reference->setBlockTableRecord(block ? block : drawing.addBlock("Mark"));
                       reference->setPosition({10, 5, 0});
                       return OdDbEntityPtr(reference);
                   },
                   [](const OdDbEntity& entity) { return static_cast<const OdDbBlockReference&>(entity).position(); },
                   [](OdDbEntity& entity, const OdGePoint3d& to) {
                       static_cast<OdDbBlockReference&>(entity).setPosition(to);
                   }},
        PlacedKind{"ToleranceFrame",
                   [](TestDrawing&) {
                       const OdDbFcfPtr frame = OdDbFcf::createObject();
                       frame->setText("{\\Fgdt;j}%%v0.1");
                       frame->setDimscale(0);
                       frame->setLocation({10, 5, 0});
                       return OdDbEntityPtr(frame);
                   },
                   [](const OdDbEntity& entity) { return static_cast<const OdDbFcf&>(entity).location(); },
                   [](OdDbEntity& entity, const OdGePoint3d& to) { static_cast<OdDbFcf&>(entity).setLocation(to); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The attributes belong to the reference's picture: at each scale they keep their place and size in its block.
TEST_F(AnnotationGeometry, AReferenceTakesItsAttributesAlongToEachScale)
{
    const OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
    made->setPosition({10, 5, 0});
    const OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTextString("7");
    attribute->setHeight(2);
    attribute->setPosition({12, 5, 0});
    made->appendAttribute(attribute);
    const OdDbObjectId reference = drawing.add(made);
    const OdDbObjectId tag = attribute->objectId();
    makeAnnotative(reference);
    give(reference, "1:2");

    show("1:2");
    EXPECT_EQ(read<OdDbAttribute>(tag)->position(), OdGePoint3d(14, 5, 0));
    EXPECT_DOUBLE_EQ(read<OdDbAttribute>(tag)->height(), 4);
    show("1:1");
    EXPECT_EQ(read<OdDbAttribute>(tag)->position(), OdGePoint3d(12, 5, 0));
    EXPECT_DOUBLE_EQ(read<OdDbAttribute>(tag)->height(), 2);
}

/// Where a user drags a dimension's text, at one scale or at each.
struct TextDrags {
    const char* name;
    std::map<std::string, OdGePoint3d> places;
};

void PrintTo(const TextDrags& drags, std::ostream* stream)
{
    *stream << drags.name;
}

/// An annotative dimension with the scales 1:1 and 1:2, shown at 1:1, whose text the user dragged at some of its
/// scales; at the others the picture places it.
class DimensionTextPlaces : public AnnotationGeometry, public testing::WithParamInterface<TextDrags> {
protected:
    /// Where the text stands at a scale, and whether the user placed it there.
    struct Place {
        OdGePoint3d at;
        bool byUser = false;
    };
    using Places = std::map<std::string, Place>;

    /// The place of the text at each scale, shown in turn; its drawing is left showing 1:1.
    static Places placesOf(OdDbObjectId id)
    {
        OdDbDatabase* database = id.database();
        const OdDbObjectContextCollection scales(*database);
        Places places;
        for (const char* name : {"1:2", "1:1"}) {
            database->setCannoscale(scales.getContext(name));
            const OdDbDimensionPtr dimension = read<OdDbDimension>(id);
            places[name] = {dimension->textPosition(), !dimension->isUsingDefaultTextPosition()};
        }
        return places;
    }
    /// Where the places should be: where the user dragged the text, else where the picture puts it, and all of them
    /// moved by `offset`.
    Places wanted(const OdGeVector3d& offset = {}) const
    {
        Places places;
        for (const auto& [name, at] : pictured)
            places[name] = {at + offset, false};
        for (const auto& [name, at] : GetParam().places)
            places[name] = {at + offset, true};
        return places;
    }
    static void expectPlaces(const Places& places, const Places& wanted, double tolerance = 1e-9)
    {
        for (const auto& [name, place] : wanted) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(places.at(name).at.distanceTo(place.at), 0, tolerance)
                << places.at(name).at.x << ", " << places.at(name).at.y;
            EXPECT_EQ(places.at(name).byUser, place.byUser);
        }
    }

    /// Places the text by hand while the scale is shown.
    void dragText(const char* scale, const OdGePoint3d& to) const
    {
        show(scale);
        const OdDbDimensionPtr writable = write<OdDbDimension>(dimension);
        writable->setTextPosition(to);
        writable->useSetTextPosition();
    }

    OdDbObjectId dimension = [this] {
        const auto made = OdDbRotatedDimension::createObject();
        made->setXLine1Point({0, 0, 0});
        made->setXLine2Point({100, 0, 0});
        made->setDimLinePoint({50, 20, 0});
        made->setDimscale(0);
        const OdDbObjectId id = drawing.add(made);
        makeAnnotative(id);
        give(id, "1:2");
        return id;
    }();
    /// Where the picture puts the text at each scale before any drag.
    const std::map<std::string, OdGePoint3d> pictured = [this] {
        std::map<std::string, OdGePoint3d> places;
        for (const auto& [name, place] : placesOf(dimension))
            places[name] = place.at;
        return places;
    }();
    const bool textDragged = [this] {
        for (const auto& [name, at] : GetParam().places)
            dragText(name.c_str(), at);
        show("1:1");
        return true;
    }();
};

TEST_P(DimensionTextPlaces, EachScaleShowsItsOwnPlaceInTheTextAndInThePicture)
{
    expectPlaces(placesOf(dimension), wanted());
    for (const auto& [name, place] : wanted()) {
        SCOPED_TRACE(name);
        show(name.c_str());
        const OdDbDimensionPtr shown = read<OdDbDimension>(dimension);
        const OdDbBlockTableRecordPtr picture = shown->dimBlockId().safeOpenObject();
        std::vector<OdGePoint3d> texts;
        for (const OdDbObjectId part : picture->entityIds()) {
            if (const auto text = OdDbMText::cast(part.openAs<OdDbEntity>()))
                texts.push_back(shown->dimBlockTransform() * text->location());
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts.front().distanceTo(place.at), 0, 1e-9);
    }
}

TEST_P(DimensionTextPlaces, AFileKeepsBothPlacesAtAnyPrecision)
{
    for (const int precision : {OdDbDatabase::kFullDxfPrecision, 3}) {
        SCOPED_TRACE(precision);
        const QTemporaryDir folder;
        drawing->writeFile(folder.filePath("dimension.dxf"), OdDb::kDxf, OdDb::kDwgR2018, {}, precision);
        TestDrawing reopened(OdDbDatabase::createObject());
        EXPECT_THAT(reopened->readFile(folder.filePath("dimension.dxf")), IsEmpty());
        const OdDbObjectId same = reopened->getOdDbObjectId(dimension.getHandle());
        EXPECT_THAT(scalesOf(same), ElementsAre("1:1", "1:2"));
        expectPlaces(placesOf(same), wanted(), precision == 3 ? 1e-3 : 1e-9);
    }
}

// A file that does not say at which scales the user placed the text leaves it where the shown scale has it.
TEST_P(DimensionTextPlaces, AFileThatDoesNotSayWhoPlacedTheTextLeavesItWhereItStands)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("dimension.dxf");
    drawing->writeFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    file.close();
    const QString cut = QString(written).remove(QRegularExpression("(?<=\\n) *294\\r?\\n *[01]\\r?\\n"));
    ASSERT_NE(cut, written);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(cut.toUtf8());
    file.close();

    TestDrawing reopened(OdDbDatabase::createObject());
    EXPECT_THAT(reopened->readFile(path), IsEmpty());
    const OdDbObjectId same = reopened->getOdDbObjectId(dimension.getHandle());
    const Place asRead = {read<OdDbDimension>(same)->textPosition(),
                          !read<OdDbDimension>(same)->isUsingDefaultTextPosition()};
    expectPlaces(placesOf(same), {{"1:1", asRead}, {"1:2", asRead}});
}

TEST_P(DimensionTextPlaces, ACloneKeepsBothPlacesInItsDrawingAndInAnother)
{
    TestDrawing other;
    for (OdDbDatabase* target : {drawing.database(), other.database()}) {
        SCOPED_TRACE(target == drawing.database() ? "In its drawing" : "In another drawing");
        OdDbIdMapping mapping;
        if (target == drawing.database())
            drawing->deepCloneObjects({dimension}, drawing->getModelSpaceId(), mapping);
        else
            drawing->wblockCloneObjects({dimension}, other->getModelSpaceId(), mapping, OdDb::kDrcIgnore);
        const OdDbObjectId clone = mapping.lookUp(dimension);
        ASSERT_TRUE(clone.isValid());
        expectPlaces(placesOf(clone), wanted());
    }
    expectPlaces(placesOf(dimension), wanted());
}

TEST_P(DimensionTextPlaces, MovingACopyTakesItsTextAlongAtEveryScale)
{
    const OdGeVector3d offset(30, -12.5, 0);
    for (const char* shown : {"1:1", "1:2"}) {
        SCOPED_TRACE(shown);
        OdDbIdMapping mapping;
        drawing->deepCloneObjects({dimension}, drawing->getModelSpaceId(), mapping);
        const OdDbObjectId copy = mapping.lookUp(dimension);
        show(shown);
        odCheck(write(copy)->transformBy(OdGeMatrix3d::translation(offset)));
        expectPlaces(placesOf(copy), wanted(offset));
    }
    expectPlaces(placesOf(dimension), wanted());
}

// The grip of the text moves the text alone, and at the shown scale alone: the others keep theirs.
TEST_P(DimensionTextPlaces, TheTextGripPlacesTheTextAtTheShownScaleOnly)
{
    Places expected = wanted();
    for (const auto& [scale, to] :
         {std::pair("1:2", OdGePoint3d(-15, 60, 0)), std::pair("1:1", OdGePoint3d(5, -30, 0))}) {
        SCOPED_TRACE(scale);
        show(scale);
        OdGePoint3dArray grips;
        odCheck(read<OdDbDimension>(dimension)->getGripPoints(grips));
        const OdGePoint3d xLine1 = read<OdDbRotatedDimension>(dimension)->xLine1Point();
        odCheck(write(dimension)->moveGripPointsAt({grips.size() - 1}, to - grips.last()));
        EXPECT_EQ(read<OdDbRotatedDimension>(dimension)->xLine1Point(), xLine1);
        expected[scale] = {to, true};
        expectPlaces(placesOf(dimension), expected);
    }
}

// The step switches to the scale, drags there and switches back, which stores the dragged place with its scale.
TEST_P(DimensionTextPlaces, UndoingADragAtOneScalePutsThatPlaceBackAndLeavesTheOther)
{
    for (const auto& [scale, other] : {std::pair("1:1", "1:2"), std::pair("1:2", "1:1")}) {
        SCOPED_TRACE(scale);
        show(other);
        const auto before = drawing.snapshot();
        drawing->startUndoRecord();
        dragText(scale, {-15, 60, 0});
        show(other);
        EXPECT_EQ(read<OdDbDimension>(dimension)->textPosition(), wanted().at(other).at);
        drawing->undo();
        EXPECT_EQ(drawing.snapshot(), before);
        expectPlaces(placesOf(dimension), wanted());
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, DimensionTextPlaces,
                         testing::Values(TextDrags{"AtHalfScale", {{"1:2", {70.25, 45.5, 0}}}},
                                         TextDrags{"AtFullScale", {{"1:1", {70.25, 45.5, 0}}}},
                                         TextDrags{"AtEach", {{"1:1", {20.5, 35, 0}}, {"1:2", {70.25, 45.5, 0}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedAnnotationData, IsReadWithRepairsAndNothingElseLost)
{
    const QString seeds = sourcePath("tests/fuzz/seeds/");
    const OdDbDatabasePtr sound = OdDbDatabase::createObject();
    ASSERT_THAT(sound->readFile(seeds + "annotation-scales.dxf"), IsEmpty());
    const OdDbDatabasePtr damaged = OdDbDatabase::createObject();
    EXPECT_NO_THROW(damaged->readFile(seeds + "annotation-scales-damaged.dxf"));

    // Every entity of the sound drawing is there, and switching the scale reaches what is left of the data.
    TestDrawing both(damaged);
    EXPECT_EQ(both.entityIds().size(), TestDrawing(sound).entityIds().size());
    EXPECT_NO_THROW(damaged->setCannoscale(OdDbObjectContextCollection(*damaged).getContext("1:50")));
    EXPECT_NO_THROW(damaged->setCannoscale(OdDbObjectContextCollection(*damaged).getContext("1:1")));
}

} // namespace

TEST_F(AnnotationGeometry, APaperViewportDrawsADimensionAtItsScaleAndLeavesTheDrawingAsItWas)
{
    // Worker threads draw what a viewport shows: drawing a copy at another scale must write nothing that they share.
    const OdDbObjectId id = addDimension();
    give(id, "1:2");
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setAnnotationScale(scale("1:2"));
    const OdDbObjectId shown = drawing.add(viewport, drawing->getPaperSpaceId());
    const auto blocks = [this] { return read<OdDbBlockTable>(drawing->getBlockTableId())->recordIds().size(); };
    const OdDbObjectId picture = read<OdDbDimension>(id)->dimBlockId();
    const auto before = blocks();

    const double inModel = drawnHeight(read(id), drawing.database());
    const double inViewport = drawnHeight(read(id), drawing.database(), shown);
    EXPECT_GT(inViewport, inModel);
    EXPECT_NEAR(drawnHeight(read(id), drawing.database(), shown), inViewport, 1e-9);
    EXPECT_EQ(blocks(), before);
    EXPECT_EQ(read<OdDbDimension>(id)->dimBlockId(), picture);
}
