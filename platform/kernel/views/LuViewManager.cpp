/*
 * Decides which views the current layout needs, places them in the drawing area and keeps their
 * cameras in step with the viewport objects. Changes to the drawing only mark the arrangement
 * stale; Arrange rebuilds the list when the views are next asked for, reusing the view kept in a
 * slot for each viewport. A camera change in a view is written to its object, and one in the
 * object is read into the view, with m_synchronizing set meanwhile so that neither comes back as a
 * new change. MarkStale gathers whatever outdates the picture into one callback.
 */
#include "kernel/views/LuViewManager.h"

#include "kernel/views/LuDeviceReactor.h"
#include "kernel/views/LuOutlineTracer.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/graphics/OdGiRecorder.h"

#include <QScopedValueRollback>

namespace {

constexpr double kSheetMargin = 1.1;

std::optional<OdGiCamera> cameraOf(OdDbObjectId viewport)
{
    CLuViewportSnapShot snapshot;
    snapshot.InitializeFromView(viewport.openObject());
    return snapshot.GetCamera();
}

} // namespace

CLuViewManager::CLuViewManager(OdDbDatabase* database)
    : m_database(database), m_registration(database->reactors().subscribe(this))
{}

// Somebody may still hold a view.
CLuViewManager::~CLuViewManager()
{
    // The reactor entry and the callback both refer to this manager, so they must not outlive it.
    for (const auto& [key, slot] : m_slots) {
        slot.view->RemoveReactor(this);
        slot.view->GetScene().SetStaleCallback({});
    }
}

std::vector<CLuView*> CLuViewManager::GetViews()
{
    Arrange();
    return m_views;
}

CLuView* CLuViewManager::GetOverallView()
{
    Arrange();
    // Arrange leaves at least one view in the list, the model's or the sheet's, so front is valid.
    return m_views.front();
}

CLuView* CLuViewManager::GetActiveView()
{
    Arrange();
    if (m_views.size() == 1)
        return m_views.front();
    const auto active = std::ranges::find(m_views, m_database->activeViewportId(), &CLuView::GetViewportId);
    // On a sheet the active viewport may have no view, for instance when it is switched off; the
    // sheet's view then stands in.
    return active == m_views.end() ? m_views.front() : *active;
}

CLuView* CLuViewManager::GetViewAt(const QPointF& pixel)
{
    Arrange();
    // Views are listed from the sheet upwards, so the search from the end meets the topmost first.
    const auto topmost =
        std::find_if(m_views.rbegin(), m_views.rend(), [&](const CLuView* view) { return view->ContainsPixel(pixel); });
    return topmost == m_views.rend() ? m_views.front() : *topmost;
}

void CLuViewManager::SetSize(const QSize& size, double devicePixelRatio)
{
    // A window of no size still gives a screen of one pixel, never an empty one.
    const QSize usable = size.expandedTo({1, 1});
    if (usable == m_size && devicePixelRatio == m_devicePixelRatio)
        return;
    m_size = usable;
    m_devicePixelRatio = devicePixelRatio;
    m_arrangementStale = true;
    // Arranged before the reactors hear of the size, so that they find the views already placed.
    // If no views were made yet, that is left to the first request.
    if (!m_views.empty())
        Arrange();
    MarkStale();
    m_reactors.notify(&CLuDeviceReactor::SizeChanged);
}

void CLuViewManager::SetBackgroundColor(const QColor& color)
{
    if (std::exchange(m_background, color) != color)
        MarkStale();
}

void CLuViewManager::Redraw()
{
    m_reactors.notify(&CLuDeviceReactor::RedrawStarted);
    MarkStale(true);
}

void CLuViewManager::Regen()
{
    m_reactors.notify(&CLuDeviceReactor::RegenStarted);
    // Includes slots of layouts that are not showing, so their scenes are not out of date when
    // they return.
    for (const auto& [key, slot] : m_slots)
        slot.view->GetScene().Regen();
    m_arrangementStale = true;
    MarkStale();
}

void CLuViewManager::MarkStale(bool pictureOnly)
{
    // They were painted from what has changed.
    m_standInsChanged = m_standInsChanged || !m_standIns.empty();
    m_standIns.clear();
    // Stays true only while every request since the last picture was for the picture alone. After
    // MarkStale() a MarkStale(true) gives true && (false || false), so the fuller request is not
    // lost. It reads m_imageStale and must therefore come before the next statement sets it.
    m_onlyPictureStale = pictureOnly && (!m_imageStale || m_onlyPictureStale);
    if (!std::exchange(m_imageStale, true) && m_staleCallback)
        m_staleCallback();
}

void CLuViewManager::Notice(const OdDbObject* object)
{
    // The manager's own writes to viewport objects arrive here too, and must not be read back as
    // changes.
    if (m_synchronizing)
        return;
    if (const auto found = m_slots.find(object->objectId()); found != m_slots.end()) {
        // Undo restores the whole object, but only in a floating viewport is the camera part of the drawing.
        Slot& slot = found->second;
        // Outside floating viewports the view keeps its camera through an undo. The slot is only
        // flagged here, and ViewOf writes the camera back at the next arrangement.
        if (m_database->isUndoing() && !slot.view->IsFloatingView())
            slot.mustWrite = slot.camera != cameraOf(slot.view->GetViewportId());
        else if (!slot.mustWrite)
            ReadCamera(slot);
    }

    if (object->isKindOf(OdDbViewport::desc()) || object->isKindOf(OdDbLayout::desc())) {
        m_arrangementStale = true;
        MarkStale();
    } else if (object->isKindOf(OdDbViewportTableRecord::desc())) {
        m_arrangementStale = true;
        // For the record behind the first view no full mark is needed: a changed camera has gone
        // through ReadCamera, and OnWorldToEyeChanged marks the picture alone.
        if (m_views.empty() || m_views.front()->GetViewportId() != m_database->activeViewportId())
            MarkStale();
    } else if (m_views.size() > 1 && object->isKindOf(OdDbEntity::desc())) {
        // It may be the one to which a viewport is clipped.
        m_arrangementStale = m_arrangementStale || !object->getPersistentReactors().empty();
    }
}

OdDbObjectId CLuViewManager::GetLastCurrentViewport() const
{
    const auto found = m_lastCurrentViewports.find(m_database->currentLayoutId());
    return found == m_lastCurrentViewports.end() ? OdDbObjectId() : found->second;
}

void CLuViewManager::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name == QLatin1String("CVPORT")) {
        // Going back to the sheet makes the overall viewport active, which is not recorded, so the
        // entry still names the viewport last worked in.
        const auto layout = m_database->currentLayoutId().openAs<OdDbLayout>();
        if (const OdDbObjectId active = m_database->activeViewportId();
            layout && !layout->isModel() && active != layout->overallVportId())
            m_lastCurrentViewports[layout->objectId()] = active;
    }
    for (const char* variable : {"CTAB", "CVPORT", "LWDISPLAY", "PSLTSCALE", "TILEMODE"}) {
        if (name == QLatin1String(variable)) {
            m_arrangementStale = true;
            MarkStale();
        }
    }
}

void CLuViewManager::OnWorldToEyeChanged(const CLuView* view)
{
    if (!m_synchronizing) {
        // A view without a viewport object is kept under its block's id, so nothing is found and
        // nothing written for it.
        if (const auto found = m_slots.find(view->GetViewportId()); found != m_slots.end())
            WriteCamera(found->second);
        // Floating views are placed in pixels through the sheet's projection, so they must follow
        // when the sheet is panned or zoomed.
        if (!m_views.empty() && view == m_views.front())
            PlaceFloatingViews();
    }
    // Also reached while synchronizing: a camera read from the drawing changes the picture as much
    // as one the user sets.
    MarkStale(true);
}

void CLuViewManager::Arrange()
{
    const OdDbObjectId current = m_database->currentLayoutId();
    if (!m_arrangementStale && current == m_layout)
        return;
    // The flag and the layout are updated before the work, so a nested call returns at once unless
    // something has made the arrangement stale again.
    m_arrangementStale = false;
    if (std::exchange(m_layout, current) != current)
        MarkStale();

    // Puts back the earlier value rather than false, so the guard in PlaceFloatingViews does not
    // end this one early.
    const QScopedValueRollback synchronizing(m_synchronizing, true);
    std::vector<CLuView*> views;
    const auto layout = current.openAs<OdDbLayout>();
    if (!layout || layout->isModel()) {
        views.push_back(ViewOf(m_database->getModelSpaceId(), m_database->activeViewportId()));
    } else {
        const OdDbObjectId overall = layout->overallVportId();
        // The sheet's view has to be first: PlaceFloatingViews takes its projection and treats the
        // rest as floating, and GetViewAt falls back on it.
        views.push_back(ViewOf(layout->getBlockTableRecordId(), overall));
        for (const OdDbObjectId id : layout->getViewportArray()) {
            const auto viewport = id.openAs<OdDbViewport>();
            if (id != overall && viewport && viewport->isOn() && viewport->width() > 0 && viewport->height() > 0)
                views.push_back(ViewOf(m_database->getModelSpaceId(), id));
        }
    }
    const bool changed = views != m_views;
    m_views = std::move(views);
    // Must precede PlaceFloatingViews, which measures the frames with this view's projection.
    m_views.front()->SetScreen(QRectF({}, m_size));
    PlaceFloatingViews();
    if (changed)
        m_reactors.notify(&CLuDeviceReactor::ViewsChanged);
}

void CLuViewManager::PlaceFloatingViews()
{
    const QScopedValueRollback synchronizing(m_synchronizing, true);
    // A copy, because SetScreen notifies reactors, and one that asks for the views may cause
    // m_views to be replaced during the loop.
    const std::vector<CLuView*> views = m_views;
    const OdGiProjection& sheet = views.front()->GetProjection();
    for (CLuView* view : std::span(views).subspan(1)) {
        const auto viewport = view->GetViewportId().openAs<OdDbViewport>();
        if (!viewport)
            continue;
        // A viewport 60 by 40 centred at (100, 80) gives the corners (70, 60) and (130, 100) on
        // the sheet.
        const OdGeVector3d half(viewport->width() / 2, viewport->height() / 2, 0);
        const auto frame = sheet.boundsOf({viewport->centerPoint() - half, viewport->centerPoint() + half});
        // When the sheet's projection gives no bounds for the frame, the view gets an empty
        // rectangle.
        view->SetScreen(frame.value_or(QRectF()), CLuOutlineTracer::ClipOf(*viewport, sheet));
    }
}

CLuView* CLuViewManager::ViewOf(OdDbObjectId block, OdDbObjectId viewport)
{
    Slot& slot = m_slots[viewport ? viewport : block];
    // A viewport takes over the sheet when the one before it is erased.
    if (slot.view && slot.view->GetScene().GetBlockId() != block)
        slot.view->ShowBlock(block);
    if (!slot.view) {
        slot.view = odNew<CLuView>(block, viewport);
        slot.view->AddReactor(this);
        // Without a viewport object there is no stored camera to read, so a new view starts with
        // the whole paper in sight. Later calls leave the camera as the user has set it.
        if (const auto sheet = GetSheet(); sheet && !viewport) {
            OdGiCamera camera;
            camera.fit(sheet->paper, kSheetMargin);
            slot.view->SetCamera(camera);
        }
    }
    // Set at each arrangement, since ShowBlock may have made a new scene. A scene that is not
    // among the current views does not outdate the picture.
    slot.view->GetScene().SetStaleCallback([this, view = slot.view.get()] {
        if (std::ranges::find(m_views, view) != m_views.end())
            MarkStale();
    });

    if (slot.mustWrite)
        WriteCamera(slot);
    else
        ReadCamera(slot);
    return slot.view;
}

void CLuViewManager::ReadCamera(Slot& slot)
{
    const auto camera = cameraOf(slot.view->GetViewportId());
    // Compared with the camera last exchanged with the object, so a change to something else in
    // the object, such as its layer, does not reset the view.
    if (!camera || camera == slot.camera)
        return;
    const QScopedValueRollback synchronizing(m_synchronizing, true);
    slot.camera = camera;
    slot.view->SetCamera(*camera);
}

void CLuViewManager::WriteCamera(Slot& slot)
{
    const QScopedValueRollback synchronizing(m_synchronizing, true);
    // Keeps the camera write out of the undo history, so that panning and zooming add no steps to
    // it.
    const OdDbUndoHistory::Unrecorded unrecorded(m_database->undoHistory());
    CLuViewportSnapShot snapshot;
    snapshot.InitializeFromView(slot.view);
    snapshot.ApplyToView(slot.view->GetViewportId().openObject(OdDb::kForWrite, false, true));
    // Read back from the object rather than taken from the view, so that ReadCamera later compares
    // like with like even if the object stores the camera in another form.
    slot.camera = cameraOf(slot.view->GetViewportId());
    slot.mustWrite = false;
}
