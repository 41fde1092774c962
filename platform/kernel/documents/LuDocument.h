#pragma once

#include "kernel/documents/LuDatabase.h"

#include <QPointer>
#include <QWidget>

class CLuActionRecorder;
class CLuCommandLine;
class CLuCommandState;
class CLuInputContext;
class CLuInputQueue;
class CLuSelectionSet;
class CLuSelectionSets;
class CLuUserIO;
class CLuView;
class CLuViewManager;

/// One open drawing, and the owner of all that the user works on it with. The document manager makes and closes it.
class CLuDocument : public OdRxObject {
public:
    CLuDocument(CLuDatabasePtr database, int number);
    ~CLuDocument() override;

    /// Unique among the documents of this run.
    int GetNumber() const { return m_number; }
    /// The file's name, or "Drawing" and the number.
    CLuString GetTitle() const;

    CLuDatabase* GetDatabase() const { return m_database; }
    CLuViewManager* GetViewManager() const { return m_views.get(); }
    CLuView* GetActiveView() const;

    CLuCommandLine* GetCommandLine() const { return m_commandLine.get(); }
    CLuInputQueue* GetInputQueue() const { return m_inputQueue.get(); }
    /// Events, trackers and the point under the cursor.
    CLuInputContext* GetInputContext() const { return m_inputContext.get(); }
    CLuUserIO* GetUserIO() const { return m_userIO.get(); }
    CLuCommandState* GetCommandState() const { return m_commandState.get(); }
    CLuActionRecorder* GetActionRecorder() const { return m_actionRecorder.get(); }

    /// What the user has selected outside a command.
    CLuSelectionSet* GetSelectionSet() const;
    CLuSelectionSets* GetSelectionSets() const { return m_selectionSets.get(); }

    /// The host's widget that shows the drawing area; null while there is none.
    QWidget* GetViewWidget() const { return m_viewWidget; }
    void SetViewWidget(QWidget* widget) { m_viewWidget = widget; }

private:
    int m_number;
    CLuDatabasePtr m_database;
    QPointer<QWidget> m_viewWidget;
    std::unique_ptr<CLuViewManager> m_views;
    std::unique_ptr<CLuCommandLine> m_commandLine;
    std::unique_ptr<CLuActionRecorder> m_actionRecorder;
    std::unique_ptr<CLuInputQueue> m_inputQueue;
    std::unique_ptr<CLuInputContext> m_inputContext;
    std::unique_ptr<CLuSelectionSets> m_selectionSets;
    std::unique_ptr<CLuUserIO> m_userIO;
    std::unique_ptr<CLuCommandState> m_commandState;
};

/// Null when no document is open.
CLuDocument* ACTIVE_DOCUMENT();
