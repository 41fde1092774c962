#pragma once

#include "kernel/core/LuString.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "sdk/database/OdDbDatabase.h"

#include <QImage>
#include <QWidget>

#include <optional>

class CLuRasterImage;
class OdGiDrawable;

/// A picture of a drawing, of some drawables, of a file or of a raster, centred and in its own shape.
/// It is rendered at the first paint and kept until the content or the size changes. The widget is deleted on closing.
class CLuPreviewWidget : public QWidget {
public:
    explicit CLuPreviewWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    /// Leaves the widget empty, as each of the next three does when it fails.
    void Destroy();
    bool LoadPreview(const CLuString& fileName);
    /// With `renderOnResize` a resize loses the picture, which cannot be rendered again.
    bool LoadPreview(OdSmartPtr<CLuRasterImage> image, bool renderOnResize);
    /// Shows what the active viewport does. This changes the viewports and switches undo off, so it is for a drawing
    /// made for the preview, which must be a CLuDatabase.
    bool CreatePreview(OdDbDatabase* database, bool removeViewports, bool zoomExtents, bool renderOnResize);

    // A drawable that is in no database, and `info`, must outlive their use here. Without `info` the drawables are
    // seen from above and fill the picture.

    /// Also decides the marks.
    bool CreatePreviewForDrawable(OdDbDatabase* database, const OdGiDrawable* drawable, const CLuViewDrawInfo* info);
    void CreatePreviewForDrawable(OdDbDatabase* database, const OdArray<const OdGiDrawable*>& drawables,
                                  const CLuViewDrawInfo* info);

    // Marks that the next single drawable gets whatever it is.
    void ForceDrawDynamicSymbol(bool force) { m_forcedMarks.dynamic = force; }
    void ForceDrawCustomSymbol(bool force) { m_forcedMarks.custom = force; }
    void ForceDrawAnnotativeSymbol(bool force) { m_forcedMarks.annotative = force; }

    /// Does nothing while there is a picture.
    void RenderPreview();
    void ResizeImageToFit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /// The painter is on the picture.
    virtual void FillBackground(QPainter& painter);

    /// In device pixels; null while it is still to be rendered.
    const QImage& GetImage() const { return m_image; }

private:
    struct Marks {
        bool dynamic = false;
        bool custom = false;
        bool annotative = false;
    };

    QSize GetDeviceSize() const;
    QColor GetBackgroundColor() const;
    QImage RenderContent() const;
    void PaintMarks(QPainter& painter) const;

    OdDbDatabasePtr m_database;
    std::vector<const OdGiDrawable*> m_transients;
    /// Opened again for each rendering.
    std::vector<OdDbObjectId> m_objectIds;
    const CLuViewDrawInfo* m_drawInfo = nullptr;
    std::optional<CLuViewDrawInfo> m_ownDrawInfo;
    QImage m_image;
    Marks m_marks;
    Marks m_forcedMarks;
    bool m_renderOnResize = true;
};
