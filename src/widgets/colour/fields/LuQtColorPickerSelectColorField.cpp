/*
 * Lays out the cells once, in the constructor, and answers mouse, selection and paint requests
 * from that list. The hovered and the selected cell are pointers into the list, so it must not
 * grow or be reordered afterwards. `select` and `hover` store such a pointer, or null for none,
 * and repaint. Only `hover` emits by itself; a click emits after `select`, so a selection made by
 * code stays silent.
 */
#include "widgets/colour/fields/LuQtColorPickerSelectColorField.h"

#include "sdk/database/values/OdCmColor.h"
#include "widgets/colour/fields/Outline.h"

#include <QMouseEvent>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kStripPitch = 19;
constexpr QRgb kLineColor = qRgb(64, 68, 76);

QColor colorOf(int index)
{
    return QColor(OdCmColor::lookUpRGB(index));
}

// Both ends are included, so 1 and 9 give nine indices.
std::vector<int> indicesBetween(int first, int last)
{
    std::vector<int> indices(last - first + 1);
    std::iota(indices.begin(), indices.end(), first);
    return indices;
}

QRect shrunk(const QRect& rectangle, int pixels)
{
    return rectangle.adjusted(pixels, pixels, -pixels, -pixels);
}

} // namespace

CLuQtColorPickerSelectColorField::CLuQtColorPickerSelectColorField(const std::vector<Row>& rows, int pitch,
                                                                   QWidget* parent)
    : QFrame(parent)
{
    // Cells advance by the pitch, but each is drawn one pixel larger, so neighbours share a line.
    // With a pitch of 14 the first covers the pixels 0 to 14 and the second 14 to 28.
    QRect area(0, 0, pitch, pitch);
    for (const Row& row : rows) {
        for (const int index : row) {
            m_cells.push_back({index, area});
            m_bounds |= m_cells.back().areaWithAllLines();
            area.translate(pitch, 0);
        }
        // This runs for an empty row too, which is how a gap takes up one pitch of height.
        area.moveTo(0, area.top() + pitch);
    }
    setAttribute(Qt::WA_Hover);
    // Without tracking, moves would arrive only while a button is held, and hovering would report
    // nothing.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

CLuQtColorPickerSelectColorField::CLuQtColorPickerSelectColorField(int first, int last, QWidget* parent)
    : CLuQtColorPickerSelectColorField({indicesBetween(first, last)}, kStripPitch, parent)
{}

void CLuQtColorPickerSelectColorField::setSelectedIndex(int index)
{
    // An index that is not found leaves the present selection as it was, rather than clearing it.
    const auto cell = std::ranges::find(m_cells, index, &Cell::index);
    if (cell != m_cells.end())
        select(&*cell, m_presetInset);
}

std::optional<int> CLuQtColorPickerSelectColorField::selectedIndex() const
{
    return m_selected ? std::optional(m_selected->index) : std::nullopt;
}

void CLuQtColorPickerSelectColorField::when_color_change()
{
    select(nullptr, 0);
}

const CLuQtColorPickerSelectColorField::Cell* CLuQtColorPickerSelectColorField::cellAt(const QPoint& point) const
{
    // A line between two cells belongs to the later one.
    const auto cell = std::find_if(m_cells.rbegin(), m_cells.rend(),
                                   [&](const Cell& one) { return one.areaWithAllLines().contains(point); });
    return cell == m_cells.rend() ? nullptr : &*cell;
}

void CLuQtColorPickerSelectColorField::select(const Cell* cell, int inset)
{
    m_selected = cell;
    m_selectionInset = inset;
    update();
}

void CLuQtColorPickerSelectColorField::hover(const Cell* cell)
{
    m_hovered = cell;
    update();
    emit label_changed(cell ? cell->index : 0, cell ? colorOf(cell->index) : QColor());
}

void CLuQtColorPickerSelectColorField::mousePressEvent(QMouseEvent* event)
{
    // A click on a gap, or with another button, keeps the selection and emits nothing.
    const Cell* cell = cellAt(event->pos());
    if (!cell || event->button() != Qt::LeftButton)
        return;
    select(cell, 0);
    emit color_changed(cell->index, colorOf(cell->index));
}

void CLuQtColorPickerSelectColorField::mouseMoveEvent(QMouseEvent* event)
{
    // Over a gap between rows the last cell stays.
    const Cell* cell = cellAt(event->pos());
    // Null is passed on only outside the bounds of all cells, for instance where the widget is
    // larger than its palette.
    if (cell || !m_bounds.contains(event->pos()))
        hover(cell);
}

void CLuQtColorPickerSelectColorField::leaveEvent(QEvent*)
{
    hover(nullptr);
}

void CLuQtColorPickerSelectColorField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const Cell& cell : m_cells) {
        // The square is filled with the line colour and then, one pixel further in, with the
        // cell's own. At a pitch of 14 that leaves 13 by 13 pixels of colour inside the lines.
        painter.fillRect(cell.areaWithAllLines(), QColor(kLineColor));
        painter.fillRect(shrunk(cell.areaWithAllLines(), 1), colorOf(cell.index));
    }
    // The outlines come after all cells, since a later cell would otherwise paint over the edge it
    // shares with this one.
    if (m_selected) {
        const QRect outline = shrunk(m_selected->area, m_selectionInset);
        drawOutline(painter, outline, Qt::white);
        drawOutline(painter, shrunk(outline, 1), Qt::white);
        drawOutline(painter, shrunk(outline, 2), Qt::black, 2);
    }
    if (m_hovered)
        drawOutline(painter, shrunk(m_hovered->area, 1), Qt::white, 3);
}
