#pragma once

#include "core/host/LuDisplayContext.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "sdk/database/OdGiDrawable.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "trackers/navigation/LuOrbitTracker.h"

#include <QOpenGLWidget>

#include <memory>
#include <vector>

class CLuDrawableView;
class CLuFrameRenderer;
class CLuRenderCompositor;
class CLuRenderDevice;
class CLuRenderFrameBuffer;
class CLuRenderSceneCache;
class CLuRenderVectorizer;
class CLuViewDrawInfo;
class QAction;
class QMenu;
class QPinchGesture;

/// A window of its own that shows drawables in 3D, through the host's render engine. The user orbits with the left
/// button, pans with the middle one and zooms with the wheel; its menu and shortcuts give the preset views.
///
/// The scene is rendered only when the view settings changed since the last frame, or after a regeneration; a paint
/// otherwise shows the last frame again. The scene cache is built once and survives navigation.
class CLuZRENDERWidgetGL : public QOpenGLWidget, public CLuDisplayContextMT {
    Q_OBJECT
public:
    /// The bits of the state.
    enum StateBit : unsigned { kPanning = 1u << 0, kSavingPicture = 1u << 1 };

    CLuZRENDERWidgetGL(QWidget* parent, Qt::WindowFlags flags);
    ~CLuZRENDERWidgetGL() override;

    /// `sourceView` answers OdAbstractViewPE: its settings seed and reset the window's view. It may be null.
    bool Create(std::vector<OdGiDrawablePtr> drawables, OdRxObjectPtr sourceView, unsigned int backgroundColor);
    /// Renders the scene into the frame buffer when the view settings changed since the last frame.
    void Update();
    /// `direction` points from the target towards the eye.
    void SetViewDirection(const OdGeVector3d& direction);

    CLuDrawableView* GetView() const;
    const OdGeExtents3d& GetExtents() const { return m_extents; }
    const CLuOrbitTracker& GetOrbitTracker() const { return m_orbitTracker; }
    unsigned GetState() const { return m_state; }
    /// How many times the scene has been rendered into a frame buffer.
    int GetRenderCount() const { return m_renderCount; }
    const CLuRenderSceneCache* GetSceneCache() const { return m_sceneCache.get(); }
    const CLuRenderFrameBuffer* GetFrameBuffer() const { return m_frameBuffer.get(); }
    /// The last frame, in device pixels; null before the first.
    QImage GetCurrentFrame() const;
    /// What a paint does, onto any painter: the frame, and the orbit tracker's overlay.
    void PaintFrame(QPainter& painter);

    // What the render engine asks of the window

    const QWidget* GetOverallWindow() const override { return this; }
    QWidget* GetOverallWindow() override { return this; }
    CLuDocument* GetLuDocument() override { return nullptr; }
    const CLuDocument* GetLuDocument() const override { return nullptr; }
    /// It belongs to no document.
    void OnDocumentDestroyed() override {}
    CLuGLPlatformContext* GetGLPlatformContext() override { return m_glContext.get(); }
    void ShrinkData() override;
    int GetGLWidth() const override { return m_glWidth; }
    int GetGLHeight() const override { return m_glHeight; }
    void makeCurrent() override { QOpenGLWidget::makeCurrent(); }
    /// The window never holds scene updates back.
    bool IsSceneUpdateLocked() const override { return false; }
    void LockSceneUpdate(bool) override {}
    QRgb GetBackgroundColor() const override { return m_backgroundColor; }

    // What a paint needs before it can render: done by Qt's GL set-up, and by the first paint where Qt has none.

    void initializeGL() override;
    void resizeGL(int width, int height) override;

protected slots:
    void resetView();
    void savePicture();
    void onRegenerate();
    void onCancel();
    void onTop() { SetViewDirection(OdGeVector3d::kZAxis); }
    void onBottom() { SetViewDirection({0, 0, -1}); }
    void onLeft() { SetViewDirection({-1, 0, 0}); }
    void onRight() { SetViewDirection(OdGeVector3d::kXAxis); }
    void onFront() { SetViewDirection({0, -1, 0}); }
    void onBack() { SetViewDirection(OdGeVector3d::kYAxis); }
    void onSwIsometric() { SetViewDirection({-1, -1, 1}); }
    void onSeIsometric() { SetViewDirection({1, -1, 1}); }
    void onNeIsometric() { SetViewDirection({1, 1, 1}); }
    void onNwIsometric() { SetViewDirection({-1, 1, 1}); }
    void onCustomContextMenuRequested(const QPoint& position);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintGL() override;
    void pinchTriggered(QPinchGesture* gesture);

private:
    void CreateActions();
    void SetScreenFromWidget();
    void ApplyRenderMode();
    /// Drops what was rendered and rendered from, renders again and repaints.
    void Regenerate();
    void RenderScene();
    /// Both passes of the scene cache's build.
    void BuildSceneCache(const CLuViewDrawInfo& drawInfo);
    void DrawRootDrawables(CLuRenderVectorizer& vectorizer) const;
    /// Moves the camera so that `before` is again under the pixel it was under.
    void KeepUnder(const OdGePoint3d& before, const QPointF& pixel);
    void OrbitUpdate(const QPointF& position, bool moved, bool leftHeld, bool leftReleased, bool middleHeld,
                     bool middleReleased);
    OdGePoint3d ToWorld(const QPointF& pixel) const;
    void ZoomAbout(double factor, const QPointF& pixel);

    OdRxObjectPtr m_sourceView;
    OdGeExtents3d m_extents;
    std::unique_ptr<CLuRenderDevice> m_device;
    std::unique_ptr<CLuGLPlatformContext> m_glContext;
    std::unique_ptr<CLuRenderFrameBuffer> m_frameBuffer;
    std::unique_ptr<CLuRenderCompositor> m_compositor;
    std::unique_ptr<CLuRenderSceneCache> m_sceneCache;
    OdSmartPtr<CLuDrawableView> m_view;
    CLuOrbitTracker m_orbitTracker;
    int m_glWidth = 0;
    int m_glHeight = 0;
    unsigned m_state = 0;
    OdGePoint3d m_panAnchor;
    std::vector<QAction*> m_actions;
    unsigned int m_backgroundColor = 0;
    CLuViewportSnapShot m_lastRendered;
    QMenu* m_viewsMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
    int m_renderCount = 0;
};
