#pragma once

#include "sdk/graphics/OdGiDisplayList.h"
#include "sdk/graphics/OdGiProjection.h"

#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

/// Paints display lists through a projection. It cuts everything to the visible pixels itself, so any zoom is safe.
///
/// The QPainter gets its state back when this object ends.
class OdGiPainter {
public:
    /// The last two cover a plain painting of the same list that lies beneath them.
    enum class Decoration { Plain, Highlighted, Faded };

    struct Options {
        /// Decides the foreground colour. It is not painted.
        QColor background = Qt::black;
        /// The scale of lineweights; with 0 every line is thin.
        double pixelsPerMillimetre = 0;
        Decoration decoration = Decoration::Plain;
    };

    OdGiPainter(QPainter& painter, const OdGiProjection& projection, const Options& options);
    OdGiPainter(const OdGiPainter&) = delete;
    OdGiPainter& operator=(const OdGiPainter&) = delete;
    ~OdGiPainter();

    static QColor foregroundOn(const QColor& background);

    /// Runs work over consecutive parts of the items [0, count), of `leastPart` items at least, perhaps on several
    /// threads at once, and returns when all are done.
    using PartRunner = std::function<void(std::size_t count, std::size_t leastPart,
                                          const std::function<void(std::size_t begin, std::size_t end)>& work)>;
    /// What a highlight's glow over the whole device may share its rows out with; by default it is done on this thread.
    void setPartRunner(PartRunner runner) { m_forEachPart = std::move(runner); }
    /// Holds every pixel that painting the list can change: empty for a list that paints nothing, and none where that
    /// has no bounds, as for an endless line or a point behind the eye.
    static std::optional<QRectF> boundsOf(const OdGiDisplayList& list, const OdGiProjection& projection,
                                          const Options& options);

    /// The pixels in which geometry can leave a mark: the visible ones and a margin for wide lines.
    const QRectF& reach() const { return m_reach; }
    void paint(const OdGiDisplayList& list);
    /// A highlight of them all shows the glow of each beneath the dashes of every one.
    void paint(std::span<const OdGiDisplayList* const> lists);
    /// The same over a drawing that may leave out the lists that `mayStandIn` marks: of those, each that has only thin
    /// opaque lines is painted plain into `beneath`, an image of the device's size for the drawing to show in its
    /// place, and glows by what it covers there instead of being drawn once more for its glow. Returns which did and
    /// left a mark; `beneath` is null when none did. Only a large highlight on an unclipped painter does so. Where
    /// those that did crowd the device, their dashes are the pixels of `beneath` that fall on the dashes of a pattern
    /// laid over the device, not dashes stroked along each line.
    std::vector<bool> paint(std::span<const OdGiDisplayList* const> lists, const std::vector<bool>& mayStandIn,
                            QImage& beneath);

    /// How far a line may reach from its first pixel, across and down together, and still be painted as a dot there.
    static constexpr double kReachOfDot = 0.5;
    /// How near a list of lines and texts comes to showing more than dots and smudges: the farthest that a point of any
    /// line lies from the first of that line, across and down together, in pixels, or the height of a text's first
    /// glyph where `kReachOfDot` stands for the least height that is drawn as letters, whichever is more. None where
    /// the list holds anything else, or the projection has a perspective. Where it is within `kReachOfDot`, the list
    /// paints exactly as its small form does (`Arena::smallFormOf`), and a zoom that keeps the view's direction changes
    /// it in proportion.
    static std::optional<double> smallReachOf(const OdGiDisplayList& list, const OdGiProjection& projection);

    /// A line of a list too short to be told from a dot: where it lies, in pixels, and its own colour.
    struct Dot {
        QPointF at;
        QRgb color = 0;
    };
    /// What painting a list plain, as that highlight would, leaves: whether it stands in, having only thin opaque lines
    /// of which one reaches the device, and whether one of those is a dot. Where every line lies whole in the device,
    /// its dots are known too: `dotCount` of them from `firstDot` of those that `plainMarkOf` was given. Several
    /// threads may ask at once, each with dots of its own: those that a mark's thread collected are its `dotPart`.
    struct PlainMark {
        bool standsIn = false;
        bool dotted = false;
        bool dotsKnown = false;
        std::uint32_t dotPart = 0;
        std::uint32_t firstDot = 0;
        std::uint32_t dotCount = 0;
    };
    /// The dots that the threads collected, each thread's in a part of its own.
    using DotParts = std::span<const std::vector<Dot>>;
    PlainMark plainMarkOf(const OdGiDisplayList& list, std::vector<Dot>& dots) const;
    /// Whether so many entities that stand in leave no room on the device for the dashes of each.
    bool crowdsDashes(std::size_t entities) const;
    /// The same highlight over a drawing whose stand-ins, the lists that `marks` says stand in, are painted plain in
    /// `plain` already, an image of the device's size: for a painter of an image that they crowd, whose plain painting
    /// takes another painter, such as one on several threads. `dots` holds the dots that the marks know of.
    void paintOverStandIns(std::span<const OdGiDisplayList* const> lists, std::span<const PlainMark> marks,
                           DotParts dots, const QImage& plain);

private:
    using Primitive = OdGiDisplayList::Primitive;
    using Points = OdGiPointView;

    void paintPrimitives(const OdGiDisplayList& list);
    double lineWidthOf(const OdGiPen& pen) const;
    bool canStandIn(const OdGiDisplayList& list) const;
    /// Over what the mask holds: the stand-ins' plain lines, which `beneath` shows too. Of a list that `marks` knows
    /// the dots of, those are filled without the list being painted again.
    void paintGlowAndDashes(std::span<const OdGiDisplayList* const> lists, const std::vector<bool>& standsIn,
                            const std::vector<bool>& glowsAlone, const QImage& beneath,
                            std::span<const PlainMark> marks = {}, DotParts dots = {});
    /// What the two passes of the glow and the dashes paint, and where.
    struct Passes;
    void paintGlowPass(const Passes& passes);
    void paintDashPass(const Passes& passes);
    /// The same as `paintGlowAndDashes` over a mask that holds `plain`, each pass shared out over the part runner in
    /// parts of the device's rows, each part painted through a painter of its own that clips to its rows: Qt meets
    /// every shape as the one painter would, and each pixel is painted by one thread. False, with nothing painted,
    /// where the device cannot be cut so.
    bool paintGlowAndDashesInParts(std::span<const OdGiDisplayList* const> lists, const std::vector<bool>& standsIn,
                                   const std::vector<bool>& glowsAlone, const QImage& plain,
                                   std::span<const PlainMark> marks, DotParts dots);
    /// The dots of a mark, each a square of `side` pixels, in their own colour or else in `color`.
    void fillDots(const PlainMark& mark, DotParts dots, double side, std::optional<QColor> color);
    static std::span<const Dot> dotsOf(const PlainMark& mark, DotParts dots);
    static QColor ownColorOf(const OdGiPen& pen, const QColor& background);
    /// Where lines and dots go: the painter, or the image beneath it.
    QPainter& canvas() { return *m_canvas; }
    /// Chooses what lines are stroked with; `applyPen` sets it on the painters before the first is.
    void usePen(const OdGiPen& pen);
    void applyPen();
    QColor colorOf(const OdGiPen& pen) const;
    void paintPolyline(Points points);
    void paintPixels();
    /// A line too short to be told from a dot, as a square of the pen's width.
    void fillDot(const QRect& dot);
    /// Before anything but a dot is drawn, and before a paint returns.
    void smoothAgain();
    class OpaqueFills;
    /// None where the painter must fill.
    OpaqueFills* opaqueFillsOf(QPainter& painter);
    void forgetOpaqueFills();
    void paintEndless(Points points, OdGiProjection::Reach reach, const OdGiLinetype* linetype);
    void paintFill(const OdGiDisplayList& list, std::span<const Primitive> loops);
    void paintGlyphs(Points corners, const OdGiTextShape& shape);
    void paintSmudge(Points corners);
    void paintSmudge(const QPolygonF& box);
    void paintImage(Points corners, const QImage& picture);
    std::optional<QPolygonF> visibleQuad(Points corners) const;
    template <class Draw>
    void stroke(const Draw& draw);
    class GlowMask;
    std::unique_ptr<GlowMask> maskFor(std::span<const OdGiDisplayList* const> lists) const;
    QColor glowColor() const;

    QPainter& m_painter;
    const OdGiProjection& m_projection;
    Options m_options;
    QRectF m_reach;
    std::optional<OdGiPen> m_pen;
    bool m_penApplied = false;
    /// The colour of the faint pen of small text, while the painter holds it.
    std::optional<QColor> m_smudgeColor;
    QColor m_color;
    QPainter* m_canvas = &m_painter;
    /// Dots are filled unsmoothed where that changes no pixel, and their painter is left so until something else is
    /// drawn with it.
    QPainter* m_unsmoothed = nullptr;
    /// Where dots may be written straight into the pixels of the painter that they are for; asked once in a paint.
    std::unique_ptr<OpaqueFills> m_opaqueFills;
    const QPainter* m_opaqueFillsFor = nullptr;
    bool m_paintingGlow = false;
    /// Lists that stand in for the drawing's own are painted plain first, and their thin lines glow by the mask.
    bool m_paintingPlain = false;
    bool m_glowsByMask = false;
    /// Lists whose lines are dashed on the device's pixels paint only their dots.
    bool m_paintingDotsOnly = false;
    /// Something was drawn since they were last cleared; a dot, which is no line, for the second.
    bool m_inked = false;
    bool m_dotted = false;
    /// The glow of a thin line is a thin pen drawn again beside itself, or once into the mask that spreads it.
    bool m_glowsBeside = false;
    std::unique_ptr<GlowMask> m_glowMask;
    double m_penWidth = 1;
    /// In pixels.
    double m_widestLine = 1;
    bool m_sharpensLines = true;
    std::vector<QPointF> m_pixels;
    std::vector<QPointF> m_shifted;
    PartRunner m_forEachPart;
};
