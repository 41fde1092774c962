// A drawing written to few decimal places opens again with the same meaning.

#include "DxfFixture.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/dxf/groups/OdDxfEmitter.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"

#include <functional>

namespace {

using Values = std::vector<double>;

// 1/96, or 0.0104166…: at one place or none it would be written as nought, at two as 0.01, which
// is four per cent too small. No count of decimal places ends it, so cases that use it notice even
// a slight rounding.
constexpr double kEighthOfAnInch = 1.0 / 8 / 12;

// The case for the drawing's scale factors walks this list both to set the values and to read
// them, so the order may change freely. A factor added here is covered at once, provided its
// variable accepts 1/96.
constexpr OdVariable<double> kFactors[] = {OdVar::LTSCALE,  OdVar::CELTSCALE, OdVar::CMLSCALE, OdVar::PSVPSCALE,
                                           OdVar::DIMSCALE, OdVar::DIMLFAC,   OdVar::DIMTFAC,  OdVar::DIMALTF};

/// Of a turn, not whole in any unit a file might round it to.
const double kEighthOfATurn = OdGe::toRadians(22.5);

/// Variables of the header that are no lengths, with a value that rounding would change.
const std::pair<OdVariable<double>, double> kNotLengths[] = {
    {OdVar::ANGBASE, kEighthOfATurn},  {OdVar::DIMJOGANG, kEighthOfATurn}, {OdVar::DIMTVP, 0.25},
    {OdVar::CHAMFERD, kEighthOfATurn}, {OdVar::LOFTANG1, kEighthOfATurn},  {OdVar::NORTHDIRECTION, kEighthOfATurn},
    {OdVar::LATITUDE, 37.7749},        {OdVar::USERR1, 1.0 / 3},           {OdVar::LENSLENGTH, 35.5},
};

// Writes the drawing as a DXF in memory, with reals held to the given number of places, from 0 up
// to OdDbDatabase::kFullDxfPrecision. The drawing itself is left as it was, so one drawing can be
// written at one precision after another without the roundings adding up.
QByteArray writtenTo(const TestDrawing& drawing, int places)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    drawing->writeFile(file, OdDb::kDxf, OdDb::kDwgR2018, {}, places);
    return file.data();
}

// Gives null both for a drawing with no entities and for one whose first entity is of another
// type. The readers below turn that null into an empty list or a mismatch, so an entity dropped on
// loading shows as a failed comparison and not as a crash.
template <class T>
OdSmartPtr<T> firstEntity(const TestDrawing& drawing)
{
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    return entities.empty() ? OdSmartPtr<T>() : T::cast(entities.front());
}

// Opens the layout named Layout1. A caller that means to change it must ask for kForWrite, as the
// default mode only reads.
OdSmartPtr<OdDbLayout> sheet(const TestDrawing& drawing, OdDb::OpenMode mode = OdDb::kForRead)
{
    return OdDbLayout::cast(drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt("Layout1", mode));
}

// Flattens each scale into two numbers, paper units and then drawing units, in the order of the
// dictionary. A scale of 1:2 gives 1, 2, so a scale lost, added or moved changes the list just as
// a rounded one does.
Values scaleList(const TestDrawing& drawing)
{
    Values units;
    const auto list = drawing->getScaleListDictionaryId(false).openAs<OdDbDictionary>();
    for (const auto& [name, object] : list->entries()) {
        const OdDbScalePtr scale = object.id().openAs<OdDbScale>();
        units.insert(units.end(), {scale->paperUnits(), scale->drawingUnits()});
    }
    return units;
}

/// An object whose values mean something other than a length, or are lengths that must be more than nought: rounded
/// to a file's places, they would change what the drawing means, or leave it unreadable.
struct Case {
    // Shown in the trace of a failure, which is how a failing row of the table is told from the
    // others.
    const char* what;
    // Puts the thing under test into a fresh drawing. An ASSERT inside it returns from this
    // function alone: the failure is recorded, and the comparison that follows still runs.
    std::function<void(TestDrawing&)> add;
    // Reads the values back, from the drawing as made and then from each drawing loaded again, so
    // both sides of the comparison come from the same code. The order of the values is free but
    // must be fixed, and an empty list means that the thing was not found.
    std::function<Values(const TestDrawing&)> values;
};

// To cover another value, add a row whose number no small count of places can hold, such as 1/3,
// or one that would round to nought, such as 1/3000. A value like 0.5 would be told from its
// rounding only at no places at all.
const Case kCases[] = {
    {"the annotation scales", [](TestDrawing&) {}, scaleList},
    {"a sheet's print scales",
     [](TestDrawing& drawing) {
         ASSERT_EQ(OdDbPlotSettingsValidator().setStdScaleType(sheet(drawing, OdDb::kForWrite).get(),
                                                               OdDbPlotSettings::k1_128in_1ft),
                   eOk);
     },
     [](const TestDrawing& drawing) {
         // The sheet states its scale twice, as a pair of paper and drawing units and as the one
         // factor of the standard scale. Both are read, since either could be rounded without the
         // other.
         double paper = 0;
         double units = 0;
         double standard = 0;
         sheet(drawing)->getCustomPrintScale(paper, units);
         sheet(drawing)->getStdScale(standard);
         return Values{paper, units, standard};
     }},
    {"the drawing's scale factors",
     [](TestDrawing& drawing) {
         for (const auto& factor : kFactors)
             drawing->set(factor, kEighthOfAnInch);
     },
     [](const TestDrawing& drawing) {
         Values values;
         for (const auto& factor : kFactors)
             values.push_back(drawing->get(factor));
         return values;
     }},
    {"a dimension style's scale factors",
     [](TestDrawing& drawing) {
         // The style must be open for writing before its values are set. The four factors differ,
         // so two of them exchanged on the way through the file would also be noticed.
         const auto style =
             OdDbDimStyleTableRecord::cast(drawing->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite));
         style->setDimscale(kEighthOfAnInch);
         // 1/25.4 is 0.03937…, which two places would turn into 0.04 and one place into nought.
         style->setDimaltf(1 / 25.4);
         style->setDimlfac(1.0 / 3);
         style->setDimtfac(2.0 / 3);
     },
     [](const TestDrawing& drawing) {
         const auto style = OdDbDimStyleTableRecord::cast(drawing->getDimStyleStandardId().safeOpenObject());
         return Values{style->dimscale(), style->dimaltf(), style->dimlfac(), style->dimtfac()};
     }},
    {"an application's reals and scale factors",
     [](TestDrawing& drawing) {
         // Extended data starts with the name of the application it belongs to, and the values
         // follow. One is a plain real and the other a scale factor, two types with group codes of
         // their own, so both are tried.
         drawing.addLine({0, 0}, {10, 0})
             .safeOpenObject(OdDb::kForWrite)
             ->setXData(OdResBufBuilder()
                            .add(OdResBuf::kDxfRegAppName, "SURVEY")
                            .add(OdResBuf::kDxfXdReal, kEighthOfAnInch)
                            .add(OdResBuf::kDxfXdScale, 1.0 / 3)
                            .first());
     },
     [](const TestDrawing& drawing) {
         const auto line = firstEntity<OdDbEntity>(drawing);
         const OdResBufPtr data = line ? line->xData("SURVEY") : OdResBufPtr();
         Values values;
         // Starts at the second item, since the first holds the application's name and no number.
         // Where the line or its data is missing the loop does not run, and the empty list fails
         // the comparison.
         for (const OdResBuf* item = data ? data->next().get() : nullptr; item; item = item->next().get())
             values.push_back(item->getDouble());
         return values;
     }},
    {"the shape of the active view",
     [](TestDrawing& drawing) {
         const auto view = OdDbViewportTableRecord::cast(drawing->activeViewportId().safeOpenObject(OdDb::kForWrite));
         OdGiCamera camera = view->camera();
         // Of a height that no rounding changes, so that the width tells the ratio.
         camera.fieldHeight = 9;
         // 16 over 9 is 1.777…: written to two places as 1.78, it would give back a width of 16.02
         // from the height of 9.
         camera.fieldWidth = 16;
         view->setCamera(camera);
     },
     [](const TestDrawing& drawing) {
         const auto view = OdDbViewportTableRecord::cast(drawing->activeViewportId().safeOpenObject());
         return Values{view->viewWidth()};
     }},
    {"the small heights of the active view, a named view and a sheet's viewport",
     [](TestDrawing& drawing) {
         // Each of them nought would read as a view of another size: a drawing zoomed in close opens zoomed out.
         OdDbViewportTableRecord::cast(drawing->activeViewportId().safeOpenObject(OdDb::kForWrite))
             ->setViewHeight(1.0 / 3000);
         // The named view is looked up again by this name, so the reader below must use the same
         // one.
         const auto named = OdDbViewTableRecord::createObject();
         named->setName("Close");
         named->setViewHeight(1.0 / 3000);
         drawing->getViewTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(named);
         const OdDbViewportPtr viewport = OdDbViewport::createObject();
         // 1/3000 is 0.000333…: up to three places it would be written as nought, and at four as
         // 0.0003, a tenth too small.
         viewport->setViewHeight(1.0 / 3000);
         drawing.add(viewport, drawing->getPaperSpaceId());
     },
     [](const TestDrawing& drawing) {
         Values values{OdDbViewportTableRecord::cast(drawing->activeViewportId().safeOpenObject())->viewHeight()};
         // A named view that did not come back adds nothing, which leaves the list two values
         // short and fails the comparison.
         if (const auto named =
                 drawing->getViewTableId().openAs<OdDbSymbolTable>()->getAt("Close").openAs<OdDbViewTableRecord>())
             values.insert(values.end(), {named->viewHeight(), named->viewWidth()});
         // The viewport is found by its height and not by its place in the sheet. One that came
         // back at a height of 1 or more would be passed over here, and the missing value would
         // fail the comparison.
         for (const OdDbObjectId id : drawing->getPaperSpaceId().openAs<OdDbBlockTableRecord>()->entityIds()) {
             const auto viewport = id.openAs<OdDbViewport>();
             // The sheet's own viewport is of the sheet's size.
             if (viewport && viewport->viewHeight() < 1)
                 values.push_back(viewport->viewHeight());
         }
         return values;
     }},
    {"the margin of a note's background",
     [](TestDrawing& drawing) {
         const OdDbMTextPtr note = OdDbMText::createObject();
         note->setContents("Door");
         note->setBackgroundFill(true);
         // A factor of 1.333…, which no places short of the full precision hold.
         note->setBackgroundScaleFactor(1.0 / 3 + 1);
         drawing.add(note);
     },
     [](const TestDrawing& drawing) {
         const auto note = firstEntity<OdDbMText>(drawing);
         return note ? Values{note->getBackgroundScaleFactor()} : Values{};
     }},
    {"the scale of a block in a table's cell",
     [](TestDrawing& drawing) {
         // One row and one column, so that the cell at 0, 0 is the whole table. The cell is made a
         // block cell before it is given the block and the block's scale.
         const OdDbTablePtr table = OdDbTable::createObject();
         table->setSize(1, 1);
         table->setColumnWidth(0, 10);
         table->setRowHeight(0, 2);
         table->setCellType(0, 0, OdDb::kBlockCell);
         table->setBlockTableRecordId(0, 0, 0, drawing.addBlock("Door"), false);
         table->setBlockScale(0, 0, 0, kEighthOfAnInch);
         drawing.add(table);
     },
     [](const TestDrawing& drawing) {
         const auto table = firstEntity<OdDbTable>(drawing);
         return table ? Values{table->blockScale(0, 0)} : Values{};
     }},
    {"a table's small rows, columns and text",
     [](TestDrawing& drawing) {
         // The sizes round away at different places: 0.4 and 0.25 at none, 1/30 at one, 0.004 and
         // 0.003 at two. At one place 0.25 would not vanish but would still change, so the case
         // asks for the exact size and not just for one above nought.
         const OdDbTablePtr table = OdDbTable::createObject();
         table->setSize(2, 2);
         table->setColumnWidth(0, 0.4);
         table->setColumnWidth(1, 1.0 / 30);
         table->setRowHeight(0, 0.25);
         table->setRowHeight(1, 0.004);
         table->setTextString(1, 1, 0, "Door");
         table->setTextHeight(1, 1, 0.003);
         drawing.add(table);
     },
     [](const TestDrawing& drawing) {
         const auto table = firstEntity<OdDbTable>(drawing);
         return table ? Values{table->columnWidth(0), table->columnWidth(1), table->rowHeight(0), table->rowHeight(1),
                               table->textHeight(1, 1)}
                      : Values{};
     }},
    {"a table style's small text",
     [](TestDrawing& drawing) {
         const OdDbTableStylePtr style =
             OdDbTableStyle::addStandard(*drawing.database()).openAs<OdDbTableStyle>(OdDb::kForWrite);
         ASSERT_TRUE(style);
         // This is a copy of the cell style, so the new height reaches the table style only
         // through setCellStyle.
         OdDbTableStyle::CellStyle data = style->cellStyle(OdDbTableStyle::kDataRow);
         data.textHeight = 0.04;
         style->setCellStyle(OdDbTableStyle::kDataRow, data);
     },
     [](const TestDrawing& drawing) {
         // Read through the drawing's current table style and not by name, so the style changed
         // above has to be the current one for the case to test anything.
         const OdDbTableStylePtr style = drawing->get(OdVar::CTABLESTYLE).openAs<OdDbTableStyle>();
         return style ? Values{style->cellStyle(OdDbTableStyle::kDataRow).textHeight} : Values{};
     }},
    {"a block reference's scale",
     [](TestDrawing& drawing) {
         const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
         reference->setBlockTableRecord(drawing.addBlock("Door"));
         // Three different factors, so that one axis taken for another is noticed, and one of them
         // negative, as a mirrored block has it: the sign must survive along with the size.
         reference->setScaleFactors({kEighthOfAnInch, 1.0 / 3, -2.0 / 3});
         drawing.add(reference);
     },
     [](const TestDrawing& drawing) {
         const auto reference = firstEntity<OdDbBlockReference>(drawing);
         // A missing reference gives a default scale and not an empty list, so a block lost on
         // loading is reported as three wrong factors.
         const OdGeScale3d scale = reference ? reference->scaleFactors() : OdGeScale3d();
         return Values{scale.sx, scale.sy, scale.sz};
     }},
    {"a whole ellipse, flat, and an arc of another",
     [](TestDrawing& drawing) {
         const OdDbEllipsePtr whole = OdDbEllipse::createObject();
         // The ratio 1/300 is 0.0033…, which two places would write as nought, leaving an ellipse
         // with no width. Its short radius is 3.33 all the same, since the long one is 1000, so
         // the ratio is small while the curve is plainly there.
         whole->set({}, OdGeVector3d::kZAxis, {1000, 0, 0}, 1.0 / 300);
         drawing.add(whole);
         const OdDbEllipsePtr arc = OdDbEllipse::createObject();
         // The ends are parameters in radians, 1/3 and 2/3. At no places they would become 0 and
         // 1, an arc three times as long.
         arc->set({}, OdGeVector3d::kZAxis, {0, 1000, 0}, 0.5, 1.0 / 3, 2.0 / 3);
         drawing.add(arc);
     },
     [](const TestDrawing& drawing) {
         Values values;
         for (const OdDbEntityPtr& entity : drawing.entities()) {
             const OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity);
             double start = 0;
             double end = 0;
             ellipse->getStartParam(start);
             ellipse->getEndParam(end);
             // Four values for each ellipse. Whether it is closed is read too, because a whole
             // ellipse ends at a full turn, 6.283185…: an end written as 6.28 would leave it open
             // by a small gap.
             values.insert(values.end(), {ellipse->radiusRatio(), double(ellipse->isClosed()), start, end});
         }
         return values;
     }},
    {"a turned ellipse's axis and the pixels of a small image",
     [](TestDrawing& drawing) {
         const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
         // The axis is (3.70368, 4.93824). Rounded to whole numbers it would be (4, 5), which
         // changes the length and also the direction, from a slope of 4/3 to one of 5/4.
         ellipse->set({}, OdGeVector3d::kZAxis, OdGeVector3d(3, 4, 0) * 1.23456, 0.5);
         drawing.add(ellipse);
         const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
         // Two vectors at right angles, each 0.0254 long: (0.01524, 0.02032) and (-0.02032,
         // 0.01524). At one place all of these would be nought, and at two they would be (0.02,
         // 0.02) and (-0.02, 0.02), turned to 45 degrees.
         image->setOrientation({}, OdGeVector3d(0.6, 0.8, 0) * 0.0254, OdGeVector3d(-0.8, 0.6, 0) * 0.0254);
         drawing.add(image);
     },
     [](const TestDrawing& drawing) {
         Values values;
         for (const OdDbEntityPtr& entity : drawing.entities()) {
             if (const OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity)) {
                 values.insert(values.end(), {ellipse->majorAxis().x, ellipse->majorAxis().y});
             } else if (const OdDbRasterImagePtr image = OdDbRasterImage::cast(entity)) {
                 OdGePoint3d origin;
                 OdGeVector3d width;
                 OdGeVector3d height;
                 image->getOrientation(origin, width, height);
                 values.insert(values.end(), {width.x, width.y, height.x, height.y});
             }
         }
         // Two values come from the ellipse and four from the image. Any other count means that
         // one of them was lost, and the empty list then fails the comparison or the check made
         // before it.
         return values.size() == 6 ? values : Values{};
     }},
    {"a text's width factor and linetype scale",
     [](TestDrawing& drawing) {
         const OdDbTextPtr text = OdDbText::createObject();
         text->setTextString("Door");
         // The two values are of different kinds, one belonging to the text and the other to any
         // entity, so a rule that keeps the first need not keep the second.
         text->setWidthFactor(1.0 / 3);
         text->setLinetypeScale(kEighthOfAnInch);
         drawing.add(text);
     },
     [](const TestDrawing& drawing) {
         const auto text = firstEntity<OdDbText>(drawing);
         return text ? Values{text->widthFactor(), text->linetypeScale()} : Values{};
     }},
    {"the small heights of a text, a note and a text style, and the small width of a note",
     [](TestDrawing& drawing) {
         // Each of them nought would read as something else: the drawing's default height, a note that does not
         // wrap, a style whose texts each give their own height.
         const OdDbTextPtr text = OdDbText::createObject();
         text->setTextString("Door");
         text->setHeight(1.0 / 3000);
         drawing.add(text);
         const OdDbMTextPtr note = OdDbMText::createObject();
         note->setContents("Door");
         note->setTextHeight(1.0 / 3000);
         // 1/7000 is 0.000142…, chosen apart from the height so that the two cannot be mistaken
         // for each other when read back.
         note->setWidth(1.0 / 7000);
         drawing.add(note);
         OdDbTextStyleTableRecord::cast(drawing->getTextStyleStandardId().safeOpenObject(OdDb::kForWrite))
             ->setTextSize(1.0 / 3000);
     },
     [](const TestDrawing& drawing) {
         Values values;
         for (const OdDbEntityPtr& entity : drawing.entities()) {
             if (const OdDbTextPtr text = OdDbText::cast(entity))
                 values.push_back(text->height());
             else if (const OdDbMTextPtr note = OdDbMText::cast(entity))
                 values.insert(values.end(), {note->textHeight(), note->width()});
         }
         // The style comes last and is always read, so a drawing that lost its text and its note
         // would still give one value. The count below catches that.
         values.push_back(
             OdDbTextStyleTableRecord::cast(drawing->getTextStyleStandardId().safeOpenObject())->textSize());
         // One height from the text, a height and a width from the note, and one size from the
         // style.
         return values.size() == 4 ? values : Values{};
     }},
    {"the small heights of attribute definitions, and the small width of a multi-line one's note",
     [](TestDrawing& drawing) {
         // They share the text's description, and the multi-line one the note's as well.
         const OdDbAttributeDefinitionPtr single = OdDbAttributeDefinition::createObject();
         single->setTag("DOOR");
         single->setTextString("Door");
         single->setHeight(1.0 / 3000);
         drawing.add(single);
         const OdDbMTextPtr note = OdDbMText::createObject();
         note->setContents("Door");
         note->setTextHeight(1.0 / 3000);
         note->setWidth(1.0 / 7000);
         // This definition is given its text through the note and has no height set on it
         // directly, yet its own height is read below as well and must come back the same.
         const OdDbAttributeDefinitionPtr multiline = OdDbAttributeDefinition::createObject();
         multiline->setTag("NOTE");
         multiline->setMTextAttribute(note);
         drawing.add(multiline);
     },
     [](const TestDrawing& drawing) {
         Values values;
         for (const OdDbEntityPtr& entity : drawing.entities()) {
             const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(entity);
             if (!definition)
                 continue;
             values.push_back(definition->height());
             if (const OdDbMTextPtr note = definition->getMTextAttribute())
                 values.insert(values.end(), {note->textHeight(), note->width()});
         }
         // The single-line definition gives its height alone. The multi-line one gives its height
         // and then the height and width of its note, which makes four.
         return values.size() == 4 ? values : Values{};
     }},
    {"a solid's small rounded edge",
     [](TestDrawing& drawing) {
         // A rounding of no radius cannot be made, and the solid would be dropped.
         const OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
         solid->createBox(1, 1, 1);
         OdDbSubentId edge(OdDb::kEdgeSubentType, 1);
         // A rounding of radius 0.004 takes about 0.0000034 from a box of volume 1. At two places
         // the radius would be written as nought.
         const OdGeDoubleArray radii{0.004};
         ASSERT_EQ(solid->filletEdges({&edge}, radii, radii, radii), eOk);
         drawing.add(solid);
     },
     [](const TestDrawing& drawing) {
         const auto solid = firstEntity<OdDb3dSolid>(drawing);
         // The volume stands for the radius, which is not read directly. It is compared exactly,
         // so even a slight change of the radius shows, and a solid that was dropped gives an
         // empty list.
         OdModelerMass mass;
         return solid && solid->getMassProperties(mass) == eOk ? Values{mass.volume} : Values{};
     }},
    {"the small spacing of a hatch's lines",
     [](TestDrawing& drawing) {
         // Lines of no spacing lie on one another, and are not drawn at all.
         const OdDbHatchPtr hatch = OdDbHatch::createObject();
         hatch->appendLoop(OdDbHatch::kExternal, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {});
         // The spacing is the offset from one line of the pattern to the next, here 1/300, or
         // 0.0033…, which up to two places would be nought. The angle is 0 and the scale 1, so
         // that neither has a part in the result.
         hatch->setPattern(OdDbHatch::kUserDefined, "_USER", 0, 1, {{0, {0, 0}, {0, 1.0 / 300}, {}}});
         drawing.add(hatch);
     },
     [](const TestDrawing& drawing) {
         const auto hatch = firstEntity<OdDbHatch>(drawing);
         // The count of pattern lines is checked before the first is used, as a pattern that lost
         // its line would have nothing at index 0.
         return hatch && hatch->pattern().size() == 1 ? Values{hatch->pattern()[0].offset.y} : Values{};
     }},
    {"the small columns of notes",
     [](TestDrawing& drawing) {
         // A column of no width would be no column, and one of no height would hold all the text.
         const OdDbMTextPtr fixed = OdDbMText::createObject();
         fixed->setContents("Door\\NWindow");
         fixed->setTextHeight(1.0 / 30000);
         fixed->setHeight(1.0 / 7000);
         // The text height, the gutter and the column width are all far below one unit but in
         // proportion to one another, so the two columns are real ones. The \N in the contents
         // above moves the text on to the second column.
         fixed->setColumns({.type = OdDbMText::kStaticColumns, .count = 2, .width = 1.0 / 7000, .gutter = 1.0 / 70000});
         drawing.add(fixed);
         const OdDbMTextPtr flowing = OdDbMText::createObject();
         flowing->setContents("Door\\PWindow\\PWall");
         flowing->setTextHeight(1.0 / 30000);
         // Here each column has a height of its own, given in a list, in place of one height for
         // the whole note.
         flowing->setColumns({.type = OdDbMText::kDynamicColumns,
                              .width = 1.0 / 7000,
                              .gutter = 1.0 / 70000,
                              .heights = {1.0 / 7000, 1.0 / 7000}});
         drawing.add(flowing);
     },
     [](const TestDrawing& drawing) {
         Values values;
         for (const OdDbEntityPtr& entity : drawing.entities()) {
             const OdDbMTextPtr note = OdDbMText::cast(entity);
             values.insert(values.end(), {note->columns().width, note->height()});
             values.insert(values.end(), note->columns().heights.begin(), note->columns().heights.end());
         }
         // Width and height of the two notes make four, and the list of heights of the flowing one
         // adds two.
         return values.size() == 6 ? values : Values{};
     }},
    {"a dimension style's small text, ticks and rounding, and the small gap of a basic dimension",
     [](TestDrawing& drawing) {
         // Nought would be another dimension: no text, so no picture; arrows in place of ticks; values not rounded;
         // no box round the value.
         const auto style =
             OdDbDimStyleTableRecord::cast(drawing->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite));
         style->setDimtxt(1.0 / 3000);
         style->setDimtsz(1.0 / 3000);
         style->setDimrnd(1.0 / 3000);
         style->setDimaltrnd(1.0 / 3000);
         // The sign of the gap asks for the box, and its size is the space inside it. Up to three
         // places it would be written as minus nought, where the sign no longer says anything, so
         // the sign and the size have to be kept together.
         style->setDimgap(-1.0 / 3000);
     },
     [](const TestDrawing& drawing) {
         const auto style = OdDbDimStyleTableRecord::cast(drawing->getDimStyleStandardId().safeOpenObject());
         return Values{style->dimtxt(), style->dimtsz(), style->dimrnd(), style->dimaltrnd(), style->dimgap()};
     }},
    {"the drawing's small text height",
     [](TestDrawing& drawing) {
         // Nought is no height: a text or a note of the drawing's default height could not be made.
         drawing->set(OdVar::TEXTSIZE, 1.0 / 3000);
     },
     [](const TestDrawing& drawing) { return Values{drawing->get(OdVar::TEXTSIZE)}; }},
    {"a text style of no fixed height, whose texts each give their own",
     [](TestDrawing& drawing) {
         // The counterpart of the small heights above: here nought is the true value, and what
         // keeps small heights from becoming nought must not turn this one into something else.
         OdDbTextStyleTableRecord::cast(drawing->getTextStyleStandardId().safeOpenObject(OdDb::kForWrite))
             ->setTextSize(0);
     },
     [](const TestDrawing& drawing) {
         return Values{OdDbTextStyleTableRecord::cast(drawing->getTextStyleStandardId().safeOpenObject())->textSize()};
     }},
    {"a text style's width factor",
     [](TestDrawing& drawing) {
         OdDbTextStyleTableRecord::cast(drawing->getTextStyleStandardId().safeOpenObject(OdDb::kForWrite))
             ->setXScale(1.0 / 3);
     },
     [](const TestDrawing& drawing) {
         return Values{OdDbTextStyleTableRecord::cast(drawing->getTextStyleStandardId().safeOpenObject())->xScale()};
     }},
    {"a hatch's pattern scale",
     [](TestDrawing& drawing) {
         const OdDbHatchPtr hatch = OdDbHatch::createObject();
         hatch->appendLoop(OdDbHatch::kExternal, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {});
         // The scale is the value under test, so the spacing of the pattern line is a plain 1 that
         // no rounding changes, and the boundary is in whole numbers.
         hatch->setPattern(OdDbHatch::kUserDefined, "_USER", 0, kEighthOfAnInch, {{0, {0, 0}, {0, 1}, {}}});
         drawing.add(hatch);
     },
     [](const TestDrawing& drawing) {
         const auto hatch = firstEntity<OdDbHatch>(drawing);
         return hatch ? Values{hatch->patternScale()} : Values{};
     }},
    {"the ellipse and the spline that bound a hatch",
     [](TestDrawing& drawing) {
         const OdDbHatchPtr hatch = OdDbHatch::createObject();
         // The hatch takes the edges over.
         hatch->appendLoop(OdDbHatch::kExternal,
                           OdDbHatch::EdgeArray{new OdGeEllipArc2d({}, {1, 0}, {0, 1}, 1000, 1000.0 / 300)});
         // Of degree 2 with four points, so it needs 4 + 2 + 1 = 7 knots and, being rational, four
         // weights. One knot and one weight are 1/3, and the first and last points are the same,
         // which closes the loop.
         hatch->appendLoop(OdDbHatch::kDefault, OdDbHatch::EdgeArray{new OdGeNurbCurve2d(
                                                    2, OdGeKnotVector({0, 0, 0, 1.0 / 3, 1, 1, 1}),
                                                    {{0, 0}, {10, 10}, {20, 0}, {0, 0}}, {1, 1.0 / 3, 1, 1})});
         hatch->setPattern(OdDbHatch::kPreDefined, "SOLID", 0, 1, {});
         drawing.add(hatch);
     },
     [](const TestDrawing& drawing) {
         const auto hatch = firstEntity<OdDbHatch>(drawing);
         // The loops and then the edges in them are counted before any is fetched by index, since
         // a hatch read back with less in it would otherwise be read past its end.
         if (!hatch || hatch->numLoops() != 2)
             return Values{};
         OdDbHatch::EdgeArray outer;
         OdDbHatch::EdgeArray inner;
         hatch->getLoopAt(0, outer);
         hatch->getLoopAt(1, inner);
         if (outer.size() != 1 || inner.size() != 1)
             return Values{};
         // An edge may come back as a curve of another class. The cast then gives null, and the
         // case fails through its empty list.
         const auto* ellipse = dynamic_cast<const OdGeEllipArc2d*>(outer[0]);
         const auto* spline = dynamic_cast<const OdGeNurbCurve2d*>(inner[0]);
         if (!ellipse || !spline)
             return Values{};
         // The ratio is compared and not the two radii: 1000 is a length and may be rounded, while
         // 1/300 has to stay. With seven knots and four weights the list holds twelve values.
         Values values{ellipse->minorRadius() / ellipse->majorRadius()};
         values.insert(values.end(), spline->knots().begin(), spline->knots().end());
         values.insert(values.end(), spline->weights().begin(), spline->weights().end());
         return values;
     }},
    {"the arcs that bound a hatch",
     [](TestDrawing& drawing) {
         const OdDbHatchPtr hatch = OdDbHatch::createObject();
         // The arc runs half a turn, from 24.75 to 204.75 degrees, so it ends at the point
         // opposite its start. The line from there back to the start closes the loop.
         const OdGePoint2d start = OdGePoint2d(10, 0).rotateBy(OdGe::toRadians(24.75));
         hatch->appendLoop(OdDbHatch::kExternal, OdDbHatch::EdgeArray{new OdGeCircArc2d({}, 10, OdGe::toRadians(24.75),
                                                                                        OdGe::toRadians(204.75)),
                                                                      new OdGeLineSeg2d({-start.x, -start.y}, start)});
         // Ends that its start and its sweep in degrees added up would miss by a last place.
         for (const bool clockwise : {false, true})
             hatch->appendLoop(OdDbHatch::kDefault,
                               OdDbHatch::EdgeArray{new OdGeCircArc2d({}, clockwise ? 5 : 7, OdGe::toRadians(24.75),
                                                                      OdGe::toRadians(152), {1, 0}, clockwise)});
         hatch->setPattern(OdDbHatch::kPreDefined, "SOLID", 0, 1, {});
         drawing.add(hatch);
     },
     [](const TestDrawing& drawing) {
         const auto hatch = firstEntity<OdDbHatch>(drawing);
         Values values;
         for (int loop = 0; hatch && loop < hatch->numLoops(); ++loop) {
             OdDbHatch::EdgeArray edges;
             hatch->getLoopAt(loop, edges);
             // The loops are read in order, and the line that closes the first is passed over: it
             // has no angles to compare.
             for (const OdGeCurve2d* edge : edges) {
                 if (const auto* arc = dynamic_cast<const OdGeCircArc2d*>(edge))
                     values.insert(values.end(), {arc->startAng(), arc->endAng()});
             }
         }
         // Three arcs with two angles each. An arc that came back as another kind of curve would
         // leave the list short.
         return values.size() == 6 ? values : Values{};
     }},
    {"a spline's knots and weights",
     [](TestDrawing& drawing) {
         const OdDbSplinePtr spline = OdDbSpline::createObject();
         // Four points of degree 2 take seven knots, and a rational spline one weight for each
         // point. The points are whole numbers, so rounding does not touch them and a difference
         // can come only from the knots and weights.
         ASSERT_EQ(spline->setNurbsData(2, true, false, false, {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}},
                                        OdGeDoubleArray{0, 0, 0, 1.0 / 3, 1, 1, 1}, {1, 1.0 / 3, 1, 1}, 0),
                   eOk);
         drawing.add(spline);
     },
     [](const TestDrawing& drawing) {
         const auto spline = firstEntity<OdDbSpline>(drawing);
         if (!spline)
             return Values{};
         int degree = 0;
         bool rational = false;
         bool closed = false;
         bool periodic = false;
         OdGePoint3dArray points;
         OdGeKnotVector knots;
         OdGeDoubleArray weights;
         double tolerance = 0;
         // All the parts are fetched at once, but only knots and weights are compared. The knots
         // come first, seven of them, and then the four weights.
         spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, tolerance);
         Values values(knots.begin(), knots.end());
         values.insert(values.end(), weights.begin(), weights.end());
         return values;
     }},
    {"the drawing's angles, offsets and numbers that are no lengths",
     [](TestDrawing& drawing) {
         for (const auto& [variable, value] : kNotLengths)
             drawing->set(variable, value);
     },
     [](const TestDrawing& drawing) {
         Values values;
         for (const auto& [variable, value] : kNotLengths)
             values.push_back(drawing->get(variable));
         return values;
     }},
    {"a dimension style's jog angle and text offset",
     [](TestDrawing& drawing) {
         const auto style =
             OdDbDimStyleTableRecord::cast(drawing->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite));
         style->setDimjogang(kEighthOfATurn);
         style->setDimtvp(0.25);
     },
     [](const TestDrawing& drawing) {
         const auto style = OdDbDimStyleTableRecord::cast(drawing->getDimStyleStandardId().safeOpenObject());
         return Values{style->dimjogang(), style->dimtvp()};
     }},
    {"the arcs of a polyline",
     [](TestDrawing& drawing) {
         const OdDbPolylinePtr outline = OdDbPolyline::createObject();
         // A bulge is the tangent of a quarter of the angle that the arc spans. For 22.5 degrees
         // it is about 0.0985, which at no places would be nought and make the arc a straight
         // segment.
         outline->addVertexAt(0, {0, 0}, std::tan(kEighthOfATurn / 4));
         // A negative bulge turns the arc clockwise. The sign has to come back as well, or the arc
         // would lie on the other side of its chord.
         outline->addVertexAt(1, {10, 0}, -1.0 / 3);
         outline->addVertexAt(2, {10, 10});
         drawing.add(outline);
     },
     [](const TestDrawing& drawing) {
         const auto outline = firstEntity<OdDbPolyline>(drawing);
         return outline ? Values{outline->getBulgeAt(0), outline->getBulgeAt(1)} : Values{};
     }},
    {"the plane and the angles of an arc, and a line's direction",
     [](TestDrawing& drawing) {
         const OdDbArcPtr arc = OdDbArc::createObject();
         // Of length 1, since 0.36 and 0.64 add up to 1. Rounded to whole numbers it would be (1,
         // 0, 1), a plane tilted by 45 degrees in place of about 37.
         arc->setNormal({0.6, 0, 0.8});
         arc->setRadius(10);
         arc->setStartAngle(kEighthOfATurn);
         arc->setEndAngle(5 * kEighthOfATurn);
         drawing.add(arc);
         const OdDbXlinePtr line = OdDbXline::createObject();
         // At no places this direction would be (1, 1, 0), at 45 degrees and not at 53.13.
         line->setUnitDir({0.6, 0.8, 0});
         drawing.add(line);
     },
     [](const TestDrawing& drawing) {
         Values values;
         for (const OdDbEntityPtr& entity : drawing.entities()) {
             if (const OdDbArcPtr arc = OdDbArc::cast(entity)) {
                 const OdGeVector3d normal = arc->normal();
                 // Five values for the arc and three for the line, in the order of the entities. A
                 // line or an arc that was lost shows as a list of another length.
                 values.insert(values.end(), {normal.x, normal.y, normal.z, arc->startAngle(), arc->endAngle()});
             } else if (const OdDbXlinePtr line = OdDbXline::cast(entity)) {
                 values.insert(values.end(), {line->unitDir().x, line->unitDir().y, line->unitDir().z});
             }
         }
         return values;
     }},
    {"a text's turn and slant",
     [](TestDrawing& drawing) {
         const OdDbTextPtr text = OdDbText::createObject();
         text->setTextString("Door");
         text->setRotation(kEighthOfATurn);
         // 7.5 degrees, like the 22.5 of the rotation, is not whole in degrees, so a file of no
         // places would change both.
         text->setOblique(OdGe::toRadians(7.5));
         drawing.add(text);
     },
     [](const TestDrawing& drawing) {
         const auto text = firstEntity<OdDbText>(drawing);
         return text ? Values{text->rotation(), text->oblique()} : Values{};
     }},
    {"a hatch's pattern angle",
     [](TestDrawing& drawing) {
         const OdDbHatchPtr hatch = OdDbHatch::createObject();
         hatch->appendLoop(OdDbHatch::kExternal, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {});
         // The angle is given twice, to the pattern as a whole and to its one line, which have to
         // agree. Only the angle of the pattern is read back.
         hatch->setPattern(OdDbHatch::kUserDefined, "_USER", kEighthOfATurn, 1, {{kEighthOfATurn, {0, 0}, {0, 1}, {}}});
         drawing.add(hatch);
     },
     [](const TestDrawing& drawing) {
         const auto hatch = firstEntity<OdDbHatch>(drawing);
         return hatch ? Values{hatch->patternAngle()} : Values{};
     }},
};

// Takes the values from the drawing as it stands, then writes it at every precision, loads each
// file and asks for the same values again. They are compared as exact doubles with no tolerance,
// so a value that is off in its last bit fails.
void expectKeptAtAnyPrecision(const TestDrawing& drawing, const std::function<Values(const TestDrawing&)>& values)
{
    const Values before = values(drawing);
    // An empty list means that the reader found nothing. Without this check an empty list before
    // and after would compare equal, and the case would pass having tested nothing.
    ASSERT_FALSE(before.empty());
    // The full precision is included, so the loop also covers files that are written without
    // rounding.
    for (int places = 0; places <= OdDbDatabase::kFullDxfPrecision; ++places) {
        SCOPED_TRACE(places);
        const dxf::Loaded again(writtenTo(drawing, places));
        EXPECT_EQ(again.warnings, "");
        EXPECT_EQ(values(again), before);
    }
}

TEST(DxfPrecision, KeepsEveryScaleAndRatioOfTheDrawingAtAnyPrecision)
{
    for (const Case& item : kCases) {
        SCOPED_TRACE(item.what);
        // A new drawing for each case, because many of the readers look at the first entity or at
        // settings of the whole drawing, which an earlier case would have changed.
        TestDrawing drawing;
        item.add(drawing);
        expectKeptAtAnyPrecision(drawing, item.values);
    }
}

// The precision is that of lengths: they are still rounded beside what is kept.
TEST(DxfPrecision, RoundsThePointsOfAnArcButNotItsBulgeOrItsPlane)
{
    struct Row {
        int places;
        double x;
    };
    // The same tangent of a quarter angle that the file holds, computed once so that it can be
    // compared exactly with what is read back.
    const double bulge = std::tan(kEighthOfATurn / 4);
    const OdGeVector3d normal(0.6, 0, 0.8);
    // 1.23456 becomes 1 at no places and 1.2346 at four. These are exact expectations: a real read
    // from the text 1.2346 is the same double as the literal.
    for (const auto& [places, x] : {Row{0, 1}, Row{4, 1.2346}}) {
        SCOPED_TRACE(places);
        TestDrawing drawing;
        const OdDbPolylinePtr outline = OdDbPolyline::createObject();
        outline->addVertexAt(0, {1.23456, 0}, bulge);
        outline->addVertexAt(1, {10, 0});
        outline->setNormal(normal);
        drawing.add(outline);

        const dxf::Loaded again(writtenTo(drawing, places));
        EXPECT_EQ(again.warnings, "");
        const auto read = firstEntity<OdDbPolyline>(again);
        // The polyline is checked before use, since the lines after it would follow a null
        // pointer.
        ASSERT_TRUE(read);
        OdGePoint2d start;
        read->getPointAt(0, start);
        EXPECT_EQ(start.x, x);
        EXPECT_EQ(read->getBulgeAt(0), bulge);
        EXPECT_EQ(read->normal(), normal);
    }
}

// An application's position is a length, rounded as the drawing's own are; its direction is not.
TEST(DxfPrecision, RoundsThePositionsOfAnApplicationButNotItsDirections)
{
    struct Row {
        int places;
        double x;
    };
    // Of length 1, since 1/9, 4/9 and 4/9 add up to 1. At no places it would be (0, 1, 1), neither
    // of that length nor in that direction.
    const OdGePoint3d direction(1.0 / 3, 2.0 / 3, 2.0 / 3);
    for (const auto& [places, x] : {Row{0, 1}, Row{4, 1.2346}}) {
        SCOPED_TRACE(places);
        TestDrawing drawing;
        drawing.addLine({0, 0}, {10, 0})
            .safeOpenObject(OdDb::kForWrite)
            ->setXData(OdResBufBuilder()
                           .add(OdResBuf::kDxfRegAppName, "SURVEY")
                           .add(OdResBuf::kDxfXdWorldXCoord, OdGePoint3d(1.23456, 0, 0))
                           .add(OdResBuf::kDxfXdWorldXDir, direction)
                           .first());

        const dxf::Loaded again(writtenTo(drawing, places));
        EXPECT_EQ(again.warnings, "");
        const auto line = firstEntity<OdDbEntity>(again);
        const OdResBufPtr data = line ? line->xData("SURVEY") : OdResBufPtr();
        // The chain is the application's name, the position and the direction, in the order they
        // were added. Each link is checked before it is followed below.
        ASSERT_TRUE(data && data->next() && data->next()->next());
        EXPECT_EQ(data->next()->getPoint3d(), OdGePoint3d(x, 0, 0));
        EXPECT_EQ(data->next()->next()->getPoint3d(), direction);
    }
}

// What an entity that is not modelled keeps is written again to the file's precision where it is a position, and to
// every place where the format says that it is an angle or a normal.
TEST(DxfPrecision, RoundsTheKeptPositionsOfAnUnmodelledEntityButNotItsAnglesOrNormal)
{
    // GADGET is no type that the program models, so its groups are kept as they were read. Among
    // them are a position in groups 10, 20 and 30, an angle in group 50 and a normal in groups
    // 210, 220 and 230.
    const dxf::Loaded drawing =
        dxf::load(dxf::header("AC1032") + dxf::section("ENTITIES", "0 GADGET|5 A0|100 AcDbEntity|8 0|100 Gadget|"
                                                                   "10 1.23456|20 2.75|30 0|50 33.3333333|"
                                                                   "210 0.6|220 0|230 0.8"));
    ASSERT_EQ(drawing.warnings, "");
    // A text DXF is pairs of lines, a group code and then its value. Joining each pair into one
    // piece, trimmed of its padding, lets a run of groups be searched for as a single string.
    const QByteArrayList lines = writtenTo(drawing, 0).split('\n');
    QByteArray groups;
    for (int index = 0; index + 1 < lines.size(); index += 2)
        groups += lines[index].trimmed() + ' ' + lines[index + 1].trimmed() + '|';
    // The whole run is matched at once, which also proves the order of the groups and that none
    // was added between them. 2.75 has become 3.0 while 33.3333333 stands in full.
    EXPECT_THAT(groups.toStdString(),
                testing::HasSubstr("|100 Gadget|10 1.0|20 3.0|30 0.0|50 33.3333333|210 0.6|220 0.0|230 0.8|"));
}

// A point's size above nought is a length, and one below nought a percentage of the screen. Nought is a percentage
// too, so a length that the places would round to nought keeps its own.
TEST(DxfPrecision, RoundsAPointSizeOnlyWhereItIsALength)
{
    struct Row {
        double size;
        double read;
    };
    // At two places 1.23456 and 0.56789 are rounded as lengths, and the two negative sizes are
    // left alone. 1/300 would be written as 0.00 and so read as a percentage, which is why it
    // keeps its full value.
    for (const auto& [size, read] : {Row{1.23456, 1.23}, Row{0.56789, 0.57}, Row{-100.0 / 3, -100.0 / 3},
                                     Row{-2.5, -2.5}, Row{1.0 / 300, 1.0 / 300}}) {
        SCOPED_TRACE(size);
        TestDrawing drawing;
        drawing->set(OdVar::PDSIZE, size);
        const dxf::Loaded again(writtenTo(drawing, 2));
        EXPECT_EQ(again.warnings, "");
        EXPECT_EQ(again->get(OdVar::PDSIZE), read);
        // The file made from what was read must give the same size again: rounding a second time
        // may not move it further.
        EXPECT_EQ(dxf::Loaded(writtenTo(again, 2))->get(OdVar::PDSIZE), read) << "written again";
    }
}

// A point size of exactly half the last place, or a hair below it, is written as nought by the places themselves:
// it must keep its own, as any other length that would round to nought does.
TEST(DxfPrecision, KeepsAPointSizeThatThePlacesRoundToNoughtAtHalfTheLastPlace)
{
    struct Row {
        int places;
        double size;
    };
    // 0.5 is held exactly in binary, so at no places it is a true tie, while 5e-7 and 5e-8 are
    // held only as the nearest double. The last two rows lie clearly below half, where no doubt
    // about a tie arises.
    for (const auto& [places, size] : {Row{0, 0.5}, Row{6, 5e-7}, Row{7, 5e-8}, Row{0, 0.4}, Row{2, 0.004}}) {
        SCOPED_TRACE(testing::Message() << size << " at " << places << " places");
        TestDrawing drawing;
        drawing->set(OdVar::PDSIZE, size);
        const dxf::Loaded again(writtenTo(drawing, places));
        EXPECT_EQ(again.warnings, "");
        EXPECT_EQ(again->get(OdVar::PDSIZE), size);
    }
}

// Whether a real rounds away is what the places write of it: nought, or minus nought, for a real that is not.
// Checked on both sides of half the last place, of a whole last place and of one, for either sign.
TEST(DxfPrecision, SaysThatARealRoundsAwayExactlyWhereThePlacesWriteItAsNought)
{
    // Writes one real as a group of its own and gives two answers: what the emitter says of the
    // value, and the number that a reader would get from the text. The tests below ask whether the
    // two agree.
    const auto written = [](int places, double value) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        OdDxfEmitter emitter(file, false);
        emitter.setDecimalPlaces(places);
        emitter.real(40, value);
        // The buffer is read just after this, so whatever the emitter still holds has to be passed
        // on first.
        emitter.flush();
        const bool rounds = emitter.roundsAway(value);
        // The first line is the group code and the second the value, hence index 1.
        return std::pair(rounds, file.data().split('\n').value(1).trimmed().toDouble());
    };
    // Stops short of the full precision, where nothing is rounded and the emitter has to say so;
    // that is checked on its own after the loop.
    for (int places = 0; places < OdDbDatabase::kFullDxfPrecision; ++places) {
        // Half of the last place: 0.5 at no places, 0.005 at two. Twice and three times that give
        // one whole last place and the tie above it.
        const double half = 0.5 * std::pow(10.0, -places);
        for (const double near : {half, 2 * half, 3 * half, 0.999, 1.0, 1e-300}) {
            // Besides the number itself its two neighbours are tried, the next double below and
            // the next above. The 2.0 only gives the direction, and works because the largest
            // number here, 1.5 at no places, is less than that.
            for (const double size : {near, std::nextafter(near, 0.0), std::nextafter(near, 2.0)}) {
                for (const double value : {size, -size}) {
                    const auto [rounds, read] = written(places, value);
                    // The comparison with 0 also holds for minus nought, so a small negative value
                    // written as -0.0 counts as rounded away.
                    EXPECT_EQ(rounds, read == 0) << value << " at " << places << " places, read as " << read;
                }
            }
        }
    }
    EXPECT_FALSE(written(3, 0).first) << "nought is no other number";
    EXPECT_FALSE(written(OdDbDatabase::kFullDxfPrecision, 1e-300).first) << "every place is written";
    QBuffer binary;
    binary.open(QIODevice::WriteOnly);
    OdDxfEmitter emitter(binary, true);
    emitter.setDecimalPlaces(0);
    EXPECT_FALSE(emitter.roundsAway(0.25)) << "a binary file holds every real as it is";
}

// A value near nought, as a turn about a slanted axis leaves an elevation, is written as nought would be: left out,
// so that the file read back is written again the same.
TEST(DxfPrecision, LeavesOutAValueThatThePlacesWriteAsTheNoughtThatItsGroupLeavesOut)
{
    // Cuts out the entities from the rest of the file. Group codes 38 and 39 are looked for only
    // there, and parts that may differ from one file to the next do not enter the comparison.
    const auto entitiesOf = [](const QByteArray& file) {
        const qsizetype begin = file.indexOf("ENTITIES");
        return file.mid(begin, file.indexOf("ENDSEC", begin) - begin);
    };
    const struct {
        const char* what;
        std::function<OdDbEntityPtr(double)> make;
        const char* group;
    } cases[] = {
        {"an outline's elevation",
         [](double elevation) {
             const OdDbPolylinePtr outline = OdDbPolyline::createObject();
             outline->addVertexAt(0, {0, 0});
             // The outline lies in whole numbers, so its elevation is the only value that eight
             // places could change.
             outline->addVertexAt(1, {10, 0});
             outline->setElevation(elevation);
             return OdDbEntityPtr(outline);
         },
         "\n 38\n"},
        {"a line's thickness",
         [](double thickness) {
             const OdDbLinePtr line = OdDbLine::createObject();
             line->setEndPoint({10, 0, 0});
             line->setThickness(thickness);
             return OdDbEntityPtr(line);
         },
         "\n 39\n"},
    };
    for (const auto& [what, make, group] : cases) {
        SCOPED_TRACE(what);
        // At eight places 1e-12 would be written as nought and -1e-12 as minus nought, so for both
        // the group must be missing. 0.01 is the check the other way: a real value still has its
        // group.
        for (const auto& [value, written] :
             {std::pair(1e-12, false), std::pair(-1e-12, false), std::pair(0.01, true)}) {
            TestDrawing drawing;
            drawing.add(make(value));
            const QByteArray file = writtenTo(drawing, 8);
            EXPECT_EQ(entitiesOf(file).contains(group), written) << value;
            const dxf::Loaded again(file);
            EXPECT_EQ(again.warnings, "");
            // Loading and writing again must give the same entities, byte for byte. Were the small
            // value written as nought, the entity read back would hold a true nought, and its
            // group would vanish from the second file.
            EXPECT_EQ(entitiesOf(writtenTo(again, 8)), entitiesOf(file)) << value;
        }
    }
}

// A note's spacing is only ever read.
TEST(DxfPrecision, KeepsTheLineSpacingOfANoteItRead)
{
    // The factor is in group 44. The note is loaded from text because its spacing cannot be set
    // through a call, and 1.333… would be changed by any rounding.
    const dxf::Loaded drawing = dxf::load(
        dxf::header("AC1032") +
        dxf::section("ENTITIES", "0 MTEXT|5 A0|100 AcDbEntity|8 0|100 AcDbMText|10 0|20 0|30 0|40 2.5|1 Door|73 2|"
                                 "44 1.3333333333333333"));
    ASSERT_EQ(drawing.warnings, "");
    expectKeptAtAnyPrecision(drawing, [](const TestDrawing& again) {
        const auto note = firstEntity<OdDbMText>(again);
        return note ? Values{note->lineSpacingFactor()} : Values{};
    });
}

// A multileader style's constraints are steps of 15 degrees, which a file holds in radians.
TEST(DxfPrecision, KeepsTheSegmentAnglesOfAMultileaderStyle)
{
    // The three objects form a chain: the root dictionary C holds the dictionary D of styles, and
    // that holds the style E. The two angles are 15 and 45 degrees in radians, so one step and
    // three.
    const dxf::Loaded drawing =
        dxf::load(dxf::header("AC1032") +
                  dxf::section("OBJECTS", "0 DICTIONARY|5 C|100 AcDbDictionary|3 ACAD_MLEADERSTYLE|350 D|"
                                          "0 DICTIONARY|5 D|330 C|100 AcDbDictionary|3 Standard|350 E|"
                                          "0 MLEADERSTYLE|5 E|330 D|100 AcDbMLeaderStyle|40 0.2617993877991494|"
                                          "41 0.7853981633974483"));
    ASSERT_EQ(drawing.warnings, "");
    expectKeptAtAnyPrecision(drawing, [](const TestDrawing& again) {
        // The style is found by the handle E that the text gave it, so the handle has to survive
        // being written and loaded as well.
        const auto style = OdDbMLeaderStyle::cast(again->getOdDbObjectId(OdDbHandle("E")).openObject());
        // The steps are compared and not the radians. At no places 45 degrees would be written as
        // 1 radian, or 57.3 degrees, which is no step of 15.
        return style ? Values{double(style->settings().firstSegmentAngleConstraint),
                              double(style->settings().secondSegmentAngleConstraint)}
                     : Values{};
    });
}

// A spline's planar and linear bits are worked out from its exact points, and the points are then rounded.
TEST(DxfPrecision, AStraightSplineIsWrittenAgainAsItsFileSaidUntilItChanges)
{
    // Gives the first group 70 after the spline's subclass marker, or -1 if there is none. The
    // marker has to come first, as group 70 is used by other records of the file too.
    const auto flagsOf = [](const QByteArray& file) {
        const QByteArrayList lines = file.split('\n');
        bool inSpline = false;
        for (qsizetype index = 0; index + 1 < lines.size(); index += 2) {
            inSpline = inSpline || lines[index + 1].trimmed() == "AcDbSpline";
            if (inSpline && lines[index].trimmed() == "70")
                return lines[index + 1].trimmed().toInt();
        }
        return -1;
    };
    constexpr int kPlanarAndLinear = 8 | 16;
    TestDrawing drawing;
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    // On y = x / 3, which two places do not keep in line.
    ASSERT_EQ(spline->setNurbsData(3, false, false, false, {{0, 0, 0}, {1, 1.0 / 3, 0}, {2, 2.0 / 3, 0}, {3, 1, 0}},
                                   OdGeDoubleArray{0, 0, 0, 0, 1, 1, 1, 1}, {}, 0),
              eOk);
    drawing.add(spline);
    const QByteArray written = writtenTo(drawing, 2);
    ASSERT_EQ(flagsOf(written), kPlanarAndLinear);

    const dxf::Loaded again(written);
    EXPECT_EQ(again.warnings, "");
    // The points now in the drawing are the rounded ones, from which the linear bit could not be
    // worked out again. That it is still written shows that the flags were taken over from the
    // file.
    EXPECT_EQ(flagsOf(writtenTo(again, 2)), kPlanarAndLinear);

    const OdDbSplinePtr read = firstEntity<OdDbSpline>(again);
    ASSERT_TRUE(read);
    // The spline was opened for reading, and has to be open for writing before it can be moved.
    read->upgradeOpen();
    ASSERT_EQ(read->transformBy(OdGeMatrix3d::translation({1, 0, 0})), eOk);
    // The move makes the flags of the file void, so they are worked out afresh. The rounded points
    // all have a z of nought, so the planar bit, 8, stays, but they are not in line and the bit of
    // 16 goes.
    EXPECT_EQ(flagsOf(writtenTo(again, 2)), 8) << "moved, it is what its rounded points are";
}

// Rounded to a place, the points of a spline in a tilted plane lie a little out of it.
TEST(DxfPrecision, ATiltedFlatSplineIsWrittenAgainInThePlaneItsFileGave)
{
    // The spline's record from its subclass marker on, and of that its normal.
    const auto splineOf = [](const QByteArray& file) {
        const qsizetype start = file.indexOf("AcDbSpline");
        return start < 0 ? QByteArray() : file.mid(start, file.indexOf("\n  0\n", start) - start);
    };
    // The record starts with the marker, which is a value, so the codes stand at the odd indexes.
    // The three parts of the normal are joined by blanks, and a spline written without a normal
    // gives an empty text.
    const auto normalOf = [](const QByteArray& spline) {
        const QByteArrayList lines = spline.split('\n');
        QByteArrayList normal;
        for (qsizetype index = 1; index + 1 < lines.size(); index += 2) {
            if (const QByteArray code = lines[index].trimmed(); code == "210" || code == "220" || code == "230")
                normal += lines[index + 1].trimmed();
        }
        return normal.join(' ').toStdString();
    };
    TestDrawing drawing;
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    // In the plane through the origin whose normal is (-3, 0, 4) / 5, points whose z a place does not keep.
    const auto inPlane = [](double x, double y) { return OdGePoint3d(x, y, 0.75 * x); };
    // The point with x = 1.37 has z = 1.0275. At one place these are 1.4 and 1.0, while the plane
    // asks for 1.05 at x = 1.4, so the rounded point lies off it.
    ASSERT_EQ(spline->setNurbsData(3, false, false, false,
                                   {inPlane(0.13, 0), inPlane(1.37, 2.2), inPlane(2.71, -1.3), inPlane(3.29, 0.4)},
                                   OdGeDoubleArray{0, 0, 0, 0, 1, 1, 1, 1}, {}, 0),
              eOk);
    drawing.add(spline);
    const QByteArray written = splineOf(writtenTo(drawing, 1));
    ASSERT_THAT(normalOf(written), testing::StartsWith("-0.6"));

    const dxf::Loaded again(writtenTo(drawing, 1));
    EXPECT_EQ(again.warnings, "");
    // The whole record is compared, so flags, normal, knots and points must all come out as they
    // did the first time.
    EXPECT_EQ(splineOf(writtenTo(again, 1)), written);

    const OdDbSplinePtr read = firstEntity<OdDbSpline>(again);
    ASSERT_TRUE(read);
    read->upgradeOpen();
    ASSERT_EQ(read->transformBy(OdGeMatrix3d::translation({1, 0, 0})), eOk);
    // Worked out from the rounded points the spline is not flat any more, and no normal is written
    // for it.
    EXPECT_EQ(normalOf(splineOf(writtenTo(again, 1))), "") << "moved, it is what its rounded points are";
}

// The plane a tilted flat spline's file gave goes with it into copies, and undo gives it back with the flags it came
// with; a move undone and done again is what its rounded points are.
TEST(DxfPrecision, ATiltedFlatSplineKeepsThePlaneItsFileGaveInCopiesAndThroughUndo)
{
    // The normal of each spline that a file holds, in the order of the file; empty for none.
    const auto allNormalsOf = [](const QByteArray& file) {
        std::vector<std::string> normals;
        // Searches on from just after the last marker, until no further spline is found.
        for (qsizetype at = file.indexOf("AcDbSpline"); at >= 0; at = file.indexOf("AcDbSpline", at + 1)) {
            const QByteArrayList lines = file.mid(at, file.indexOf("\n  0\n", at) - at).split('\n');
            QByteArrayList normal;
            for (qsizetype index = 1; index + 1 < lines.size(); index += 2) {
                if (const QByteArray code = lines[index].trimmed(); code == "210" || code == "220" || code == "230")
                    normal += lines[index + 1].trimmed();
            }
            normals.push_back(normal.join(' ').toStdString());
        }
        return normals;
    };
    TestDrawing made;
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    const auto inPlane = [](double x, double y) { return OdGePoint3d(x, y, 0.75 * x); };
    ASSERT_EQ(spline->setNurbsData(3, false, false, false,
                                   {inPlane(0.13, 0), inPlane(1.37, 2.2), inPlane(2.71, -1.3), inPlane(3.29, 0.4)},
                                   OdGeDoubleArray{0, 0, 0, 0, 1, 1, 1, 1}, {}, 0),
              eOk);
    made.add(spline);
    // Written once and loaded afresh for each way of copying below, so that no block depends on
    // what the one before it did.
    const QByteArray file = writtenTo(made, 1);
    const std::vector<std::string> asMade = allNormalsOf(file);
    ASSERT_EQ(asMade.size(), 1U);
    ASSERT_THAT(asMade[0], testing::StartsWith("-0.6"));
    const std::string normal = asMade[0];

    {
        // The copies go into the same model space, so the file that follows holds two splines, and
        // both must have the normal.
        dxf::Loaded read(file);
        OdDbIdMapping mapping;
        read->deepCloneObjects(read.entityIds(), read->getModelSpaceId(), mapping);
        EXPECT_THAT(allNormalsOf(writtenTo(read, 1)), testing::ElementsAre(normal, normal)) << "copied beside it";
    }
    {
        const dxf::Loaded read(file);
        TestDrawing other;
        OdDbIdMapping mapping;
        // The spline goes into a drawing that was never loaded from the file, so the plane can
        // only have come with the copy itself.
        other->wblockCloneObjects(read.entityIds(), other->getModelSpaceId(), mapping, OdDb::kDrcIgnore);
        EXPECT_THAT(allNormalsOf(writtenTo(other, 1)), testing::ElementsAre(normal)) << "copied into another drawing";
    }
    {
        const dxf::Loaded read(file);
        TestDrawing other;
        // Here the spline ends up inside a block and not among the entities of the other drawing,
        // which is why the whole file is searched for normals.
        other->insert("Part", read.database());
        EXPECT_THAT(allNormalsOf(writtenTo(other, 1)), testing::ElementsAre(normal)) << "inserted as a block";
    }

    const dxf::Loaded read(file);
    const QByteArray asRead = writtenTo(read, 1);
    OdDbUndoHistory& history = read->undoHistory();
    {
        // The block makes one step of the move. Both it and the opened spline end with the braces,
        // the spline first, so the change is complete and recorded before the file is written and
        // undo is called.
        const OdDbUndoHistory::Block step(history, "MOVE");
        const OdDbSplinePtr moved = read.entityIds()[0].openAs<OdDbSpline>(OdDb::kForWrite);
        ASSERT_EQ(moved->transformBy(OdGeMatrix3d::translation({1, 0, 0})), eOk);
    }
    EXPECT_THAT(allNormalsOf(writtenTo(read, 1)), testing::ElementsAre("")) << "moved";
    {
        const OdDbUndoHistory::Block step(history, "U");
        read->undo();
    }
    const QByteArray undone = writtenTo(read, 1);
    // The first 400 bytes from the spline's marker on take in its flags and its plane. Comparing
    // the text, and not just the normal, shows that undo brings back everything the file had said
    // there.
    EXPECT_EQ(undone.mid(undone.indexOf("AcDbSpline")).left(400).toStdString(),
              asRead.mid(asRead.indexOf("AcDbSpline")).left(400).toStdString())
        << "undone, with its planar bit and plane";
    {
        const OdDbUndoHistory::Block step(history, "REDO");
        read->redo();
    }
    // Done again, the move has to void the plane of the file once more, though undo had just given
    // it back.
    EXPECT_THAT(allNormalsOf(writtenTo(read, 1)), testing::ElementsAre("")) << "moved again";
}

// The total of a pattern is written beside its dashes; rounded dashes need not add up to the rounded total.
TEST(DxfPrecision, APatternKeepsTheTotalLengthItsFileGaveIt)
{
    // Gives the value of group 40 as text, from the record named CENTER. The search starts at the
    // name and ends at the next group 0, so a group 40 of another record is not taken for it.
    const auto totalOf = [](const QByteArray& file) {
        const QByteArrayList lines = file.split('\n');
        bool inPattern = false;
        for (qsizetype index = 0; index + 1 < lines.size(); index += 2) {
            const QByteArray code = lines[index].trimmed();
            const QByteArray value = lines[index + 1].trimmed();
            inPattern = (inPattern && code != "0") || (code == "2" && value == "CENTER");
            if (inPattern && code == "40")
                return value;
        }
        return QByteArray();
    };
    TestDrawing drawing;
    const auto center = OdDbLinetypeTableRecord::createObject();
    center->setName("CENTER");
    // A negative length is a gap, and counts by its size: 31.75 and three times 6.35 make 50.8.
    // The dashes as rounded to one place, 31.8 and three times 6.3, would make 50.7.
    center->setDashes({{.length = 31.75}, {.length = -6.35}, {.length = 6.35}, {.length = -6.35}});
    drawing->getLinetypeTableId().openAs<OdDbLinetypeTable>(OdDb::kForWrite)->add(center);

    const QByteArray written = writtenTo(drawing, 1);
    ASSERT_EQ(totalOf(written), "50.8");
    const dxf::Loaded again(written);
    EXPECT_EQ(again.warnings, "");
    EXPECT_EQ(totalOf(writtenTo(again, 1)), "50.8") << "its dashes are written 31.8, 6.3, 6.3 and 6.3";

    const auto read = again->getLinetypeTableId().openAs<OdDbLinetypeTable>()->getAt("CENTER", OdDb::kForWrite);
    const auto pattern = OdDbLinetypeTableRecord::cast(read);
    ASSERT_TRUE(pattern);
    // As a drawing inserted into another brings its linetypes.
    const TestDrawing other;
    other->getLinetypeTableId()
        .openAs<OdDbLinetypeTable>(OdDb::kForWrite)
        ->add(OdDbLinetypeTableRecord::cast(pattern->clone()));
    EXPECT_EQ(totalOf(writtenTo(other, 1)), "50.8") << "a copy is the same pattern";
    // The dashes are copied first, so that the pattern is not handed a reference to the very list
    // it is about to replace.
    pattern->setDashes(std::vector(pattern->dashes()));
    EXPECT_EQ(totalOf(writtenTo(again, 1)), "50.8") << "given the same dashes, as a linetype reloaded may be";
    pattern->setDashes({{.length = 10}, {.length = -2.5}});
    // Different dashes end the hold of the total that the file gave: 10 and 2.5 make 12.5.
    EXPECT_EQ(totalOf(writtenTo(again, 1)), "12.5") << "changed, it is the total of its dashes";
}

// A gradient's turn is in radians, and its shift, its tint and the places of its colours are shares: none is a length.
TEST(DxfPrecision, KeepsTheAngleAndSharesOfAGradient)
{
    // Written just as the emitter writes reals, down to the 0.0 of the first colour's place,
    // because the result is compared as text and not as numbers.
    const QByteArray gradient = "450 1|451 0|460 0.7853981633974483|461 0.3333333333333333|452 0|"
                                "462 0.6666666666666666|453 2|463 0.0|63 5|421 255|463 0.3333333333333333|63 2|"
                                "421 16776960|470 LINEAR";
    const dxf::Loaded drawing = dxf::load(
        dxf::header("AC1032") +
        dxf::section("ENTITIES", "0 HATCH|5 A0|100 AcDbEntity|8 0|100 AcDbHatch|10 0|20 0|30 0|210 0|220 0|230 1|"
                                 "2 SOLID|70 1|71 0|91 1|92 2|72 0|73 1|93 4|10 0|20 0|10 1|20 0|10 1|20 1|10 0|20 1|"
                                 "97 0|75 0|76 1|98 0|" +
                                     gradient));
    ASSERT_EQ(drawing.warnings, "");
    for (int places = 0; places <= OdDbDatabase::kFullDxfPrecision; ++places) {
        SCOPED_TRACE(places);
        const QByteArrayList lines = writtenTo(drawing, places).split('\n');
        QByteArray groups;
        for (int index = 0; index + 1 < lines.size(); index += 2)
            groups += lines[index].trimmed() + ' ' + lines[index + 1].trimmed() + '|';
        // The added 1 steps over the bar in front of the group. It also turns a group that was not
        // found, -1, into 0, which the check below refuses.
        const qsizetype begin = groups.indexOf("|450 ") + 1;
        const qsizetype end = groups.indexOf("|470 ", begin);
        ASSERT_TRUE(begin > 0 && end > begin);
        // The comparison stops before group 470, the name of the gradient, which no precision
        // could change. The rest must be the same text at every precision, from no places to all.
        EXPECT_EQ(groups.mid(begin, end - begin).toStdString(), gradient.left(gradient.indexOf("|470 ")).toStdString());
    }
}

} // namespace
