#pragma once

#include "dyninput/LuInputBase.h"

#include <vector>

class CLuDocument;
class CLuDynamicInputTracker;
class CLuHitTestInfo;
class CLuTrackerContext;
class QKeyEvent;

/// The distance box of the offset command: it stands in the gap between the curve and its offset preview and shows
/// the offset distance; a distance typed into it answers the command with the point at that distance. It reads
/// what it shows from the preview data that the offset preview tracker leaves in the dynamic-input tracker. Owned by
/// that tracker; it owns its box.
class CLuOffsetInput final : public CLuInputBase {
public:
    /// The offset types; any other has no box.
    enum OffsetType : int { kNoBox = -1, kDistanceBox = 4 };

    CLuOffsetInput() = default;
    /// The tracker is found again through the active document when needed.
    explicit CLuOffsetInput(CLuDynamicInputTracker* tracker) : CLuInputBase(tracker) {}
    CLuOffsetInput(const CLuOffsetInput&) = delete;
    CLuOffsetInput& operator=(const CLuOffsetInput&) = delete;
    ~CLuOffsetInput();

    /// Keeps the document while there is no box.
    void CreateInputBox(CLuDocument* document);
    /// At once, last first.
    void deleteInputBoxes();
    /// Builds the boxes of the type, unless they are of it already and no rebuild is due.
    void setOffsetType(int type);
    int offsetType() const { return m_nOffsetType; }
    void setForceUpdate(bool force) { m_bForceUpdate = force; }
    /// The first box becomes the current one; no focus is given.
    void openForEdit(bool unused);
    /// A new offset command starts with nothing accepted.
    void initialize() { m_bAccepted = false; }
    /// The distance of this offset command was accepted: the tracker keeps the preview data it had then.
    bool isAccepted() const { return m_bAccepted; }

    /// Places the box in the middle of the offset gap and shows the distance, once per update.
    void UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    /// Paints the distance as a label while a fixed distance is in force and the command wants a label.
    void DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    /// Whether the box may show: a request of the offset command waits and nothing else has the cursor.
    bool checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit) const;
    void updateInputVisibility();
    void setVisiblity(bool show);
    bool isVisible() const { return hasShownBox(m_inputBoxes); }
    bool isControlOpenedForEditing() const { return hasBoxOpenForEditing(m_inputBoxes); }
    bool isEditorAvailableToCatchFocus() const { return hasBoxTakingKeys(m_inputBoxes); }
    int getActive() const { return activeBoxIndex(m_inputBoxes); }

    /// A key that reached the tracker: a blank accepts, anything else starts keyword input.
    bool processEvent(QKeyEvent* key);

    /// "#", "@" and "*" switch to coordinate entry, "," and "<" after a typed distance to coordinate or polar entry.
    bool validateInputBoxKey(QEvent* event, int key) override;
    /// Answers with the point at the typed distance from the curve, on the cursor's side. Always kAnswered.
    int accept() override;
    void updateInputForKeyword() override;
    bool isLockedStrictly() override { return hasStrictLock(m_inputBoxes); }

    // How its box differs from others'.

    TabRule tabRule(CLuDynamicInputBox& box, QKeyEvent* key) override;
    bool acceptsUnreadText(CLuDynamicInputBox& box) override;
    bool typesShiftedKeys() const override { return false; }

    std::vector<CLuDynamicInputSettings> getInputBoxes() const { return settingsOf(m_inputBoxes); }
    /// Only records that match the boxes one to one are restored.
    void updateState(std::vector<CLuDynamicInputSettings> records);

    const std::vector<CLuDynamicInputBox*>& inputBoxes() const { return m_inputBoxes; }

private:
    void hideBoxes();
    /// The box that takes keys; null when none does.
    CLuDynamicInputBox* activeBox() const;

    std::vector<CLuDynamicInputBox*> m_inputBoxes;
    int m_nOffsetType = kNoBox;
    bool m_bForceUpdate = false;
    CLuDocument* m_pDocument = nullptr;
    bool m_bAccepted = false;
};
