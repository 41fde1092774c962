#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <QWidget>

/// Shows the page that plotting a layout prints, as its plot settings lay it out: the sheet on a grey ground, fitted
/// into the widget. It paints what the layout holds at each paint, and says why when there is nothing to print.
class CLuPlotPreview : public QWidget {
    Q_OBJECT

public:
    explicit CLuPlotPreview(OdDbObjectId layout, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OdDbObjectId m_layout;
};
