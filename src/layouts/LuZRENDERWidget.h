#pragma once

#include "core/host/LuVectorizeDevice.h"
#include "kernel/documents/LuDatabase.h"
#include "trackers/navigation/LuOrbitTracker.h"

#include <QWidget>

/// A plain widget that shows a drawing's model through a vectorisation device of its own. The wheel zooms about the
/// point under the cursor; the middle button saves the picture as a bitmap. Keys go on to the parent.
class CLuZRENDERWidget : public QWidget {
public:
    /// Its device shows the active document's drawing until `Initialize` gives it another.
    CLuZRENDERWidget(QWidget* parent, Qt::WindowFlags flags);
    ~CLuZRENDERWidget() override;

    /// Shows that drawing; null keeps the one it shows.
    bool Initialize(CLuDatabase* database);
    /// Asks for a bitmap file and writes the picture there; a failed write is reported.
    void SavePicture();

    CLuVectorizeDevice* GetDevice() const { return m_device.get(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage Picture() const;

    CLuVectorizeDevicePtr m_device;
    CLuDatabasePtr m_database;
    CLuOrbitTracker m_orbitTracker;
};
