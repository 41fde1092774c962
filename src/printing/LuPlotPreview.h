#pragma once

#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbObjectId.h"

#include <QWidget>

/// Shows the page that plotting a layout prints, as its plot settings lay it out: the sheet on a grey ground, fitted
/// into the widget. It paints what the layout holds at each paint, and says why when there is nothing to print. It
/// may outlive the drawing, as a window of its own does: it then shows no sheet. Escape closes such a window.
class CLuPlotPreview : public QWidget, private OdStaticRxObject<OdDbDatabaseReactor> {
    Q_OBJECT

public:
    explicit CLuPlotPreview(OdDbObjectId layout, QWidget* parent = nullptr);
    ~CLuPlotPreview() override;
    CLuPlotPreview(const CLuPlotPreview&) = delete;
    CLuPlotPreview& operator=(const CLuPlotPreview&) = delete;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void goodbye(const OdDbDatabase* database) override;

    OdDbObjectId m_layout;
};
