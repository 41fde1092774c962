/*
 * Exercises the Calculator helpers that stand behind associative dimensions: turning entity paths
 * into external-reference handles and back, checking which points may be tied together, finding
 * entities in blocks with parameters, cutting polyline segments, and deriving a dimension's linear
 * scale. A path is an array of object ids that runs from the outermost container, a viewport or
 * block reference, down to the measured entity. The first fixture builds such paths in a test
 * drawing. The second adds a dimension whose style has a known factor, so that the products
 * written to the dimension and its xdata can be predicted. Expected values follow from small
 * coordinates and factors chosen in the tests.
 */
#include "library/dimensions/AssociationTest.h"

#include "kernel/editing/LuModuleDynBlocks.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbXRefMan.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"

#include <QTemporaryDir>

namespace {

using namespace testing;

class AssociationPaths : public AssociationTest {
protected:
    // The reference keeps its default placement, so coordinates inside the block equal those in
    // the drawing until a test moves it.
    OdDbObjectId insert(OdDbObjectId block, OdDbObjectId into = {})
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        return drawing.add(reference, into);
    }

    // Fills in the path alone. The snap mode, the position and the intersecting entity keep their
    // defaults, so the space checks below can depend on nothing but the ids.
    static Calculator::CAssocPointInfo pointOn(const OdDbObjectIdArray& path)
    {
        Calculator::CAssocPointInfo point;
        point.m_mainEntity.objectIds() = path;
        return point;
    }
};

TEST_F(AssociationPaths, TurnTheIdsInsideAnExternalReferenceIntoItsHandlesAndBack)
{
    // The folder is deleted when this object goes out of scope, so it has to outlive the attached
    // drawing's use of the file.
    QTemporaryDir folder;
    const QString site = folder.filePath("site.dxf");
    TestDrawing().withLines({{{0, 0}, {4, 0}}})->writeFile(site);
    const OdDbObjectId xref = OdDbXRefMan::attach(database(), site, "Site");
    const OdDbObjectId reference = insert(xref);
    // This id belongs to the database of the attached file, not to the host drawing, which is why
    // a path through it has to be stored as handles.
    const OdDbObjectId line = xref.openAs<OdDbBlockTableRecord>()->entityIds().first();

    OdDbObjectIdArray ids{reference, line};
    OdArray<OdDbHandle> handles;
    // The call splits the path: the line's id leaves the array and its handle takes its place in
    // the second one, while the reference, an object of the host drawing, stays. The return value
    // counts the ids moved.
    EXPECT_EQ(Calculator::IdsToXrefHandles(ids, handles), 1U);
    EXPECT_THAT(ids, ElementsAre(reference));
    ASSERT_EQ(handles.size(), 1);

    // The way back appends to what is left in the array, so the reference must still be at its
    // head: one id goes in and two come out.
    ASSERT_TRUE(Calculator::XrefHandlesToIds(handles, ids));
    ASSERT_EQ(ids.size(), 2);
    OdDbDatabase* external = xref.openAs<OdDbBlockTableRecord>()->xrefDatabase();
    EXPECT_EQ(ids[1].database(), external);
    EXPECT_THAT(ids[1].openAs<OdDbLine>()->endPoint(), IsNear({4, 0}));

    // The same points come out through the reference, wherever it lies.
    write<OdDbBlockReference>(reference)->setPosition({10, 10, 0});
    // The snap point is given the reference alone, and the handles set next supply the rest of the
    // path. The line's end (4, 0) moved by (10, 10) gives the expected (14, 10).
    const OdDbOsnapPointRefPtr end = snap(OdDb::kOsModeEnd, {reference});
    end->mainEntity().xrefObjHandles() = handles;
    EXPECT_THAT(evaluate(end), Optional(IsNear({14, 10})));

    // Once the external drawing is unloaded its handles lead to no object, so both the conversion
    // and the evaluation have to report failure instead of a stale point.
    OdDbXRefMan::unload(xref.openAs<OdDbBlockTableRecord>(OdDb::kForWrite));
    OdDbObjectIdArray unloaded{reference};
    EXPECT_FALSE(Calculator::XrefHandlesToIds(handles, unloaded));
    EXPECT_EQ(evaluate(end), std::nullopt);
}

TEST_F(AssociationPaths, LeaveThePathOfAnOrdinaryBlockAsItIs)
{
    const OdDbObjectId block = drawing.addBlock("B");
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0}, block);
    OdDbObjectIdArray ids{insert(block), line};
    OdArray<OdDbHandle> handles;
    // Both ids live in the host drawing, so nothing is converted: the count is 0 and the path
    // keeps its two ids.
    EXPECT_EQ(Calculator::IdsToXrefHandles(ids, handles), 0U);
    EXPECT_EQ(ids.size(), 2);
    EXPECT_TRUE(handles.empty());
}

TEST_F(AssociationPaths, RefuseToTieToADimensionOrANothing)
{
    const OdDbObjectId block = drawing.addBlock("B");
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0}, block);
    const OdDbObjectId reference = insert(block);
    EXPECT_TRUE(Calculator::IsParentValid(OdDbXrefFullSubentPath({reference, line})));
    EXPECT_FALSE(Calculator::IsParentValid(OdDbXrefFullSubentPath()));
    // The last entity of the path decides here: the same reference that was accepted with a line
    // is refused with a dimension.
    EXPECT_FALSE(Calculator::IsParentValid(OdDbXrefFullSubentPath({reference, addDimension()})));
    // Erasing the line does not change the answer. The check does not filter out erased entities,
    // so a caller must not take true as a sign that the geometry still exists.
    write<OdDbObject>(line)->erase();
    EXPECT_TRUE(Calculator::IsParentValid(OdDbXrefFullSubentPath({reference, line})));
}

TEST_F(AssociationPaths, CountPointsInOneSpaceByViewportAndBlock)
{
    const OdDbObjectId block = drawing.addBlock("B");
    const OdDbObjectId inner = drawing.addLine({0, 0}, {1, 0}, block);
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId reference = insert(block);
    const OdDbObjectId viewport = drawing.add(OdDbViewport::createObject());
    const OdDbObjectId other = drawing.add(OdDbViewport::createObject());

    // A block reference in the path does not set a point apart, as its contents are drawn in the
    // space where the reference lies. A viewport does, and two points match just when they are
    // seen through the same one.
    EXPECT_TRUE(Calculator::IsSameSpace(pointOn({line}), pointOn({reference, inner})));
    EXPECT_TRUE(Calculator::IsSameSpace(pointOn({viewport, line}), pointOn({viewport, line})));
    EXPECT_FALSE(Calculator::IsSameSpace(pointOn({viewport, line}), pointOn({other, line})));
    EXPECT_FALSE(Calculator::IsSameSpace(pointOn({viewport, line}), pointOn({line})));
    EXPECT_TRUE(Calculator::IsAssociated({pointOn({line}), pointOn({reference, inner})}));
    // A single point has no partner to measure to, so it does not count as an association.
    EXPECT_FALSE(Calculator::IsAssociated({pointOn({line})}));

    // Radial kinds measure one curve; an ordinate's origin is held by no association.
    const Calculator::CAssocPointInfoArray apart{pointOn({viewport, line}), pointOn({line}), {}, {}};
    EXPECT_TRUE(Calculator::IsSameSpace(apart, drawing.add(OdDbRadialDimension::createObject())));
    EXPECT_FALSE(Calculator::IsSameSpace(apart, drawing.add(OdDbRotatedDimension::createObject())));
    const Calculator::CAssocPointInfoArray together{pointOn({line}), pointOn({line}), {}, {}};
    EXPECT_TRUE(Calculator::IsSameSpace(together, drawing.add(OdDbRotatedDimension::createObject())));
    EXPECT_FALSE(Calculator::IsSameSpace(together, drawing.add(OdDbOrdinateDimension::createObject())));
    // An id that is not a dimension gives false, even for points that share a space.
    EXPECT_FALSE(Calculator::IsSameSpace(together, line));

    // An arc length measures the arc's ends about its centre, all three in one space; an angle between two lines
    // measures a point of each.
    const OdDbObjectId arcLength = drawing.add(OdDbArcDimension::createObject());
    const OdDbObjectId twoLines = drawing.add(OdDb2LineAngularDimension::createObject());
    const Calculator::CAssocPointInfoArray all{pointOn({line}), pointOn({line}), pointOn({line}), {}};
    // The viewport is in the third slot alone. A check that compared just the first two points
    // would wrongly accept this array.
    const Calculator::CAssocPointInfoArray centreApart{pointOn({line}), pointOn({line}), pointOn({viewport, line}), {}};
    EXPECT_TRUE(Calculator::IsSameSpace(all, arcLength));
    EXPECT_FALSE(Calculator::IsSameSpace(centreApart, arcLength));
    EXPECT_TRUE(Calculator::IsSameSpace(all, twoLines));
    EXPECT_FALSE(Calculator::IsSameSpace(centreApart, twoLines));
}

TEST_F(AssociationPaths, FindTheEntityOfABlockWithParametersByItsRepresentationTag)
{
    const auto tagged = [&](OdDbObjectId entity, int tag) {
        // Xdata can be stored only under a registered application name, so the name is registered
        // before the chain is set.
        database()->newRegApp("AcDbBlockRepETag");
        const OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString("AcDbBlockRepETag"));
        chain->setNext(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, std::int16_t(1)))
            ->setNext(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, std::int16_t(tag)));
        write<OdDbObject>(entity)->setXData(chain);
        return entity;
    };
    const OdDbObjectId block = drawing.addBlock("Door");
    const OdDbObjectId untagged = drawing.addLine({0, 0}, {1, 0}, block);
    const OdDbObjectId frame = tagged(drawing.addLine({0, 0}, {0, 2}, block), 7);
    const OdDbObjectId reference = insert(block);
    // This line stays out of the drawing and lies elsewhere than the frame. With the frame's tag
    // copied onto it, the tag is the one thing by which the two can be matched.
    const OdDbEntityPtr elsewhere = makeLine({5, 5}, {6, 6});
    elsewhere->setXData(read<OdDbObject>(frame)->xData("AcDbBlockRepETag"));

    // A block without parameters maps nothing.
    EXPECT_FALSE(Calculator::mapDynBlockRep({reference, frame}, elsewhere));
    // Even an empty graph makes the block count as one with parameters, and the same call that
    // gave null above now finds the frame.
    CLuModuleDynBlocks::WriteGraph(*write<OdDbBlockTableRecord>(block), {});
    EXPECT_EQ(Calculator::mapDynBlockRep({reference, frame}, elsewhere)->objectId(), frame);
    // Without the block reference in the path there is no block to search, and without a tag on
    // the entity there is nothing to search for. Both give null.
    EXPECT_FALSE(Calculator::mapDynBlockRep({frame}, elsewhere));
    EXPECT_FALSE(Calculator::mapDynBlockRep({reference, untagged}, read<OdDbEntity>(untagged)));
}

TEST_F(AssociationPaths, CutOneSegmentOutOfAPolyline)
{
    const OdDbPolylinePtr polyline = makePolyline({{0, 0}, {4, 0, 1}, {8, 0}});
    // Markers count segments from 1, and 0 also stands for the first. Marker 4 runs past the three
    // vertices and comes round to the first again.
    for (const unsigned marker : {0U, 1U, 4U}) {
        const OdDbLinePtr first = GetPolySegment(polyline, marker);
        ASSERT_TRUE(first) << marker;
        EXPECT_THAT(first->endPoint(), IsNear({4, 0}));
    }
    // A bulge of 1 is a half circle, so the segment from (4, 0) to (8, 0) has its centre midway,
    // at (6, 0).
    const OdDbArcPtr arc = GetPolySegment(polyline, 2);
    ASSERT_TRUE(arc);
    EXPECT_THAT(arc->center(), IsNear({6, 0}));
    // A curve that is not a polyline comes back as the same object, whatever the marker.
    const OdDbCurvePtr line = makeLine({0, 0}, {1, 1});
    EXPECT_EQ(GetPolySegment(line, 3), line);
    // A damaged file's polyline without vertices has no segment to cut.
    const OdDbCurvePtr empty = OdDbPolyline::createObject();
    EXPECT_EQ(GetPolySegment(empty, 1), empty);
}

struct ScaleOfViewport {
    double customScale;
    double factor;
};

TEST_F(AssociationPaths, TakeTheScaleFactorOfAViewport)
{
    // The factor is the reciprocal of the scale, sign included: 0.5 gives 2 and -0.25 gives -4. A
    // scale of zero or as tiny as 1e-10 gives 0, which stands for no factor and avoids a huge
    // quotient.
    for (const auto& [customScale, factor] :
         std::vector<ScaleOfViewport>{{0.5, 2.0}, {1e-10, 0}, {0, 0}, {-0.25, -4.0}, {4, 0.25}}) {
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setViewHeight(1);
        // A viewport's scale is its height divided by its view height. With the view height at 1,
        // the height is the scale itself.
        viewport->setHeight(customScale);
        const OdDbObjectId id = drawing.add(viewport);
        EXPECT_DOUBLE_EQ(Calculator::GetDimLFAC(id), factor) << customScale;
        EXPECT_DOUBLE_EQ(Calculator::GetDimLFAC(OdDbFullSubentPath({id, drawing.addLine({0, 0}, {1, 0})})), factor);
    }
    const OdDbObjectId block = drawing.addBlock("B");
    // A path that does not start at a viewport, or is empty, has no scale to give and yields 0 as
    // well.
    EXPECT_EQ(Calculator::GetDimLFAC(OdDbFullSubentPath({insert(block)})), 0);
    EXPECT_EQ(Calculator::GetDimLFAC(OdDbFullSubentPath()), 0);
}

// Holds a rotated dimension whose style multiplies lengths by 2.0. That differs from 1, so a
// result shows whether the style's factor went into it.
class LinearScale : public AssociationPaths {
protected:
    LinearScale()
    {
        // The dimension member is initialised before this body runs, so its style can already be
        // opened here.
        const OdDbDimStyleTableRecordPtr style =
            read<OdDbDimension>(dimension)->dimensionStyle().safeOpenObject(OdDb::kForWrite);
        style->setDimlfac(2.0);
    }

    // Reads the item after the application's name. The -1 for a missing chain, or for a name with
    // nothing after it, cannot be mistaken for a factor used in these tests.
    double xdataOf(const char* application) const
    {
        const OdResBufPtr chain = read<OdDbObject>(dimension)->xData(application);
        return chain && chain->next() ? chain->next()->getDouble() : -1;
    }

    const OdDbObjectId dimension = drawing.add(OdDbRotatedDimension::createObject());
};

TEST_F(LinearScale, MultipliesTheStylesFactorAndRecordsBoth)
{
    // The dimension gets the product 2.0 * 0.5 = 1.0, and the xdata keeps both that product and
    // the bare 0.5.
    Calculator::SetDimLFAC(write<OdDbDimension>(dimension), 0.5, false);
    EXPECT_DOUBLE_EQ(read<OdDbDimension>(dimension)->dimlfac(), 1.0);
    EXPECT_DOUBLE_EQ(xdataOf("ACAD_DIMASSOC_DIMLFAC"), 1.0);
    EXPECT_DOUBLE_EQ(xdataOf("ACAD_DIMASSOC_CALC_DIMLFAC"), 0.5);
    EXPECT_DOUBLE_EQ(xdataOf("ACAD_DIMASSOC_OVERRIDDEN_DIMLFAC"), 0.0);

    // A second factor replaces the first; what was overridden stays as it was.
    const OdResBufPtr overridden =
        OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString("ACAD_DIMASSOC_OVERRIDDEN_DIMLFAC"));
    // The value 3.0 differs from the 0.0 that the first call recorded, so a second call that wrote
    // this entry again would show.
    overridden->setNext(OdResBuf::newRb(OdResBuf::kDxfXdReal, 3.0));
    write<OdDbObject>(dimension)->setXData(overridden);
    // The new product starts from the style, 2.0 * 0.25 = 0.5. Starting from the dimension's
    // present 1.0 would give 0.25, and repeated updates would pile up.
    Calculator::SetDimLFAC(read<OdDbDimension>(dimension), 0.25, false);
    EXPECT_DOUBLE_EQ(read<OdDbDimension>(dimension)->dimlfac(), 0.5);
    EXPECT_DOUBLE_EQ(xdataOf("ACAD_DIMASSOC_CALC_DIMLFAC"), 0.25);
    EXPECT_DOUBLE_EQ(xdataOf("ACAD_DIMASSOC_OVERRIDDEN_DIMLFAC"), 3.0);

    // With the last argument true the dimension reads 0.5, where false would give 2.0 * 0.5 = 1.0.
    Calculator::SetDimLFAC(write<OdDbDimension>(dimension), 0.5, true);
    EXPECT_DOUBLE_EQ(read<OdDbDimension>(dimension)->dimlfac(), 0.5);
}

TEST_F(LinearScale, GivesAChainOfTheNameAloneOrOfAnotherKindOfItemItsFactor)
{
    struct Case {
        const char* what;
        OdResBufPtr after; // the items that the chain holds after the application's name
    };
    // What another program put after the damaged item stays there.
    const auto followed = [](OdResBufPtr item) {
        item->setNext(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, std::int16_t(3)));
        return item;
    };
    const std::vector<Case> cases{
        {"the name alone", nullptr},
        {"a text in place of the real", OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString("damaged"))},
        {"an integer in place of the real", OdResBuf::newRb(OdResBuf::kDxfXdInteger32, std::int32_t(7))},
        {"a text followed by more", followed(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString("damaged")))},
    };
    for (const Case& c : cases) {
        const OdDbObjectId made = drawing.add(OdDbRotatedDimension::createObject());
        const OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString("ACAD_DIMASSOC_DIMLFAC"));
        chain->setNext(c.after);
        drawing->newRegApp("ACAD_DIMASSOC_DIMLFAC");
        write<OdDbObject>(made)->setXData(chain);

        Calculator::SetDimLFAC(write<OdDbDimension>(made), 0.5, false);
        const OdResBufPtr written = read<OdDbObject>(made)->xData("ACAD_DIMASSOC_DIMLFAC");
        // The lines below dereference the second item, so a missing one has to end the test here.
        ASSERT_TRUE(written && written->next()) << c.what;
        EXPECT_EQ(written->next()->restype(), OdResBuf::kDxfXdReal) << c.what;
        EXPECT_DOUBLE_EQ(written->next()->getDouble(), 1.0) << c.what;
        EXPECT_DOUBLE_EQ(read<OdDbDimension>(made)->dimlfac(), 1.0) << c.what;
        const OdResBufPtr rest = written->next()->next();
        // Just the last case has an item after the damaged one. In the others the repaired chain
        // must end with the real number.
        if (c.after && c.after->next()) {
            ASSERT_TRUE(rest) << c.what;
            EXPECT_EQ(rest->restype(), OdResBuf::kDxfXdInteger16) << c.what;
            EXPECT_EQ(rest->getInt16(), 3) << c.what;
        } else {
            EXPECT_FALSE(rest) << c.what;
        }
    }
}

TEST_F(LinearScale, CountsAStyleFactorOfZeroAsOne)
{
    // Multiplying by a style factor of 0 would wipe out the measurement. Counted as 1, it leaves 1
    // * 0.5 = 0.5.
    read<OdDbDimension>(dimension)->dimensionStyle().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite)->setDimlfac(0);
    Calculator::SetDimLFAC(write<OdDbDimension>(dimension), 0.5, false);
    EXPECT_DOUBLE_EQ(read<OdDbDimension>(dimension)->dimlfac(), 0.5);
}

TEST_F(LinearScale, ChangesNothingWithoutAFactorOrADrawing)
{
    // Taken after the fixture has set the style's factor, so a difference can come only from the
    // calls that follow.
    const auto before = drawing.snapshot();
    Calculator::SetDimLFAC(write<OdDbDimension>(dimension), 0, false);
    // A factor this close to zero is treated like zero: the dimension is left alone and no xdata
    // is written.
    Calculator::SetDimLFAC(write<OdDbDimension>(dimension), 1e-11, false);
    Calculator::SetDimLFAC(nullptr, 0.5, false);
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(xdataOf("ACAD_DIMASSOC_DIMLFAC"), -1);

    // This dimension was never added to a drawing, and it must come through the call without
    // xdata.
    const OdDbRotatedDimensionPtr loose = OdDbRotatedDimension::createObject();
    Calculator::SetDimLFAC(loose, 0.5, false);
    EXPECT_FALSE(loose->xData("ACAD_DIMASSOC_DIMLFAC"));
}

} // namespace
