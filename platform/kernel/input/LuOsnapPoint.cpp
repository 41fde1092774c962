/*
 * Ties each listed snap mode to its OSMODE bit and typed name in one table, which serves both the
 * bit lookup and the parsing of overrides. Marker shapes are built apart from it in a unit square,
 * then scaled and moved to the pixel when drawn.
 */
#include "kernel/input/LuOsnapPoint.h"

#include "kernel/core/LuColor.h"

#include <QPainter>
#include <QPainterPath>

namespace {

struct ModeRow {
    OdDb::OsnapMode mode;
    int bit;
    const char* name;
};

constexpr ModeRow kModes[] = {
    {OdDb::kOsModeEnd, 0x1, "ENDPOINT"},   {OdDb::kOsModeMid, 0x2, "MIDPOINT"},
    {OdDb::kOsModeCen, 0x4, "CENTER"},     {OdDb::kOsModeNode, 0x8, "NODE"},
    {OdDb::kOsModeQuad, 0x10, "QUADRANT"}, {OdDb::kOsModeIntersec, 0x20, "INTERSECTION"},
    {OdDb::kOsModeIns, 0x40, "INSERTION"}, {OdDb::kOsModePerp, 0x80, "PERPENDICULAR"},
    {OdDb::kOsModeTan, 0x100, "TANGENT"},  {OdDb::kOsModeNear, 0x200, "NEAREST"},
};

// Three letters tell all names apart: "in" would fit both INTERSECTION and INSERTION, "no" both
// NODE and NONE.
constexpr int kShortestName = 3;
constexpr int kMarkerSize = 6;

/// In a square from -1 to 1, y downwards.
QPainterPath markerOf(OdDb::OsnapMode mode)
{
    QPainterPath path;
    // addPolygon does not close the outline, so closed shapes repeat their first point at the end.
    const auto stroke = [&](std::initializer_list<QPointF> points) { path.addPolygon(QVector<QPointF>(points)); };
    const auto circle = [&] { path.addEllipse(QPointF(), 1, 1); };
    const auto cross = [&] {
        stroke({{-1, -1}, {1, 1}});
        stroke({{-1, 1}, {1, -1}});
    };

    switch (mode) {
    case OdDb::kOsModeMid:
        stroke({{-1, 1}, {1, 1}, {0, -1}, {-1, 1}});
        break;
    case OdDb::kOsModeCen:
        circle();
        break;
    case OdDb::kOsModeNode:
        circle();
        cross();
        break;
    case OdDb::kOsModeQuad:
        stroke({{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}});
        break;
    case OdDb::kOsModeIntersec:
        cross();
        break;
    case OdDb::kOsModeIns:
        path.addRect(-1, -1, 1.3, 1.3);
        path.addRect(-0.3, -0.3, 1.3, 1.3);
        break;
    case OdDb::kOsModePerp:
        stroke({{-1, -1}, {-1, 1}, {1, 1}});
        stroke({{-1, 0}, {0, 0}, {0, 1}});
        break;
    case OdDb::kOsModeTan:
        circle();
        stroke({{-1, -1}, {1, -1}});
        break;
    case OdDb::kOsModeNear:
        stroke({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}});
        break;
    default:
        // Endpoint has no case of its own and takes this square, as does a mode not listed above.
        path.addRect(-1, -1, 2, 2);
    }
    return path;
}

std::optional<int> bitOfName(QString name)
{
    name = name.trimmed();
    if (name.startsWith('_'))
        name.remove(0, 1);
    const auto begins = [&](const char* full) {
        return name.size() >= kShortestName && QLatin1String(full).startsWith(name, Qt::CaseInsensitive);
    };
    // NONE is a valid answer with no bits, unlike the empty result for an unknown name.
    if (begins("NONE"))
        return 0;
    for (const ModeRow& row : kModes) {
        if (begins(row.name))
            return row.bit;
    }
    return std::nullopt;
}

} // namespace

void CLuOsnapPoint::DrawMarker(QPainter& painter, const QPointF& pixel) const
{
    if (m_mode == OdDb::OsnapMode(0))
        return;
    // The scale acts on the shape before the move: corner (1, -1) at pixel (100, 50) lands on
    // (106, 44).
    const QTransform placement = QTransform::fromTranslate(pixel.x(), pixel.y()).scale(kMarkerSize, kMarkerSize);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Mapping the path rather than the painter keeps the pen 2 wide instead of scaling it too.
    painter.strokePath(placement.map(markerOf(m_mode)), QPen(LuColor::unpack(GetOsnapColor()), 2));
    painter.restore();
}

int CLuOsnapPoint::GetOsnapSize()
{
    return kMarkerSize;
}

unsigned CLuOsnapPoint::GetOsnapColor()
{
    return LuColor::pack(QColor(0, 190, 70));
}

int CLuOsnapPoint::GetModeBit(OdDb::OsnapMode mode)
{
    const auto row =
        std::find_if(std::begin(kModes), std::end(kModes), [&](const ModeRow& row) { return row.mode == mode; });
    // A mode outside the table gives 0, which tests as not set against any OSMODE value.
    return row == std::end(kModes) ? 0 : row->bit;
}

std::optional<int> CLuOsnapPoint::ParseOverride(const CLuString& text)
{
    int modes = 0;
    for (const QString& name : text.split(',')) {
        const std::optional<int> bit = bitOfName(name);
        // "end,mid" gives 0x1 | 0x2 = 3, while one unknown or too short name rejects the whole
        // list.
        if (!bit)
            return std::nullopt;
        modes |= *bit;
    }
    return modes;
}
