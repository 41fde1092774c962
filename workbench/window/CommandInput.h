#pragma once

#include <QLineEdit>

namespace workbench {

/// Where answers for the active document are typed. Enter and the space bar send the line, and the up and down arrows
/// recall earlier ones. While it is empty, the document's trackers get each key first.
class CommandInput : public QLineEdit {
protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void send();
    void recall(int step);

    QStringList m_sent;
    /// The place in `m_sent` of what is shown; its size for a fresh line.
    int m_recalled = 0;
};

} // namespace workbench
