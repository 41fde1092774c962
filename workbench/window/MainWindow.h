#pragma once

#include "kernel/commands/LuEditorReactor.h"
#include "kernel/documents/LuDocumentManagerReactor.h"
#include "kernel/services/LuApplicationFrame.h"
#include "sdk/runtime/OdReactorList.h"
#include "workbench/window/CommandActions.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class QSplitter;
class QStackedWidget;
class QTabBar;

namespace workbench {

class CommandPanel;
class HistoryWindow;
class KeyboardHome;
class StatusBar;

/// The workbench's window, with a tab for each open document. While it lives it is the application's frame.
class MainWindow : public QMainWindow,
                   public CLuApplicationFrame,
                   private CLuDocumentManagerReactor,
                   private CLuEditorReactor {
public:
    MainWindow();
    ~MainWindow() override;

    QWidget* GetMainWindow() const override { return const_cast<MainWindow*>(this); }
    QWidget* GetFocusWidget() const override;
    bool IsHistoryShown() const override;
    void ShowHistory(bool show) override;
    int GetVisibleHistoryLines() const override;
    void SetStatusMessage(const CLuString& message) override;
    void ShowCoordinates(const OdGePoint3d& point, bool inCommand, const OdGePoint3d* base) override;
    CLuString ChooseFile(const CLuString& title, const CLuString& defaultPath, const CLuString& filter,
                         bool forSaving) override;
    CLuString ChooseFileOver(WId window, const CLuString& title, const CLuString& defaultPath, const CLuString& filter,
                             bool forSaving) override;
    CLuString ChooseFileOfType(const CLuString& title, const CLuString& defaultPath, const QStringList& filters,
                               int& filterIndex, bool forSaving) override;

protected:
    /// Asks about unsaved changes.
    void closeEvent(QCloseEvent* event) override;
    /// Hands what the library posts to the trackers of its document, while that is open.
    bool event(QEvent* event) override;

private:
    void DocumentCreateStarted(CLuDocument* document) override;
    void DocumentActivated(CLuDocument* document) override;
    void DocumentToBeDeactivated(CLuDocument* document) override;
    void DocumentToBeDestroyed(CLuDocument* document) override;
    void sysVarChanged(OdDbDatabase* database, const OdString& name) override;
    void modelessOperationEnded(const OdString&) override { m_refresh.start(); }

    void arrangeParts();
    void connectTabs();
    CLuDocument* documentAt(int tab) const;
    int tabOf(const CLuDocument* document) const;
    void refresh();
    void showLayouts(const CLuDatabase& database);

    QTabBar* m_drawingTabs;
    QStackedWidget* m_views;
    QTabBar* m_layoutTabs;
    CommandPanel* m_commandPanel;
    HistoryWindow* m_historyWindow;
    QSplitter* m_panes;
    StatusBar* m_statusBar;
    /// While a close asks about the drawings' changes.
    bool m_asking = false;
    CommandActions m_actions;
    /// Gathers many changes into one refresh.
    QTimer m_refresh;
    OdReactorRegistration<CLuDocumentManagerReactor> m_documentsRegistration;
    OdReactorRegistration<OdEditorReactor> m_editorRegistration;
    /// Goes before the window's parts, whose events it watches.
    std::unique_ptr<KeyboardHome> m_keyboardHome;
};

} // namespace workbench
