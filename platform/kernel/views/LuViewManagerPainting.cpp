#include "kernel/views/LuBandPainter.h"
#include "kernel/views/LuParallel.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/geometry/OdGeLengthUnits.h"
#include "sdk/graphics/OdGiClipping.h"
#include "sdk/graphics/OdGiPainter.h"
#include "sdk/graphics/OdGiRecorder.h"

#include <QPainter>

#include <map>
#include <mutex>

namespace {

/// In the model, lineweights keep the size they would have on paper held against a 96 dpi screen.
constexpr double kModelPixelsPerMillimetre = 96 / kMillimetresPerInch;

constexpr QRgb kDeskColor = qRgb(150, 154, 160);
constexpr QRgb kShadowColor = qRgb(96, 100, 106);
constexpr QRgb kPrintableBorderColor = qRgb(176, 176, 176);
constexpr double kShadowOffset = 4;
/// The frame of the viewport in whose model the user works.
constexpr QRgb kCurrentFrameColor = qRgb(38, 120, 212);
constexpr double kCurrentFrameWidth = 3;
/// Lists whose marks one thread finds before another is worth starting.
constexpr std::size_t kLeastMarkedPart = 2000;

OdGiPainter::Decoration toPainterDecoration(CLuViewDrawInfo::DrawDecoration decoration)
{
    // Highlighted wins when both bits are set; with neither, the result is Plain.
    if (decoration & CLuViewDrawInfo::kHighlighted)
        return OdGiPainter::Decoration::Highlighted;
    return decoration & CLuViewDrawInfo::kFaded ? OdGiPainter::Decoration::Faded : OdGiPainter::Decoration::Plain;
}

} // namespace

std::optional<CLuSheet> CLuViewManager::GetSheet() const
{
    // A layout that cannot be opened gives no sheet either, so callers then paint as for the
    // model.
    const auto layout = m_database->currentLayoutId().openAs<OdDbLayout>();
    // The paper that the sheet prints on, which may be its print configuration's.
    return layout && !layout->isModel() ? std::optional(CLuSheet::Printed(*layout)) : std::nullopt;
}

QColor CLuViewManager::GetBackgroundColor() const
{
    return GetSheet() ? GetLuDisplayColors()->GetLayoutBackgroundColor() : m_background;
}

double CLuViewManager::GetLineweightScale()
{
    if (!m_database->get(OdVar::LWDISPLAY))
        return 0;
    const auto sheet = GetSheet();
    // Paper units per millimetre times pixels per paper unit: at 1 and 4, a 0.5 mm line is 2
    // pixels wide and grows with the sheet's zoom. Floating views use this scale too, not their
    // own zoom. In the model the scale stays at 96 / 25.4, about 3.78, so the same line is about
    // 1.9 pixels at any zoom.
    return sheet ? sheet->unitsPerMillimetre * GetOverallView()->GetProjection().pixelsPerUnit()
                 : kModelPixelsPerMillimetre;
}

const QImage& CLuViewManager::GetDrawingImage()
{
    Arrange();
    if (!m_imageStale && !m_standInsChanged)
        return m_image;

    // The image is sized in device pixels: 1280 x 800 at a ratio of 1.5 makes 1920 x 1200. Setting
    // the ratio on it lets all painting below use view pixels.
    if (m_image.size() != m_size * m_devicePixelRatio)
        m_image = QImage(m_size * m_devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(m_devicePixelRatio);
    const auto sheet = GetSheet();
    m_image.fill(sheet ? QColor(kDeskColor) : m_background);

    QPainter painter(&m_image);
    if (sheet)
        PaintSheet(painter, *sheet);
    // What is drawn on the sheet lies over what its viewports show.
    for (const CLuView* view : std::span(m_views).subspan(1))
        PaintScene(painter, *view);
    PaintScene(painter, *m_views.front());
    PaintCurrentFrame(painter);
    m_imageStale = false;
    m_standInsChanged = false;
    return m_image;
}

void CLuViewManager::PaintSheet(QPainter& painter, const CLuSheet& sheet)
{
    // Boxes are cut to the window before they are rounded to integers, since a deep zoom can make
    // them huge. The margin keeps the cut edges out of sight: paper cut at -4 has its shadow start
    // at 0, still beneath the paper.
    const QRectF window = QRectF({}, m_size).adjusted(-kShadowOffset, -kShadowOffset, kShadowOffset, kShadowOffset);
    const auto pixelsOf = [&](const OdGeExtents3d& box) {
        return (m_views.front()->GetProjection().boundsOf(box).value_or(QRectF()) & window).toRect();
    };
    painter.fillRect(QRectF(pixelsOf(sheet.paper)).translated(kShadowOffset, kShadowOffset), QColor(kShadowColor));
    painter.fillRect(pixelsOf(sheet.paper), GetLuDisplayColors()->GetLayoutBackgroundColor());
    // Compared after rounding, so a margin too small to show draws no border. A pen of width 0
    // stays one pixel wide at any scale.
    if (const QRect printable = pixelsOf(sheet.printableArea); printable != pixelsOf(sheet.paper)) {
        painter.setPen(QPen(QColor(kPrintableBorderColor), 0, Qt::DashLine));
        painter.drawRect(printable);
    }
}

void CLuViewManager::PaintCurrentFrame(QPainter& painter)
{
    // Nothing is framed in the model, or while the sheet itself is active.
    const CLuView* current = GetActiveView();
    if (current == m_views.front() || !current->IsFloatingView())
        return;
    // Over its own thin frame, so that it is plain where the points that are picked or typed go.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(kCurrentFrameColor), kCurrentFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(current->GetOutline());
}

void CLuViewManager::ClipTo(QPainter& painter, const CLuView& view) const
{
    // Each branch intersects, so a clip that the caller has set still holds. An odd-shaped outline
    // is first cut to the window, which bounds its coordinates. A rectangular view that fills the
    // window sets no clip at all, and PaintCrowdedHighlightOnThreads depends on that, as it
    // declines a clipped painter.
    const QRectF window({}, m_size);
    if (!view.HasRectangularOutline()) {
        QPainterPath outline;
        outline.addPolygon(OdGi::clipped(view.GetOutline().toFillPolygon(), window));
        painter.setClipPath(outline, Qt::IntersectClip);
    } else if (view.GetScreenExtents() != window) {
        painter.setClipRect(view.GetScreenExtents() & window, Qt::IntersectClip);
    }
}

void CLuViewManager::PaintScene(QPainter& painter, const CLuView& view)
{
    if (!view.GetScreenExtents().intersects(QRectF({}, m_size)))
        return;
    std::vector<const StandIn*> standIns;
    for (const StandIn& standIn : m_standIns) {
        if (standIn.view == &view)
            standIns.push_back(&standIn);
    }
    {
        const OdGiPainter::Options options{GetBackgroundColor(), GetLineweightScale()};
        // Made first, so that it takes the clip away again.
        OdGiPainter listPainter(painter, view.GetProjection(), options);
        ClipTo(painter, view);
        // Stays empty when nothing is hidden. Otherwise it refers to the local standIns, so it
        // must not outlive this call.
        std::function<bool(OdDbObjectId)> leftOut;
        if (!m_leftOut.empty() || !standIns.empty()) {
            leftOut = [&](OdDbObjectId entity) {
                return m_leftOut.contains(entity) || std::ranges::any_of(standIns, [&](const StandIn* standIn) {
                           return standIn->entities->contains(entity);
                       });
            };
        }
        const std::vector<const OdGiDisplayList*> lists = view.GetScene().FindLists(view, listPainter.reach(), leftOut);
        // The bands write straight into m_image, so they serve only a painter that draws on that
        // same image. They do not share its clip, hence the callback that clips each band's own
        // painter.
        CLuBandPainter bands(m_image, view.GetProjection(), options, [&](QPainter& band) { ClipTo(band, view); });
        if (painter.device() == &m_image && bands.Pays(lists.size()))
            bands.Paint(lists);
        else
            listPainter.paint(lists);
    }
    // Drawn after the block above, once listPainter has gone and taken its clip with it. Each
    // picture is placed at the origin and so has to span the whole drawing area.
    for (const StandIn* standIn : standIns)
        painter.drawImage(QPoint(), standIn->picture);
}

void CLuViewManager::Paint(QPainter& painter, const CLuView& view, const OdGiDisplayList& list,
                           CLuViewDrawInfo::DrawDecoration decoration)
{
    const OdGiDisplayList* const lists[] = {&list};
    Paint(painter, view, lists, decoration);
}

void CLuViewManager::Paint(QPainter& painter, const CLuView& view, std::span<const OdGiDisplayList* const> lists,
                           CLuViewDrawInfo::DrawDecoration decoration)
{
    if (std::ranges::all_of(lists, [](const OdGiDisplayList* list) { return list->empty(); }))
        return;
    OdGiPainter listPainter(painter, view.GetProjection(),
                            {GetBackgroundColor(), GetLineweightScale(), toPainterDecoration(decoration)});
    ClipTo(painter, view);
    listPainter.paint(lists);
}

bool CLuViewManager::TakesStandIns(const CLuView& view)
{
    // Brings m_views up to date first, because the test compares against its front view.
    Arrange();
    return &view == m_views.front() && !GetSheet() && view.HasRectangularOutline() &&
           view.GetScreenExtents() == QRectF({}, m_size);
}

std::vector<bool> CLuViewManager::PaintHighlightOverStandIns(QPainter& painter, const CLuView& view,
                                                             std::span<const OdGiDisplayList* const> lists,
                                                             const std::vector<bool>& mayStandIn, QImage& beneath)
{
    OdGiPainter listPainter(painter, view.GetProjection(),
                            {GetBackgroundColor(), GetLineweightScale(), OdGiPainter::Decoration::Highlighted});
    ClipTo(painter, view);
    listPainter.setPartRunner(LuForEachPart);
    // The threaded way either does the whole job or paints nothing, so the fallback can start
    // afresh with the same listPainter.
    std::optional<std::vector<bool>> standsIn =
        PaintCrowdedHighlightOnThreads(listPainter, painter, view, lists, mayStandIn, beneath);
    if (standsIn)
        ++m_standInPaints.onThreads;
    else
        standsIn = listPainter.paint(lists, mayStandIn, beneath);
    if (!beneath.isNull())
        ++m_standInPaints.all;
    return *std::move(standsIn);
}

std::optional<std::vector<bool>>
CLuViewManager::PaintCrowdedHighlightOnThreads(OdGiPainter& listPainter, QPainter& painter, const CLuView& view,
                                               std::span<const OdGiDisplayList* const> lists,
                                               const std::vector<bool>& mayStandIn, QImage& beneath)
{
    // The plain picture is painted without a clip, so it would not match a clipped painter. The
    // device type is checked before the cast below, which is valid only for an image.
    if (painter.device()->devType() != QInternal::Image || painter.hasClipping())
        return std::nullopt;
    const auto& device = static_cast<const QImage&>(*painter.device());
    QImage plain(device.size(), QImage::Format_ARGB32_Premultiplied);
    plain.setDevicePixelRatio(device.devicePixelRatio());
    CLuBandPainter bands(plain, view.GetProjection(), {GetBackgroundColor(), GetLineweightScale()});
    // The candidates are an upper bound on what will stand in, so this cheap test can decline
    // before any list is examined. The test is repeated below with the true number.
    const auto candidates = static_cast<std::size_t>(std::ranges::count(mayStandIn, true));
    if (!bands.Pays(candidates) || !listPainter.crowdsDashes(candidates))
        return std::nullopt;

    // Which stand in is asked of every list on several threads, as their plain painting is shared out after. Each
    // part notes its lists' dots in its own vector, which the marks of its lists name.
    std::vector<OdGiPainter::PlainMark> marks(lists.size());
    std::mutex mutex;
    std::map<std::size_t, std::vector<OdGiPainter::Dot>> dotsByPart;
    // Each part writes only its own range of marks, which needs no lock; only the shared map does.
    // Lists beyond the end of mayStandIn keep their default marks.
    LuForEachPart(std::min(lists.size(), mayStandIn.size()), kLeastMarkedPart, [&](std::size_t begin, std::size_t end) {
        std::vector<OdGiPainter::Dot> dots;
        for (std::size_t index = begin; index < end; ++index) {
            if (mayStandIn[index])
                marks[index] = listPainter.plainMarkOf(*lists[index], dots);
        }
        const std::lock_guard lock(mutex);
        dotsByPart.emplace(begin, std::move(dots));
    });
    // Threads finish in any order, but the map sorts the parts by their first list. With 5000
    // lists and parts starting at 0, 2000 and 4000, lists 2000 to 3999 get dotPart 1, the index at
    // which their dots are pushed. The last part runs to the end of marks.
    std::vector<std::vector<OdGiPainter::Dot>> dots;
    for (auto part = dotsByPart.begin(); part != dotsByPart.end(); ++part) {
        const std::size_t end = std::next(part) == dotsByPart.end() ? marks.size() : std::next(part)->first;
        for (std::size_t index = part->first; index < end; ++index)
            marks[index].dotPart = static_cast<std::uint32_t>(dots.size());
        dots.push_back(std::move(part->second));
    }
    // Keeps the order of the lists, so that later entities still paint over earlier ones.
    std::vector<const OdGiDisplayList*> standing;
    std::vector<bool> standsIn(lists.size(), false);
    for (std::size_t index = 0; index < lists.size(); ++index) {
        if (marks[index].standsIn) {
            standing.push_back(lists[index]);
            standsIn[index] = true;
        }
    }
    if (!listPainter.crowdsDashes(standing.size()))
        return std::nullopt;
    // A new QImage holds undefined pixels. They are cleared only here, when the picture is sure to
    // be used.
    plain.fill(Qt::transparent);
    bands.Paint(standing);
    // Reads the finished plain picture, so it has to come after the bands and before the move.
    listPainter.paintOverStandIns(lists, marks, dots, plain);
    beneath = std::move(plain);
    return standsIn;
}

void CLuViewManager::SetStandIns(std::vector<StandIn> standIns)
{
    const auto same = [](const StandIn& a, const StandIn& b) {
        return a.view == b.view && a.entities == b.entities && a.picture.cacheKey() == b.picture.cacheKey();
    };
    if (std::ranges::equal(standIns, m_standIns, same))
        return;
    m_standIns = std::move(standIns);
    m_standInsChanged = true;
}

OdGiDisplayList CLuViewManager::Record(const CLuView& view, const OdGiDrawable* drawable) const
{
    OdGiRecorder recorder(m_database, view.GetProjection());
    recorder.setLinetypeFactor(view.GetLinetypeFactor());
    return recorder.record(drawable).list;
}

OdGiRecorder::Recording CLuViewManager::RecordWithDependencies(const CLuView& view, const OdGiDrawable* drawable) const
{
    OdGiRecorder recorder(m_database, view.GetProjection());
    recorder.setLinetypeFactor(view.GetLinetypeFactor());
    return recorder.record(drawable);
}

OdGiDisplayList CLuViewManager::Record(const CLuView& view, OdDbObjectId object) const
{
    // The scene keeps the lists of what it shows.
    if (const auto list = view.GetScene().FindList(view, object))
        return *list;
    // The temporary pointer lives to the end of the full expression, which keeps the object open
    // while it is recorded.
    return Record(view, object.openObject().get());
}

OdGiDisplayList CLuViewManager::Record(const CLuView& view, const OdDbFullSubentPath& path) const
{
    // Records the whole entity at the head of the path, then takes the nested part out of that
    // list.
    return path.objectIds().empty() ? OdGiDisplayList() : Record(view, path.objectIds().first()).part(path);
}
