/*
 * Puts entities into one or two drawings held in memory, changes them and reads the result back
 * through their ids. Much of it concerns what may cross from one drawing to another: an entity
 * that enters a drawing has its references replaced, while one already inside refuses another
 * drawing's records. The rest covers locked layers, extended data, change reports, intersections,
 * the exploding of meshes and the scaling of viewports. Failures reach the caller in two ways, as
 * a returned code or as a thrown OdError, and the tests fix which one applies where.
 */
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/surfaces/OdDbFaceRecord.h"
#include "sdk/entities/surfaces/OdDbPolyFaceMesh.h"
#include "sdk/entities/surfaces/OdDbPolyFaceMeshVertex.h"
#include "sdk/entities/surfaces/OdDbPolygonMesh.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

namespace {

using namespace testing;

// The vertex type cannot be deduced from the position, so callers name it. The vertex belongs to
// no mesh until it is appended.
template <class Vertex>
OdSmartPtr<Vertex> vertexAt(const OdGePoint3d& position)
{
    const OdSmartPtr<Vertex> vertex = Vertex::createObject();
    vertex->setPosition(position);
    return vertex;
}

TEST(Entity, TakesFromTheDrawingOnlyWhatWasNeverSet)
{
    TestDrawing drawing;
    drawing->set(OdVar::CLAYER, drawing.addLayer("Walls"));
    drawing->set(OdVar::CECOLOR, OdCmColor::fromIndex(1));

    const OdDbLinePtr byLayer = makeLine({0, 0}, {1, 1});
    // Setting the default colour counts as a choice, although it means by layer. That is why the
    // current colour 1 does not replace it when the defaults are taken.
    byLayer->setColor(OdCmColor());
    // A layer name can only be looked up in a drawing, and the line has none yet.
    EXPECT_EQ(byLayer->setLayer("Walls"), eNoDatabase);
    byLayer->setDatabaseDefaults(drawing.database());
    EXPECT_TRUE(byLayer->color().isByLayer());
    EXPECT_EQ(byLayer->layer(), "Walls");
    // After the defaults are taken there is a drawing to search, so the error is now that the name
    // is missing from it.
    EXPECT_EQ(byLayer->setLayer("Doors"), eKeyNotFound);

    // This polyline was given no defaults beforehand, so adding it is what supplies colour and
    // layer, and its vertices get the layer too.
    const OdDb2dPolylinePtr added = make2dPolyline({{0, 0}, {1, 1}});
    drawing.add(added);
    EXPECT_EQ(added->colorIndex(), 1);
    EXPECT_EQ(added->openVertices().front()->layer(), "Walls");

    // The line took Walls with its defaults. Adding it later, with another layer current, must not
    // take the layer a second time.
    drawing->set(OdVar::CLAYER, drawing->getLayerZeroId());
    drawing.add(byLayer);
    EXPECT_EQ(byLayer->layer(), "Walls");
}

// Returns the id under which the table keeps the new style. The table is opened for writing only
// within the one statement.
OdDbObjectId addTextStyle(OdDbDatabase& database, const OdString& name)
{
    const OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    return database.getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(style);
}

TEST(Entity, EnteringADrawingKeepsNoRecordOfAnother)
{
    TestDrawing drawing;
    TestDrawing other;
    const OdDbObjectId walls = drawing.addLayer("Walls");
    drawing->set(OdVar::CLAYER, walls);
    // Both drawings get a text style named Notes, as two different records, so that a match by
    // name can be told from a kept foreign id.
    const OdDbObjectId notes = addTextStyle(*drawing.database(), "Notes");
    other->set(OdVar::CLAYER, other.addLayer("Site"));
    other->set(OdVar::CELTYPE, other->getLinetypeContinuousId());
    other->set(OdVar::TEXTSTYLE, addTextStyle(*other.database(), "Notes"));

    const OdDbLinePtr line = makeLine({0, 0}, {1, 0});
    // The line gets its foreign records from the other drawing's current settings, the next one by
    // explicit calls. Both must end alike.
    line->setDatabaseDefaults(other.database());
    const OdDbLinePtr chosen = makeLine({0, 1}, {1, 1});
    ASSERT_EQ(chosen->setLayer(other.addLayer("Doors")), eOk);
    ASSERT_EQ(chosen->setLinetype(other->getLinetypeContinuousId()), eOk);
    const OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(other.database());
    const OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    dimension->setDatabaseDefaults(other.database());

    // The list needs its type spelled out because the four smart pointers differ in type and share
    // only the base class.
    for (OdDbEntity* entity : std::initializer_list<OdDbEntity*>{line, chosen, text, dimension}) {
        drawing.add(entity);
        odDbForEachReference(entity, [&](OdDbObjectId& id, OdDbReference) {
            EXPECT_EQ(id.database(), drawing.database()) << entity->isA()->name().toStdString();
        });
    }
    // Another drawing's layer or linetype is no choice here: the entity takes this drawing's current ones.
    for (const OdDbLinePtr& taken : {line, chosen}) {
        EXPECT_EQ(taken->layerId(), walls);
        // The other drawing's continuous linetype is not exchanged for this drawing's own
        // continuous one. The current linetype is taken, which here is by layer.
        EXPECT_EQ(taken->linetypeId(), drawing->getLinetypeByLayerId());
    }
    // A style stays the one of its name.
    EXPECT_EQ(text->textStyle(), notes);
    // The text style was matched by name, and the dimension's style comes out as this drawing's
    // current one.
    EXPECT_EQ(dimension->dimensionStyle(), OdDbObjectId(drawing->get(OdVar::DIMSTYLE)));
}

TEST(Entity, InADrawingRefusesAnotherDrawingsRecords)
{
    TestDrawing drawing;
    TestDrawing other;
    const OdDbTextPtr text = OdDbText::createObject();
    const OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    drawing.add(text);
    drawing.add(dimension);
    drawing.add(viewport, drawing->getPaperSpaceId());
    const OdDbViewportPtr foreignViewport = OdDbViewport::createObject();
    other.add(foreignViewport, other->getPaperSpaceId());
    const OdDbLayerTableRecordPtr walls = drawing.addLayer("Walls").openAs<OdDbLayerTableRecord>(OdDb::kForWrite);
    // The foreign layer and the foreign block carry names that this drawing has as well. A setter
    // that is handed an id must refuse it all the same and not look for the namesake.
    const OdDbObjectId foreignLayer = other.addLayer("Walls");
    const OdDbObjectId foreignLine = other.addLine({0, 0}, {1, 1});
    const OdDbObjectId foreignBlock = other.addBlock("Door");
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(drawing.addBlock("Door"));
    drawing.add(reference);
    const OdDbDimStyleTableRecordPtr style =
        OdDbObjectId(drawing->get(OdVar::DIMSTYLE)).openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
    const auto tableStyle = OdDbTableStyle::addStandard(*drawing.database()).openAs<OdDbTableStyle>(OdDb::kForWrite);
    const OdDbObjectId foreignStyle = other->get(OdVar::DIMSTYLE);
    // The foreign style gets an arrow size of 5 as a marker: if the drawing copied the style's
    // settings before refusing it, DIMASZ would show it below.
    foreignStyle.openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite)->setDimasz(5);
    const double arrowSize = drawing->get(OdVar::DIMASZ);
    const OdDbObjectId foreignLinetype = other->getLinetypeContinuousId();

    // Each entry holds a call that hands over a record of the other drawing, and the name that is
    // printed if the call does not throw. The calls run only in the loop below, after the
    // snapshot.
    const struct {
        const char* what;
        std::function<void()> set;
    } refusals[] = {
        {"a text's style", [&] { text->setTextStyle(other->get(OdVar::TEXTSTYLE)); }},
        {"a table style's text style",
         [&] {
             // The cell style is a copy, so changing its text style touches nothing yet. The
             // refusal has to come from setCellStyle.
             OdDbTableStyle::CellStyle data = tableStyle->cellStyle(OdDbTableStyle::kDataRow);
             data.textStyle = other->get(OdVar::TEXTSTYLE);
             tableStyle->setCellStyle(OdDbTableStyle::kDataRow, data);
         }},
        {"a dimension's style", [&] { dimension->setDimensionStyle(foreignStyle); }},
        {"a dimension's data of a style", [&] { dimension->setDimstyleData(foreignStyle); }},
        {"a dimension's linetype", [&] { dimension->setDimltype(foreignLinetype); }},
        {"a style's linetype", [&] { style->setDimltype(foreignLinetype); }},
        {"a layer's linetype", [&] { walls->setLinetypeObjectId(foreignLinetype); }},
        {"a layer's colour in a viewport",
         [&] { walls->setColor(OdCmColor::fromIndex(1), foreignViewport->objectId()); }},
        {"a viewport's frozen layer", [&] { viewport->freezeLayersInViewport({foreignLayer}); }},
        {"a viewport's boundary", [&] { viewport->setNonRectClipEntityId(foreignLine); }},
        {"a block reference's block", [&] { reference->setBlockTableRecord(foreignBlock); }},
        {"the drawing's dimension settings",
         [&] { drawing->setDimstyleData(foreignStyle.openAs<OdDbDimStyleTableRecord>()); }},
    };
    // Taken after all the preparation and before the first refused call, so that a setter which
    // changes something and then throws is caught by the comparison.
    const auto before = drawing.snapshot();
    for (const auto& [what, set] : refusals)
        EXPECT_THROW(set(), OdError) << what;
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(drawing->get(OdVar::DIMASZ), arrowSize);
    // The same setter accepts a linetype of its own drawing, which shows that the refusal above
    // was about where the record came from.
    EXPECT_NO_THROW(dimension->setDimltype(drawing->getLinetypeContinuousId()));
}

TEST(Entity, TakesFromAnotherDrawingsEntityTheRecordsOfTheNamesItsPropertiesHave)
{
    TestDrawing drawing;
    TestDrawing other;
    const OdDbObjectId walls = drawing.addLayer("Walls");
    const OdDbLinePtr onWalls = makeLine({0, 0}, {1, 0});
    const OdDbLinePtr onDoors = makeLine({0, 1}, {1, 1});
    other.add(onWalls);
    other.add(onDoors);
    // The layer ids belong to the other drawing, and only their names can lead to records in this
    // one.
    onWalls->setLayer(other.addLayer("Walls"));
    onWalls->setLinetype(other->getLinetypeContinuousId());
    onWalls->setColorIndex(3);
    onDoors->setLayer(other.addLayer("Doors"));

    const OdDbLinePtr target = makeLine({0, 2}, {1, 2});
    drawing.add(target);
    target->setPropertiesFrom(onWalls);
    // Walls exists in both drawings and Continuous too, so the target gets this drawing's records
    // of those names. The colour is a plain value and comes over as it is.
    EXPECT_EQ(target->layerId(), walls);
    EXPECT_EQ(target->linetypeId(), drawing->getLinetypeContinuousId());
    EXPECT_EQ(target->colorIndex(), 3);
    target->setPropertiesFrom(onDoors);
    // This drawing has no layer Doors. The target goes to layer 0 and does not stay on Walls from
    // the call before.
    EXPECT_EQ(target->layerId(), drawing->getLayerZeroId());
    odDbForEachReference(target,
                         [&](OdDbObjectId& id, OdDbReference) { EXPECT_EQ(id.database(), drawing.database()); });
}

TEST(Entity, OnALockedLayerOpensOnlyForReading)
{
    TestDrawing drawing;
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 1});
    // The line was drawn before the lock and lies on layer 0. The lock is looked at when the line
    // is opened, and it stops writing but not reading.
    drawing->getLayerZeroId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);

    OdDbObjectPtr object;
    EXPECT_EQ(line.openObject(object, OdDb::kForWrite), eOnLockedLayer);
    EXPECT_EQ(line.openObject(object, OdDb::kForRead), eOk);
}

TEST(Entity, TakesTheGeometricItemsOfItsExtendedDataAlong)
{
    const OdDbCirclePtr circle = makeCircle({0, 0}, 1);
    const OdGePoint3d east(1, 0, 0);
    // The same point is stored under four codes, which differ in how much of a transformation they
    // follow, and after them comes a distance.
    circle->setXData(OdResBufBuilder()
                         .add(OdResBuf::kDxfRegAppName, "APP")
                         .add(OdResBuf::kDxfXdXCoord, east)
                         .add(OdResBuf::kDxfXdWorldXCoord, east)
                         .add(OdResBuf::kDxfXdWorldXDisp, east)
                         .add(OdResBuf::kDxfXdWorldXDir, east)
                         .add(OdResBuf::kDxfXdDist, 1.5)
                         .first());

    // A circle cannot be stretched in one direction, so this is refused. The extended data must
    // stay as it was too, or the values expected below would be off.
    EXPECT_NE(circle->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(5, 1, 1))), eOk);
    // The factors apply from right to left: scale by 2, turn by a quarter, move by 10. The world
    // position goes from (1, 0) to (2, 0), (0, 2) and (10, 2).
    circle->transformBy(OdGeMatrix3d::translation({10, 0, 0}) * OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis) *
                        OdGeMatrix3d::scaling(2));

    OdResBufPtr item = circle->xData("APP");
    // The plain point stays, the position follows everything, the displacement leaves out the move
    // and gives (0, 2), and the direction leaves out the scale as well and gives (0, 1). The first
    // item is the application's name, so the loop steps on before it reads.
    for (const TestPoint& expected : {TestPoint(1, 0), {10, 2}, {0, 2}, {0, 1}})
        EXPECT_THAT((item = item->next())->getPoint3d(), IsNear(expected));
    // The loop ends on the direction, so the next item is the distance, scaled from 1.5 to 3.
    EXPECT_DOUBLE_EQ(item->next()->getDouble(), 3);
}

TEST(Entity, IsReportedAsModifiedWhenOneOfItsVerticesIs)
{
    struct Listener : OdDbDatabaseReactor {
        void objectModified(const OdDbDatabase*, const OdDbObject* object) override { ids.append(object->objectId()); }
        OdDbObjectIdArray ids;
    } listener;
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(make3dPolyline({{0, 0}, {1, 1}}));
    const OdDbObjectId vertex = id.openAs<OdDb3dPolyline>()->vertexIterator()->objectId();
    // Subscribed only once the polyline is in place, so that its creation is not among the
    // reports. The listener is declared earlier and therefore outlives the registration.
    const auto registration = drawing->reactors().subscribe(&listener);

    vertex.openAs<OdDbVertex>(OdDb::kForWrite)->setPosition({5, 5, 5});

    // The vertex and the polyline that owns it are each reported exactly once, in either order.
    EXPECT_THAT(listener.ids, UnorderedElementsAre(id, vertex));
    EXPECT_EQ(vertex.openAs<OdDbVertex>()->blockId(), drawing->getModelSpaceId());
}

TEST(Solid, JoinsItsCornersInZigzag)
{
    const OdDbSolidPtr solid = OdDbSolid::createObject();
    // The corners become (0, 0), (4, 0), (0, 2) and (4, 2), row by row and not around the outline.
    for (int corner = 0; corner < 4; ++corner)
        solid->setPointAt(corner, {4.0 * (corner % 2), 2.0 * (corner / 2), 0});

    OdGePoint3dArray points;
    makeLine({-1, 1}, {9, 1})->intersectWith(solid, OdDb::kOnBothOperands, points);
    // Joined in the order of their numbers, corners 1 and 2 and corners 3 and 0 would be linked by
    // diagonals, and the line at height 1 would meet both at (2, 1).
    EXPECT_THAT(points, ElementsAre(IsNear({0, 1}), IsNear({4, 1})));
}

/// A line whose outline the geometry cannot work out, as it cannot for splines drawn far beyond the drawing's
/// precision.
class UnworkableLine : public OdDbLine {
public:
    // Intersecting goes through the edges, so throwing here makes the calculation fail from
    // within.
    std::vector<Edge> edges() const override { throw OdError(eDegenerateGeometry); }
};

TEST(Entity, SaysWhenItsMeetingWithAnotherCannotBeWorkedOutAndFindsNoPoints)
{
    const OdSmartPtr<UnworkableLine> unworkable(new UnworkableLine, kOdRxObjAttach);
    const OdDbLinePtr line = makeLine({0, -1}, {0, 1});
    OdGePoint3dArray points{OdGePoint3d(7, 7, 0)};
    // The failure comes back as a code and does not escape as an exception, whichever of the two
    // entities is the one that cannot be worked out.
    EXPECT_EQ(unworkable->intersectWith(line, OdDb::kOnBothOperands, points), eDegenerateGeometry);
    EXPECT_EQ(line->intersectWith(unworkable, OdDb::kExtendBoth, points), eDegenerateGeometry);
    EXPECT_THAT(points, ElementsAre(OdGePoint3d(7, 7, 0))) << "what the caller held stays, and nothing is added";
}

TEST(PolygonMesh, ExplodesIntoAFaceForEachCellOfItsCompleteRows)
{
    const OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
    // The stated size is far beyond the seven vertices that follow, so the faces must be counted
    // from the vertices that are there.
    mesh->setSize(30000, 3);
    mesh->setClosed(false, true);
    // Seven vertices make two complete rows of three, at heights 0 and 1, and a single one at
    // height 2 that starts a third row.
    for (int index = 0; index < 7; ++index)
        mesh->appendVertex(vertexAt<OdDbPolygonMeshVertex>({double(index % 3), double(index / 3), 0}));
    mesh->transformBy(OdGeMatrix3d::translation({0, 0, 5}));

    OdDbEntityPtrArray faces;
    OdGeExtents3d extents;
    mesh->explode(faces);
    mesh->getGeomExtents(extents);
    // Two rows have one strip between them. It has three cells, not two, because the rows are
    // closed and their last vertex joins the first.
    EXPECT_EQ(faces.size(), 3);
    // The height of 1 shows that the seventh vertex is left out of the extents, and the 5 that the
    // move reached the vertices.
    EXPECT_THAT(extents.maxPoint(), IsNear({2, 1, 5}));
}

TEST(PolyFaceMesh, HidesSidesAndSkipsFacesThatNameNoVertex)
{
    const OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    for (const TestPoint& corner : {TestPoint(0, 0), {4, 0}, {0, 3}})
        mesh->appendVertex(vertexAt<OdDbPolyFaceMeshVertex>(corner));
    // Corners are vertex numbers counted from 1. A minus sign hides the side that starts at that
    // corner, and 0 means no corner. The second record names a vertex 9 that is not there and the
    // third names none, so only the first gives a face.
    for (const OdDbFaceRecord::Corners& corners : {OdDbFaceRecord::Corners{1, -2, 3, 0}, {1, 2, 9, 0}, {}}) {
        const OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
        record->setCorners(corners);
        mesh->appendVertex(record);
    }

    OdDbEntityPtrArray faces;
    mesh->explode(faces);
    ASSERT_EQ(faces.size(), 1);
    EXPECT_TRUE(OdDbFacePtr(faces.first())->isEdgeVisibleAt(0));
    // Side 1 starts at the corner given as -2.
    EXPECT_FALSE(OdDbFacePtr(faces.first())->isEdgeVisibleAt(1));
    EXPECT_EQ(faces.first()->edges().size(), 3u);
}

} // namespace

TEST(Viewport, ScalesOnlyAlikeInEveryDirectionAndTakesTheStandardScaleOfOneToOne)
{
    // Gives a fresh viewport of 8 by 6 around (5, 5) for each part, so that no part sees what
    // another changed.
    const auto viewport = [] {
        const OdDbViewportPtr made = OdDbViewport::createObject();
        made->setCenterPoint({5, 5, 0});
        made->setWidth(8);
        made->setHeight(6);
        return made;
    };
    const OdDbViewportPtr scaled = viewport();
    EXPECT_EQ(scaled->transformBy(OdGeMatrix3d::scaling(2)), eOk);
    EXPECT_EQ(scaled->centerPoint(), OdGePoint3d(10, 10, 0));
    EXPECT_DOUBLE_EQ(scaled->width(), 16);
    EXPECT_DOUBLE_EQ(scaled->height(), 12);

    // A viewport is a rectangle of the sheet: stretched, it would no longer show what it shows.
    const OdDbViewportPtr stretched = viewport();
    OdGeMatrix3d stretch;
    // Doubles x alone, where the matrix starts as the identity. Had it been applied, the centre
    // would be at (10, 5) and the width 16.
    stretch(0, 0) = 2;
    EXPECT_EQ(stretched->transformBy(stretch), eCannotScaleNonUniformly);
    EXPECT_EQ(stretched->centerPoint(), OdGePoint3d(5, 5, 0));
    EXPECT_DOUBLE_EQ(stretched->width(), 8);

    const OdDbViewportPtr shown = viewport();
    shown->setCustomScale(0.5);
    // The standard scale replaces the custom scale of 0.5 set just before, and it reads back as 1.
    shown->setStandardScale(OdDbViewport::k1_1);
    EXPECT_DOUBLE_EQ(shown->customScale(), 1);
}
