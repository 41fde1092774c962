#pragma once

#include <QWidget>

#include <vector>

class CLuCommandLine;
class QPlainTextEdit;

namespace workbench {

/// The whole command history of the active drawing in a window of its own beside the main window, which F2 and the
/// listings show; the command line's panel keeps its size meanwhile. It never takes the keyboard from the command
/// line: it takes no keyboard from the window system, shows without becoming active, and keys that reach it all the
/// same go on to the command line.
class HistoryWindow : public QWidget {
public:
    /// `commandLine` is where typed keys go.
    HistoryWindow(QWidget* mainWindow, QWidget* commandLine);

    /// Null for none.
    void follow(CLuCommandLine* commandLine);
    /// Shown with the whole history, scrolled to its end.
    void present();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showAll();

    QPlainTextEdit* m_text;
    QWidget* m_commandLine;
    CLuCommandLine* m_followed = nullptr;
    /// Just shown over the active main window, which keeps the keyboard.
    bool m_handsKeyboardBack = false;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace workbench
