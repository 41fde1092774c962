/*
 * Turns the events of a drawing area into calls of the trackers and, where no tracker uses an
 * event up, into answers in the document's input queue. Dispatch is the common path: it brings the
 * input point up to date, lets the trackers hold it, updates them and then offers the event to the
 * eager ones. Painting works from layers cached per tracker, which move between the current,
 * redrawn and stale maps so that an unchanged picture can be taken back. The HandOn functions skip
 * the trackers and queue their answers directly.
 */
#include "kernel/trackers/LuInputContext.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuContextMenus.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuViewManager.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

using Type = CLuHitTestInfo::Type;

// Whatever is not a press, release or double click counts as a move.
Type typeOf(const QMouseEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        return Type::Press;
    case QEvent::MouseButtonRelease:
        return Type::Release;
    case QEvent::MouseButtonDblClick:
        return Type::DoubleClick;
    default:
        return Type::Move;
    }
}

// Compares the pointers without reading through them, so it may be asked about a tracker that is
// perhaps gone.
template <class List>
bool contains(const List& trackers, const CLuTracker* tracker)
{
    return std::find(trackers.begin(), trackers.end(), tracker) != trackers.end();
}

} // namespace

CLuInputContext::CLuInputContext(CLuDocument* document)
    : m_document(document), m_points(document), m_latest(document, {})
{
    document->GetViewManager()->SetStaleCallback([this] {
        // When only the picture is stale, the layers are set aside for TakeLayerThatHolds.
        // Otherwise what they show may be outdated too, and none is kept.
        if (m_document->GetViewManager()->IsOnlyThePictureStale()) {
            // The redrawn layers go first, so that a tracker's current layer replaces its older
            // one in the stale map.
            for (auto* layers : {&m_redrawn, &m_layers}) {
                for (auto& [tracker, layer] : *layers)
                    m_stalePictures.insert_or_assign(tracker, std::move(layer));
            }
        } else {
            m_stalePictures.clear();
        }
        m_layers.clear();
        m_redrawn.clear();
        emit repaintNeeded();
    });
}

CLuInputContext::~CLuInputContext()
{
    // The callback captures this object, so it must not outlive it in the view manager.
    m_document->GetViewManager()->SetStaleCallback({});
}

void CLuInputContext::AddTracker(CLuTracker* tracker)
{
    // Adding a tracker twice keeps one entry, but still asks for its redraw.
    if (!contains(m_trackers, tracker))
        m_trackers.push_back(tracker);
    RedrawTracker(tracker);
}

void CLuInputContext::RemoveTracker(CLuTracker* tracker)
{
    std::erase(m_trackers, tracker);
    // This moves the current layer into the redrawn map, so the erasing has to follow it. Layers
    // are found by address: one left behind could be taken for that of a later tracker at the same
    // address.
    RedrawTracker(tracker);
    m_redrawn.erase(tracker);
    m_stalePictures.erase(tracker);
}

void CLuInputContext::RedrawTracker(const CLuTracker* tracker)
{
    // The layer is set aside, not dropped, because the next drawing may turn out the same and can
    // then take back its picture.
    if (auto layer = m_layers.extract(tracker))
        m_redrawn.insert(std::move(layer));
    emit repaintNeeded();
}

void CLuInputContext::ForgetRequestDrawables()
{
    // Only trackers added by AddTracker keep their layers. Those that come with a request lose
    // theirs after every dispatched event, and so are drawn anew in the next frame.
    const auto notInstalled = [this](const auto& layer) { return !contains(m_trackers, layer.first); };
    std::erase_if(m_layers, notInstalled);
    std::erase_if(m_redrawn, notInstalled);
    std::erase_if(m_stalePictures, notInstalled);
    emit repaintNeeded();
}

std::vector<CLuTracker*> CLuInputContext::GetAllTrackers() const
{
    std::vector<CLuTracker*> trackers;
    if (const CLuRequest* request = m_document->GetUserIO()->GetRequest()) {
        if (request->trackers)
            trackers = *request->trackers;
        trackers.push_back(request->previewTracker);
        // Drops a missing preview and whatever is installed as well, which would otherwise be
        // visited twice. A request with A and B and no preview, over installed B and C, gives A,
        // B, C.
        std::erase_if(trackers,
                      [this](const CLuTracker* tracker) { return !tracker || contains(m_trackers, tracker); });
    }
    trackers.insert(trackers.end(), m_trackers.begin(), m_trackers.end());
    return trackers;
}

template <class Visit>
void CLuInputContext::ForEachTracker(Visit visit)
{
    // Goes through a copy of the list, so a visit may add or remove trackers. One added on the way
    // waits for the next pass.
    for (CLuTracker* tracker : GetAllTrackers()) {
        // An earlier one may have removed it.
        if (contains(m_trackers, tracker) || contains(GetAllTrackers(), tracker))
            visit(tracker);
    }
}

// Carries the last known mouse state and modifiers over to an event that has none of its own. The
// button, wheel, key, text and message stay at their defaults, so an old press is not reported
// again.
CLuHitTestInfo::Event CLuInputContext::EventOf(Type type) const
{
    const CLuHitTestInfo::Event& latest = m_latest.GetEvent();
    return {.type = type,
            .pixel = latest.pixel,
            .inDrawingArea = latest.inDrawingArea,
            .buttons = latest.buttons,
            .modifiers = latest.modifiers};
}

bool CLuInputContext::Dispatch(const CLuHitTestInfo::Event& event)
{
    CLuHitTestInfo hit(m_document, event);
    // Stored before the trackers run, so that whatever they call back into this object already
    // sees the present event.
    m_latest = hit;
    if (hit.IsMouseEvent())
        m_points.MoveTo(event.pixel);
    else
        m_points.Refresh();

    CLuTrackerContext context(m_document, m_document->GetActiveView());
    // A pass of its own: every tracker has had its chance to hold the input point before the first
    // Update reads it.
    ForEachTracker([&](CLuTracker* tracker) { tracker->HoldInputPoint(&context, &hit); });
    ForEachTracker([&](CLuTracker* tracker) { tracker->Update(&context, &hit); });
    // Stored again for what the trackers have set on the event meanwhile, such as the claimed
    // cursor, which painting passes on to them.
    m_latest = hit;
    ForgetRequestDrawables();
    emit inputPointChanged();

    bool acted = false;
    // The first eager tracker whose DoAction returns true ends the offering; the rest are not
    // asked.
    ForEachTracker(
        [&](CLuTracker* tracker) { acted = acted || (tracker->IsEager() && tracker->DoAction(&context, &hit)); });
    return acted || hit.IsAccepted();
}

void CLuInputContext::ProcessMouseEvent(const QMouseEvent& event)
{
    // Holds a reference for the whole call, as the document is used again after the trackers have
    // acted.
    const OdSmartPtr<CLuDocument> keptAlive = m_document;
    const CLuHitTestInfo hit(m_document, {.type = typeOf(event),
                                          .pixel = event.localPos(),
                                          .inDrawingArea = true,
                                          .button = event.button(),
                                          .buttons = event.buttons(),
                                          .modifiers = event.modifiers()});
    if (Dispatch(hit.GetEvent()))
        return;

    // Read only after Dispatch, since a tracker's action may have ended the request or begun
    // another. Tracked and edit requests get no answers from here.
    const CLuRequest* request = m_document->GetUserIO()->GetRequest();
    if (request && (request->kind == CLuRequest::Kind::Tracked || request->kind == CLuRequest::Kind::Edit))
        return;
    // A double click counts as a pick too, so two quick clicks queue two answers. A pick is queued
    // even with no request pending, while the right button needs one.
    if (hit.IsPickEvent() && hit.IsInActiveViewport()) {
        m_document->GetInputQueue()->Push(
            {.kind = CLuAnswer::Kind::Click, .point = m_points.GetInputPoint(), .shift = hit.IsShiftKeyDown()});
    } else if (hit.WasPressed(Qt::RightButton) && request) {
        // A command may offer a menu of its own in place of Enter.
        if (!LuShowCommandContextMenu(m_document, event.globalPos()))
            m_document->GetInputQueue()->Push(CLuAnswer::Typed({}));
    }
}

void CLuInputContext::ProcessWheelEvent(const QWheelEvent& event)
{
    const OdSmartPtr<CLuDocument> keptAlive = m_document;
    // Qt counts 120 for each notch, so a delta of 240 gives 2 and a fine wheel's 60 gives 0.5.
    Dispatch({.type = Type::Wheel,
              .pixel = event.position(),
              .inDrawingArea = true,
              .buttons = event.buttons(),
              .modifiers = event.modifiers(),
              .wheel = event.angleDelta().y() / static_cast<double>(QWheelEvent::DefaultDeltasPerStep)});
}

void CLuInputContext::ProcessLeave()
{
    CLuHitTestInfo::Event event = EventOf(Type::Leave);
    // The pixel stays the last one inside, so this flag alone tells the trackers that the cursor
    // is gone.
    event.inDrawingArea = false;
    Dispatch(event);
}

bool CLuInputContext::ProcessKeyEvent(const QKeyEvent& key)
{
    const OdSmartPtr<CLuDocument> keptAlive = m_document;
    CLuHitTestInfo::Event event = EventOf(key.type() == QEvent::KeyPress ? Type::KeyPress : Type::KeyRelease);
    // The key event's own modifiers replace the carried ones, and through the latest event they
    // also reach later messages and prompts.
    event.modifiers = key.modifiers();
    event.key = key.key();
    event.text = key.text();
    if (Dispatch(event))
        return true;

    // Only the press of Escape cancels; its release, like any other key that no tracker used,
    // returns false and is left to the caller.
    const bool escape = event.type == Type::KeyPress && event.key == Qt::Key_Escape;
    if (escape)
        m_document->GetInputQueue()->Push(CLuAnswer::Cancel());
    return escape;
}

// Takes Enter as an empty typed answer and Escape as a cancel, both marked as handed on. Any other
// key returns false and queues nothing.
bool CLuInputContext::HandOn(const QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!enter && event.key() != Qt::Key_Escape)
        return false;
    CLuAnswer answer = enter ? CLuAnswer::Typed({}) : CLuAnswer::Cancel();
    answer.handedOn = true;
    m_document->GetInputQueue()->Push(answer);
    return true;
}

bool CLuInputContext::HandOn(const QMouseEvent& event, const QPointF& pixel)
{
    if (event.button() != Qt::LeftButton)
        return false;
    // No Dispatch runs here, so the input point has to be brought to the given pixel before it is
    // read for the answer.
    m_points.MoveTo(pixel);
    m_document->GetInputQueue()->Push({.kind = CLuAnswer::Kind::Click,
                                       .point = m_points.GetInputPoint(),
                                       .shift = event.modifiers().testFlag(Qt::ShiftModifier),
                                       .handedOn = true});
    return true;
}

void CLuInputContext::HandOn(const QCloseEvent& /*event*/)
{
    CLuAnswer answer = CLuAnswer::Cancel();
    answer.handedOn = true;
    m_document->GetInputQueue()->Push(answer);
}

void CLuInputContext::ProcessMessage(int message)
{
    const OdSmartPtr<CLuDocument> keptAlive = m_document;
    CLuHitTestInfo::Event event = EventOf(Type::Message);
    event.message = message;
    Dispatch(event);
}

void CLuInputContext::ProcessNewPrompt()
{
    CLuHitTestInfo::Event event = EventOf(Type::NewPrompt);
    // An edit in place takes the keyboard, and its own window hears the keys let go from then on, such as the Shift of
    // the capital whose key opened a table cell's text: held keys that the drawing area last heard of no longer hold.
    const CLuRequest* request = m_document->GetUserIO()->GetRequest();
    if (request && request->kind == CLuRequest::Kind::Edit)
        event.modifiers = Qt::NoModifier;
    Dispatch(event);
}

void CLuInputContext::NotifyMainSelectionSetChanged()
{
    ForEachTracker([](CLuTracker* tracker) { tracker->OnMainSelectionSetChanged(); });
}

// Tries the cheapest source first: the current layer, then a set-aside one whose key still holds,
// and only then a new drawing.
std::shared_ptr<CLuTrackerLayer> CLuInputContext::LayerOf(const CLuTracker* tracker)
{
    if (const auto found = m_layers.find(tracker); found != m_layers.end())
        return found->second;
    const std::optional<std::uint64_t> key = tracker->GetDrawingKey();
    if (auto held = TakeLayerThatHolds(tracker, key))
        return m_layers[tracker] = std::move(held);

    // One layer collects what the tracker draws in all views. The contexts carry no painter, as
    // nothing goes to the screen yet.
    auto layer = std::make_shared<CLuTrackerLayer>();
    for (CLuView* view : m_document->GetViewManager()->GetViews()) {
        CLuTrackerContext context(m_document, view, nullptr, layer.get());
        tracker->DrawRQTracker(&context, &m_latest);
    }
    // Kept with the layer so that TakeLayerThatHolds can later compare it with the tracker's key
    // and spare the drawing.
    layer->SetDrawingKey(key);
    // A large selection handed from one set to another, as a request takes it, is painted once.
    if (auto redrawn = m_redrawn.extract(tracker); redrawn && redrawn.mapped()->ShowsTheSameAs(*layer))
        layer = std::move(redrawn.mapped());
    return m_layers[tracker] = layer;
}

std::shared_ptr<CLuTrackerLayer> CLuInputContext::TakeLayerThatHolds(const CLuTracker* tracker,
                                                                     std::optional<std::uint64_t> key)
{
    // A tracker without a key cannot tell whether it has changed, so it has to be drawn again.
    if (!key)
        return nullptr;
    CLuViewManager& views = *m_document->GetViewManager();
    // Asked to redraw with nothing changed, it keeps its picture too.
    if (const auto redrawn = m_redrawn.find(tracker); redrawn != m_redrawn.end() && redrawn->second->Holds(*key, views))
        return m_redrawn.extract(redrawn).mapped();
    // The drawing as it was, seen through other cameras or painted again.
    if (views.IsOnlyThePictureStale()) {
        // Extracting removes the entry even if it no longer holds, so an outdated layer is tried
        // once. One that holds keeps its content but must forget the picture made for the earlier
        // view.
        if (auto before = m_stalePictures.extract(tracker); before && before.mapped()->Holds(*key, views)) {
            before.mapped()->ForgetPicture();
            return std::move(before.mapped());
        }
    }
    return nullptr;
}

bool CLuInputContext::Backdrop::Shows(const QImage& drawing,
                                      std::span<const std::shared_ptr<CLuTrackerLayer>> layers) const
{
    // The sizes are compared first because std::equal reads as many pictures as there are layers.
    // The pictures are weak pointers: one whose layer is gone locks to null and matches no live
    // layer.
    return !image.isNull() && drawing.cacheKey() == drawingKey && layers.size() == pictures.size() &&
           std::equal(layers.begin(), layers.end(), pictures.begin(),
                      [](const auto& layer, const auto& picture) { return picture.lock() == layer; });
}

void CLuInputContext::PaintBackdrop(QPainter& painter, std::span<const std::shared_ptr<CLuTrackerLayer>> pictures)
{
    CLuViewManager& views = *m_document->GetViewManager();
    const QImage& drawing = views.GetDrawingImage();
    // Over an opaque drawing the pictures make the same pixels whether they are laid on it here or on the screen.
    if (pictures.empty() || views.GetBackgroundColor().alpha() != 255) {
        m_backdrop = {};
        painter.drawImage(QPoint(), drawing);
        for (const auto& layer : pictures)
            layer->Paint(painter, views);
        return;
    }
    if (!m_backdrop.Shows(drawing, pictures)) {
        // A copy, because the pictures must not be painted into the view manager's own image.
        QImage image = drawing.copy();
        QPainter over(&image);
        for (const auto& layer : pictures)
            layer->Paint(over, views);
        // The painter has to let go of the image before it is moved into the backdrop.
        over.end();
        // The key is that of the drawing, not of the painted copy, since Shows compares it with
        // the drawing.
        m_backdrop = {std::move(image), drawing.cacheKey(), {pictures.begin(), pictures.end()}};
    }
    painter.drawImage(QPoint(), m_backdrop.image);
}

void CLuInputContext::Paint(QPainter& painter)
{
    CLuViewManager& views = *m_document->GetViewManager();
    // The pictures kept from frame to frame that come before any other layer lie in one image with the drawing until
    // one of them or the drawing changes, so that a cursor move over a large highlight shows one image, as one over
    // nothing does. A picture shown for the first time may be a preview that the next frame replaces.
    std::vector<std::shared_ptr<CLuTrackerLayer>> layers;
    std::size_t pictures = 0;
    ForEachTracker([&](const CLuTracker* tracker) {
        auto layer = LayerOf(tracker);
        if (layer->IsEmpty())
            return;
        // Counts only the unbroken run at the start. With picture, picture, other, picture it
        // stays at 2, and the last picture is painted later, above the other layer, so the order
        // is kept.
        if (layer->ShowsPicture(views) && layer->KeepsPicture() && pictures == layers.size())
            ++pictures;
        layers.push_back(std::move(layer));
    });
    // What no tracker took back belongs to the picture before.
    m_stalePictures.clear();
    std::vector<CLuViewManager::StandIn> standIns;
    for (const auto& layer : layers)
        std::ranges::copy(layer->GetStandIns(), std::back_inserter(standIns));
    views.SetStandIns(std::move(standIns));
    PaintBackdrop(painter, std::span(layers).first(pictures));
    for (const auto& layer : std::span(layers).subspan(pictures))
        layer->Paint(painter, views);

    // DrawTracker runs in every frame and view, above all the layers, unlike the drawing kept in
    // them. Saving and restoring the painter keeps one tracker's pen or clip from the next.
    for (CLuView* view : views.GetViews()) {
        CLuTrackerContext context(m_document, view, &painter);
        ForEachTracker([&](const CLuTracker* tracker) {
            painter.save();
            tracker->DrawTracker(&context, &m_latest);
            painter.restore();
        });
    }
    // Drawn last, so that no tracker covers the marker, and only while a point is asked for.
    if (const CLuOsnapPoint* snap = m_points.GetOsnapPoint(); snap && m_latest.IsPointRequest())
        snap->DrawMarker(painter, views.GetActiveView()->WorldToScreen(snap->GetPoint()));
}
