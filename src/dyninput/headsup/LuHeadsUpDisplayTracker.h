#pragma once

#include "dyninput/headsup/LuHeadsUpDisplayDlg.h"
#include "kernel/trackers/LuTracker.h"

#include <QPoint>
#include <QPointer>

#include <memory>

class CLuDocument;
class CLuHeadsUpDisplayDocumentManagerReactor;
class OdEdCommand;
class OdEdCommandContext;
class QRect;

/// Decides for one document when the heads-up tool bar exists, shows and hides, and where it stands: beside the
/// selection, or by the cursor when the selection was just made with the mouse. It draws nothing. The host installs
/// one in each document before the document is announced as created.
class CLuHeadsUpDisplayTracker : public CLuTracker {
public:
    explicit CLuHeadsUpDisplayTracker(CLuDocument* document);
    ~CLuHeadsUpDisplayTracker() override;

    /// The tracker of a document, or null when it has none.
    static CLuHeadsUpDisplayTracker* GetTracker(const CLuDocument* document);

    /// Leaves the tool bar for good.
    void remove();

    void Update(CLuTrackerContext* context, CLuHitTestInfo* info) override;
    void OnMainSelectionSetChanged() override;

    /// The global position of the tool bar's top-left corner; the null point when none can be given.
    QPoint getHeadsUpDlgPos();
    /// Tells the tool bar whether the cursor is near it.
    void checkViewPos();
    /// Whether the point lies outside the rectangle vertically, the rectangle given with its top below its bottom.
    bool checkVerticalPos(QPoint& point, QRect& rectangle);

    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context);
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context);
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context);
    void DocumentToBeDestroyed(CLuDocument* document);
    void DocumentToBeDeactivated(CLuDocument* document);
    void DocumentActivated(CLuDocument* document);

    /// Null until first needed.
    CLuHeadsUpDisplayDlg* display() const { return m_display; }
    bool isSuspended() const { return m_suspended; }

private:
    void createDisplay();
    /// The commands that hide the tool bar while they run.
    static bool hidesToolBar(const OdEdCommand* command);
    void restoreAfter(const OdEdCommand* command);

    CLuDocument* m_document;
    QPointer<CLuHeadsUpDisplayDlg> m_display;
    std::unique_ptr<CLuHeadsUpDisplayDocumentManagerReactor> m_reactor;
    bool m_restoreAfterCommand = false;
    bool m_suspended = true;
};
