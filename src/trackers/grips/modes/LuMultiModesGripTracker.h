#pragma once

#include "kernel/input/LuKeywordArray.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "kernel/trackers/LuTracker.h"
#include "trackers/grips/LuGripPointEx.h"
#include "trackers/grips/LuGripTracker.h"

#include <QObject>

#include <memory>
#include <vector>

class CLuDocument;
class CLuMultiModesGripUIContext;
class QTimer;

/// Lets the user choose among the modes of the one grip that a grip edit drags: releasing Ctrl (the Command key)
/// takes the next mode, whose prompt then replaces that of the running request; the modes are listed in a tooltip
/// beside the cursor and in the right-click menu of the grip command. A mode with a command of its own cancels the
/// grip edit and starts that command at the grip.
///
/// The host installs one for the length of a grip edit. The current mode is the entity's: it is read afresh each time.
class CLuMultiModesGripTracker : public QObject, public CLuTracker {
    Q_OBJECT

public:
    enum Mode : int { kCurrentMode = 0, kNextMode = 1, kDefaultMode = 2, kGivenMode = 3 };
    /// This mode keeps the prompt's keywords, and choosing it from the menu leaves the mode as it is.
    static constexpr unsigned kKeepKeywordsMode = 101;

    CLuMultiModesGripTracker(CLuDocument* doc, const CLuKeywordArray& promptKeywords,
                             const CLuKeywordArray& requestKeywords, CLuGripTracker::GripEditMode mode);
    ~CLuMultiModesGripTracker() override;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

    /// Whether the entity took a mode.
    bool ApplyMode(Mode how, unsigned* modeId);
    bool ApplyMode(unsigned modeId) { return ApplyMode(kGivenMode, &modeId); }
    bool ApplyCurrentMode() { return ApplyMode(kCurrentMode, nullptr); }
    bool ApplyNextMode() { return ApplyMode(kNextMode, nullptr); }
    bool ApplyDefaultMode() { return ApplyMode(kDefaultMode, nullptr); }

    /// One grip whose current mode acts at once, without a drag.
    static bool IsImmediateAction(const CLuGripPointExArray& grips);
    /// The prompt and message of the current mode of the one grip; the keywords are cleared unless the mode keeps them.
    static bool GetCurrentPrompt(const CLuGripPointExArray& grips, CLuKeywordArray& keywords, CLuString& prompt,
                                 CLuString& message);
    /// The names of the modes that have one, in order, with their identifiers.
    bool GetModeNames(std::vector<CLuString>& names, OdArray<unsigned>* ids) const;
    CLuGripPointExArray GetActiveGrips() const;

    /// The feature is on, by GRIPMULTIFUNCTIONAL and the edition.
    bool IsAllowed() const;
    void OnHideToolTip();

    CLuGripTracker::GripEditMode GetGripTrackerMode() const { return m_gripMode; }
    bool IsContextMenuUsed() const { return m_contextMenuUsed; }
    void SetContextMenuUsed() { m_contextMenuUsed = true; }

public slots:
    void OnShowToolTip();

private:
    CLuDocument* m_document;
    CLuString m_commandName;
    bool m_skipNextRelease = false;
    CLuKeywordArray m_promptKeywords;
    CLuKeywordArray m_requestKeywords;
    std::unique_ptr<QTimer> m_toolTipTimer;
    std::unique_ptr<CLuMultiModesGripUIContext> m_menuContext;
    CLuGripTracker::GripEditMode m_gripMode;
    bool m_contextMenuUsed = false;
};
