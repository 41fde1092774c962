#pragma once

#include "kernel/views/LuView.h"

#include <QColor>
#include <QImage>

class CLuDatabase;

/// Draws a drawing's model through a view of its own into a picture of a given size.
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

private:
    CLuViewPtr m_view;
    QSize m_size;
};

using CLuVectorizeDevicePtr = OdSmartPtr<CLuVectorizeDevice>;
