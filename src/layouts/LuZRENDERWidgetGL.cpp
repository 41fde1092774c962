/*
 * Shows drawables shaded in an OpenGL window that can be orbited, panned, zoomed and saved as a
 * bitmap. Create has to follow the constructor, as it supplies the view; until then the handlers
 * that move the view return early. Input changes the view and asks for a repaint; PaintFrame then
 * calls Update, which compares the view with the settings last rendered and runs RenderScene when
 * they differ. The scene cache keeps the geometry between frames and the compositor the finished
 * image, so a repaint of an unmoved view just draws that image, with the orbit tracker over it.
 */
#include "layouts/LuZRENDERWidgetGL.h"

#include "core/host/LuDrawableView.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/host/LuRenderEngine.h"
#include "core/views/LuMouseWheelAccumulator.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeBoundBlock3d.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/runtime/OdError.h"

#include <QAction>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPinchGesture>

#include <cmath>

namespace {

// Throws when no engine is installed, so callers use the result unchecked; the widget's
// constructor then throws too.
CLuRenderBaseGate& Gate()
{
    CLuRenderBaseGate* gate = GetLuRenderBaseGate();
    if (!gate)
        throw OdError(eNotApplicable, "No render engine is installed.");
    return *gate;
}

// Throws for a null object as well as for one without the protocol, so the result needs no check.
const OdAbstractViewPE& ViewProtocol(const OdRxObject* object)
{
    const auto* protocol = object ? object->queryX<OdAbstractViewPE>() : nullptr;
    if (!protocol)
        throw OdError_NotThatKindOfClass();
    return *protocol;
}

/// Halves go upwards.
QPointF Rounded(const QPointF& position)
{
    // So 2.5 becomes 3 and -2.5 becomes -2.
    return {std::floor(position.x() + 0.5), std::floor(position.y() + 0.5)};
}

bool IsShiftHeld()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

/// Of an entity, its geometric extents; of any other drawable, what it draws. None when either fails or is empty.
std::optional<OdGeExtents3d> GeomExtentsOf(const OdGiDrawable* drawable, OdDbDatabase* database)
{
    OdGeExtents3d extents;
    if (const auto* entity = dynamic_cast<const OdDbEntity*>(drawable)) {
        if (entity->getGeomExtents(extents) != eOk)
            return std::nullopt;
    } else if (drawable) {
        extents = OdGiExtentsCalculator::extentsOf(drawable, database);
    }
    // A null drawable leaves the extents as constructed, which this test turns into none.
    return extents.isValidExtents() ? std::optional(extents) : std::nullopt;
}

/// Edges are drawn over the shading unless the drawing asks for none.
CLuDrawableView::RenderMode ShadedRenderMode()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // Without an active document or its database, edges are drawn.
    const bool edges = !document || !document->GetDatabase() || document->GetDatabase()->get(OdVar::VSEDGES) > 0;
    return edges ? CLuDrawableView::kGouraudShadedWithWireframe : CLuDrawableView::kGouraudShaded;
}

// One row of the action table. The texts are stored untranslated and go through tr when the
// actions are made.
struct ActionRow {
    const char* text;
    const char* shortcut;
    const char* statusTip;
    const char* icon;
    void (CLuZRENDERWidgetGL::*slot)();
};

} // namespace

CLuZRENDERWidgetGL::CLuZRENDERWidgetGL(QWidget* parent, Qt::WindowFlags flags) : QOpenGLWidget(parent, flags)
{
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    // Closing deletes the widget, so it must be created with new, and nothing may touch it after
    // the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAutoFillBackground(false);
    CreateActions();
    grabGesture(Qt::PinchGesture);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLuZRENDERWidgetGL::onCustomContextMenuRequested);

    // The gate throws here when there is no engine, so a constructed widget has had its device
    // made.
    m_device = Gate().CreateRenderDevice(ACTIVE_DOCUMENT(), this);
    m_device->Resize(QRectF(QPointF(0, m_glHeight), QPointF(m_glWidth, 0)));
}

// The order matters. GL resources can be freed only with the context current, the tracker must let
// go of the view before the view goes, and the compositor and scene cache release their resources
// while the platform context they were used with still exists.
CLuZRENDERWidgetGL::~CLuZRENDERWidgetGL()
{
    makeCurrent();
    m_orbitTracker.SetView(nullptr);
    if (m_compositor)
        m_compositor->ReleaseGLResources();
    m_compositor.reset();
    if (m_sceneCache)
        m_sceneCache->Release();
    m_sceneCache.reset();
    m_frameBuffer.reset();
    m_view.release();
    m_device.reset();
    m_glContext.reset();
}

void CLuZRENDERWidgetGL::CreateActions()
{
    // The context menu picks actions by their position here: 0 to 3 are the general commands, 4 to
    // 9 the six straight views, 10 to 13 the isometric ones. A row inserted or moved must be
    // matched in onCustomContextMenuRequested.
    static const ActionRow rows[] = {
        {QT_TR_NOOP("Reset &View"), QT_TR_NOOP("Ctrl+V"), QT_TR_NOOP("Reset active view"),
         ":/images/small_icons/command/back.png", &CLuZRENDERWidgetGL::resetView},
        {QT_TR_NOOP("Save &Picture"), QT_TR_NOOP("Ctrl+P"), QT_TR_NOOP("Save active view"),
         ":/images/small_icons/view/view_11.png", &CLuZRENDERWidgetGL::savePicture},
        {QT_TR_NOOP("Re&generate"), QT_TR_NOOP("Ctrl+G"), QT_TR_NOOP("Regenerate view"),
         ":/images/small_icons/command/refresh.png", &CLuZRENDERWidgetGL::onRegenerate},
        {QT_TR_NOOP("&Cancel"), QT_TR_NOOP("Ctrl+C"), QT_TR_NOOP("Close window"),
         ":/images/small_icons/command/cancel.png", &CLuZRENDERWidgetGL::onCancel},
        {QT_TR_NOOP("&Top"), QT_TR_NOOP("Ctrl+T"), QT_TR_NOOP("Set top view"), ":/images/small_icons/view/view_1.png",
         &CLuZRENDERWidgetGL::onTop},
        {QT_TR_NOOP("&Bottom"), QT_TR_NOOP("Ctrl+B"), QT_TR_NOOP("Set bottom view"),
         ":/images/small_icons/view/view_2.png", &CLuZRENDERWidgetGL::onBottom},
        {QT_TR_NOOP("&Left"), QT_TR_NOOP("Ctrl+L"), QT_TR_NOOP("Set left view"), ":/images/small_icons/view/view_3.png",
         &CLuZRENDERWidgetGL::onLeft},
        {QT_TR_NOOP("&Right"), QT_TR_NOOP("Ctrl+R"), QT_TR_NOOP("Set right view"),
         ":/images/small_icons/view/view_4.png", &CLuZRENDERWidgetGL::onRight},
        {QT_TR_NOOP("&Front"), QT_TR_NOOP("Ctrl+F"), QT_TR_NOOP("Set front view"),
         ":/images/small_icons/view/view_5.png", &CLuZRENDERWidgetGL::onFront},
        {QT_TR_NOOP("Bac&k"), QT_TR_NOOP("Ctrl+K"), QT_TR_NOOP("Set back view"), ":/images/small_icons/view/view_6.png",
         &CLuZRENDERWidgetGL::onBack},
        {QT_TR_NOOP("&SW Isometric"), QT_TR_NOOP("Ctrl+S"), QT_TR_NOOP("Set SW Isometric view"),
         ":/images/small_icons/view/view_7.png", &CLuZRENDERWidgetGL::onSwIsometric},
        {QT_TR_NOOP("S&E Isometric"), QT_TR_NOOP("Ctrl+E"), QT_TR_NOOP("Set SE Isometric view"),
         ":/images/small_icons/view/view_8.png", &CLuZRENDERWidgetGL::onSeIsometric},
        {QT_TR_NOOP("&NE Isometric"), QT_TR_NOOP("Ctrl+N"), QT_TR_NOOP("Set NE Isometric view"),
         ":/images/small_icons/view/view_9.png", &CLuZRENDERWidgetGL::onNeIsometric},
        {QT_TR_NOOP("N&W Isometric"), QT_TR_NOOP("Ctrl+W"), QT_TR_NOOP("Set NW Isometric view"),
         ":/images/small_icons/view/view_10.png", &CLuZRENDERWidgetGL::onNwIsometric},
    };
    for (const ActionRow& row : rows) {
        auto* action = new QAction(QIcon(row.icon), tr(row.text), this);
        // The shortcut is translated like the text and parsed as native text, so a translation may
        // use its own key names.
        action->setShortcut(QKeySequence(tr(row.shortcut), QKeySequence::NativeText));
        action->setStatusTip(tr(row.statusTip));
        connect(action, &QAction::triggered, this, row.slot);
        // The widget must own the action in its list for the shortcut to work while no menu is
        // open.
        addAction(action);
        m_actions.push_back(action);
    }
}

CLuDrawableView* CLuZRENDERWidgetGL::GetView() const
{
    return m_view.get();
}

// Builds the view, fills it and points the orbit tracker at the middle of the contents. Throws
// when the device makes a view of another class; otherwise returns true, even for an empty list.
bool CLuZRENDERWidgetGL::Create(std::vector<OdGiDrawablePtr> drawables, OdRxObjectPtr sourceView,
                                unsigned int backgroundColor)
{
    m_sourceView = std::move(sourceView);
    m_backgroundColor = backgroundColor;
    const OdRxObjectPtr made = m_device->CreateView();
    auto* view = dynamic_cast<CLuDrawableView*>(made.get());
    if (!view)
        throw OdError_NotThatKindOfClass();
    m_view = view;
    SetScreenFromWidget();
    // The drawables go in before resetView, which measures the view's contents once and fits the
    // view to them.
    for (const OdGiDrawablePtr& drawable : drawables)
        m_view->AddDrawable(drawable);
    resetView();

    m_orbitTracker.SetView(m_view.get());
    m_orbitTracker.SetMode(CLuOrbitTracker::eEmbedded);
    OdGeExtents3d all;
    for (const OdGiDrawablePtr& drawable : drawables) {
        if (const std::optional<OdGeExtents3d> extents = GeomExtentsOf(drawable.get(), m_view->GetDatabase()))
            all.addExt(*extents);
    }
    // Stays as constructed when no drawable has valid extents.
    OdGePoint3d target;
    if (all.isValidExtents()) {
        const OdGePoint3d &low = all.minPoint(), &high = all.maxPoint();
        // The middle of each side: from 2 to 10 gives (10 - 2) * 0.5 + 2 = 6.
        target.set((high.x - low.x) * 0.5 + low.x, (high.y - low.y) * 0.5 + low.y, (high.z - low.z) * 0.5 + low.z);
    }
    m_orbitTracker.SetAutoTarget(target);
    m_orbitTracker.SetTargetStale(false);
    // The target found here is to stay: it is marked as not stale and as kept, so that orbiting
    // turns about the middle of the contents.
    m_orbitTracker.SetKeepTarget(true);
    return true;
}

// Takes the widget's logical size, not device pixels, which matches the mouse positions the
// handlers pass to the view. A widget of no size leaves the view's screen as it was.
void CLuZRENDERWidgetGL::SetScreenFromWidget()
{
    if (m_view && width() > 0 && height() > 0)
        m_view->SetScreen(QRectF(0, 0, width(), height()));
}

// Needs a view. The edge setting is read at each call, so a change of it is taken up by the next
// reset or change of direction.
void CLuZRENDERWidgetGL::ApplyRenderMode()
{
    m_view->SetRenderMode(ShadedRenderMode());
}

// Goes back to the source view's settings and fits the contents. Does nothing before Create or
// without a source view.
void CLuZRENDERWidgetGL::resetView()
{
    if (!m_view || !m_sourceView)
        return;
    ViewProtocol(m_view.get()).setView(m_view.get(), m_sourceView.get());
    // Screen and render mode belong to this window, so they are set after the source view's
    // settings have been applied.
    SetScreenFromWidget();
    ApplyRenderMode();
    // Measured once and kept; later resets and changes of direction fit to the same box.
    if (!m_extents.isValidExtents()) {
        m_extents = m_view->GetContentExtents();
        if (m_extents.isValidExtents()) {
            const OdGeVector3d sides = m_extents.maxPoint() - m_extents.minPoint();
            const double longest = std::max({sides.x, sides.y, sides.z});
            OdGePoint3d low = m_extents.minPoint(), high = m_extents.maxPoint();
            // The box grows by its longest side both ways in z: one of 10 by 4 by 2 from z 0 to 2
            // then reaches from -10 to 12.
            low.z -= longest;
            high.z += longest;
            m_extents = OdGeExtents3d().addPoint(low).addPoint(high);
        }
    }
    if (m_extents.isValidExtents())
        m_view->FitTo(OdGeBoundBlock3d(m_extents));
    update();
}

// Also called by PaintFrame when there is no compositor yet, so each part is made only if it is
// missing.
void CLuZRENDERWidgetGL::initializeGL()
{
    QOpenGLWidget::initializeGL();
    if (!m_glContext)
        m_glContext = Gate().CreateGLPlatformContext(context());
    if (!m_compositor) {
        const std::unique_ptr<CLuRenderSetUp> setUp = m_device->CreateSetUp();
        m_compositor = Gate().CreateCompositor();
        m_sceneCache = Gate().CreateSceneCache(m_glContext.get());
    }
}

void CLuZRENDERWidgetGL::resizeGL(int width, int height)
{
    const double ratio = devicePixelRatioF();
    // Rendering works in device pixels: 800 by 600 at a ratio of 1.5 gives 1200 by 900. Fractions
    // are cut off.
    m_glWidth = int(width * ratio);
    m_glHeight = int(height * ratio);
    QOpenGLWidget::resizeGL(width, height);
}

void CLuZRENDERWidgetGL::resizeEvent(QResizeEvent* event)
{
    if (m_view) {
        // The view gets its new screen before the base class handles the event, as that leads to
        // resizeGL and a new frame.
        SetScreenFromWidget();
        m_orbitTracker.SetView(m_view.get());
    }
    QOpenGLWidget::resizeEvent(event);
}

void CLuZRENDERWidgetGL::paintGL()
{
    QPainter painter(this);
    PaintFrame(painter);
}

// Paints one frame with the given painter, which may be on the widget or on a picture being saved.
void CLuZRENDERWidgetGL::PaintFrame(QPainter& painter)
{
    const CLuMutex::Locker painting = lockPainting();
    // A picture can be asked for before the window has been painted for the first time.
    if (!m_compositor)
        initializeGL();
    // Update issues GL calls of its own; the bracket lets the painter restore its state before it
    // draws again.
    painter.beginNativePainting();
    Update();
    painter.endNativePainting();

    const std::unique_ptr<CLuFrameRenderer> renderer = Gate().CreateFrameRenderer(m_glContext.get(), painter);
    renderer->Begin(m_glWidth, m_glHeight);
    renderer->SetBackgroundColor(m_backgroundColor);
    renderer->DrawImage(m_compositor->GetCurrentImage(m_glContext.get()), QRect(0, 0, m_glWidth, m_glHeight));

    // The tracker's graphics are left out while panning, and while saving so that they do not end
    // up in the bitmap.
    if (!(m_state & (kPanning | kSavingPicture))) {
        const QPoint cursor = mapFromGlobal(QCursor::pos());
        m_orbitTracker.DrawImpl(nullptr, &painter, {cursor.x(), cursor.y()}, IsShiftHeld());
    }
}

// A null image until the GL set-up has been done; savePicture then falls back to the window's size
// in pixels.
QImage CLuZRENDERWidgetGL::GetCurrentFrame() const
{
    return m_compositor ? m_compositor->GetCurrentImage(m_glContext.get()) : QImage();
}

void CLuZRENDERWidgetGL::Update()
{
    // Nothing can be rendered before the GL set-up, nor into a window of no size: the settings are then not taken
    // as rendered, so that the first frame that can be rendered is.
    if (!m_view || !m_compositor || !m_sceneCache || m_glWidth <= 0 || m_glHeight <= 0)
        return;
    CLuViewportSnapShot settings;
    settings.InitializeFromView(m_view.get());
    // Same view, same picture: repaints caused by the cursor alone reuse the compositor's image.
    if (settings == m_lastRendered)
        return;
    m_lastRendered = settings;
    RenderScene();
}

// Draws the scene into the frame buffer and hands the result to the compositor. Relies on Update
// having checked the view, the compositor, the cache and a size above zero.
void CLuZRENDERWidgetGL::RenderScene()
{
    CLuViewDrawInfo drawInfo;
    drawInfo.InitializeFromLuView(m_view.get());
    if (m_extents.isValidExtents()) {
        OdGeExtents3d eye = m_extents;
        eye.transformBy(m_view->GetWorldToEyeTransform());
        const double w = m_view->GetFieldWidth(), h = m_view->GetFieldHeight();
        // The view volume in eye coordinates: the field centred on the axis of view, and the depth
        // of the contents with 1 to spare at each end. A field of 20 by 10 with depths -5 to 3
        // gives (-10, -5, -6) to (10, 5, 4).
        drawInfo.SetViewExtents(OdGeExtents3d()
                                    .addPoint({-w / 2, -h / 2, eye.minPoint().z - 1})
                                    .addPoint({w / 2, h / 2, eye.maxPoint().z + 1}));
    }

    // A buffer of another size cannot be reused. The compositor's resources are released before
    // the buffer is dropped, and a new one is made below.
    if (m_frameBuffer && (m_frameBuffer->Width() != m_glWidth || m_frameBuffer->Height() != m_glHeight)) {
        m_frameBuffer->BeginDrawing();
        m_compositor->ReleaseGLResources();
        m_frameBuffer.reset();
    }
    if (!m_frameBuffer) {
        makeCurrent();
        // Line smoothing is read when the buffer is made, so a changed setting takes effect with
        // the next new buffer.
        m_frameBuffer =
            Gate().CreateFrameBuffer(m_glContext.get(), this, m_glWidth, m_glHeight, odGetVar(OdVar::LINESMOOTHING));
    }

    const OdGiProjection projection = drawInfo.GetAdjustedProjectionMatrix(QSize(m_glWidth, m_glHeight));
    // Some caches need a vectorizer running around every draw; the others need one only while they
    // are built. In both cases the drawables are traversed only when the cache is not built.
    if (m_sceneCache->NeedsVectorizationPerFrame()) {
        const std::unique_ptr<CLuRenderVectorizer> vectorizer = m_device->CreateVectorizer(*m_sceneCache);
        // Off while the geometry is collected, on again before the cache is drawn.
        vectorizer->AllowHardwareTransformations(false);
        vectorizer->SetUp(drawInfo, *m_view);
        vectorizer->Begin(drawInfo);
        if (!m_sceneCache->IsBuilt()) {
            m_sceneCache->BeginBuild(m_glContext.get());
            DrawRootDrawables(*vectorizer);
            m_sceneCache->EndBuild();
        }
        m_frameBuffer->BeginDrawing();
        m_frameBuffer->Clear(0);
        vectorizer->AllowHardwareTransformations(true);
        m_sceneCache->Draw(m_glWidth, m_glHeight, projection);
        vectorizer->End();
    } else {
        if (!m_sceneCache->IsBuilt())
            BuildSceneCache(drawInfo);
        m_frameBuffer->BeginDrawing();
        m_frameBuffer->Clear(0);
        m_sceneCache->Draw(m_glWidth, m_glHeight, projection);
    }
    // The compositor takes the frame while the buffer is still the drawing target; EndDrawing
    // follows.
    m_compositor->TakeFrame(*m_frameBuffer, m_frameBuffer->Width(), m_frameBuffer->Height());
    m_frameBuffer->EndDrawing();
    ++m_renderCount;
}

// Must be called between the vectorizer's Begin and End.
void CLuZRENDERWidgetGL::DrawRootDrawables(CLuRenderVectorizer& vectorizer) const
{
    for (int index = 0; index < m_view->GetRootDrawableCount(); ++index)
        vectorizer.Draw(m_view->GetRootDrawable(index));
}

void CLuZRENDERWidgetGL::BuildSceneCache(const CLuViewDrawInfo& drawInfo)
{
    // Twice: the first pass shows the engine what is coming, the second builds it.
    std::unique_ptr<CLuRenderVectorizer> vectorizer = m_device->CreateVectorizer(*m_sceneCache);
    // Here hardware transformations are on from the start, unlike in the branch of RenderScene
    // that runs a vectorizer for each frame.
    vectorizer->AllowHardwareTransformations(true);
    vectorizer->SetUp(drawInfo, *m_view);
    vectorizer->Begin(drawInfo);
    DrawRootDrawables(*vectorizer);
    vectorizer->End();
    // Only the second pass lies between BeginBuild and EndBuild.
    m_sceneCache->BeginBuild(m_glContext.get());
    vectorizer->Begin(drawInfo);
    DrawRootDrawables(*vectorizer);
    vectorizer->End();
    m_sceneCache->EndBuild();
    // The vectorizer goes back to the device instead of being destroyed here.
    m_device->ReleaseVectorizer(std::move(vectorizer));
}

// Throws away what was rendered and renders anew, even if the view has not moved.
void CLuZRENDERWidgetGL::Regenerate()
{
    // Called from actions, outside painting, where Qt has not made the context current.
    makeCurrent();
    if (m_sceneCache)
        m_sceneCache->Release();
    if (m_compositor)
        m_compositor->ReleaseGLResources();
    if (m_glContext)
        m_glContext->DropCachedData();
    // Without this Update would find the settings unchanged and return.
    m_lastRendered = {};
    // Update renders the frame at once; the call below is Qt's and only schedules a repaint to
    // show it.
    Update();
    update();
}

void CLuZRENDERWidgetGL::onRegenerate()
{
    Regenerate();
}

// Drops cached data of the context and the device but, unlike Regenerate, forces no new frame.
void CLuZRENDERWidgetGL::ShrinkData()
{
    if (CLuGLPlatformContext* context = GetGLPlatformContext())
        context->DropCachedData();
    if (m_device)
        m_device->ShrinkData();
}

void CLuZRENDERWidgetGL::savePicture()
{
    // Set before the dialog opens, so that repaints behind it leave out the tracker too; cleared
    // at the end whether or not a file was chosen.
    m_state |= kSavingPicture;
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    const QString path =
        frame ? frame->ChooseFileOver(winId(), tr("Save Bitmap"), {}, tr("Bitmap (*.bmp)"), true) : QString();
    if (!path.isEmpty()) {
        const QImage frameImage = GetCurrentFrame();
        // The size of the last frame, or that of the window in device pixels when there is none.
        const QSize size = frameImage.isNull() ? QSize(m_glWidth, m_glHeight) : frameImage.size();
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(m_backgroundColor);
        {
            // The inner block ends the painter before the picture is written to the file.
            QPainter painter(&picture);
            PaintFrame(painter);
        }
        if (!picture.save(path))
            GetLuSystemServices()->MessageBox(tr("The picture could not be saved to %1.").arg(path), {},
                                              LuMessageFlag::kOk | LuMessageFlag::kError);
    }
    m_state &= ~kSavingPicture;
}

void CLuZRENDERWidgetGL::onCancel()
{
    // Closing also deletes the widget, so nothing may use it after this.
    close();
}

void CLuZRENDERWidgetGL::mouseDoubleClickEvent(QMouseEvent*)
{
    close();
}

void CLuZRENDERWidgetGL::keyPressEvent(QKeyEvent* event)
{
    QOpenGLWidget::keyPressEvent(event);
}

OdGePoint3d CLuZRENDERWidgetGL::ToWorld(const QPointF& pixel) const
{
    return m_view->ScreenToWorld(pixel);
}

// Passes one pointer event to the orbit tracker. The pixel, taken at screen depth 0, goes back
// through the inverse of the world-to-screen matrix, as the tracker expects a world point.
void CLuZRENDERWidgetGL::OrbitUpdate(const QPointF& position, bool moved, bool leftHeld, bool leftReleased,
                                     bool middleHeld, bool middleReleased)
{
    const OdGePoint3d point = m_view->GetWorldToScreenMatrix().inverse() * OdGePoint3d(position.x(), position.y(), 0);
    // The tracker would turn the view with the middle button too, which here pans: a pan must not also orbit.
    if (m_state & kPanning)
        middleHeld = middleReleased = false;
    m_orbitTracker.UpdateImpl(point, IsShiftHeld(), moved, leftHeld, leftReleased, middleHeld, middleReleased, false);
}

void CLuZRENDERWidgetGL::mousePressEvent(QMouseEvent* event)
{
    // Mouse events synthesised from touch are ignored in the press, move and release handlers;
    // touches are handled in event().
    if (event->source() != Qt::MouseEventNotSynthesized || !m_view)
        return;
    const QPointF pixel = Rounded(event->localPos());
    const Qt::MouseButtons buttons = event->buttons();
    // Set before OrbitUpdate, which hides the middle button from the tracker while panning.
    // Pressing another button ends a pan.
    if (event->button() == Qt::MiddleButton)
        m_state |= kPanning;
    else
        m_state &= ~kPanning;
    OrbitUpdate(pixel, false, buttons & Qt::LeftButton, false, buttons & Qt::MiddleButton, false);
    // The world point that the pan keeps under the cursor, taken after the tracker has had its
    // turn at the view.
    m_panAnchor = ToWorld(pixel);
}

void CLuZRENDERWidgetGL::mouseMoveEvent(QMouseEvent* event)
{
    if (event->source() != Qt::MouseEventNotSynthesized || !m_view)
        return;
    const QPointF pixel = Rounded(event->localPos());
    const Qt::MouseButtons buttons = event->buttons();
    OrbitUpdate(pixel, true, buttons & Qt::LeftButton, false, buttons & Qt::MiddleButton, false);
    if (m_state & kPanning)
        KeepUnder(m_panAnchor, pixel);
    // Needed even when the view stays put, as the tracker's graphics follow the cursor.
    update();
}

void CLuZRENDERWidgetGL::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->source() != Qt::MouseEventNotSynthesized || !m_view)
        return;
    const Qt::MouseButtons buttons = event->buttons();
    OrbitUpdate(Rounded(event->localPos()), false, buttons & Qt::LeftButton, event->button() == Qt::LeftButton,
                buttons & Qt::MiddleButton, event->button() == Qt::MiddleButton);
    // Cleared after OrbitUpdate, so that the tracker does not see the release of a button whose
    // press was hidden from it.
    if (event->button() == Qt::MiddleButton)
        m_state &= ~kPanning;
}

// Moves the camera so that the pixel shows the given world point again. If the point is at x 10
// and the pixel now shows x 12, the shift is 2 and the camera goes back by 2. Eye and target move
// together, so direction and distance stay.
void CLuZRENDERWidgetGL::KeepUnder(const OdGePoint3d& before, const QPointF& pixel)
{
    const OdGeVector3d shift = ToWorld(pixel) - before;
    OdGiCamera camera = m_view->GetCamera();
    camera.position -= shift;
    camera.target -= shift;
    m_view->SetCamera(camera);
}

void CLuZRENDERWidgetGL::ZoomAbout(double factor, const QPointF& pixel)
{
    const OdGePoint3d before = ToWorld(pixel);
    // The pixel is taken from the point itself, so both steps start from the same pair; the point
    // is then held there after the zoom.
    const QPointF under = m_view->WorldToScreen(before);
    m_view->Zoom(factor);
    KeepUnder(before, under);
}

void CLuZRENDERWidgetGL::wheelEvent(QWheelEvent* event)
{
    QOpenGLWidget::wheelEvent(event);
    if (!m_view)
        return;
    // Only the vertical wheel counts.
    const double factor = TakeWheelZoomFactor(event->angleDelta().y(), CLuMouseWheelAccumulator::kDrawableWindow);
    ZoomAbout(factor, Rounded(event->position()));
    update();
}

bool CLuZRENDERWidgetGL::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        // One finger orbits like the left button; with more fingers the touch is left to the pinch
        // gesture.
        if (m_view && touch->touchPoints().size() == 1) {
            const bool begin = event->type() == QEvent::TouchBegin, moved = event->type() == QEvent::TouchUpdate;
            OrbitUpdate(touch->touchPoints().front().pos(), moved, begin || moved, begin, false, false);
            update();
        }
        // Accepting the touch makes Qt send its updates and its end as well, and keeps it from
        // turning the touch into mouse events.
        event->accept();
        return true;
    }
    case QEvent::Gesture: {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture)))
            pinchTriggered(pinch);
        event->accept();
        return true;
    }
    default:
        return QOpenGLWidget::event(event);
    }
}

void CLuZRENDERWidgetGL::pinchTriggered(QPinchGesture* gesture)
{
    if (!m_view || gesture->state() != Qt::GestureUpdated)
        return;
    // The scale factor is the step since the last update, not the total, so steps multiply up to
    // the whole pinch. The centre comes in global coordinates.
    if (gesture->changeFlags().testFlag(QPinchGesture::ScaleFactorChanged))
        ZoomAbout(gesture->scaleFactor(), Rounded(mapFromGlobal(gesture->centerPoint().toPoint())));
    update();
}

void CLuZRENDERWidgetGL::onCustomContextMenuRequested(const QPoint& position)
{
    // Deletes the submenu too, as its child. The actions belong to the widget and survive.
    delete m_contextMenu;
    m_contextMenu = new QMenu(this);
    m_viewsMenu = new QMenu(tr("3D Views"), m_contextMenu);
    const auto action = [&](int index) { return m_actions[std::size_t(index)]; };
    for (int index = 4; index < 10; ++index)
        m_viewsMenu->addAction(action(index));
    m_viewsMenu->addSeparator();
    for (int index = 10; index < 14; ++index)
        m_viewsMenu->addAction(action(index));
    m_contextMenu->addMenu(m_viewsMenu);
    // Regenerate, reset, save and cancel, by their places in the action table.
    for (const int index : {2, 0, 1, 3})
        m_contextMenu->addAction(action(index));
    // Returns at once while the menu stays open, so the menu is kept in a member rather than on
    // the stack.
    m_contextMenu->popup(mapToGlobal(position));
    // The open menu takes the mouse, so the release that would end a pan may not arrive here.
    m_state &= ~kPanning;
}

// Looks at the source view's target from the given direction, which points from the target to the
// eye and must not be zero. It starts from the source camera, so earlier orbits and pans do not
// add up.
void CLuZRENDERWidgetGL::SetViewDirection(const OdGeVector3d& direction)
{
    if (!m_view || !m_sourceView)
        return;
    const OdGiCamera source = ViewProtocol(m_sourceView.get()).camera(m_sourceView.get());
    OdGiCamera camera = source;
    // The eye keeps its distance from the target, which only a perspective would show.
    const double distance = source.direction().length();
    // At a distance of 50 the direction (0, 0, 1) puts the eye 50 above the target. A source
    // camera without a distance gets 1, since eye and target must differ.
    camera.position = source.target + direction.normal() * (distance > 0 ? distance : 1);
    // The Y axis of the plane square to the direction, so up is perpendicular to the line of sight
    // even when looking straight down.
    camera.upVector = OdGeMatrix3d::planeToWorld(direction) * OdGeVector3d::kYAxis;
    ViewProtocol(m_view.get()).setCamera(m_view.get(), camera);
    SetScreenFromWidget();
    ApplyRenderMode();
    if (m_extents.isValidExtents())
        m_view->FitTo(OdGeBoundBlock3d(m_extents));
    Regenerate();
}
