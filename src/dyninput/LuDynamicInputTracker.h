#pragma once

#include "dyninput/LuCommandValidation.h"
#include "dyninput/LuDynamicInputSettingsCache.h"
#include "dyninput/LuDynamicInputValues.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/core/LuString.h"
#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbDimData.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <stack>
#include <utility>
#include <vector>

class CLuCustomDimInputData;
class CLuDimensionInput;
class CLuDocument;
class CLuDynamicInputCommandReactor;
class CLuDynamicInputCursor;
class CLuDynamicInputEditorReactor;
class CLuDynamicInputGrips;
class CLuInputBase;
class CLuOffsetInput;
class CLuPromptInput;
class CLuStretchInput;
class CLuUserIO;
class QColor;
class QEvent;
class QInputMethodEvent;
class QKeyEvent;

/// One object snap that a typed override may name ("END" for the end point).
struct esnapNameStruct {
    CLuString name;
    CLuString abbreviation;
};

/// The dynamic input of one document: the prompt and the value boxes that follow the cursor in every request.
///
/// The host makes one for each document and calls `Init` before the document is announced as created; from then on
/// `GetTracker` finds it. It owns its two reactors and its five inputs (prompt, pointer, dimension, offset, stretch),
/// which it creates on its first update. The per-document map does not own the trackers.
class CLuDynamicInputTracker : public CLuTracker {
public:
    /// The request of a command that runs nested, replayed by the next update.
    enum eInputContextMode : int {
        kNone = -1,
        kPoint = 0,
        kAngle = 1,
        kString = 2,
        kKeyword = 3,
        kInteger = 4,
        kReal = 5,
        kDistance = 6,
        kOrientation = 7,
        kEntity = 8,
        kNestedEntity = 9,
        kSelection = 10,
        kCorner = 11,
        kPromptRefresh = 12,
    };

    CLuDynamicInputTracker();
    CLuDynamicInputTracker(const CLuDynamicInputTracker&) = delete;
    CLuDynamicInputTracker& operator=(const CLuDynamicInputTracker&) = delete;
    ~CLuDynamicInputTracker() override;

    // The tracker cycle

    /// Where locked values hold the cursor, the input point is the locked point for every tracker of the event.
    void HoldInputPoint(CLuTrackerContext* context, const CLuHitTestInfo* hit) override;
    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    /// True while a box is being edited, so that the view leaves the event to the box; an Escape that the box did not
    /// take goes on and ends the request, as a key that ends the entry is the command line's.
    bool IsEager() const override { return isControlOpenedForEditing(); }
    bool DoAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void OnMainSelectionSetChanged() override { updateSelectionMap(); }
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    // Set-up and the per-document map

    /// Registers the tracker for the document and adds its reactors; nothing for a null document.
    void Init(CLuDocument* document);
    /// Removes the reactors and destroys the inputs. The map entry stays: the owner calls `eraseTracker`.
    void DeInit();
    /// Null for a null document and for one without a tracker.
    static CLuDynamicInputTracker* GetTracker(const CLuDocument* document);
    /// The active document's tracker; null while no document is active or it has none.
    static CLuDynamicInputTracker* activeTracker();
    /// Forgets the document's entry; the tracker itself lives on.
    static void eraseTracker(const CLuDocument* document);
    CLuDocument* document() const { return m_pDocument; }

    // The inputs; each is null until the first update creates it

    void createInputs(CLuDocument* document);
    /// Loads the caches and creates the inputs, once: at the first update, or at a request that comes before it.
    void prepareInputs(CLuDocument* document);
    void updateInputs(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void drawInputs(CLuTrackerContext* context, const CLuHitTestInfo* hit) const;
    CLuPromptInput* promptInput() const { return m_pPromptInput.get(); }
    CLuPointerInput* pointerInput() const { return m_pPointerInput.get(); }
    CLuDimensionInput* dimensionInput() const { return m_pDimensionInput.get(); }
    CLuOffsetInput* offsetInput() const { return m_pOffsetInput.get(); }
    CLuStretchInput* stretchInput() const { return m_pStretchInput.get(); }

    /// Places the prompt at the view position and the pointer boxes after it.
    void reposition_Prompt_PointerTracker(QPoint position);
    /// Lines the pointer boxes up again, after one of the boxes changed its width.
    void alignPointerBoxes() const;
    void updateInputBoxesVisibility();
    /// Shows or hides the pointer and prompt boxes.
    void setControlsVisibility(bool visible);
    bool isControlOpenedForEditing() const;

    // Gates

    /// Whether DYNMODE switches dynamic input on.
    bool validateTracker() const;
    /// Whether the boxes may show now: the cursor is over the drawing area of this document.
    bool checkInputVisibility() const;
    /// Whether the document is in a state in which dynamic input follows requests at all.
    bool IsTrackerNeedToProcessed() const;
    /// The document's command processor takes a selection that was begun outside a command, and dynamic input
    /// keeps out of its way.
    bool standsAside() const;
    /// Asks for an update of the trackers without a cursor move, once the events that wait have been handled.
    void requestUpdate() const;

    /// The note editor hides dynamic input while a text is open.
    void setTrackerVisibility(bool visible) { m_bTrackerVisibility = visible; }
    bool trackerVisibility() const { return m_bTrackerVisibility; }
    /// View commands hide dynamic input until they end.
    void setHideTrackerWithInCommand(bool hide) { m_bHideTrackerWithinCommand = hide; }
    bool hideTrackerWithInCommand() const { return m_bHideTrackerWithinCommand; }

    // Caches

    void updateSystemVariables(CLuDocument* document);
    void updatePreferences();
    const CLuDynSystemVariables& systemVariables() const { return m_systemVariables; }
    const CLuDynPreferences& preferences() const { return m_preferences; }
    /// Hooks that the inputs call after they validated a key; nothing to do here.
    void updateView() {}
    void updateTracker(QEvent*) {}

    /// Classifies a starting command by its global name; false without a drawing.
    bool validateCommand(CLuString name, bool& is3d, bool& linear, bool& circular, bool& stretch, bool& circle,
                         bool& polyline, bool& rectangle, bool& editing, bool& box, bool& scale);

    // Requests

    void BeginGetPoint(CLuUserIO* io);
    void BeginGetAngle(CLuUserIO* io);
    void BeginGetDistance(CLuUserIO* io);
    void BeginGetOrientation(CLuUserIO* io);
    void BeginGetString(CLuUserIO* io);
    void BeginGetKeyword(CLuUserIO* io);
    void BeginGetInteger(const int* defaultValue, CLuUserIO* io);
    void BeginGetReal(const double* defaultValue, CLuUserIO* io);
    void BeginEntsel(CLuUserIO* io);
    void BeginNentsel(CLuUserIO* io);
    void BeginSSGet(CLuUserIO* io);
    void BeginDragSequence(CLuUserIO* io);
    void BeginGetFileName(CLuUserIO* io);
    void BeginGetFileNames(CLuUserIO* io);
    void BeginGetCorner(CLuUserIO* io);
    void EndGetPoint(int result, CLuUserIO* io, const OdGePoint3d& point);
    void EndGetAngle(int result, CLuUserIO* io, double value);
    void EndGetDistance(int result, CLuUserIO* io, double value);
    void EndGetOrientation(int result, CLuUserIO* io, double value);
    void EndGetString(int result, CLuUserIO* io, const CLuString& value);
    void EndGetKeyword(int result, CLuUserIO* io, const CLuString& value);
    void EndGetInteger(int result, CLuUserIO* io, int value);
    void EndGetReal(int result, CLuUserIO* io, double value);
    void EndSSGet(int result, CLuUserIO* io, const OdDbObjectIdArray& ids);
    void EndGetCorner(int result, CLuUserIO* io, const OdGePoint3d& point);

    /// Whether the request is to be typed as free text.
    bool SwitchToRsgOther(CLuUserIO* io);
    void setInputContextMode(eInputContextMode mode, CLuUserIO* io);
    eInputContextMode inputContextMode() const { return m_nInputContextMode; }
    void applyInputContextMode();
    /// The prompt's default value as plain text.
    QString defaultvalue() const;
    void updatePrompt(CLuString text);
    void setErrorPrompt(CLuString text);
    CLuString errorPrompt() const { return m_errorPrompt; }
    bool getPromptString(CLuString& out) const;
    bool getPromptLocation(QPoint& out) const;
    CLuString GetText() const;

    // Keys, mouse and tool tips

    bool processEvent(QKeyEvent* event, bool = false, bool = false);
    bool sendEvent(QKeyEvent* event);
    bool inputMethodEvent(QInputMethodEvent* event);
    void processMouseEvent(CLuHitTestInfo* hit);
    void processKeyboardEvent(CLuHitTestInfo* hit);
    bool processTooltip(const CLuString& text, bool force);
    bool isLocked() const;
    bool isLockedStrictly() const;
    void GetLockedPoint(OdGePoint3d& out) const;
    bool canUpdateRubberLinePoint() const;
    bool getStretchLockPoint(OdDbObjectId id, OdGePoint3d& out) const;
    bool GetCursorPoint(OdGePoint3d& out) const;
    bool isEditorAvailableToCatchFocus() const;
    void showKeywordList(bool show);
    void updateMenu();
    bool isMenuVisible() const;
    CLuString getCurrentKeywordEntered() const;
    /// Clears the pending switches between the box layouts.
    void refereshInput();
    void SetSwitchToPointerInput(bool on);
    void SetSwitchToPointerInput(bool on, double value, CLuPointerInput::PointerType prefix);
    void SetSwitchToPolarInput(bool on);
    void SetSwitchToPolarInput(bool on, double value, CLuPointerInput::PointerType prefix);
    void SetSwitchToKeywordInput(bool on);
    void SetSwitchToKeywordInput(bool on, QString text);
    bool GetSwitchToPointerInput() const { return m_bSwitchToPointerInput; }
    bool GetSwitchToPolarInput() const { return m_bSwitchToPolarInput; }
    bool GetSwitchToKeywordInput() const { return m_bSwitchToKeywordInput; }
    CLuPointerInput::PointerType GetPointerInputPrefix() const { return m_nPointerInputPrefix; }
    /// The switches as typed keys leave them, without the layout changes that the setters above make.
    void setPendingSwitches(bool toPointer, bool toPolar, bool toKeyword)
    {
        m_bSwitchToPointerInput = toPointer;
        m_bSwitchToPolarInput = toPolar;
        m_bSwitchToKeywordInput = toKeyword;
    }

    // Object-snap overrides and typed keywords

    void addOsnapSettings();
    bool isValidOsnapTip(CLuString text);
    bool isValidKeyword(QString text);
    bool isValidAbbreviations(QString text);
    const std::vector<esnapNameStruct>& osnapSettings() const { return m_osnapSettings; }

    // Saved input state

    void saveState();
    /// Where the focus goes from the boxes, which says how long the boxes kept stay kept. For another window: until
    /// the next update or the user's own typing, which then replaces them. For the view, which a middle-button press
    /// gave the focus: until the next update, whatever is typed meanwhile.
    enum class FocusGoesTo { AnotherWindow, TheView };
    /// Keeps the boxes as they are while the focus leaves them, except while a transparent command runs.
    void saveStateAsTheFocusLeaves(FocusGoesTo where);
    /// The boxes are kept, to come back at the next retrieveState: those of a request that a nested one interrupts, or
    /// those that the focus leaves.
    bool isStateSaved() const { return m_bStateSaved; }
    /// The kept boxes are not to come back, whatever kept them: the user answered or closed the list that kept them.
    void dropSavedState() { m_bStateSaved = false; }
    /// The user types anew: boxes kept for the focus's coming back are older than the typing and must not replace it.
    /// Unlike dropSavedState, it lets go of the kept boxes only when the focus's going to another window kept them;
    /// those kept for a nested request, a snap, a tooltip or the view's taking the focus still come back.
    void dropStateKeptForTheFocus();
    void retrieveState();
    void reInitializeTracker(int pointerType);
    /// Resets the per-command state; `leaving` when a command or a LISP expression ends.
    void clearValues(bool leaving);
    /// Empties the relative polar stacks.
    void clear();
    void setInputTypePrevState();
    void getInputTypePrevState();

    // Temporary objects and grip dimensions

    void DrawTemporaryObjects(OdSmartPtr<OdDbEntity> entity);
    void DrawTemporaryObjects(const OdDbObjectId& id);
    void updateSelectionMap();
    void updateHoverGripDimensions(OdArray<OdDbDimData*> list);
    OdArray<OdDbDimData*> getHoverGripDimensions() const { return m_hoverGripDimensions; }
    void updateHotGripDimensions(OdArray<OdDbDimData*>& list);
    OdArray<OdDbDimData*>* getHotGripDimensions() { return &m_hotGripDimensions; }
    void cleanHotGripDimensionArray();
    bool hasCustomStretch() const;
    bool IsInsideHover() const;
    void setCustomDimInput(bool on);
    bool isCustomDimInput() const { return m_bCustomDimInput; }
    void setCustomDimInputData(const std::vector<CLuCustomDimInputData*>& data);
    const std::vector<CLuCustomDimInputData*>& getCustomDimInputData() const { return m_customDimInputData; }
    void setEllipseData(OdGePoint3d centre, OdGePoint3d axisEnd, OdGeVector3d axis);
    void getEllipseData(OdGePoint3d& centre, OdGePoint3d& axisEnd, OdGeVector3d& axis) const;
    /// The offset preview: the middle of the gap, the point of the offset nearest the cursor, the signed distance;
    /// the label flag counts only while a fixed offset distance is in force.
    void setOffsetData(OdGePoint3d middle, OdGePoint3d onOffset, double distance, bool bothSides, bool labelOnly,
                       bool drawable);
    /// False while no preview has been given.
    bool getOffsetData(OdGePoint3d& middle, OdGePoint3d& onOffset, double& distance, bool& bothSides, bool& labelOnly,
                       bool& drawable) const;
    void getBackgroundColor(QColor& out) const;
    double getControlTransparency() const;
    bool hasElevation() const;
    double getHeight(const OdGeMatrix3d& cs, OdGePoint3d& point, const OdGeVector3d& direction);

    // Plain state

    void set3dPoint(bool on) { m_b3dPoint = on; }
    bool Is3dPoint() const { return m_b3dPoint; }
    void setLinearCommand(bool on) { m_bLinearCommand = on; }
    bool IsLinearCommand() const { return m_bLinearCommand; }
    void setCircularCommand(bool on) { m_bCircularCommand = on; }
    bool IsCircularCommand() const { return m_bCircularCommand; }
    void set3dCommand(bool on) { m_b3dCommand = on; }
    bool Is3dCommand() const { return m_b3dCommand; }
    /// Also starts the stretch input afresh.
    void setInsideStretchCommand(bool on);
    bool IsInsideStretchCommand() const { return m_bInsideStretch; }
    void setInsideBoxCommand(bool on) { m_bInsideBox = on; }
    bool IsInsideBoxCommand() const { return m_bInsideBox; }
    /// Also starts the offset input afresh.
    void setInsideOffsetCommand(bool on);
    bool IsInsideOffsetCommand() const { return m_bInsideOffset; }
    void setInsideEllipseCommand(bool on) { m_bInsideEllipse = on; }
    bool IsInsideEllipseCommand() const { return m_bInsideEllipse; }
    void setInsideEllipticalArcCommand(bool on) { m_bInsideEllipticalArc = on; }
    bool IsInsideEllipticalArcCommand() const { return m_bInsideEllipticalArc; }
    void setInsideCircleCommand(bool on) { m_bInsideCircle = on; }
    bool IsInsideCircleCommand() const { return m_bInsideCircle; }
    void setInsideScaleCommand(bool on) { m_bInsideScale = on; }
    bool IsInsideScaleCommand() const { return m_bInsideScale; }
    void setInsidePolylineCommand(bool on) { m_bInsidePolyline = on; }
    bool IsInsidePolylineCommand() const { return m_bInsidePolyline; }
    void setInsideRectangCommand(bool on) { m_bInsideRectang = on; }
    bool IsInsideRectangCommand() const { return m_bInsideRectang; }
    void setInsideEditingCommand(bool on) { m_bInsideEditing = on; }
    bool IsInsideEditingCommand() const { return m_bInsideEditing; }
    void setOverrideStretchInputwithPointerType(bool on) { m_bOverrideStretchInputWithPointerType = on; }
    bool IsOverrideStretchInputwithPointerType() const { return m_bOverrideStretchInputWithPointerType; }
    void setShowOnlyAngleDimInArc(bool on) { m_bShowOnlyAngleDimInArc = on; }
    bool getShowOnlyAngleDimInArc() const { return m_bShowOnlyAngleDimInArc; }
    void setTransparentCommand(bool on) { m_bTransparentCommand = on; }
    bool IsTransparentCommand() const { return m_bTransparentCommand; }
    void setHiddenCommand(bool on) { m_bHiddenCommand = on; }
    bool IsHiddenCommand() const { return m_bHiddenCommand; }
    void setExitFromCommand(bool on) { m_bExitFromCommand = on; }
    bool isExitFromCommand() const { return m_bExitFromCommand; }
    /// What the running command says of its requests' boxes, and that a request was just answered from them.
    enum TrackerType : int { kNoTrackerType = -1, kLengthAndAngle = 0, kLengthOnly = 1, kAnsweredFromBoxes = 2 };
    void setTrackerType(int type) { m_nTrackerType = type; }
    int trackerType() const { return m_nTrackerType; }
    void setAccepted(bool on) { m_bAccepted = on; }
    bool IsAccepted() const { return m_bAccepted; }
    void setTooltipInfo(bool on) { m_bTooltipInfo = on; }
    bool hasToolTipInfo() const { return m_bTooltipInfo; }
    void SetAmbiguousResponse(bool on) { m_bAmbiguousResponse = on; }
    bool IsAmbiguousResponse() const { return m_bAmbiguousResponse; }
    void SetInternalSwitch(bool on) { m_bInternalSwitch = on; }
    bool GetInternalSwitch() const { return m_bInternalSwitch; }
    void SetSwitchToIntegerInput(bool on) { m_bSwitchToIntegerInput = on; }
    bool GetSwitchToIntegerInput() const { return m_bSwitchToIntegerInput; }
    void setHidePtrOrthoOn(bool on) { m_bHidePointerWhileOrtho = on; }
    bool getHidePtrOrthoOn() const { return m_bHidePointerWhileOrtho; }
    /// Also marks the stretch input's value as taken when the point is no longer valid.
    void setValidStretchPoint(bool valid);
    bool isvalidStretchPoint() const { return m_bValidStretchPoint; }
    void setValidStretchPointInternally(bool valid) { m_bValidStretchPointInternally = valid; }
    bool isvalidStretchPointInternally() const { return m_bValidStretchPointInternally; }
    void setValidHoverPoint(bool valid) { m_bValidHoverPoint = valid; }
    bool isValidHoverPoint() const { return m_bValidHoverPoint; }
    void SetInsideHover(bool on) { m_bInsideHover = on; }
    void setReversePerpendicular(bool on) { m_bReversePerpendicular = on; }
    bool isReversePerpendicular() const { return m_bReversePerpendicular; }
    void setRawScreenPoint(OdGePoint3d point) { m_rawScreenPoint = point; }
    OdGePoint3d getRawScreenPoint() const { return m_rawScreenPoint; }
    void setUseUpdatedRawScreenPoint(bool on) { m_bUseUpdatedRawScreenPoint = on; }
    bool getUseUpdatedRawScreenPoint() const { return m_bUseUpdatedRawScreenPoint; }
    /// Also clears the reverse-perpendicular flag.
    void setValidBoxValues(OdGePoint3d first, OdGePoint3d second)
    {
        m_validBoxFirst = first;
        m_validBoxSecond = second;
        m_bReversePerpendicular = false;
    }
    void getValidBoxValues(OdGePoint3d& first, OdGePoint3d& second) const
    {
        first = m_validBoxFirst;
        second = m_validBoxSecond;
    }
    void setDimensionInputControlStates(bool lengthLocked, double length, bool angleLocked, double angle)
    {
        m_bDimLengthLocked = lengthLocked;
        m_dimLength = length;
        m_bDimAngleLocked = angleLocked;
        m_dimAngle = angle;
    }
    bool isDimensionLengthLocked() const { return m_bDimLengthLocked; }
    bool isDimensionAngleLocked() const { return m_bDimAngleLocked; }
    double dimensionLength() const { return m_dimLength; }
    double dimensionAngle() const { return m_dimAngle; }
    void setFocusToCmdExternally(bool on) { m_bFocusToCmdExternally = on; }
    bool getFocusToCmdExternally() const { return m_bFocusToCmdExternally; }
    void skipEventSlot(bool on) { m_bSkipEvent = on; }

    // What the inputs and their boxes keep here between events

    /// A dimension or stretch box lost the focus to a right click: their updates pause for one round.
    bool isFocusOut() const { return m_bFocusOut; }
    void setFocusOut(bool out) { m_bFocusOut = out; }
    /// A mouse button was held at the last mouse event.
    bool isMouseButtonHeld() const { return m_bMouseButtonHeld; }
    /// Takes back the newest relative polar answer of the command, as Undo does.
    void takeBackRelativePolarAnswer();
    /// Remembers a relative polar answer of the command. An unlocked length becomes the one remembered; a typed angle
    /// turns on from the last answer's, and one that follows the cursor turns by the last typed turn again.
    void keepRelativePolarAnswer(double& length, bool lengthLocked, double& angle,
                                 LuDynamicInputValues::eState angleState);

    // Flags that the inputs and the key routing read and write directly

    bool m_bFocusOut = false;
    bool m_bSkipEvent = false;
    /// Running LISP-defined commands and commands started while LISP was active; above 0 no request is followed.
    int m_nNestingCount = 0;
    bool m_bSwitchToPointerInput = false;
    bool m_bSwitchToPolarInput = false;
    bool m_bSwitchToKeywordInput = false;
    bool m_bSwitchToIntegerInput = false;
    bool m_bInternalSwitch = false;
    bool m_bTrackerVisibility = false;
    /// The pointer type for the pending switch; kNoType for none. No switch is pending before the first request,
    /// whose start sets it to kNoType.
    CLuPointerInput::PointerType m_nPointerInputPrefix = CLuPointerInput::kDisplay;
    bool m_bHideTrackerWithinCommand = false;
    bool m_bValidStretchPoint = true;
    bool m_bValidStretchPointInternally = false;
    bool m_bValidHoverPoint = false;
    bool m_bInsideHover = false;
    bool m_bHiddenCommand = false;
    /// A point, angle or real request is being followed; a nested point request is then not.
    bool m_bPointRequestActive = false;
    /// A point request of a rectangle command has been answered: the first corner is given.
    bool m_bRectangleCornerAccepted = false;
    bool m_bStateSaved = false;
    bool m_bStateSavedAsTheFocusLeft = false;
    bool m_bMouseButtonHeld = false;
    bool m_bSelectionRequestActive = false;
    bool m_bEscapePressed = false;
    bool m_bTooltipInfo = false;
    bool m_bReturnDispatching = false;
    bool m_bAccepted = false;
    bool m_bGripDisplacement = false;
    bool m_bFocusToCmdExternally = false;
    bool m_bArrowCursorShown = false;
    bool m_bHidePointerWhileOrtho = false;
    bool m_bKeepSwitches = false;
    bool m_bAmbiguousResponse = false;
    bool m_bRelativePolarFirstStored = false;
    double m_relativePolarFirstValue = 0.0;
    bool m_bCommandsIgnored = false;
    bool m_bKeywordListPending = false;
    bool m_bReversePerpendicular = false;
    bool m_bKeepCrossHair = false;
    bool m_bInputMethodActive = false;
    double m_relativePolarIncrement = 0.0;
    std::stack<double> m_relativePolarAngles;
    std::stack<double> m_relativePolarLengths;
    int m_nPrevPointerType = CLuPointerInput::kNoType;
    int m_nPrevDimensionType = -1;
    /// The box settings saved while a nested request has the boxes.
    std::map<CLuInputBase*, std::vector<CLuDynamicInputSettings>> m_savedState;
    /// An entity that a grip edit stretches, to its temporary copy and whether that was drawn.
    std::map<OdSmartPtr<OdDbEntity>, std::pair<OdSmartPtr<OdDbEntity>, bool>> m_selectionMap;

private:
    bool isActiveDocument() const;
    /// Places the boxes at once after a typed point was taken.
    void placeAcceptedPoint(CLuUserIO* io);
    /// The start of an entity, nested entity or selection request.
    void beginPick(CLuUserIO* io);
    /// The start of an integer or real request: free text where the request takes any, else the box of its kind
    /// showing `shownDefault`; without one, `keepsTypedDefault` puts the prompt's default in the box as it stands.
    void beginNumber(CLuUserIO* io, int pointerType, const std::optional<CLuString>& shownDefault,
                     bool keepsTypedDefault);
    void destroyInputs();
    /// Whether the view may take the keyboard back: no box shows, and nothing else that the user types into has it.
    bool mayTakeTheFocusBack(const CLuHitTestInfo* hit) const;
    /// The grips of the document ask this tracker for lock points and hand it their dimensions.
    void attachGrips(const CLuDocument* document);
    void detachGrips();

    // Command classification
    bool m_b3dPoint = false;
    bool m_bLinearCommand = false;
    bool m_bCircularCommand = false;
    bool m_b3dCommand = false;
    bool m_bInsideStretch = false;
    bool m_bInsideBox = false;
    bool m_bInsideOffset = false;
    bool m_bInsideEllipse = false;
    bool m_bInsideEllipticalArc = false;
    bool m_bInsideCircle = false;
    bool m_bInsideScale = false;
    bool m_bInsidePolyline = false;
    bool m_bInsideRectang = false;
    bool m_bInsideEditing = false;
    bool m_bOverrideStretchInputWithPointerType = false;
    bool m_bExitFromCommand = false;
    bool m_bShowOnlyAngleDimInArc = false;
    bool m_bTransparentCommand = false;

    std::unique_ptr<CLuDynamicInputCommandReactor> m_pCommandReactor;
    std::unique_ptr<CLuDynamicInputEditorReactor> m_pEditorReactor;
    eInputContextMode m_nInputContextMode = kNone;
    CLuUserIO* m_pInputContextIO = nullptr;

    bool m_bDimLengthLocked = false;
    bool m_bDimAngleLocked = false;
    double m_dimLength = 0.0;
    double m_dimAngle = 0.0;
    CLuString m_lastPrompt;
    bool m_bCustomDimInput = false;
    int m_nTrackerType = kNoTrackerType;

    // Offset preview data
    OdGePoint3d m_offsetFirst;
    OdGePoint3d m_offsetSecond;
    double m_offsetDistance = 0.0;
    bool m_offsetFlags[3] = {false, false, false};
    bool m_bOffsetDataSet = false;

    // Ellipse data
    OdGePoint3d m_ellipseCentre;
    OdGePoint3d m_ellipseAxisEnd;
    OdGeVector3d m_ellipseAxis;

    std::vector<esnapNameStruct> m_osnapSettings;
    OdGePoint3d m_rawScreenPoint;
    bool m_bUseUpdatedRawScreenPoint = false;
    OdGePoint3d m_validBoxFirst;
    OdGePoint3d m_validBoxSecond;

    CLuCommandValidation m_commandValidation;
    CLuDynSystemVariables m_systemVariables;
    CLuDynPreferences m_preferences;
    CLuString m_errorPrompt;

    CLuDocument* m_pDocument = nullptr;
    /// What the cursor and the tooltips of the document reach the tracker through; from `Init` to `DeInit`.
    std::unique_ptr<CLuDynamicInputCursor> m_pCursor;
    /// What the grips of the document reach the tracker through; from `Init` to `DeInit`.
    std::unique_ptr<CLuDynamicInputGrips> m_pGrips;
    OdArray<OdDbDimData*> m_hoverGripDimensions;
    OdArray<OdDbDimData*> m_hotGripDimensions;
    std::vector<CLuCustomDimInputData*> m_customDimInputData;

    /// A child of the view widget that the boxes are children of, made before them: when the widget goes, it goes
    /// first and takes the inputs with it, while their boxes are still there to be let go.
    QPointer<QObject> m_pViewWatcher;
    // Owned; each header is included by the source that creates and destroys it.
    std::unique_ptr<CLuPromptInput> m_pPromptInput;
    std::unique_ptr<CLuDimensionInput> m_pDimensionInput;
    std::unique_ptr<CLuPointerInput> m_pPointerInput;
    std::unique_ptr<CLuOffsetInput> m_pOffsetInput;
    std::unique_ptr<CLuStretchInput> m_pStretchInput;

    static std::map<const CLuDocument*, CLuDynamicInputTracker*> s_pTrackers;
};
