#include "sdk/graphics/OdGiPainter.h"

#include "sdk/graphics/OdGiClipping.h"
#include "sdk/text/OdFont.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using Kind = OdGiDisplayList::Kind;

/// No line is drawn wider than this many pixels, nor than the widest lineweight an object can have (2.11 mm) where
/// that is wider, as on paper at a printer's resolution.
constexpr double kWidestLine = 64;
constexpr double kWidestLineweight = 2.11;
constexpr double kSmallestLegibleText = 2.5;
constexpr double kSmallestDashPeriod = 3;
constexpr double kGlowWidth = 2;
constexpr QRgb kHighlightColor = qRgb(64, 148, 255);
/// A thin line drawn at these steps covers what one of the thin line and the glow's width covers. Thin pens keep to
/// the painter's quick path, which a wide one with round ends and joins leaves, at many times the cost.
constexpr QPointF kGlowSteps[] = {
    {0, 0}, {-kGlowWidth / 2, 0}, {kGlowWidth / 2, 0}, {0, -kGlowWidth / 2}, {0, kGlowWidth / 2}};
/// Lists with at least one primitive for this many pixels of the image glow through a mask: drawing their thin lines
/// once and spreading them costs less than drawing each of them at every step.
constexpr int kPixelsPerMaskedPrimitive = 1000;
constexpr double kGlowStrength = 0.55;
/// A highlight's dashes: so many pixels of line, then so many of gap.
constexpr int kDash = 4;
constexpr int kDashGap = 3;
constexpr int kDashPeriod = kDash + kDashGap;
/// Highlighted entities this close together, one or more for every square of a dash period's side, have no room to
/// show their own dashes: each has, on average, no more than one dash's length of line to itself before it meets its
/// neighbours. Their dashes are then laid over the pixels they cover instead of along each line.
constexpr std::size_t kPixelsPerCrowdedEntity = kDashPeriod * kDashPeriod;

double widestLineFor(double pixelsPerMillimetre)
{
    return std::max(kWidestLine, kWidestLineweight * pixelsPerMillimetre);
}

double lineWidthFor(const OdGiPen& pen, double pixelsPerMillimetre)
{
    const double weight = std::round(pen.lineWeight / 100.0 * pixelsPerMillimetre);
    return std::clamp(weight, 1.0, widestLineFor(pixelsPerMillimetre));
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto channel = [&](int a, int b) { return qRound(std::lerp(double(a), double(b), share)); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
            from.alpha()};
}

/// Whether a line reaches from one pixel to the other, or would be a dot.
bool isElsewhere(const QPointF& pixel, const QPointF& from)
{
    return (pixel - from).manhattanLength() > OdGiPainter::kReachOfDot;
}

/// The pixels of a dot, a square of `side` about a point.
QRect dotAt(const QPointF& at, double side)
{
    return {QPoint(qRound(at.x() - side / 2), qRound(at.y() - side / 2)), QSizeF(side, side).toSize()};
}

double lengthOf(const QPointF& step)
{
    return std::hypot(step.x(), step.y());
}

/// Moves level and upright segments to the middle of their pixels, where smoothing does not blur them.
void sharpen(std::vector<QPointF>& pixels)
{
    constexpr double kLevel = 1e-3;
    constexpr double kShortest = 2;
    const auto centre = [](double& a, double& b) { a = b = std::floor(a) + 0.5; };

    QPointF from = pixels.front();
    for (std::size_t index = 1; index < pixels.size(); ++index) {
        const QPointF step = pixels[index] - std::exchange(from, pixels[index]);
        if (std::abs(step.y()) < kLevel && std::abs(step.x()) > kShortest)
            centre(pixels[index - 1].ry(), pixels[index].ry());
        else if (std::abs(step.x()) < kLevel && std::abs(step.y()) > kShortest)
            centre(pixels[index - 1].rx(), pixels[index].rx());
    }
}

/// Takes a rectangle to a quadrilateral, whose first corner is the image of the rectangle's least.
std::optional<QTransform> mapping(const QRectF& source, const QPolygonF& quad, bool perspective)
{
    QTransform fromSquare;
    if (!perspective) {
        const QPointF x = quad[1] - quad[0];
        const QPointF y = quad[3] - quad[0];
        fromSquare = QTransform(x.x(), x.y(), y.x(), y.y(), quad[0].x(), quad[0].y());
    } else if (!QTransform::squareToQuad(quad, fromSquare)) {
        return std::nullopt;
    }
    if (source.isEmpty())
        return std::nullopt;
    return QTransform::fromTranslate(-source.left(), -source.top()) *
           QTransform::fromScale(1 / source.width(), 1 / source.height()) * fromSquare;
}

QRectF rectangleOf(const OdGeExtents2d& box)
{
    return {QPointF(box.minPoint().x, box.minPoint().y), QPointF(box.maxPoint().x, box.maxPoint().y)};
}

QTransform transformOf(const OdGeMatrix2d& matrix)
{
    const auto& entry = matrix.entry;
    return {entry[0][0], entry[1][0], entry[0][1], entry[1][1], entry[0][2], entry[1][2]};
}

/// Without the points that are too close together to be told apart.
QPolygonF toPixels(const std::vector<OdGePoint2d>& contour, const QTransform& transform)
{
    constexpr double kFinestStep = 0.4;
    QPolygonF pixels;
    pixels.reserve(static_cast<int>(contour.size()));
    for (const OdGePoint2d& point : contour) {
        const QPointF pixel = transform.map(QPointF(point.x, point.y));
        if (pixels.isEmpty() || (pixel - pixels.constLast()).manhattanLength() > kFinestStep)
            pixels.append(pixel);
    }
    return pixels;
}

void addLoop(QPainterPath& path, const QPolygonF& loop)
{
    if (!loop.isEmpty()) {
        path.addPolygon(loop);
        path.closeSubpath();
    }
}

/// The pixels of lines that fall on a dash of a pattern over the whole image. A pixel counts its place in the period
/// along whichever diagonal of the grid its line's own neighbours follow: along x + y or along x - y. Either runs
/// along a level or upright line in dashes of the period, and each along lines at 45 degrees in dashes seven tenths as
/// long; one count alone would leave the lines along the other diagonal all dash or all gap.
class ScreenDashes {
public:
    explicit ScreenDashes(const QImage& lines) : m_lines(lines), m_height(lines.height())
    {
        // The same pattern in the view's pixels at every ratio, on whole device pixels where the ratio is whole.
        const double ratio = std::max(1.0, lines.devicePixelRatio());
        m_period = kDashPeriod * ratio;
        m_dash = kDash * ratio;
        if (ratio == std::round(ratio)) {
            m_wholePeriod = static_cast<int>(m_period);
            m_wholeDash = static_cast<int>(m_dash);
        }
    }

    /// Before the pixels of a row are asked for.
    void startRow(int y)
    {
        const auto row = [&](int at) {
            return at < 0 || at >= m_height ? nullptr : reinterpret_cast<const QRgb*>(m_lines.constScanLine(at));
        };
        m_y = y;
        m_above = row(y - 1);
        m_here = row(y);
        m_below = row(y + 1);
    }

    /// The line's pixel at `x` of the row laid over `under` where it falls on a dash, else `under`; premultiplied.
    QRgb over(int x, QRgb under) const
    {
        const QRgb line = m_here[x];
        const int cover = qAlpha(line);
        if (cover == 0)
            return under;
        const int width = m_lines.width();
        const auto alpha = [&](const QRgb* row, int at) { return row && at >= 0 && at < width ? qAlpha(row[at]) : 0; };
        // A line falling to the right has its next pixels above on the left and below on the right.
        const bool falling =
            alpha(m_above, x - 1) + alpha(m_below, x + 1) >= alpha(m_above, x + 1) + alpha(m_below, x - 1);
        const int along = falling ? x + m_y : x - m_y + m_height;
        const bool onDash = m_wholePeriod ? along % m_wholePeriod < m_wholeDash : std::fmod(along, m_period) < m_dash;
        if (!onDash)
            return under;
        const auto channel = [&](int own, int beneath) { return own + (beneath * (255 - cover) + 127) / 255; };
        return qRgba(channel(qRed(line), qRed(under)), channel(qGreen(line), qGreen(under)),
                     channel(qBlue(line), qBlue(under)), channel(cover, qAlpha(under)));
    }

private:
    const QImage& m_lines;
    int m_height;
    double m_period = 0;
    double m_dash = 0;
    /// Where the ratio is whole, in whole device pixels; else 0.
    int m_wholePeriod = 0;
    int m_wholeDash = 0;
    int m_y = 0;
    const QRgb* m_above = nullptr;
    const QRgb* m_here = nullptr;
    const QRgb* m_below = nullptr;
};

} // namespace

/// Rectangles of an opaque colour written straight into the pixels of a painter's image, as the painter fills them
/// where nothing but a rectangle of whole pixels clips what it paints, and nothing blends or turns it, at a small part
/// of its cost for each.
class OdGiPainter::OpaqueFills {
public:
    /// None for a painter that would fill otherwise.
    static std::unique_ptr<OpaqueFills> of(QPainter& painter)
    {
        QPaintDevice* device = painter.device();
        if (!device || device->devType() != QInternal::Image || painter.opacity() != 1 ||
            painter.compositionMode() != QPainter::CompositionMode_SourceOver)
            return nullptr;
        auto& image = static_cast<QImage&>(*device);
        QRect clip = QRectF(QPointF(), QSizeF(image.size()) / image.devicePixelRatio()).toAlignedRect();
        if (painter.hasClipping()) {
            const QRegion region = painter.clipRegion();
            if (region.rectCount() != 1 || QRectF(region.boundingRect()) != painter.clipBoundingRect())
                return nullptr;
            clip = region.boundingRect();
        }
        const QTransform& toDevice = painter.deviceTransform();
        const auto whole = [](double value) { return value == std::round(value); };
        // Writing to an image that shares its pixels would copy them away from the painter.
        if (image.format() != QImage::Format_ARGB32_Premultiplied || !image.isDetached() ||
            toDevice.type() > QTransform::TxScale || !whole(toDevice.m11()) || !whole(toDevice.m22()) ||
            !whole(toDevice.dx()) || !whole(toDevice.dy()) || toDevice.m11() <= 0 || toDevice.m22() <= 0)
            return nullptr;
        return std::unique_ptr<OpaqueFills>(new OpaqueFills(image, toDevice, toDevice.mapRect(clip) & image.rect()));
    }

    /// In the painter's coordinates.
    void fill(const QRect& rect, QRgb color)
    {
        const int left = std::max(rect.left() * m_scaleX + m_dx, m_clip.left());
        const int right = std::min((rect.right() + 1) * m_scaleX + m_dx, m_clip.right() + 1);
        const int top = std::max(rect.top() * m_scaleY + m_dy, m_clip.top());
        const int bottom = std::min((rect.bottom() + 1) * m_scaleY + m_dy, m_clip.bottom() + 1);
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_bits + std::ptrdiff_t(y) * m_bytesPerLine);
            std::fill(row + left, row + std::max(left, right), color);
        }
    }

private:
    OpaqueFills(QImage& image, const QTransform& toDevice, const QRect& clip)
        : m_bits(image.bits()), m_bytesPerLine(image.bytesPerLine()), m_clip(clip),
          m_scaleX(static_cast<int>(toDevice.m11())), m_scaleY(static_cast<int>(toDevice.m22())),
          m_dx(static_cast<int>(toDevice.dx())), m_dy(static_cast<int>(toDevice.dy()))
    {}

    uchar* m_bits;
    qsizetype m_bytesPerLine;
    /// In the image's pixels.
    QRect m_clip;
    int m_scaleX;
    int m_scaleY;
    int m_dx;
    int m_dy;
};

/// The thin lines of a highlight's glow, drawn once in the glow's colour and spread by a pixel to each side when they
/// are all in: what the thin pen drawn at its place and at each of the steps would cover.
class OdGiPainter::GlowMask {
public:
    /// Empty at first, or holding what `plain`, an image of the device's size, shows.
    GlowMask(const QPainter& over, const QImage& device, const QColor& color, const QImage* plain = nullptr)
        : m_color(color), m_image(plain ? plain->convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                        : QImage(device.size(), QImage::Format_ARGB32_Premultiplied))
    {
        m_image.setDevicePixelRatio(device.devicePixelRatio());
        if (!plain)
            m_image.fill(Qt::transparent);
        m_painter.begin(&m_image);
        m_painter.setRenderHints(over.renderHints());
        m_painter.setWorldTransform(over.worldTransform());
        m_painter.setBrush(Qt::NoBrush);
    }

    /// Over the pixels of `image` themselves, which it paints within `clip` only.
    GlowMask(const QPainter& over, QImage&& image, const QColor& color, const std::optional<QRect>& clip)
        : m_color(color), m_image(std::move(image))
    {
        m_painter.begin(&m_image);
        m_painter.setRenderHints(over.renderHints());
        m_painter.setWorldTransform(over.worldTransform());
        m_painter.setBrush(Qt::NoBrush);
        if (clip)
            m_painter.setClipRect(*clip);
    }
    ~GlowMask()
    {
        if (m_painter.isActive())
            m_painter.end();
    }

    const QColor& color() const { return m_color; }
    QPainter& painter() { return m_painter; }
    const QImage& image() const { return m_image; }

    /// Lays the spread lines over what `target` shows, within its clip, with the dashes of `dashed` over them. The
    /// rows are spread in parts that `forEachPart`, if any, may share out over threads.
    void paintOnto(QPainter& target, const QImage* dashed, const OdGiPainter::PartRunner& forEachPart)
    {
        m_painter.end();
        const QImage spread = spreadImage(dashed, forEachPart);
        target.save();
        target.resetTransform();
        target.drawImage(QPointF(), spread);
        target.restore();
    }

private:
    /// Each pixel covered as the union of itself and its four neighbours, in the glow's colour, with the dashes of
    /// `dashed`, if any, over it.
    QImage spreadImage(const QImage* dashed, const OdGiPainter::PartRunner& forEachPart) const
    {
        constexpr std::size_t kLeastRows = 64;
        QImage spread(m_image.size(), QImage::Format_ARGB32_Premultiplied);
        spread.setDevicePixelRatio(m_image.devicePixelRatio());
        std::array<QRgb, 256> byCover{};
        for (int cover = 0; cover < 256; ++cover) {
            QColor shade = m_color;
            shade.setAlpha(cover);
            byCover[cover] = qPremultiply(shade.rgba());
        }
        // Taken once: each part writes only its own rows.
        uchar* const bits = spread.bits();
        const auto spreadRows = [&](std::size_t begin, std::size_t end) {
            std::optional<ScreenDashes> dashes;
            if (dashed)
                dashes.emplace(*dashed);
            for (auto y = static_cast<int>(begin); y < static_cast<int>(end); ++y)
                spreadRow(y, reinterpret_cast<QRgb*>(bits + std::ptrdiff_t(y) * spread.bytesPerLine()), byCover,
                          dashes ? &*dashes : nullptr);
        };
        const auto rows = static_cast<std::size_t>(m_image.height());
        if (forEachPart)
            forEachPart(rows, kLeastRows, spreadRows);
        else
            spreadRows(0, rows);
        return spread;
    }

    void spreadRow(int y, QRgb* out, const std::array<QRgb, 256>& byCover, ScreenDashes* dashes) const
    {
        const int width = m_image.width();
        const int height = m_image.height();
        const auto row = [&](int at) {
            return at < 0 || at >= height ? nullptr : reinterpret_cast<const QRgb*>(m_image.constScanLine(at));
        };
        const QRgb* above = row(y - 1);
        const QRgb* here = row(y);
        const QRgb* below = row(y + 1);
        if (dashes)
            dashes->startRow(y);
        for (int x = 0; x < width; ++x) {
            const std::uint64_t own = qAlpha(here[x]);
            const std::uint64_t left = x > 0 ? qAlpha(here[x - 1]) : 0;
            const std::uint64_t right = x + 1 < width ? qAlpha(here[x + 1]) : 0;
            const std::uint64_t up = above ? qAlpha(above[x]) : 0;
            const std::uint64_t down = below ? qAlpha(below[x]) : 0;
            if ((own | left | right | up | down) == 0) {
                out[x] = 0;
                continue;
            }
            // The five covers laid over one another, as the thin pen at each step would lay them.
            constexpr std::uint64_t kFull = 255;
            constexpr std::uint64_t kScale = kFull * kFull * kFull * kFull;
            const std::uint64_t bare = (kFull - own) * (kFull - left) * (kFull - right) * (kFull - up) * (kFull - down);
            out[x] = byCover[kFull - (bare + kScale / 2) / kScale];
            if (dashes)
                out[x] = dashes->over(x, out[x]);
        }
    }

    QColor m_color;
    QImage m_image;
    QPainter m_painter;
};

OdGiPainter::OdGiPainter(QPainter& painter, const OdGiProjection& projection, const Options& options)
    : m_painter(painter), m_projection(projection), m_options(options)
{
    const QSizeF deviceSize = QSizeF(painter.device()->width(), painter.device()->height());
    const QRectF device = painter.worldTransform().inverted().mapRect(QRectF({}, deviceSize));
    m_widestLine = widestLineFor(options.pixelsPerMillimetre);
    const double margin = options.pixelsPerMillimetre > 0 ? m_widestLine / 2 : kGlowWidth + 1;
    m_reach = (projection.screen() & device).adjusted(-margin, -margin, margin, margin);
    m_sharpensLines = painter.device()->devicePixelRatioF() == 1;

    m_painter.save();
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_painter.setBrush(Qt::NoBrush);
}

OdGiPainter::~OdGiPainter()
{
    smoothAgain();
    forgetOpaqueFills();
    m_glowMask.reset();
    m_painter.restore();
}

QColor OdGiPainter::foregroundOn(const QColor& background)
{
    constexpr int kMiddleGray = 128;
    return qGray(background.rgb()) < kMiddleGray ? Qt::white : Qt::black;
}

std::optional<QRectF> OdGiPainter::boundsOf(const OdGiDisplayList& list, const OdGiProjection& projection,
                                            const Options& options)
{
    // Antialiasing reaches a pixel further, and sharpening moves a line by half of one.
    constexpr double kBlur = 2;
    OdGeExtents3d box;
    double widest = 1;
    for (const Primitive& primitive : list.primitives()) {
        if (primitive.kind == Kind::Ray || primitive.kind == Kind::Endless)
            return std::nullopt;
        for (const OdGePoint3d& point : list.pointsOf(primitive))
            box.addPoint(point);
        widest = std::max(widest, lineWidthFor(primitive.pen, options.pixelsPerMillimetre));
    }
    if (!box.isValidExtents())
        return QRectF();
    const auto bounds = projection.boundsOf(box);
    const double margin = widest / 2 + (options.decoration == Decoration::Highlighted ? kGlowWidth : 0) + kBlur;
    return bounds ? std::optional(bounds->adjusted(-margin, -margin, margin, margin)) : std::nullopt;
}

std::optional<double> OdGiPainter::smallReachOf(const OdGiDisplayList& list, const OdGiProjection& projection)
{
    if (projection.camera().perspective)
        return std::nullopt;
    double reach = 0;
    for (const Primitive& primitive : list.primitives()) {
        const Points points = list.pointsOf(primitive);
        if (primitive.kind == Kind::Glyphs) {
            // As `paintGlyphs` decides whether to draw letters.
            const auto* shape = list.attachmentOf<OdGiTextShape>(primitive);
            const auto textToPixels = shape && !shape->glyphs.empty() && points.size() == 4
                                          ? mapping(rectangleOf(shape->ink), projection.toPixels(points), false)
                                          : std::nullopt;
            if (!textToPixels)
                return std::nullopt;
            const QTransform firstGlyph = transformOf(shape->placementOf(shape->glyphs.front())) * *textToPixels;
            reach = std::max(reach, firstGlyph.map(QLineF(0, 0, 0, 1)).length() / kSmallestLegibleText * kReachOfDot);
            continue;
        }
        if (primitive.kind != Kind::Polyline && primitive.kind != Kind::Course)
            return std::nullopt;
        if (points.empty())
            continue;
        const QPointF first = projection.toPixel(points[0]);
        for (const OdGePoint3d& point : points)
            reach = std::max(reach, (projection.toPixel(point) - first).manhattanLength());
    }
    return reach;
}

void OdGiPainter::paint(const OdGiDisplayList& list)
{
    const OdGiDisplayList* const lists[] = {&list};
    paint(lists);
}

void OdGiPainter::paint(std::span<const OdGiDisplayList* const> lists)
{
    // The painter's clip may have changed since the last paint.
    forgetOpaqueFills();
    if (m_options.decoration != Decoration::Highlighted) {
        for (const OdGiDisplayList* list : lists)
            paintPrimitives(*list);
        smoothAgain();
        return;
    }
    QImage beneath;
    paint(lists, {}, beneath);
}

std::vector<bool> OdGiPainter::paint(std::span<const OdGiDisplayList* const> lists, const std::vector<bool>& mayStandIn,
                                     QImage& beneath)
{
    beneath = {};
    forgetOpaqueFills();
    std::vector<bool> standsIn(lists.size(), false);
    std::vector<bool> glowsAlone(lists.size(), true);
    if (m_options.decoration != Decoration::Highlighted) {
        for (const OdGiDisplayList* list : lists)
            paintPrimitives(*list);
        smoothAgain();
        return standsIn;
    }
    m_glowMask = maskFor(lists);
    if (m_glowMask && !m_painter.hasClipping()) {
        for (std::size_t index = 0; index < lists.size() && index < mayStandIn.size(); ++index)
            standsIn[index] = mayStandIn[index] && canStandIn(*lists[index]);
    }
    if (std::ranges::find(standsIn, true) != standsIn.end()) {
        // The thin lines in the mask cover what they would cover drawn in the glow's colour.
        m_paintingPlain = true;
        m_canvas = &m_glowMask->painter();
        m_pen.reset();
        // One that leaves no mark need not be left out of the drawing, and one without dots has all its glow in the
        // mask.
        for (std::size_t index = 0; index < lists.size(); ++index) {
            if (!standsIn[index])
                continue;
            m_inked = false;
            m_dotted = false;
            paintPrimitives(*lists[index]);
            standsIn[index] = m_inked;
            glowsAlone[index] = m_dotted;
        }
        smoothAgain();
        forgetOpaqueFills();
        m_canvas = &m_painter;
        m_paintingPlain = false;
        if (std::ranges::find(standsIn, true) != standsIn.end())
            beneath = m_glowMask->image().copy();
    }
    paintGlowAndDashes(lists, standsIn, glowsAlone, beneath);
    return standsIn;
}

OdGiPainter::PlainMark OdGiPainter::plainMarkOf(const OdGiDisplayList& list, std::vector<Dot>& dots) const
{
    if (!canStandIn(list))
        return {};
    PlainMark mark{.dotsKnown = true, .firstDot = static_cast<std::uint32_t>(dots.size())};
    for (const Primitive& primitive : list.primitives()) {
        const Points points = list.pointsOf(primitive);
        if (points.empty())
            continue;
        const QPointF first = m_projection.toPixel(points.front());
        QRectF box(first, first);
        bool dot = true;
        for (const OdGePoint3d& point : points) {
            if (!m_projection.isInFront(point)) {
                dots.resize(mark.firstDot);
                return {.standsIn = true};
            }
            const QPointF pixel = m_projection.toPixel(point);
            dot = dot && !isElsewhere(pixel, first);
            box |= QRectF(pixel, pixel);
            // A line that leaves the device is painted in parts, which may be dots of their own.
            mark.dotsKnown = mark.dotsKnown && OdGi::contains(m_reach, pixel);
        }
        if (box.right() >= m_reach.left() && box.left() <= m_reach.right() && box.bottom() >= m_reach.top() &&
            box.top() <= m_reach.bottom()) {
            mark.standsIn = true;
            mark.dotted = mark.dotted || dot;
        }
        if (dot && mark.dotsKnown)
            dots.push_back({first, ownColorOf(primitive.pen, m_options.background).rgba()});
    }
    if (!mark.dotsKnown)
        dots.resize(mark.firstDot);
    mark.dotCount = static_cast<std::uint32_t>(dots.size()) - mark.firstDot;
    return mark;
}

void OdGiPainter::paintOverStandIns(std::span<const OdGiDisplayList* const> lists, std::span<const PlainMark> marks,
                                    DotParts dots, const QImage& plain)
{
    forgetOpaqueFills();
    std::vector<bool> standsIn(lists.size(), false);
    std::vector<bool> glowsAlone(lists.size(), true);
    for (std::size_t index = 0; index < lists.size() && index < marks.size(); ++index) {
        standsIn[index] = marks[index].standsIn;
        glowsAlone[index] = !standsIn[index] || marks[index].dotted;
    }
    if (paintGlowAndDashesInParts(lists, standsIn, glowsAlone, plain, marks, dots))
        return;
    m_glowMask =
        std::make_unique<GlowMask>(m_painter, static_cast<const QImage&>(*m_painter.device()), glowColor(), &plain);
    paintGlowAndDashes(lists, standsIn, glowsAlone, plain, marks, dots);
}

struct OdGiPainter::Passes {
    std::span<const OdGiDisplayList* const> lists;
    const std::vector<bool>& standsIn;
    const std::vector<bool>& glowsAlone;
    std::span<const PlainMark> marks;
    DotParts dots;
    bool dashesOnPixels = false;
    /// The rows that each list may leave a mark in, and those that the painter paints; none for all.
    std::span<const std::pair<int, int>> rowsOfLists = {};
    int top = 0;
    int bottom = 0;

    /// All that such a list leaves in either pass is its dots: the mask glows its lines, and its dashes lie in the
    /// picture beneath.
    bool dotsAlone(std::size_t index) const
    {
        return dashesOnPixels && standsIn[index] && index < marks.size() && marks[index].dotsKnown;
    }
    bool reaches(std::size_t index) const
    {
        return rowsOfLists.empty() || (rowsOfLists[index].first < bottom && rowsOfLists[index].second >= top);
    }
};

void OdGiPainter::paintGlowAndDashes(std::span<const OdGiDisplayList* const> lists, const std::vector<bool>& standsIn,
                                     const std::vector<bool>& glowsAlone, const QImage& beneath,
                                     std::span<const PlainMark> marks, DotParts dots)
{
    const Passes passes{.lists = lists,
                        .standsIn = standsIn,
                        .glowsAlone = glowsAlone,
                        .marks = marks,
                        .dots = dots,
                        .dashesOnPixels = !beneath.isNull() && crowdsDashes(std::ranges::count(standsIn, true))};
    forgetOpaqueFills();
    paintGlowPass(passes);
    if (m_glowMask) {
        m_glowMask->paintOnto(m_painter, passes.dashesOnPixels ? &beneath : nullptr, m_forEachPart);
        m_glowMask.reset();
    }
    paintDashPass(passes);
}

void OdGiPainter::paintGlowPass(const Passes& passes)
{
    m_paintingGlow = true;
    m_pen.reset();
    for (std::size_t index = 0; index < passes.lists.size(); ++index) {
        m_glowsByMask = passes.standsIn[index];
        if ((m_glowsByMask && !passes.glowsAlone[index]) || !passes.reaches(index))
            continue;
        if (passes.dotsAlone(index))
            fillDots(passes.marks[index], passes.dots, 1 + kGlowWidth, glowColor());
        else
            paintPrimitives(*passes.lists[index]);
    }
    m_glowsByMask = false;
    smoothAgain();
    m_paintingGlow = false;
    m_pen.reset();
}

void OdGiPainter::paintDashPass(const Passes& passes)
{
    for (std::size_t index = 0; index < passes.lists.size(); ++index) {
        // A dot is no line to be dashed, and is shown whole.
        m_paintingDotsOnly = passes.dashesOnPixels && passes.standsIn[index];
        if ((m_paintingDotsOnly && !passes.glowsAlone[index]) || !passes.reaches(index))
            continue;
        if (passes.dotsAlone(index))
            fillDots(passes.marks[index], passes.dots, 1, std::nullopt);
        else
            paintPrimitives(*passes.lists[index]);
    }
    smoothAgain();
    forgetOpaqueFills();
    m_paintingDotsOnly = false;
}

bool OdGiPainter::paintGlowAndDashesInParts(std::span<const OdGiDisplayList* const> lists,
                                            const std::vector<bool>& standsIn, const std::vector<bool>& glowsAlone,
                                            const QImage& plain, std::span<const PlainMark> marks, DotParts dots)
{
    // Rows of a third of a pixel or a half are not whole in the device.
    QPaintDevice* const device = m_painter.device();
    const double ratio = device->devicePixelRatioF();
    if (!m_forEachPart || device->devType() != QInternal::Image || m_painter.hasClipping() ||
        !m_painter.worldTransform().isIdentity() || ratio < 1 || ratio != std::round(ratio) || plain.isNull() ||
        plain.size() != static_cast<const QImage&>(*device).size())
        return false;
    auto& image = static_cast<QImage&>(*device);
    const int scale = static_cast<int>(ratio);
    const int width = image.width() / scale;
    const int height = image.height() / scale;
    // As thin as the drawing's own bands may be.
    constexpr std::size_t kLeastRows = 16;

    Passes passes{.lists = lists,
                  .standsIn = standsIn,
                  .glowsAlone = glowsAlone,
                  .marks = marks,
                  .dots = dots,
                  .dashesOnPixels = crowdsDashes(std::ranges::count(standsIn, true))};
    // Whole rows, in the painter's pixels, with a pixel to spare on each side.
    std::vector<std::pair<int, int>> rows(lists.size(), {0, -1});
    m_forEachPart(lists.size(), 2000, [&](std::size_t begin, std::size_t end) {
        const auto row = [](double y) { return static_cast<int>(std::clamp(y, -1e9, 1e9)); };
        for (std::size_t index = begin; index < end; ++index) {
            if (passes.dotsAlone(index)) {
                const PlainMark& mark = marks[index];
                QRect box;
                for (const Dot& dot : dotsOf(mark, dots))
                    box |= dotAt(dot.at, 1 + kGlowWidth);
                if (!box.isEmpty())
                    rows[index] = {box.top() - 1, box.bottom() + 1};
            } else if (const auto bounds = boundsOf(*lists[index], m_projection, m_options); !bounds) {
                rows[index] = {INT_MIN, INT_MAX};
            } else if (!bounds->isEmpty()) {
                rows[index] = {row(std::floor(bounds->top())) - 1, row(std::ceil(bounds->bottom())) + 1};
            }
        }
    });
    passes.rowsOfLists = rows;

    QImage mask = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    mask.detach();
    uchar* const maskBits = mask.bits();
    uchar* const bits = image.bits();
    // Each part paints through painters of its own over the same pixels, clipped to its rows.
    const auto inParts =
        [&](const std::function<void(OdGiPainter & part, const Passes& own, const QRect& clip)>& paint) {
            m_forEachPart(static_cast<std::size_t>(height), kLeastRows, [&](std::size_t begin, std::size_t end) {
                QImage canvas(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
                canvas.setDevicePixelRatio(ratio);
                QPainter painter(&canvas);
                const QRect clip(0, static_cast<int>(begin), width, static_cast<int>(end - begin));
                Passes own = passes;
                own.top = clip.top();
                own.bottom = clip.bottom() + 1;
                {
                    OdGiPainter part(painter, m_projection, m_options);
                    painter.setClipRect(clip);
                    paint(part, own, clip);
                }
                painter.end();
            });
        };
    inParts([&](OdGiPainter& part, const Passes& own, const QRect& clip) {
        QImage partMask(maskBits, mask.width(), mask.height(), mask.bytesPerLine(), mask.format());
        partMask.setDevicePixelRatio(ratio);
        part.m_glowMask = std::make_unique<GlowMask>(part.m_painter, std::move(partMask), glowColor(), clip);
        part.paintGlowPass(own);
        part.m_glowMask.reset();
    });
    GlowMask(m_painter, std::move(mask), glowColor(), std::nullopt)
        .paintOnto(m_painter, passes.dashesOnPixels ? &plain : nullptr, m_forEachPart);
    inParts([&](OdGiPainter& part, const Passes& own, const QRect&) { part.paintDashPass(own); });
    return true;
}

std::span<const OdGiPainter::Dot> OdGiPainter::dotsOf(const PlainMark& mark, DotParts dots)
{
    return mark.dotPart < dots.size() ? std::span(dots[mark.dotPart]).subspan(mark.firstDot, mark.dotCount)
                                      : std::span<const Dot>();
}

void OdGiPainter::fillDots(const PlainMark& mark, DotParts dots, double side, std::optional<QColor> color)
{
    OpaqueFills* fills = opaqueFillsOf(canvas());
    const QRgb common = color ? color->rgba() : 0;
    for (const Dot& dot : dotsOf(mark, dots)) {
        const QRgb rgba = color ? common : dot.color;
        if (fills && qAlpha(rgba) == 255) {
            fills->fill(dotAt(dot.at, side), rgba);
        } else {
            m_color = QColor::fromRgba(rgba);
            fillDot(dotAt(dot.at, side));
        }
    }
    // The pen's colour is no longer the colour of the next primitive's pen.
    m_pen.reset();
}

bool OdGiPainter::crowdsDashes(std::size_t entities) const
{
    const QPaintDevice& device = *m_painter.device();
    const double ratio = device.devicePixelRatioF();
    const double pixels = double(device.width()) * double(device.height()) / (ratio * ratio);
    return double(entities * kPixelsPerCrowdedEntity) >= pixels;
}

std::unique_ptr<OdGiPainter::GlowMask> OdGiPainter::maskFor(std::span<const OdGiDisplayList* const> lists) const
{
    QPaintDevice* const device = m_painter.device();
    if (device->devType() != QInternal::Image)
        return nullptr;
    const auto& image = static_cast<const QImage&>(*device);
    std::size_t primitives = 0;
    for (const OdGiDisplayList* list : lists)
        primitives += list->primitives().size();
    const auto pixels = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    if (primitives * kPixelsPerMaskedPrimitive < pixels)
        return nullptr;
    return std::make_unique<GlowMask>(m_painter, image, glowColor());
}

QColor OdGiPainter::glowColor() const
{
    return mixed(m_options.background.rgb(), kHighlightColor, kGlowStrength);
}

void OdGiPainter::paintPrimitives(const OdGiDisplayList& list)
{
    const std::span<const Primitive> primitives = list.primitives();
    for (auto primitive = primitives.begin(); primitive != primitives.end(); ++primitive) {
        if (primitive->kind == Kind::FillLoop || (primitive->kind == Kind::Course && !m_paintingGlow))
            continue;
        usePen(primitive->pen);
        const Points points = list.pointsOf(*primitive);
        switch (primitive->kind) {
        case Kind::Polyline:
        case Kind::Course:
            paintPolyline(points);
            break;
        case Kind::Fill:
        case Kind::FillLoop:
            paintFill(list, {primitive, std::find_if(primitive + 1, primitives.end(), [](const Primitive& next) {
                                 return next.kind != Kind::FillLoop;
                             })});
            break;
        case Kind::Glyphs:
            paintGlyphs(points, *list.attachmentOf<OdGiTextShape>(*primitive));
            break;
        case Kind::Smudge:
            paintSmudge(points);
            break;
        case Kind::Image:
            paintImage(points, *list.attachmentOf<QImage>(*primitive));
            break;
        case Kind::Ray:
        case Kind::Endless:
            paintEndless(points,
                         primitive->kind == Kind::Ray ? OdGiProjection::Reach::Ray : OdGiProjection::Reach::Endless,
                         list.attachmentOf<OdGiLinetype>(*primitive));
            break;
        }
    }
}

QColor OdGiPainter::ownColorOf(const OdGiPen& pen, const QColor& background)
{
    QColor color = pen.isForeground ? foregroundOn(background.rgb()) : QColor(pen.color);
    color.setAlpha(qAlpha(pen.color));
    return color;
}

QColor OdGiPainter::colorOf(const OdGiPen& pen) const
{
    constexpr double kFading = 0.65;
    const QColor background = m_options.background.rgb();
    if (pen.isBackground)
        return background;
    if (m_paintingGlow)
        return glowColor();

    const QColor color = ownColorOf(pen, background);
    return m_options.decoration == Decoration::Faded ? mixed(color, background, kFading) : color;
}

double OdGiPainter::lineWidthOf(const OdGiPen& pen) const
{
    return lineWidthFor(pen, m_options.pixelsPerMillimetre);
}

/// Its plain painting then covers exactly what the thin pen of its glow would.
bool OdGiPainter::canStandIn(const OdGiDisplayList& list) const
{
    return std::ranges::all_of(list.primitives(), [&](const Primitive& primitive) {
        return primitive.kind == Kind::Polyline && !primitive.pen.isBackground && qAlpha(primitive.pen.color) == 255 &&
               lineWidthOf(primitive.pen) == 1;
    });
}

void OdGiPainter::usePen(const OdGiPen& pen)
{
    if (m_pen == pen)
        return;
    m_pen = pen;
    m_color = colorOf(pen);

    const double lineWidth = lineWidthOf(pen);
    m_penWidth = lineWidth + (m_paintingGlow ? kGlowWidth : 0);
    m_glowsBeside = m_paintingGlow && lineWidth == 1;
    m_penApplied = false;
}

void OdGiPainter::applyPen()
{
    if (m_penApplied)
        return;
    m_penApplied = true;
    m_smudgeColor.reset();
    if (m_glowsBeside) {
        const QPen thin(m_color, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
        m_painter.setPen(thin);
        if (m_glowMask)
            m_glowMask->painter().setPen(thin);
        return;
    }
    QPen stroke(m_color, m_penWidth, Qt::SolidLine, m_penWidth > 1 ? Qt::RoundCap : Qt::SquareCap, Qt::RoundJoin);
    if (m_options.decoration == Decoration::Highlighted && !m_paintingGlow && !m_paintingPlain) {
        stroke.setDashPattern({kDash, kDashGap});
        stroke.setCapStyle(Qt::FlatCap);
    }
    canvas().setPen(stroke);
}

template <class Draw>
void OdGiPainter::stroke(const Draw& draw)
{
    smoothAgain();
    applyPen();
    if (!m_glowsBeside) {
        draw(canvas(), QPointF());
        return;
    }
    if (m_glowMask && m_color == m_glowMask->color()) {
        if (!m_glowsByMask)
            draw(m_glowMask->painter(), QPointF());
        return;
    }
    for (const QPointF& step : kGlowSteps)
        draw(m_painter, step);
}

void OdGiPainter::paintPolyline(Points points)
{
    m_pixels.clear();
    bool whole = true;
    for (const OdGePoint3d& point : points) {
        m_pixels.push_back(m_projection.toPixel(point));
        whole = whole && OdGi::contains(m_reach, m_pixels.back()) && m_projection.isInFront(point);
    }
    if (whole) {
        paintPixels();
        return;
    }

    m_pixels.clear();
    for (std::size_t index = 1; index < points.size(); ++index) {
        const auto part = m_projection.clip(points[index - 1], points[index], m_reach);
        if (part) {
            if (m_pixels.empty())
                m_pixels.push_back(part->pixels.p1());
            m_pixels.push_back(part->pixels.p2());
        }
        if (!part || part->end < 1)
            paintPixels();
    }
    paintPixels();
}

void OdGiPainter::paintPixels()
{
    if (m_pixels.empty())
        return;
    m_inked = true;
    const QPointF first = m_pixels.front();
    if (std::ranges::none_of(m_pixels, [&](const QPointF& pixel) { return isElsewhere(pixel, first); })) {
        // Smoothing would let so short a line fade away.
        m_dotted = true;
        fillDot(dotAt(first, m_penWidth));
    } else if (!m_paintingDotsOnly) {
        if (m_sharpensLines)
            sharpen(m_pixels);
        stroke([&](QPainter& painter, const QPointF& step) {
            if (!step.isNull()) {
                m_shifted.resize(m_pixels.size());
                std::ranges::transform(m_pixels, m_shifted.begin(), [&](const QPointF& pixel) { return pixel + step; });
            }
            const std::vector<QPointF>& pixels = step.isNull() ? m_pixels : m_shifted;
            painter.drawPolyline(pixels.data(), static_cast<int>(pixels.size()));
        });
    }
    m_pixels.clear();
}

void OdGiPainter::fillDot(const QRect& dot)
{
    QPainter& painter = canvas();
    if (OpaqueFills* fills = opaqueFillsOf(painter); fills && m_color.alpha() == 255) {
        fills->fill(dot, m_color.rgba());
        return;
    }
    if (&painter != m_unsmoothed) {
        smoothAgain();
        // A rectangle of whole device pixels is the same smoothed or not, and Qt fills it several times faster
        // unsmoothed: a large drawing seen whole is mostly dots.
        const QTransform& toDevice = painter.deviceTransform();
        const auto whole = [](double value) { return value == std::round(value); };
        if (toDevice.type() <= QTransform::TxScale && whole(toDevice.m11()) && whole(toDevice.m22()) &&
            whole(toDevice.dx()) && whole(toDevice.dy()) && painter.testRenderHint(QPainter::Antialiasing)) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            m_unsmoothed = &painter;
        }
    }
    painter.fillRect(dot, m_color);
}

OdGiPainter::OpaqueFills* OdGiPainter::opaqueFillsOf(QPainter& painter)
{
    if (m_opaqueFillsFor != &painter) {
        m_opaqueFillsFor = &painter;
        m_opaqueFills = OpaqueFills::of(painter);
    }
    return m_opaqueFills.get();
}

void OdGiPainter::forgetOpaqueFills()
{
    m_opaqueFillsFor = nullptr;
    m_opaqueFills.reset();
}

void OdGiPainter::smoothAgain()
{
    if (m_unsmoothed)
        std::exchange(m_unsmoothed, nullptr)->setRenderHint(QPainter::Antialiasing, true);
}

void OdGiPainter::paintEndless(Points points, OdGiProjection::Reach reach, const OdGiLinetype* linetype)
{
    const auto part = m_projection.clip(points[0], points[1], m_reach, reach);
    if (!part)
        return;
    const OdGeVector3d step = points[1] - points[0];
    const double from = part->start * step.length();
    const double to = part->end * step.length();
    if (!linetype || m_paintingGlow ||
        !((to - from) / linetype->period() * kSmallestDashPeriod < part->pixels.length())) {
        m_pixels = {part->pixels.p1(), part->pixels.p2()};
        paintPixels();
        return;
    }
    linetype->repeat(from, to, [&](double start, double end) {
        const OdGePoint3d dash[] = {points[0] + step.normal() * start, points[0] + step.normal() * end};
        paintPolyline(dash);
    });
}

void OdGiPainter::paintFill(const OdGiDisplayList& list, std::span<const Primitive> loops)
{
    smoothAgain();
    QPainterPath path;
    for (const Primitive& loop : loops)
        addLoop(path, OdGi::clipped(m_projection.toPixels(list.pointsOf(loop)), m_reach));
    if (path.isEmpty())
        return;

    if (m_options.decoration == Decoration::Highlighted) {
        constexpr int kTint = 110;
        QColor tint = kHighlightColor;
        tint.setAlpha(kTint);
        if (m_paintingGlow)
            m_painter.fillPath(path, tint);
        stroke([&](QPainter& painter, const QPointF& step) {
            painter.drawPath(step.isNull() ? path : path.translated(step));
        });
        return;
    }
    m_painter.fillPath(path, m_color);
    // The rim keeps slivers visible and closes the seams between neighbours. Through a transparent fill it would show.
    if (m_color.alpha() == 255)
        m_painter.strokePath(path, QPen(m_color, 0));
}

std::optional<QPolygonF> OdGiPainter::visibleQuad(Points corners) const
{
    if (!std::ranges::all_of(corners, [&](const OdGePoint3d& corner) { return m_projection.isInFront(corner); }))
        return std::nullopt;
    const QPolygonF quad = m_projection.toPixels(corners);
    return OdGi::overlap(quad.boundingRect(), m_reach) ? std::optional(quad) : std::nullopt;
}

void OdGiPainter::paintGlyphs(Points corners, const OdGiTextShape& shape)
{
    smoothAgain();
    const auto quad = visibleQuad(corners);
    const auto textToPixels =
        quad ? mapping(rectangleOf(shape.ink), *quad, m_projection.camera().perspective) : std::nullopt;
    if (!textToPixels)
        return;

    const QTransform firstGlyph = transformOf(shape.placementOf(shape.glyphs.front())) * *textToPixels;
    if (firstGlyph.map(QLineF(0, 0, 0, 1)).length() < kSmallestLegibleText) {
        paintSmudge(*quad);
        return;
    }

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
        const QTransform transform = transformOf(shape.placementOf(placed)) * *textToPixels;
        if (!OdGi::overlap(transform.mapRect(rectangleOf(placed.glyph->ink)), m_reach))
            continue;
        for (const auto& contour : placed.glyph->contours)
            addLoop(path, OdGi::clipped(toPixels(contour, transform), m_reach));
    }
    if (m_paintingGlow)
        m_painter.strokePath(path, QPen(m_color, kGlowWidth));
    else
        m_painter.fillPath(path, m_color);
}

void OdGiPainter::paintSmudge(Points corners)
{
    smoothAgain();
    if (const auto quad = visibleQuad(corners))
        paintSmudge(*quad);
}

/// Text too small to read is a faint line along the middle of its box.
void OdGiPainter::paintSmudge(const QPolygonF& box)
{
    const bool level = lengthOf(box[1] - box[0]) >= lengthOf(box[3] - box[0]);
    const QPointF across = (box[level ? 3 : 1] - box[0]) / 2;
    if (const auto line = OdGi::clipped(QLineF(box[0] + across, box[2] - across), m_reach)) {
        QColor faint = m_color;
        faint.setAlpha(m_color.alpha() / 2);
        // Many small texts in a row share their faint pen.
        if (m_smudgeColor != faint) {
            m_painter.setPen(QPen(faint, 0));
            m_smudgeColor = faint;
            m_penApplied = false;
        }
        m_painter.drawLine(*line);
    }
}

void OdGiPainter::paintImage(Points corners, const QImage& picture)
{
    smoothAgain();
    if (m_options.decoration == Decoration::Highlighted) {
        const OdGePoint3d border[] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
        paintPolyline(border);
        return;
    }
    const auto quad = visibleQuad(corners);
    if (!quad)
        return;
    // The rows of a picture run downwards.
    const QPolygonF fromTop({(*quad)[3], (*quad)[2], (*quad)[1], (*quad)[0]});
    const auto pictureToPixels = mapping(picture.rect(), fromTop, m_projection.camera().perspective);
    if (!pictureToPixels || !pictureToPixels->isInvertible())
        return;

    QPainterPath area;
    addLoop(area, OdGi::clipped(*quad, m_reach));
    QBrush texture(picture);
    texture.setTransform(*pictureToPixels);
    const double opacity = m_painter.opacity();
    m_painter.setOpacity(opacity * m_color.alphaF());
    m_painter.fillPath(area, texture);
    if (m_options.decoration == Decoration::Faded) {
        m_painter.setOpacity(opacity / 2);
        m_painter.fillPath(area, QColor(m_options.background.rgb()));
    }
    m_painter.setOpacity(opacity);
}
