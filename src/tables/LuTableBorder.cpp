/*
 * Lays out and draws the row and column headers round a table. A new range goes through
 * calcExtentPoints, which measures the table, fixes the text height, the row band's width and the
 * outlines of the two bands, and then has the two builders cut the bands into header cells. The
 * builders read those stored results, so they must run after them, and the highlighting comes last
 * because it walks the finished headers. Drawing uses the stored headers and outlines but opens
 * the table again for its colour and position. An outline is five points, the last repeating the
 * first.
 */
#include "tables/LuTableBorder.h"

#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/graphics/OdGiViewportDraw.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/text/OdGiContextForDbDatabase.h"
#include "sdk/text/OdGiTextStyle.h"
#include "tables/LuTableEditor.h"

#include <numbers>

ODRX_DEFINE_MODULE_MEMBERS(CLuTableBorder, OdGiDrawable, "CLuTableBorder", "");

namespace {

/// Sizes below this are none.
constexpr double kZeroSize = 1e-10;
/// The row band is a quarter wider than the number of the last row, the column band half again as high as a caption.
constexpr double kRowBandMargin = 1.25;
constexpr double kColumnBandMargin = 1.5;

const OdCmEntityColor kSeparatorColor(0, 0, 0);

/// The smallest size that is not nought, the first one whatever it is.
template <class Size>
double smallestSize(int count, Size size)
{
    // Index 0 is read before the loop, whatever the count. After that a size near zero is passed
    // over: 5, 0, 3 gives 3.
    double smallest = size(0);
    for (int index = 0; index < count; ++index) {
        const double candidate = size(index);
        if (std::abs(candidate) > kZeroSize && candidate < smallest - kZeroSize)
            smallest = candidate;
    }
    return smallest;
}

/// The colour in which a table's own lines are drawn, as an index or a true colour; none for one that cannot be.
std::optional<OdCmEntityColor> outlineColor(const OdDbTable& table)
{
    OdCmColor color = table.color();
    if (color.isByLayer()) {
        const OdSmartPtr<OdDbLayerTableRecord> layer = table.layerId().openAs<OdDbLayerTableRecord>();
        color = layer ? layer->color() : OdCmColor::fromIndex(OdCmEntityColor::kIndexWhite);
    }
    // This also catches a layer whose own colour is no concrete one, so it stands after the layer
    // lookup.
    if (color.isByLayer() || color.isByBlock() || color.isNone())
        color = OdCmColor::fromIndex(OdCmEntityColor::kIndexWhite);
    if (color.isByACI() || color.isByColor())
        return color.entityColor();
    // With no colour returned, the caller leaves the current drawing colour as it is.
    return std::nullopt;
}

} // namespace

// A snapshot of the table's placement and sizes. If the table cannot be opened it keeps its
// defaults, and its empty size lists make the builders add no row or column header.
struct CLuTableBorder::Frame {
    OdDbObjectId style;
    OdGePoint3d position;
    OdGeVector3d along;
    OdGeVector3d normal;
    /// Out of the table, across the column band.
    OdGeVector3d outwards;
    /// The way the rows go.
    OdGeVector3d rowwards;
    double width = 0;
    double height = 0;
    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
};

CLuTableBorder::Frame CLuTableBorder::frame() const
{
    Frame frame;
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table)
        return frame;
    frame.style = table->tableStyle();
    frame.position = table->position();
    frame.along = table->direction();
    frame.normal = table->normal();
    const bool flowsDown = table->flowDirection() == OdDb::kTtoB;
    const double quarter = std::numbers::pi / 2;
    // A quarter turn about the normal points away from the first row. With the direction (1,0,0)
    // and the normal (0,0,1), a table that flows down gets (0,1,0) and its rows go (0,-1,0); one
    // that flows up needs three quarters, which swaps the two.
    frame.outwards = OdGeVector3d(frame.along).rotateBy(flowsDown ? quarter : 3 * quarter, frame.normal);
    frame.rowwards = -frame.outwards;
    frame.width = table->width();
    frame.height = table->height();
    for (int column = 0; column < table->numColumns(); ++column)
        frame.columnWidths.push_back(table->columnWidth(column));
    for (int row = 0; row < table->numRows(); ++row)
        frame.rowHeights.push_back(table->rowHeight(row));
    return frame;
}

void CLuTableBorder::setCellRange(CLuCellRange range)
{
    // Stored first, because the layout ends by highlighting the stored range.
    m_cellRange = range;
    calcExtentPoints();
}

void CLuTableBorder::selectCellRange(CLuCellRange range)
{
    m_cellRange = range;
    // Header 0 is the corner and is never highlighted, so header 1 stands for column 0. A range
    // over columns 1 to 2 selects headers 2 and 3 and gives them the serial numbers 2 and 3; the
    // other columns get 0. Row headers keep the number they were built with.
    for (int index = 1; index < m_columnCells.size(); ++index) {
        const int column = index - 1;
        const bool selected = m_cellRange.m_leftColumn <= column && column <= m_cellRange.m_rightColumn;
        m_columnCells[index]->setIsCellSelected(selected);
        m_columnCells[index]->setCellSerialNo(selected ? index : 0);
    }
    for (int row = 0; row < m_rowCells.size(); ++row)
        m_rowCells[row]->setIsCellSelected(m_cellRange.m_topRow <= row && row <= m_cellRange.m_bottomRow);
}

void CLuTableBorder::calcExtentPoints()
{
    // A border is worked out once for its range; working it out again replaces the headers.
    clearBorderCellsArray();
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table)
        return;

    // The captions fit the smallest row or column as it is laid out. The contents' own minimum would make them no
    // larger than the margins of an empty column, which no one can read.
    const double rowMinimum = smallestSize(table->numRows(), [&](int row) { return table->rowHeight(row); });
    const double columnMinimum =
        smallestSize(table->numColumns(), [&](int column) { return table->columnWidth(column); });
    // Half the smaller of the two minimums, so that a caption fits both bands: a smallest row of
    // 0.4 and a smallest column of 2.5 give a text height of 0.2.
    m_textHeight = 0.5 * (columnMinimum < rowMinimum - kZeroSize ? columnMinimum : rowMinimum);

    // The row band is as wide as the number of the last row needs.
    OdGiTextStyle style;
    if (const OdDbTableStylePtr tableStyle = table->tableStyle().openAs<OdDbTableStyle>())
        giFromDbTextStyle(tableStyle->cellStyle(OdDb::kHeaderRow).textStyle, style);
    // These settings override what the table style's text style brought in, so they must follow
    // its copying. The number is then measured as plain upright text at the header height.
    style.setVertical(false);
    style.setBackward(false);
    style.setUpsideDown(false);
    style.setTextSize(m_textHeight);
    OdGePoint3d low;
    OdGePoint3d high;
    OdGePoint3d end;
    const OdGiContextForDbDatabase context(table->database());
    context.textExtentsBox(style, QString::number(table->numRows()), -1, OdGiDefaultContext::kDecodeCodes, &low, &high,
                           &end);
    m_rowBandWidth = kRowBandMargin * end.x;
    const double columnBandHeight = kColumnBandMargin * (high.y - low.y);

    const Frame frame = this->frame();
    const OdGePoint3d& p = frame.position;
    // Both bands start at the outer corner by the first row. The column band reaches back over the
    // row band's width, which makes room for the corner cell.
    m_columnBand[0] = p - frame.along * m_rowBandWidth + frame.outwards * columnBandHeight;
    m_columnBand[1] = m_columnBand[0] + frame.along * (frame.width + m_rowBandWidth);
    m_columnBand[2] = m_columnBand[1] - frame.outwards * columnBandHeight;
    m_columnBand[3] = p - frame.along * m_rowBandWidth;
    m_columnBand[4] = m_columnBand[0];

    m_rowBand[0] = p - frame.along * m_rowBandWidth;
    m_rowBand[1] = p;
    m_rowBand[2] = p + frame.rowwards * frame.height;
    m_rowBand[3] = m_rowBand[0] + frame.rowwards * frame.height;
    m_rowBand[4] = m_rowBand[0];

    CalcColBorderCellExtents();
    CalcRowBorderCellExtents();
    // The headers were just replaced and carry no highlight yet.
    selectCellRange(m_cellRange);
}

// Builds one header but does not store it; the builders append it. The text height must have been
// worked out before.
CLuTableBorderCellPtr CLuTableBorder::newHeader(const Frame& frame, const Outline& outline, int mode,
                                                const CLuString& caption) const
{
    CLuTableBorderCellPtr header = CLuTableBorderCell::createObject();
    header->setData(frame.style, frame.along, frame.normal, m_textHeight);
    header->setMode(mode);
    header->setTextString(caption);
    header->setRect(outline.data());
    return header;
}

void CLuTableBorder::CalcColBorderCellExtents()
{
    const Frame frame = this->frame();
    // The corner cell: as wide as the row band and as high as the column band.
    Outline outline{m_columnBand[0], m_columnBand[0] + frame.along * m_rowBandWidth,
                    m_columnBand[3] + frame.along * m_rowBandWidth, m_columnBand[3], m_columnBand[0]};
    m_columnCells.append(newHeader(frame, outline, CLuTableBorderCell::kColumnHeader, {}));
    for (int column = 0; column < static_cast<int>(frame.columnWidths.size()); ++column) {
        const OdGeVector3d step = frame.along * frame.columnWidths[column];
        // The right edge of the previous header, its points 1 and 2, becomes the left edge of the
        // next. With a row band of 0.5 and columns of 3 and 2, the corner spans -0.5 to 0, then
        // the headers span 0 to 3 and 3 to 5 along the table.
        outline = {outline[1], outline[1] + step, outline[2] + step, outline[2], outline[1]};
        CLuString letters;
        CLuTableEditor::CalcColTextFromColNo(column + 1, letters);
        m_columnCells.append(newHeader(frame, outline, CLuTableBorderCell::kColumnHeader, letters));
    }
}

void CLuTableBorder::CalcRowBorderCellExtents()
{
    const Frame frame = this->frame();
    // A header of no height on the table's first edge, never stored: it only gives the first row
    // an edge to start from.
    Outline outline{m_rowBand[0], m_rowBand[1], m_rowBand[1], m_rowBand[0], m_rowBand[0]};
    for (int row = 0; row < static_cast<int>(frame.rowHeights.size()); ++row) {
        const OdGeVector3d step = frame.rowwards * frame.rowHeights[row];
        // Points 3 and 2 are the far edge of the previous row, from the outer side to the table
        // side, and become points 0 and 1 here. Rows of 1 and 2 give headers from 0 to 1 and from
        // 1 to 3.
        outline = {outline[3], outline[2], outline[2] + step, outline[3] + step, outline[3]};
        const CLuTableBorderCellPtr header =
            newHeader(frame, outline, CLuTableBorderCell::kRowHeader, QString::number(row + 1));
        header->setCellSerialNo(row + 1);
        m_rowCells.append(header);
    }
}

void CLuTableBorder::clearBorderCellsArray()
{
    m_columnCells.clear();
    m_rowCells.clear();
}

OdGeExtents3d CLuTableBorder::getColumnBorderExtents() const
{
    OdGeExtents3d extents;
    for (const OdGePoint3d& point : m_columnBand)
        extents.addPoint(point);
    return extents;
}

void CLuTableBorder::subViewportDraw(OdGiViewportDraw* draw) const
{
    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLineType(OdDbObjectId());
    traits.setTransparency(OdCmTransparency::fromAlpha(OdCmTransparency::kOpaque));
    for (const CLuTableBorderCellPtr& header : m_rowCells)
        header->subViewportDraw(draw);
    for (const CLuTableBorderCellPtr& header : m_columnCells)
        header->subViewportDraw(draw);

    // The bands are outlined in the table's own colour.
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    // Without the table the headers are still drawn, but no outlines or separators.
    if (!table)
        return;
    if (const std::optional<OdCmEntityColor> color = outlineColor(*table))
        traits.setTrueColor(*color);
    // The bands lie over the headers drawn above, so they must be outlines only or they would
    // cover the captions.
    traits.setFillType(kOdGiFillNever);
    draw->geometry().polygon(m_columnBand);
    draw->geometry().polygon(m_rowBand);

    // Read back from the traits because the outline may have had no colour of its own to set. The
    // separators change the colour, and the two edges that meet the table are drawn after them in
    // this one.
    const OdCmEntityColor bandColor = traits.trueColor();
    drawSeparators(*draw);
    traits.setTrueColor(bandColor);
    draw->geometry().worldLine(table->position(), m_columnBand[2]);
    draw->geometry().worldLine(table->position(), m_rowBand[2]);
}

void CLuTableBorder::drawSeparators(OdGiViewportDraw& draw) const
{
    draw.subEntityTraits().setTrueColor(kSeparatorColor);
    OdGiGeometry& geometry = draw.geometry();
    // The first line parts the corner from row 1, the others follow each row but the last, whose
    // far edge belongs to the band's outline.
    if (m_rowCells.size() >= 2) {
        geometry.worldLine(m_rowCells[0]->rect()[0], m_rowCells[0]->rect()[1]);
        for (int row = 0; row + 1 < m_rowCells.size(); ++row)
            geometry.worldLine(m_rowCells[row]->rect()[2], m_rowCells[row]->rect()[3]);
    }
    // The corner counts as a header here, so its right edge is the first separator and a table of
    // one column still gets it.
    if (m_columnCells.size() >= 2) {
        for (int column = 0; column + 1 < m_columnCells.size(); ++column)
            geometry.worldLine(m_columnCells[column]->rect()[1], m_columnCells[column]->rect()[2]);
    }
}
