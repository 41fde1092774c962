// The render engine that needs no GPU: the scene cache holds display lists in world coordinates, recorded once, and
// each frame only projects and rasterises them into the frame buffer's picture. Shaded, it paints from the back to
// the front, each surface in the light that its side catches.

#include "core/host/LuDisplayContext.h"
#include "core/host/LuRenderEngines.h"
#include "sdk/graphics/OdGiPainter.h"
#include "sdk/runtime/OdError.h"

#include <QPainter>

#include <algorithm>

namespace {

class SoftwareFrameBuffer;

// The meeting point of the engine's objects: a frame buffer binds itself here, and the scene cache
// looks here for its target. Both hold a reference to the context, so it must outlive them.
class SoftwareContext : public CLuEngineContext {
public:
    /// Unbinds the frame buffer: a binding is the only state it keeps.
    void DropCachedData() override { bound = nullptr; }

    std::unique_ptr<CLuRenderFrameBuffer> CreateFrameBuffer(CLuDisplayContext& window, int width, int height,
                                                            int smoothing) override;
    std::unique_ptr<CLuRenderSceneCache> CreateSceneCache() override;
    /// Nothing is shared that must be made first.
    std::unique_ptr<CLuRenderSetUp> CreateSetUp(CLuDisplayContext&) override { return nullptr; }

    // Not owned. Null outside BeginDrawing and EndDrawing, and the scene cache then draws nothing.
    SoftwareFrameBuffer* bound = nullptr;
};

class SoftwareFrameBuffer : public CLuPictureFrameBuffer {
public:
    // Negative sizes become 0, which gives a null picture that Draw skips. The pixels of a new
    // QImage are not initialised, so Clear has to come before the first drawing.
    SoftwareFrameBuffer(SoftwareContext& context, CLuDisplayContext& window, int width, int height, int smoothing)
        : m_context(context), m_window(window),
          m_picture(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied),
          m_smoothing(smoothing > 0)
    {}
    ~SoftwareFrameBuffer() override
    {
        // Keeps the context from pointing at a deleted buffer. The comparison matters because
        // another buffer may have been bound since, and its binding must stay.
        if (m_context.bound == this)
            m_context.bound = nullptr;
    }

    void BeginDrawing() override { m_context.bound = this; }
    void EndDrawing() override
    {
        if (m_context.bound == this)
            m_context.bound = nullptr;
    }
    int Width() const override { return m_picture.width(); }
    int Height() const override { return m_picture.height(); }
    // The argument is ignored because there is no depth buffer: depth is settled by the order of
    // painting. The colour is read from the window each time, so a change shows at the next clear.
    void Clear(int) override { m_picture.fill(Background()); }
    // A deep copy, which later drawing does not touch. Where the size asked for exceeds the
    // picture, the excess is transparent: 120 by 50 taken from 100 by 50 has 20 empty columns on
    // the right.
    QImage TakePicture(int width, int height) const override { return m_picture.copy(0, 0, width, height); }

    QImage& Picture() { return m_picture; }
    QColor Background() const { return QColor::fromRgb(m_window.GetBackgroundColor()); }
    bool IsSmoothing() const { return m_smoothing; }

private:
    SoftwareContext& m_context;
    CLuDisplayContext& m_window;
    QImage m_picture;
    bool m_smoothing;
};

/// The primitives [first, first + count) of a list, with what they show.
OdGiDisplayList SliceOf(const OdGiDisplayList& list, std::size_t first, std::size_t count)
{
    OdGiDisplayList::Builder slice;
    for (std::size_t index = first; index < first + count; ++index) {
        // A copy, because its owner and attachment are changed for the slice while the source list
        // stays as it is.
        OdGiDisplayList::Primitive primitive = list.primitives()[index];
        const OdGiPointView points = list.pointsOf(primitive);
        primitive.owner = OdGiDisplayList::kNone;
        // An attachment belongs to the list it was added to, so it is added again to the slice and
        // the primitive is pointed at the new one. Its type is found by trying each in turn.
        if (const auto* shape = list.attachmentOf<OdGiTextShape>(primitive))
            primitive.attachment = slice.addAttachment(*shape);
        else if (const auto* picture = list.attachmentOf<QImage>(primitive))
            primitive.attachment = slice.addAttachment(*picture);
        else if (const auto* linetype = list.attachmentOf<OdGiLinetype>(primitive))
            primitive.attachment = slice.addAttachment(*linetype);
        slice.add(primitive, points);
    }
    return slice.take();
}

OdGePoint3d MiddleOf(const OdGiDisplayList& list)
{
    // The middle of the box: corners (0, 0, 0) and (4, 2, 6) give (2, 1, 3). Without a valid box
    // the first point stands in, and the origin where there are no points.
    const OdGeExtents3d box = list.extents();
    if (!box.isValidExtents())
        return list.pointCount() ? list.pointsOf(list.primitives().front()).front() : OdGePoint3d();
    return box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
}

// Drawing needs no build of its own per view: items stay in world coordinates, and depth order and
// light are worked out again from each frame's projection.
class SoftwareSceneCache : public CLuRecordedSceneCache {
public:
    explicit SoftwareSceneCache(SoftwareContext& context) : m_context(context) {}

    void Draw(int width, int height, const OdGiProjection& projection) override
    {
        SoftwareFrameBuffer* target = m_context.bound;
        if (!target || target->Picture().isNull())
            return;
        QPainter canvas(&target->Picture());
        // Limits painting to the requested size even if the picture is larger.
        canvas.setClipRect(0, 0, width, height);
        OdGiPainter painter(canvas, projection, {.background = target->Background()});
        // Comes after the painter is constructed, so that it overrides any hint set there.
        if (!target->IsSmoothing())
            canvas.setRenderHint(QPainter::Antialiasing, false);
        if (IsShaded())
            PaintShaded(painter, projection, target->Background());
        else
            for (const Item& item : m_items)
                painter.paint(item.list);
    }

private:
    /// What is painted as one: a drawable's list, or when shaded one primitive of it, or one surface with its holes.
    struct Item {
        OdGiDisplayList list;
        // The point whose depth decides the painting order; left at the origin and not read for
        // unshaded items.
        OdGePoint3d middle;
        /// Zero for what is not a surface.
        OdGeVector3d normal;
    };

    void Take(OdGiDisplayList list) override
    {
        // Without shading nothing is sorted, so the drawable stays whole and is painted in the
        // order it was added.
        if (!IsShaded()) {
            m_items.push_back({std::move(list), {}, {}});
            return;
        }
        using Kind = OdGiDisplayList::Kind;
        const auto& primitives = list.primitives();
        for (std::size_t first = 0; first < primitives.size();) {
            std::size_t count = 1;
            const bool isSurface = primitives[first].kind == Kind::Fill;
            // Holes follow their fill and must stay with it, or they would be painted as pieces of
            // their own. For Fill, FillLoop, FillLoop, Polyline the first item takes three
            // primitives and the next starts at index 3 with one.
            while (isSurface && first + count < primitives.size() && primitives[first + count].kind == Kind::FillLoop)
                ++count;
            OdGiDisplayList slice = SliceOf(list, first, count);
            const OdGePoint3d middle = MiddleOf(slice);
            // The outer loop alone gives the plane; the holes are not consulted.
            const OdGeVector3d normal =
                isSurface ? LuShading::NormalOf(list.pointsOf(primitives[first])) : OdGeVector3d();
            // The slice is moved away here, which is why its middle was worked out before.
            m_items.push_back({std::move(slice), middle, normal});
            // After the surface, so that at the same depth they lie on it.
            if (isSurface && HasEdges())
                AddEdges(list, first, count, middle);
            first += count;
        }
    }

    /// The outline of each loop of a surface, as lines of its pen.
    void AddEdges(const OdGiDisplayList& list, std::size_t first, std::size_t count, const OdGePoint3d& middle)
    {
        OdGiDisplayList::Builder edges;
        for (std::size_t index = first; index < first + count; ++index) {
            const OdGiDisplayList::Primitive& loop = list.primitives()[index];
            std::vector<OdGePoint3d> points(list.pointsOf(loop).begin(), list.pointsOf(loop).end());
            // Repeats the first point to close the outline: a triangle becomes a polyline of four
            // points.
            points.push_back(points.front());
            edges.add({.kind = OdGiDisplayList::Kind::Polyline, .pen = loop.pen}, points);
        }
        // Shares the surface's middle, so both get the same depth. The zero normal leaves the
        // lines in their own colour, unlit, so they stand out from the face.
        m_items.push_back({edges.take(), middle, {}});
    }

    void Clear() override { m_items.clear(); }

    /// From the back to the front; a surface in its own light.
    void PaintShaded(OdGiPainter& painter, const OdGiProjection& projection, const QColor& background)
    {
        const OdGeMatrix3d toEye = projection.getWorldToEyeTransform();
        std::vector<std::pair<double, const Item*>> order;
        order.reserve(m_items.size());
        // The pointers refer into m_items, which must not change until painting is done.
        for (const Item& item : m_items)
            order.emplace_back((toEye * item.middle).z, &item);
        // Larger z is nearer the eye, so depths -5, 2 and -1 are painted as -5, -1, 2. The sort
        // has to be stable: items of equal depth keep the order they were added in, which puts the
        // edges after their surface.
        std::ranges::stable_sort(order, {}, &std::pair<double, const Item*>::first);

        const QColor foreground = OdGiPainter::foregroundOn(background);
        for (const auto& [depth, item] : order) {
            if (item->normal.isZeroLength()) {
                painter.paint(item->list);
                continue;
            }
            // The normal is turned into eye coordinates because the light is fixed to the eye;
            // surfaces change brightness as the view turns.
            const double brightness = LuShading::BrightnessOf(toEye * item->normal);
            // Works on a copy, since the stored list must keep its true colours for the next
            // frame; darkening it in place would add up from frame to frame.
            OdGiDisplayList lit = item->list;
            lit.restyle([&](const OdGiDisplayList::Primitive& primitive) {
                OdGiPen pen = primitive.pen;
                // Left undimmed, so that it still matches the background around it.
                if (pen.isBackground)
                    return pen;
                // The foreground has to be resolved to an actual colour before it can be scaled.
                const QColor color = pen.isForeground ? foreground : QColor(pen.color);
                // Each channel is scaled and cut to a whole number: 255 at a brightness of 0.86
                // becomes 219. The alpha is kept, so transparency does not depend on the light.
                pen.color = qRgba(int(color.red() * brightness), int(color.green() * brightness),
                                  int(color.blue() * brightness), qAlpha(pen.color));
                // Otherwise the pen would still count as foreground and not as the colour just
                // computed.
                pen.isForeground = false;
                return pen;
            });
            painter.paint(lit);
        }
    }

    SoftwareContext& m_context;
    std::vector<Item> m_items;
};

std::unique_ptr<CLuRenderFrameBuffer> SoftwareContext::CreateFrameBuffer(CLuDisplayContext& window, int width,
                                                                         int height, int smoothing)
{
    return std::make_unique<SoftwareFrameBuffer>(*this, window, width, height, smoothing);
}

std::unique_ptr<CLuRenderSceneCache> SoftwareContext::CreateSceneCache()
{
    // Given the same context as the frame buffers, which is how it finds the one that is bound.
    return std::make_unique<SoftwareSceneCache>(*this);
}

} // namespace

std::unique_ptr<CLuEngineContext> CreateSoftwareEngineContext()
{
    return std::make_unique<SoftwareContext>();
}
