/*
 * Checks the geometry, colours, captions and drawing order of the overlays shown over a table
 * being edited: header cells, the border that holds them, the frame round cells and the grips.
 * Each drawable is set up in memory and asked to draw itself into a DrawRecorder, whose list of
 * primitives is then compared with coordinates worked out by hand. Indices into that list carry
 * meaning, so a change in the order of drawing breaks tests even if the picture looks the same.
 * The fixture supplies tables with known cell sizes, borders built on them, and text measurements
 * taken independently of the drawables. Where a drawable reads its table, the table is fully set
 * up before the drawable is made.
 */
#include "DrawRecorder.h"

#include "core/tooltips/LuToolTip.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/text/OdGiContextForDbDatabase.h"
#include "sdk/text/OdGiTextStyle.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestTable.h"
#include "support/workbench/WorkbenchTest.h"
#include "tables/LuTableBorder.h"
#include "tables/LuTableCellBoundary.h"
#include "tables/LuTableCellGrip.h"

#include <QLabel>

#include <numbers>

namespace {

using testing::ElementsAre;
using testing::SizeIs;
using Kind = DrawRecorder::Kind;

// Grey fills a header that is not highlighted, orange fills a highlighted header and the frame of
// the edited cells, and black is for captions and the separators between headers.
const OdCmEntityColor kGrey(192, 192, 192);
const OdCmEntityColor kOrange(244, 204, 133);
const OdCmEntityColor kBlack(0, 0, 0);

/// Tables of the drawing with cells 10 wide and 2 high, and the kinds of drawable shown over them while they are
/// edited. The document's table editing has registered the drawables' classes.
class TableDrawables : public WorkbenchTest {
protected:
    // Puts a table style with the database's defaults into the drawing under "Standard" and makes
    // it current. The value that setAt returns is what CTABLESTYLE receives, so the style is
    // stored before the variable is set.
    TableDrawables()
    {
        const OdDbTableStylePtr standard = OdDbTableStyle::createObject();
        standard->setDatabaseDefaults(database());
        database()->set(OdVar::CTABLESTYLE, database()
                                                ->getDictionaryId("ACAD_TABLESTYLE", true)
                                                .openAs<OdDbDictionary>(OdDb::kForWrite)
                                                ->setAt("Standard", standard));
    }

    // Makes a table and adds it to the drawing, which the borders depend on because they refer to
    // their table by object id. The tests expect its corner at the origin, so with the default
    // flow column n spans x from 10n to 10n + 10 and row n spans y from -2n to -2n - 2.
    OdDbTablePtr table(int rows, int columns, OdDb::TableFlowDirection flow = OdDb::kTtoB)
    {
        const OdDbTablePtr made = Figures::table(database(), rows, columns, Figures::CellSize{10, 2});
        made->setFlowDirection(flow);
        drawing.add(made);
        return made;
    }
    // Gives the border its table before its range. Setting the range is what makes the headers,
    // and their number and places come from the table, so the two calls cannot change places.
    static CLuTableBorderPtr borderOf(const OdDbTable& table, const CLuCellRange& range)
    {
        const CLuTableBorderPtr border = CLuTableBorder::createObject();
        border->setBaseEntity(table.objectId());
        border->setCellRange(range);
        return border;
    }
    /// How far a caption advances and how high its ink is, as the drawing measures it.
    struct Ink {
        double advance = 0;
        double height = 0;
    };
    // Measures in the text style of the table style's header row, the style the headers are
    // expected to write in. The advance is the x of the end point rather than the width of the
    // box, so it includes the space around the letters, while the height is that of the box alone.
    Ink measured(const OdDbTable& table, const CLuString& text, double height) const
    {
        OdGiTextStyle style;
        giFromDbTextStyle(table.tableStyle().openAs<OdDbTableStyle>()->cellStyle(OdDb::kHeaderRow).textStyle, style);
        // The size is set after the style is loaded, as loading fills in the style's own size and
        // would overwrite it.
        style.setTextSize(height);
        OdGePoint3d low;
        OdGePoint3d high;
        OdGePoint3d end;
        OdGiContextForDbDatabase(database()).textExtentsBox(style, text, -1, 0, &low, &high, &end);
        return {end.x, high.y - low.y};
    }
    // Takes exactly five points: the four corners in order round the rectangle, then the first one
    // again to close it. An array of another length does not compile.
    static CLuTableBorderCellPtr header(const OdGePoint3d (&rect)[5], const CLuString& caption)
    {
        const CLuTableBorderCellPtr cell = CLuTableBorderCell::createObject();
        cell->setRect(rect);
        cell->setTextString(caption);
        return cell;
    }
};

QStringList captionsOf(const OdArray<CLuTableBorderCellPtr>& cells)
{
    QStringList captions;
    for (const CLuTableBorderCellPtr& cell : cells)
        captions << cell->textString();
    return captions;
}

// Returns positions in the array, not column or row numbers. The corner stands first among the
// column cells, so column n is found at n + 1, while row n is found at n.
std::vector<int> selectedOf(const OdArray<CLuTableBorderCellPtr>& cells)
{
    std::vector<int> selected;
    for (int index = 0; index < cells.size(); ++index) {
        if (cells[index]->isCellSelected())
            selected.push_back(index);
    }
    return selected;
}

// Header cells

TEST_F(TableDrawables, AHeaderIsAGreyOrOrangeRectangleWithABlackCaptionCentredOnIt)
{
    // Only the style of this table is used. The rectangle is given by hand, 10 wide and 4 high, so
    // its centre is (5, 2).
    const OdDbTablePtr cells = table(2, 2);
    const OdGePoint3d rect[] = {{0, 4, 0}, {10, 4, 0}, {10, 0, 0}, {0, 0, 0}, {0, 4, 0}};
    // Captions of different lengths show that the start point follows the measured text; a fixed
    // offset could suit one of them but not both.
    for (const char* caption : {"A", "ABC"}) {
        const CLuTableBorderCellPtr cell = header(rect, caption);
        cell->setData(cells->tableStyle(), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 1.5);
        DrawRecorder plain;
        cell->subViewportDraw(&plain);
        ASSERT_THAT(plain.drawn, SizeIs(2));
        EXPECT_EQ(plain.drawn[0].kind, Kind::Polygon);
        EXPECT_EQ(plain.drawn[0].color, kGrey);
        EXPECT_EQ(plain.drawn[0].fill, kOdGiFillAlways);
        EXPECT_THAT(plain.drawn[0].points, SizeIs(5));
        EXPECT_EQ(plain.drawn[1].kind, Kind::Text);
        EXPECT_EQ(plain.drawn[1].color, kBlack);
        EXPECT_EQ(plain.drawn[1].text, caption);
        EXPECT_DOUBLE_EQ(plain.drawn[1].textSize, 1.5);

        // Half the advance to the left of the centre, half the ink's height below it.
        const Ink ink = measured(*cells, caption, 1.5);
        const OdGePoint3d start = plain.drawn[1].points[0];
        // Adding back half of the measured size must give the centre. With an advance of 1.2 the
        // text would start at x = 4.4, and 4.4 + 0.6 is 5 again.
        EXPECT_NEAR(start.x + ink.advance / 2, 5, 1e-9) << caption;
        EXPECT_NEAR(start.y + ink.height / 2, 2, 1e-9) << caption;

        // The same cell is drawn again without a new setData call, so the highlight has to be read
        // at the time of drawing. Only the ground changes colour; the caption stays black.
        cell->setIsCellSelected(true);
        DrawRecorder selected;
        cell->subViewportDraw(&selected);
        EXPECT_EQ(selected.drawn[0].color, kOrange);
        EXPECT_EQ(selected.drawn[1].color, kBlack);
    }

    // A null style id must not suppress the caption: the rectangle and the text are both still
    // expected.
    const CLuTableBorderCellPtr styleless = header(rect, "A");
    styleless->setData({}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 1.5);
    DrawRecorder draw;
    styleless->subViewportDraw(&draw);
    ASSERT_THAT(draw.drawn, SizeIs(2)) << "without a table style, in the standard text style";
    EXPECT_EQ(draw.drawn[1].text, "A");
}

TEST_F(TableDrawables, AHeaderWritesItsCaptionUprightWhateverItsTextStyle)
{
    const OdDbTablePtr cells = table(2, 2);
    const OdDbTextStyleTableRecordPtr mirrored = OdDbTextStyleTableRecord::createObject();
    mirrored->setName("Mirrored");
    mirrored->setIsBackwards(true);
    mirrored->setIsUpsideDown(true);
    mirrored->setIsVertical(true);
    const OdDbTableStylePtr style = cells->tableStyle().openAs<OdDbTableStyle>(OdDb::kForWrite);
    // This is a copy of the row's settings, so changing it has no effect on the table style until
    // setCellStyle puts it back below.
    OdDbTableStyle::CellStyle headerRow = style->cellStyle(OdDb::kHeaderRow);
    // The record has to join the text style table first, since the id that add returns is what the
    // header row refers to.
    headerRow.textStyle = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(mirrored);
    style->setCellStyle(OdDb::kHeaderRow, headerRow);

    const OdGePoint3d rect[] = {{0, 4, 0}, {10, 4, 0}, {10, 0, 0}, {0, 0, 0}, {0, 4, 0}};
    const CLuTableBorderCellPtr cell = header(rect, "A");
    cell->setData(cells->tableStyle(), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 1.5);
    DrawRecorder draw;
    cell->subViewportDraw(&draw);
    const std::vector<DrawRecorder::Primitive> texts = draw.of(Kind::Text);
    ASSERT_THAT(texts, SizeIs(1));
    EXPECT_TRUE(texts[0].upright);
}

TEST_F(TableDrawables, AHeaderOfATurnedTableWritesAlongItsDirection)
{
    const OdDbTablePtr cells = table(2, 2);
    // A rectangle turned a quarter to the left: its first edge runs up the page from (0, 0) to (0,
    // 10) and its centre is (-2, 5). Half the advance is therefore taken off y, and half the ink's
    // height is added to x.
    const OdGePoint3d rect[] = {{0, 0, 0}, {0, 10, 0}, {-4, 10, 0}, {-4, 0, 0}, {0, 0, 0}};
    const CLuTableBorderCellPtr cell = header(rect, "B");
    cell->setData(cells->tableStyle(), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, 1);
    DrawRecorder draw;
    cell->subViewportDraw(&draw);
    const std::vector<DrawRecorder::Primitive> texts = draw.of(Kind::Text);
    ASSERT_THAT(texts, SizeIs(1));
    EXPECT_THAT(texts[0].direction, IsNear({0, 1, 0}));
    const Ink ink = measured(*cells, "B", 1);
    // Down across a line that runs up the page is to the right.
    EXPECT_THAT(texts[0].points[0], IsNear({-2 + ink.height / 2, 5 - ink.advance / 2, 0}));
}

TEST_F(TableDrawables, AHeadersCentreIsWhereItsDiagonalsCrossAndItsKindLetter)
{
    // The diagonals run from (0, 0) to (2, 6) and from (4, 4) to (-2, 2), and both have their
    // middle at (1, 3). The sides are slanted, so a result built from x and y separately must
    // still agree with this.
    const OdGePoint3d turned[] = {{0, 0, 0}, {4, 4, 0}, {2, 6, 0}, {-2, 2, 0}, {0, 0, 0}};
    EXPECT_THAT(header(turned, "")->CalcTextInsPt(), IsNear({1, 3, 0}));
    // All four corners lie on one line, so the diagonals overlap and have no single crossing
    // point.
    const OdGePoint3d flat[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {0, 0, 0}};
    EXPECT_THAT(header(flat, "")->CalcTextInsPt(), IsNear({0, 0, 0})) << "no rectangle: the origin";

    struct Case {
        int mode;
        int number;
        const char* letter;
    };
    // The letter depends on both values: mode 0 gives "C" with number 3 but "R" with number 0, and
    // mode 1 gives "R" even with number 3.
    for (const Case& test : {Case{0, 3, "C"}, Case{0, 0, "R"}, Case{1, 3, "R"}}) {
        const CLuTableBorderCellPtr cell = header(flat, "");
        cell->setMode(test.mode);
        cell->setCellSerialNo(test.number);
        EXPECT_EQ(cell->CalcTextString(), test.letter) << test.mode << ", " << test.number;
    }
}

// The border of headers

TEST_F(TableDrawables, TheBorderLetsTheColumnsAndNumbersTheRowsHighlightingThoseEdited)
{
    const OdDbTablePtr cells = table(4, 3);
    // A range reads first row, first column, last row, last column, counted from 0 with both ends
    // included. Here rows 1 to 2 and columns 1 to 2 are edited, which are the headers "2", "3" and
    // "B", "C".
    const CLuTableBorderPtr border = borderOf(*cells, {1, 1, 2, 2});
    EXPECT_EQ(captionsOf(border->columnCells()), QStringList({"", "A", "B", "C"}));
    EXPECT_EQ(captionsOf(border->rowCells()), QStringList({"1", "2", "3", "4"}));
    EXPECT_THAT(selectedOf(border->columnCells()), ElementsAre(2, 3));
    EXPECT_THAT(selectedOf(border->rowCells()), ElementsAre(1, 2));
    // Serial numbers count from 1, so column B has 2 and the last of four rows has 4. That row has
    // its number although it lies outside the edited range.
    EXPECT_EQ(border->columnCells()[2]->cellSerialNo(), 2);
    EXPECT_EQ(border->rowCells()[3]->cellSerialNo(), 4);
    EXPECT_EQ(border->rowCells()[0]->mode(), CLuTableBorderCell::kRowHeader);
    EXPECT_EQ(border->columnCells()[0]->mode(), CLuTableBorderCell::kColumnHeader);

    // A range of -1 throughout stands for no cells, so the headers are made but none is
    // highlighted.
    EXPECT_THAT(selectedOf(borderOf(*cells, {-1, -1, -1, -1})->columnCells()), testing::IsEmpty());
    EXPECT_THAT(selectedOf(borderOf(*cells, {-1, -1, -1, -1})->rowCells()), testing::IsEmpty());
    const CLuTableBorderPtr rowOnly = borderOf(*cells, {3, 0, 3, 2});
    EXPECT_THAT(selectedOf(rowOnly->columnCells()), ElementsAre(1, 2, 3));
    EXPECT_THAT(selectedOf(rowOnly->rowCells()), ElementsAre(3));

    // Another range of the same table only moves the highlight.
    const OdGePoint3d corner = border->columnCells()[3]->rect()[1];
    border->selectCellRange({0, 0, 0, 0});
    EXPECT_THAT(selectedOf(border->columnCells()), ElementsAre(1));
    EXPECT_THAT(selectedOf(border->rowCells()), ElementsAre(0));
    // A column header loses its number together with its highlight: B goes from 2 back to 0, while
    // A, now edited, has 1.
    EXPECT_EQ(border->columnCells()[2]->cellSerialNo(), 0) << "no longer edited";
    EXPECT_EQ(border->columnCells()[1]->cellSerialNo(), 1);
    EXPECT_THAT(border->columnCells(), SizeIs(4));
    EXPECT_THAT(border->columnCells()[3]->rect()[1], IsNear(corner));
    border->setCellRange({1, 1, 1, 1});
    EXPECT_THAT(border->columnCells(), SizeIs(4)) << "ranged again, the headers are made anew rather than added";
    EXPECT_THAT(border->rowCells(), SizeIs(4));
}

TEST_F(TableDrawables, TheHeadersLieAlongTheTablesFirstRowAndColumnWithTheCornerAtItsPosition)
{
    // Both flows are checked with one set of formulas. The column band lies beyond the first row,
    // which is above the position when rows run down and below it when they run up, and "out"
    // carries that sign.
    for (const auto flow : {OdDb::kTtoB, OdDb::kBtoT}) {
        const OdDbTablePtr cells = table(3, 2, flow);
        cells->setPosition({100, 50, 0});
        const CLuTableBorderPtr border = borderOf(*cells, {0, 0, 0, 0});
        const double w = border->rowBandWidth();
        const double out = flow == OdDb::kTtoB ? 1 : -1; // the side of the column band
        const auto& corner = border->columnCells()[0]->rect();
        EXPECT_THAT(corner[2], IsNear({100, 50, 0})) << "the corner touches the position";
        EXPECT_THAT(corner[3], IsNear({100 - w, 50, 0}));
        EXPECT_GT(out * (corner[0].y - 50), 0);
        // In a column header points 2 and 3 are the right and left ends of the edge that touches
        // the table. Column B begins one width of 10 after x = 100, so they are at 120 and 110.
        const auto& columnB = border->columnCells()[2]->rect();
        EXPECT_THAT(columnB[2], IsNear({120, 50, 0}));
        EXPECT_THAT(columnB[3], IsNear({110, 50, 0}));
        // Two rows of 2 come before row 3, so it runs from 4 to 6 away from the position: y from
        // 46 to 44 downwards, or from 54 to 56 upwards. Points 1 and 2 touch the table, and points
        // 0 and 3 are on the outer edge.
        const auto& row3 = border->rowCells()[2]->rect();
        EXPECT_THAT(row3[1], IsNear({100, 50 - out * 4, 0}));
        EXPECT_THAT(row3[2], IsNear({100, 50 - out * 6, 0}));
        EXPECT_THAT(row3[3], IsNear({100 - w, 50 - out * 6, 0}));
        EXPECT_THAT(row3[0], IsNear({100 - w, 50 - out * 4, 0}));
        EXPECT_THAT(row3[4], IsNear(row3[0])) << "a closed outline";
        // The extents take in the corner header too, so they start a row band's width to the left
        // of the table instead of at x = 100.
        const OdGeExtents3d band = border->getColumnBorderExtents();
        EXPECT_NEAR(band.maxPoint().x, 120, 1e-9);
        EXPECT_NEAR(band.minPoint().x, 100 - w, 1e-9);
    }
}

TEST_F(TableDrawables, TheRowBandIsAsWideAsTheNumberOfTheLastRow)
{
    // Nine and ten rows lie either side of the step from one digit to two. The cells are the same
    // size in both tables, so the text height is equal and only the number's length can change the
    // band's width.
    const CLuTableBorderPtr nine = borderOf(*table(9, 2), {0, 0, 0, 0});
    const CLuTableBorderPtr ten = borderOf(*table(10, 2), {0, 0, 0, 0});
    ASSERT_GT(nine->headerTextHeight(), 0);
    EXPECT_DOUBLE_EQ(nine->headerTextHeight(), ten->headerTextHeight());
    // Needed only as a source of the header text style; its own size plays no part in the
    // measurement.
    const OdDbTablePtr any = table(1, 1);
    const double height = nine->headerTextHeight();
    // The band is the advance of the last row's number plus a quarter. An advance of 0.8 would
    // give a band 1 wide.
    EXPECT_NEAR(nine->rowBandWidth(), 1.25 * measured(*any, "9", height).advance, 1e-9);
    EXPECT_NEAR(ten->rowBandWidth(), 1.25 * measured(*any, "10", height).advance, 1e-9);
    EXPECT_GT(ten->rowBandWidth(), nine->rowBandWidth());
}

TEST_F(TableDrawables, TheHeaderTextIsHalfTheSmallestRowOrColumn)
{
    const OdDbTablePtr cells = table(3, 2);
    EXPECT_DOUBLE_EQ(borderOf(*cells, {0, 0, 0, 0})->headerTextHeight(), 1) << "rows 2 high";
    // The second column is now narrower than the rows are high, so it decides the size: half of
    // 1.5 is 0.75. A new border is made so that it works from the changed width.
    cells->setColumnWidth(1, 1.5);
    EXPECT_DOUBLE_EQ(borderOf(*cells, {0, 0, 0, 0})->headerTextHeight(), 0.75) << "a column 1.5 wide";
}

TEST_F(TableDrawables, TheBorderDrawsItsHeadersThenOutlinesItsBandsInTheTablesColourWithBlackSeparators)
{
    const OdDbTablePtr cells = table(3, 2);
    cells->setColor(OdCmColor::fromIndex(1));
    const CLuTableBorderPtr border = borderOf(*cells, {0, 0, 0, 0});
    DrawRecorder draw;
    border->subViewportDraw(&draw);

    // Three row headers and three column headers (the corner first), each a rectangle and its caption.
    ASSERT_THAT(draw.drawn, SizeIs(6 * 2 + 2 + 3 + 2 + 2));
    EXPECT_EQ(draw.drawn[0].text, OdString()) << "a rectangle first";
    EXPECT_EQ(draw.drawn[1].text, "1");
    EXPECT_EQ(draw.drawn[7].text, OdString()) << "the corner's empty caption";
    EXPECT_EQ(draw.drawn[9].text, "A");
    const OdCmEntityColor red = OdCmEntityColor::fromIndex(1);
    for (const int band : {12, 13}) {
        EXPECT_EQ(draw.drawn[band].kind, Kind::Polygon);
        EXPECT_EQ(draw.drawn[band].fill, kOdGiFillNever);
        EXPECT_EQ(draw.drawn[band].color, red);
    }
    for (int separator = 14; separator < 19; ++separator) {
        EXPECT_EQ(draw.drawn[separator].kind, Kind::Polyline);
        EXPECT_EQ(draw.drawn[separator].color, kBlack);
    }
    // Above row 1, between row 1 and 2, then between the corner and column A.
    EXPECT_THAT(draw.drawn[14].points, ElementsAre(IsNear({-border->rowBandWidth(), 0}), IsNear({0, 0})));
    // The end points are compared in order, and this separator runs from the table outwards while
    // the one before it runs towards the table.
    EXPECT_THAT(draw.drawn[15].points, ElementsAre(IsNear({0, -2}), IsNear({-border->rowBandWidth(), -2})));
    EXPECT_THAT(draw.drawn[17].points[1], IsNear({0, 0}));
    // These two lines divide the bands from the table itself: 20 along two columns of 10, and 6
    // down three rows of 2.
    EXPECT_THAT(draw.drawn[19].points, ElementsAre(IsNear({0, 0}), IsNear({20, 0})));
    EXPECT_THAT(draw.drawn[20].points, ElementsAre(IsNear({0, 0}), IsNear({0, -6})));
    EXPECT_EQ(draw.drawn[20].color, red);
}

TEST_F(TableDrawables, TheRowBandOfATableOfTwoRowsIsDividedToo)
{
    const CLuTableBorderPtr border = borderOf(*table(2, 2), {0, 0, 0, 0});
    DrawRecorder draw;
    border->subViewportDraw(&draw);
    std::vector<std::vector<OdGePoint3d>> separators;
    // The lines along the table's edges are polylines as well, so the black colour is what picks
    // out the separators.
    for (const DrawRecorder::Primitive& line : draw.of(Kind::Polyline)) {
        if (line.color == kBlack)
            separators.push_back(line.points);
    }
    const double w = border->rowBandWidth();
    // Above row 1 and between rows 1 and 2, then after the corner and after column A.
    ASSERT_THAT(separators, SizeIs(4));
    EXPECT_THAT(separators[0], ElementsAre(IsNear({-w, 0}), IsNear({0, 0})));
    EXPECT_THAT(separators[1], ElementsAre(IsNear({0, -2}), IsNear({-w, -2})));
}

TEST_F(TableDrawables, TheBandsOfATableByLayerTakeTheLayersColour)
{
    // The table gets no colour of its own here, so the border has to look up the colour of its
    // layer.
    const OdDbTablePtr cells = table(2, 2);
    const OdDbObjectId layer = drawing.addLayer("Tables");
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromIndex(5));
    cells->setLayer(layer);
    DrawRecorder draw;
    borderOf(*cells, {0, 0, 0, 0})->subViewportDraw(&draw);
    // The header rectangles are polygons too, but they are drawn before the band outlines, so the
    // last polygon is an outline.
    const std::vector<DrawRecorder::Primitive> outlines = draw.of(Kind::Polygon);
    EXPECT_EQ(outlines.back().color, OdCmEntityColor::fromIndex(5));
}

// The frame round cells

TEST_F(TableDrawables, AFrameOfNoValidRangeDrawsNothing)
{
    // In turn: no cells at all, a last column before the first, a negative last column, and a last
    // row before the first. The outline and size given below are usable, so only the range can
    // keep the frame from drawing.
    for (const CLuCellRange range : {CLuCellRange{-1, -1, -1, -1}, CLuCellRange{0, 2, 0, 1}, CLuCellRange{0, 0, 0, -1},
                                     CLuCellRange{3, 0, 2, 0}}) {
        const CLuTableCellBoundaryPtr frame = CLuTableCellBoundary::createObject();
        frame->setCellRange(range);
        frame->setExtentPoints({{0, 0, 0}, {10, 0, 0}, {10, -4, 0}, {0, -4, 0}, {0, 0, 0}});
        frame->setTableData(OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 0.5);
        DrawRecorder draw;
        frame->subViewportDraw(&draw);
        EXPECT_THAT(draw.drawn, testing::IsEmpty());
    }
}

TEST_F(TableDrawables, TheFrameOfTheEditedCellsIsFourOrangeBandsCentredOnTheirOutline)
{
    const CLuTableCellBoundaryPtr frame = CLuTableCellBoundary::createObject();
    frame->setCellRange({1, 1, 2, 2});
    frame->setExtentPoints({{0, 0, 0}, {10, 0, 0}, {10, -4, 0}, {0, -4, 0}, {0, 0, 0}});
    // The size 0.5 is the reach to each side of the outline, so a band is 1 across.
    frame->setTableData(OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 0.5);
    DrawRecorder draw;
    frame->subViewportDraw(&draw);
    ASSERT_THAT(draw.drawn, SizeIs(4));
    for (const DrawRecorder::Primitive& side : draw.drawn) {
        EXPECT_EQ(side.color, kOrange);
        EXPECT_EQ(side.fill, kOdGiFillAlways);
        EXPECT_THAT(side.points, SizeIs(5));
    }
    // The sides along the table reach beyond the corners; those across it end at them.
    EXPECT_THAT(draw.drawn[0].points, ElementsAre(IsNear({-0.5, 0.5}), IsNear({10.5, 0.5}), IsNear({10.5, -0.5}),
                                                  IsNear({-0.5, -0.5}), IsNear({-0.5, 0.5})));
    // The right side stays between y = 0 and y = -4 because the top and bottom bands already cover
    // the corner squares.
    EXPECT_THAT(draw.drawn[1].points, ElementsAre(IsNear({9.5, 0}), IsNear({10.5, 0}), IsNear({10.5, -4}),
                                                  IsNear({9.5, -4}), IsNear({9.5, 0})));
    EXPECT_THAT(draw.drawn[2].points[1], IsNear({10.5, -3.5}));
    EXPECT_THAT(draw.drawn[3].points[2], IsNear({0.5, -4}));

    // With size 0 the first band is still drawn but has no thickness: its opposite corners fall on
    // the ends of the outline's top edge.
    frame->setTableData(OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 0);
    DrawRecorder collapsed;
    frame->subViewportDraw(&collapsed);
    EXPECT_THAT(collapsed.drawn[0].points[0], IsNear({0, 0}));
    EXPECT_THAT(collapsed.drawn[0].points[2], IsNear({10, 0}));
}

TEST_F(TableDrawables, TheFrameOfLinkedCellsIsPinkWithGreenBracketsAtItsCorners)
{
    const CLuTableCellBoundaryPtr frame = CLuTableCellBoundary::createObject();
    frame->setCellRange({0, 0, 1, 1});
    frame->setLinkedCellBoundary(true);
    frame->setExtentPoints({{0, 0, 0}, {20, 0, 0}, {20, -10, 0}, {0, -10, 0}, {0, 0, 0}});
    frame->setTableData(OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 1);
    DrawRecorder draw;
    frame->subViewportDraw(&draw);
    // The four side bands come first, then two bracket arms for each side, so the green lies over
    // the pink.
    ASSERT_THAT(draw.drawn, SizeIs(4 + 8));
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(draw.drawn[side].color, OdCmEntityColor(255, 204, 255));
    for (int patch = 4; patch < 12; ++patch) {
        EXPECT_EQ(draw.drawn[patch].color, OdCmEntityColor(0, 255, 0));
        EXPECT_EQ(draw.drawn[patch].fill, kOdGiFillAlways);
    }
    // Each arm covers five sizes inwards from its corner point; the arms along the table also cover its overhang.
    EXPECT_THAT(draw.drawn[4].points,
                ElementsAre(IsNear({-1, 1}), IsNear({5, 1}), IsNear({5, -1}), IsNear({-1, -1}), IsNear({-1, 1})));
    // From the corner at x = 20 the arm goes 5 inwards to 15 and 1 outwards to 21, so it is 6
    // long. An arm down the side has no overhang and is 5 long.
    EXPECT_THAT(draw.drawn[5].points,
                ElementsAre(IsNear({15, 1}), IsNear({21, 1}), IsNear({21, -1}), IsNear({15, -1}), IsNear({15, 1})));
    EXPECT_THAT(draw.drawn[6].points,
                ElementsAre(IsNear({21, 0}), IsNear({21, -5}), IsNear({19, -5}), IsNear({19, 0}), IsNear({21, 0})));
    // This side is 10 long, so its two arms of 5 meet at y = -5 and cover it entirely.
    EXPECT_THAT(draw.drawn[7].points, ElementsAre(IsNear({21, -5}), IsNear({21, -10}), IsNear({19, -10}),
                                                  IsNear({19, -5}), IsNear({21, -5})));

    // The flag is read at each drawing, so the same frame loses its brackets without being given
    // its range or outline again.
    frame->setLinkedCellBoundary(false);
    DrawRecorder plain;
    frame->subViewportDraw(&plain);
    EXPECT_THAT(plain.drawn, SizeIs(4)) << "no brackets round the edited cells";
}

TEST_F(TableDrawables, TheFramesAreAFifteenthOfTheSmallestRowOrColumnThatTheContentsNeed)
{
    const OdDbTablePtr cells = table(2, 3);
    // Starts above any size in this table, so that the first row always replaces it. The sizes
    // compared are the least the contents need, not the 10 by 2 that the cells have.
    double smallest = 1e9;
    for (int row = 0; row < 2; ++row)
        smallest = std::min(smallest, cells->minimumRowHeight(row));
    for (int column = 0; column < 3; ++column)
        smallest = std::min(smallest, cells->minimumColumnWidth(column));
    // The division by 15 applies to a smallest size above zero; zero is handled by another rule,
    // checked at the end of this test.
    ASSERT_GT(smallest, 0);
    EXPECT_DOUBLE_EQ(tableFrameSize(*cells), smallest / 15);
    // The smallest may stand first, before larger ones.
    for (int row = 0; row < 2; ++row)
        cells->setMargin(row, 0, OdDb::kCellMarginLeft | OdDb::kCellMarginRight, 0.01);
    // Margins of 0.01 make column 0 the narrowest. Standing before the others, it must be kept as
    // the smallest while the later columns are compared with it.
    ASSERT_LT(cells->minimumColumnWidth(0), cells->minimumColumnWidth(1));
    EXPECT_DOUBLE_EQ(tableFrameSize(*cells), cells->minimumColumnWidth(0) / 15);

    // A column whose cells need nothing, not even margins, leaves the data text to size the frames.
    for (int row = 0; row < 2; ++row)
        cells->setMargin(row, 1, OdDb::kCellMarginLeft | OdDb::kCellMarginRight, 0);
    for (int row = 0; row < 2; ++row)
        cells->setMargin(row, 2, OdDb::kCellMarginLeft | OdDb::kCellMarginRight, 0);
    for (int row = 0; row < 2; ++row)
        cells->setMargin(row, 0, OdDb::kCellMarginLeft | OdDb::kCellMarginRight, 0);
    // A fifteenth of zero would give frames of no thickness, so in this case the size is an eighth
    // of the data row's text height: text 0.4 high would give 0.05.
    ASSERT_DOUBLE_EQ(cells->minimumColumnWidth(1), 0);
    const double text = cells->tableStyle().openAs<OdDbTableStyle>()->cellStyle(OdDb::kDataRow).textHeight;
    EXPECT_DOUBLE_EQ(tableFrameSize(*cells), text / 8);
}

// Cell grips

TEST_F(TableDrawables, GripsStandInTheMiddleOfTheRangesEdgesAndTheFillGripAtItsFarCorner)
{
    const OdDbTablePtr down = table(4, 4);
    // The range covers x from 10 to 30 and y from -2 to -6. The order is part of the result: first
    // row's edge, right, left, last row's edge, then the fill grip, which is present only when
    // asked for.
    EXPECT_THAT(tableCellGripPoints(*down, {1, 1, 2, 2}, true),
                ElementsAre(IsNear({20, -2}), IsNear({30, -4}), IsNear({10, -4}), IsNear({20, -6}), IsNear({30, -6})));
    EXPECT_THAT(tableCellGripPoints(*down, {1, 1, 2, 2}, false), SizeIs(4));

    // Rows grow upwards: the first row's grip is on the lower edge, the fill grip at the upper right.
    const OdDbTablePtr up = table(4, 4, OdDb::kBtoT);
    EXPECT_THAT(tableCellGripPoints(*up, {1, 1, 2, 2}, true),
                ElementsAre(IsNear({20, 2}), IsNear({30, 4}), IsNear({10, 4}), IsNear({20, 6}), IsNear({30, 6})));

    // Cell (3, 3), the far corner of the range below, is now inside a merged block that starts at
    // (2, 2). The fill grip belongs at the block's end, (40, -8).
    down->mergeCells(2, 3, 2, 3);
    EXPECT_THAT(tableCellGripPoints(*down, {1, 1, 3, 3}, true).last(), IsNear({40, -8}))
        << "a merged corner stands for its block";
}

TEST_F(TableDrawables, AGripIsASquareOfTwiceTheGripSizeInTheGripColoursAndTheFillGripACyanDiamond)
{
    odSetVar(OdVar::GRIPSIZE, 5);
    const CLuTableCellGripPtr grip = CLuTableCellGrip::createObject({3, 4, 0}, false);
    OdGiSubEntityTraits traits;
    // A layer is set beforehand so that the check below shows the grip clearing it, and not merely
    // leaving an unset layer alone.
    traits.setLayer(drawing.addLayer("Any"));
    EXPECT_EQ(grip->subSetAttributes(&traits), OdGiDrawable::kDrawableRegenDraw);
    EXPECT_TRUE(traits.layer().isNull());

    struct Case {
        bool hover;
        bool hot;
        decltype(OdVar::GRIPCOLOR) color;
    };
    // The last two cases show that a hot grip takes the hot colour whether or not the cursor is
    // over it.
    for (const Case& test : {Case{false, false, OdVar::GRIPCOLOR}, Case{true, false, OdVar::GRIPHOVER},
                             Case{true, true, OdVar::GRIPHOT}, Case{false, true, OdVar::GRIPHOT}}) {
        grip->m_bHover = test.hover;
        grip->m_bHot = test.hot;
        DrawRecorder draw(10);
        grip->subViewportDraw(&draw);
        ASSERT_THAT(draw.drawn, SizeIs(2));
        EXPECT_EQ(draw.drawn[0].kind, Kind::EyePolygon);
        // These variables hold colour indices, so each value is turned into a colour before it is
        // compared.
        EXPECT_EQ(draw.drawn[0].color, OdCmEntityColor::fromIndex(odGetVar(test.color)));
        EXPECT_EQ(draw.drawn[1].kind, Kind::EyePolyline);
        EXPECT_EQ(draw.drawn[1].color, OdCmEntityColor(127, 127, 127));
        // Ten pixels a side at ten pixels to the unit.
        EXPECT_THAT(draw.drawn[0].points,
                    ElementsAre(IsNear({2.5, 3.5}), IsNear({3.5, 3.5}), IsNear({3.5, 4.5}), IsNear({2.5, 4.5})));
        // The filled polygon closes itself and needs four points; the outline is an open polyline
        // and has to repeat its first point as a fifth.
        EXPECT_THAT(draw.drawn[1].points, SizeIs(5));
    }

    const CLuTableCellGripPtr fill = CLuTableCellGrip::createObject({3, 4, 0}, true);
    // Hot on purpose: the fill grip stays cyan where an ordinary grip would change to the hot
    // colour.
    fill->m_bHot = true;
    DrawRecorder draw(10);
    fill->subViewportDraw(&draw);
    ASSERT_THAT(draw.drawn, SizeIs(2));
    EXPECT_EQ(draw.drawn[0].color, OdCmEntityColor(0, 255, 255));
    EXPECT_EQ(draw.drawn[1].color, OdCmEntityColor(0, 255, 255));
    // The diamond is the same square with sides of 1 turned by 45 degrees, so its points lie half
    // a diagonal, about 0.707, from the centre.
    const double half = 0.5 * std::numbers::sqrt2;
    EXPECT_THAT(draw.drawn[0].points, ElementsAre(IsNear({3 - half, 4}), IsNear({3, 4 + half}), IsNear({3 + half, 4}),
                                                  IsNear({3, 4 - half})));
}

TEST_F(TableDrawables, HoveringTheFillGripShowsItsTipAndLeavingItClosesOnlyThatTip)
{
    QWidget view;
    document->SetViewWidget(&view);
    // Reads the grip tip's label as it is at the moment of the call. A label that does not exist
    // and one that is hidden both count as "none".
    const auto tipText = [&] {
        const QLabel* label = view.findChild<QLabel*>(CLuToolTip::getName(CLuToolTip::kGrip));
        return label && label->isVisible() ? label->text() : QString("none");
    };
    const CLuTableCellGripPtr fill = CLuTableCellGrip::createObject({0, 0, 0}, true);
    DrawRecorder draw;
    fill->m_bHover = true;
    fill->subViewportDraw(&draw);
    EXPECT_EQ(tipText(), "Click and drag to auto-fill cells");
    // Clearing the flag does nothing by itself; the tip closes at the next draw, when the grip
    // finds that it is no longer hovered.
    fill->m_bHover = false;
    fill->subViewportDraw(&draw);
    EXPECT_EQ(tipText(), "none");

    // The fill grip has already closed its own tip, so drawing it again without hover must not
    // touch a tip put up by something else under the same name.
    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, {0, 0}, "Stretch");
    fill->subViewportDraw(&draw);
    EXPECT_EQ(tipText(), "Stretch") << "another grip's tip stays";
    CLuTableCellGrip::createObject({0, 0, 0}, false)->subViewportDraw(&draw);
    EXPECT_EQ(tipText(), "Stretch");
    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, {0, 0}, {});
    // The view is a local object, so the document has to let go of it before it is destroyed. The
    // checks in this test are all EXPECTs, which carry on after a failure, so this line is still
    // reached.
    document->SetViewWidget(nullptr);
}

} // namespace
