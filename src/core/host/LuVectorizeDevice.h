#pragma once

#include "kernel/views/LuView.h"

#include <QColor>
#include <QImage>

#include <optional>

class CLuDatabase;

/// Draws a drawing's model through a view of its own into a picture of a given size. The picture is kept until the
/// drawing, the view, the size or the background changes, so that a widget repainting it as the mouse moves draws the
/// model only once.
class CLuVectorizeDevice : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuVectorizeDevice);

    /// Null without a drawing. The view first shows the model's extents.
    static OdSmartPtr<CLuVectorizeDevice> Create(CLuDatabase* database);

    /// What the widget's wheel and mouse change; null after `CleanUp`.
    CLuView* GetCurrentView() const { return m_view.get(); }
    /// Its pixels are the picture's.
    void Resize(const QSize& size);
    /// The model as the view shows it; null after `CleanUp` or at no size.
    QImage Render(const QColor& background) const;
    /// Lets go of the view and the drawing.
    void CleanUp();

    ~CLuVectorizeDevice() override;

private:
    /// What the kept picture shows.
    struct Picture {
        QImage image;
        OdGiProjection projection;
        QColor background;
    };

    CLuViewPtr m_view;
    QSize m_size;
    mutable std::optional<Picture> m_picture;
};

using CLuVectorizeDevicePtr = OdSmartPtr<CLuVectorizeDevice>;
