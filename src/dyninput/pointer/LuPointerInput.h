#pragma once

#include "dyninput/LuDynamicInputValues.h"
#include "dyninput/LuInputBase.h"
#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "widgets/units/LuUnitText.h"

#include <QPoint>

#include <vector>

class CLuDocument;
class CLuDynamicInputBox;
class CLuDynamicInputTracker;
class CLuHitTestInfo;
class CLuInputPointManager;
class CLuTrackerContext;
class CLuView;
class QEvent;
class QInputMethodEvent;
class QKeyEvent;

/// The value boxes that dynamic input shows next to the cursor for the waiting request: coordinates or a distance and
/// an angle for a point, a single box for a distance, an angle, a number, a text or a keyword. Which boxes there are
/// is the pointer type, which the request sets, which the input changes by itself while a point is asked for, and
/// which the prefixes and separators that the user types change. On Enter the boxes become the request's answer,
/// written as a user would type it on the command line.
///
/// The tracker of the document owns the input; the input owns its boxes.
class CLuPointerInput final : public CLuInputBase {
public:
    /// The box sets, by the request they serve.
    enum PointerType : int {
        kNoType = -1,
        kDisplay = 0, ///< No request waits: the cursor's coordinates, shown only with DYNPIVIS 2.
        kString = 1,
        kInteger = 2,
        kAngle = 3,
        kDistance = 4,
        kOrientation = 5,
        kReal = 6,
        kKeyword = 7,
        kPoint3d = 8,
        kPoint = 9,
        kPolar = 10,
        kAbsolute = 11,      ///< After "#".
        kRelative = 12,      ///< After "@".
        kWorld = 13,         ///< After "*".
        kRelativePolar = 14, ///< After a second "@".
        kSelection = 15,
    };

    /// The coordinates that a marker typed first asks for: absolute after "#", relative after "@" and world
    /// coordinates after "*". Any other key is no marker: kNoType.
    static PointerType pointerTypeOfMarker(int key);

    CLuPointerInput();
    /// Keeps nothing of the tracker: every member finds the active document's tracker again.
    explicit CLuPointerInput(CLuDynamicInputTracker* tracker);
    CLuPointerInput(const CLuPointerInput&) = delete;
    CLuPointerInput& operator=(const CLuPointerInput&) = delete;
    ~CLuPointerInput();

    // What a box asks of its owner

    bool validateInputBoxKey(QEvent* event, int key) override;
    int accept() override;
    void updateInputForKeyword() override;
    bool isLockedStrictly() override;

    // How its boxes differ from others'.

    TabRule tabRule(CLuDynamicInputBox& box, QKeyEvent* key) override;
    bool acceptsUnreadText(CLuDynamicInputBox& box) override;
    bool typesShiftedKeys() const override;
    bool leavesKeysToTheCommandLine() const override { return m_nPointerType == kDisplay; }
    bool staysUnderTheCursor() const override { return true; }
    bool restoresOnEscape() const override { return false; }
    bool suggestsCommands() const override { return m_nPointerType == kKeyword; }

    // What the tracker asks of every input

    void CreateInputBox(CLuDocument* document);
    void deleteInputBoxes();
    void UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    /// The boxes are live widgets, so there is nothing to paint.
    void DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    bool processEvent(QKeyEvent* event);
    bool sendEvent(QKeyEvent* event);
    bool inputMethodEvent(QInputMethodEvent* event);
    void openForEdit(bool focusFirst);
    void initialize();
    void updateInputVisibility();
    bool checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void setVisiblity(bool show);
    bool isVisible() const;
    bool isControlOpenedForEditing() const;
    bool isEditorAvailableToCatchFocus() const;
    std::vector<CLuDynamicInputSettings> getInputBoxes() const;
    void updateState(std::vector<CLuDynamicInputSettings> records);
    void setForceUpdate(bool force) { m_bForceUpdate = force; }
    bool isLocked() const;
    bool getLockPoint(OdGePoint3d& point, bool fromText);
    int getActive() const;

    // Pointer types and layout

    void setPointerType(int type);
    int pointerType() const { return m_nPointerType; }
    void setupPointer();
    void drawPointInput();
    bool switchOrHidePointerInput(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void update(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void getPointInputFrameSize(int& width, int& height, QPoint anchor) const;
    void startPos(QPoint anchor);
    QPoint AlignInputBoxes(QPoint anchor);
    void align();
    void updateView();
    bool isUCSChanged() const { return false; }

    // Keys and switches

    bool setNext();
    void setActive(int index);
    void switchToPointerInput();
    /// With kNoType the value becomes the first coordinate and the next box takes the keys; with a marker's type the
    /// boxes follow the marker and the value is not used.
    void switchToPointerInput(double value, PointerType prefix);
    void switchToPolarInput(double value, PointerType prefix);
    void switchToKeywordInput(QString text);
    void setRelativeAngleState(std::vector<CLuDynamicInputBox*> oldBoxes);
    std::vector<CLuDynamicInputBox*> getInputBoxesToUpdate();
    CLuString getCurrentKeywordEntered() const;
    CLuString GetText() const;

    // Values and the lock point

    /// Writes the live values into the boxes and shows them.
    void fillControlValues();
    /// Takes the point of the cursor's event, and writes the values that follow it into the boxes without showing
    /// them, so that a lock point can be worked out before the event's update.
    void followCursor(const CLuInputPointManager& points);
    OdGePoint3d getCartesianLockPoint(bool fromText);
    OdGePoint3d getPolarLockPoint(bool fromText);
    void setCoords(const OdGePoint3d* point);
    bool isRelativeCoords() const;
    /// With DYNPICOORDS 0 a second point is relative: one asked from a base point, a rectangle's opposite corner once
    /// its first is given, and in every command a request for an opposite or other corner.
    static bool isRelativeSecondPoint(const CLuDynamicInputTracker& tracker, bool hasBase);
    /// The request asks for the opposite or other corner of a rectangle, in any case.
    static bool asksForOppositeCorner(const CLuDynamicInputTracker& tracker);
    bool getPolarFlagInternal() const { return m_bPolar; }
    void setPolarFlagInternal(bool polar) { m_bPolar = polar; }
    int findInputType(LuDynamicInputValues::eInputType type) const;
    void setTextString(CLuString text);
    void setTextForcible(CLuString text);

    const std::vector<CLuDynamicInputBox*>& boxes() const { return m_inputBoxes; }

private:
    /// A box of this input that leaves the list when it is destroyed; the caller puts it in.
    CLuDynamicInputBox* makeBox(LuUnitType unitType, LuDynamicInputValues::eInputType type);
    CLuDynamicInputBox* addBox(LuUnitType unitType, LuDynamicInputValues::eInputType type);
    void addPolarBoxes();
    /// Moves a typed box that would stand outside the view above the row, or to its left.
    void keepInsideView(CLuDynamicInputBox& box, const CLuView& view, QPoint at) const;
    /// A typed "," turns the layout into coordinate boxes. True when the comma came in the angle box of polar entry,
    /// after which only the move to the next box is left.
    bool switchToCartesianEntry(QKeyEvent* event, const CLuString& typed, int index);
    /// A typed "<" turns the layout into a distance and an angle. True when the common ending follows; otherwise
    /// `result` is the answer to the key.
    bool switchToPolarEntry(QKeyEvent* event, const CLuString& typed, int index, bool freeText, bool& result);
    /// The common ending of a layout change by a typed character: the row is placed again and the next box takes
    /// the keys.
    bool finishSwitch(int key, int typeOnEntry, int index, bool activeWasAngle, bool freeText);
    /// The request takes any text: a selection, or a string request that allows arbitrary input.
    bool isFreeTextRequest() const;
    /// Something else holds the place of the boxes at the cursor: a hovered grip, a command that hides them while it
    /// runs, or a tooltip, unless a switch to pointer or polar entry waits. No box is shown then, nor takes a key.
    static bool givesWay(const CLuDynamicInputTracker& tracker);
    /// Whether an expression answer is still being worked: queued, or running a command of its own.
    bool expressionRuns();
    /// The answer of polar boxes; empty when the distance alone is sent.
    /// An answer that holds the boxes' values exactly, and what the command line shows for it.
    struct PolarAnswer {
        CLuString exact;
        CLuString shown;
    };
    PolarAnswer polarAnswer(int typeOnEntry, bool& sentAlready);
    CLuString coordinateAnswer(int typeOnEntry, bool& sentAlready);
    void followUpFreeText(const CLuString& answer, int typeOnEntry);
    CLuDynamicInputBox* firstOfType(LuDynamicInputValues::eInputType type) const;
    /// The snap, else the ortho point, else the raw cursor point, as the boxes show it.
    void takeCursorPoint(const CLuInputPointManager& points);
    void writeLiveValues();

    /// Walks that show, focus or fill the boxes go over a copy: a box's own handlers may change the layout.
    std::vector<CLuDynamicInputBox*> m_inputBoxes;
    int m_nPointerType = kNoType;
    bool m_bForceUpdate = false;
    /// The user changed the layout by typing a prefix or a separator in this request, so it stays.
    bool m_bTypedSwitch = false;
    /// The shown values are relative to the last point.
    bool m_bRelative = false;
    /// A point with a base point is asked for as a distance and an angle.
    bool m_bPolar = false;
    /// An answer that starts a transparent command or an expression was handed over and has not ended yet.
    bool m_bExpressionAnswer = false;
    /// The commands that ran when it was handed over, and whether it has started one of its own.
    std::size_t m_expressionCommands = 0;
    bool m_bExpressionStarted = false;
    QPoint m_startPos;
    /// The cursor point of the last update: in the user's coordinates, except in polar display with a base point.
    OdGePoint3d m_currentPoint;
    CLuDocument* m_pDocument = nullptr;
};
