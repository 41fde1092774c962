#pragma once

#include "dyninput/LuDynamicInputValues.h"
#include "dyninput/LuInputBase.h"
#include "dyninput/dimension/LuDimensionLockPoint.h"
#include "trackers/grips/LuGripPointEx.h"

#include <vector>

class CLuDocument;
class CLuDynamicInputBox;
class CLuDynamicInputTracker;
class CLuHitTestInfo;
class CLuInputPointManager;
class CLuTrackerContext;
class OdDbArc;
class OdDbCircle;
class OdDbEllipse;
class OdDbLine;
class OdDbPolyline;
class QEvent;
class QKeyEvent;

/// The length and angle boxes that dynamic input shows on the temporary dimensions of what a command draws from a
/// base point: the second point of a line, the radius of a circle. The boxes follow the cursor until the user types;
/// Tab locks a typed value so that the cursor follows it, and Enter or the space bar answers the waiting request. When
/// no command runs, the input instead dimensions the object whose grip the cursor hovers over.
///
/// The tracker of the document makes one and owns it; the input owns its boxes.
class CLuDimensionInput final : public CLuInputBase {
public:
    /// Which boxes the input shows.
    enum DimensionType : int {
        kNoType = -1,
        kLengthAndAngle = 1,
        kLengthOnly = 2,
        kAngleOnly = 3,
        /// No boxes of its own: the command supplies custom dimensions, or the request has none.
        kCustom = 4,
    };

    /// The tracker is not kept: the input finds it through its document.
    explicit CLuDimensionInput(CLuDynamicInputTracker* tracker);
    ~CLuDimensionInput();
    CLuDimensionInput(const CLuDimensionInput&) = delete;
    CLuDimensionInput& operator=(const CLuDimensionInput&) = delete;

    // What a box asks of its owner

    bool validateInputBoxKey(QEvent* event, int key) override;
    /// Answers the waiting request with the values of the boxes. Always 1: the key is used up.
    int accept() override;
    void updateInputForKeyword() override;
    bool isLockedStrictly() override;

    // How its boxes differ from others'.

    TabRule tabRule(CLuDynamicInputBox& box, QKeyEvent* key) override;
    bool acceptsUnreadText(CLuDynamicInputBox& box) override;
    bool locksOnLeaving(const CLuDynamicInputBox& box) override;
    bool pausesWhenLeftForAMenu() const override { return true; }
    bool typesShiftedKeys() const override { return false; }

    // The boxes

    /// Remembers the document, while there are no boxes.
    void CreateInputBox(CLuDocument* document);
    void deleteInputBoxes();
    /// Makes the boxes of the type, unless they are there already; custom dimension input makes it kCustom.
    void setDimensionType(int type);
    int dimensionType() const { return m_nDimensionType; }
    /// The next `setDimensionType` makes the boxes again, even of the same type.
    void setForceUpdate(bool force) { m_bForceUpdate = force; }
    /// Puts the boxes into the states they had, or the first one Active.
    void openForEdit(bool focusFirst);
    /// Forgets the states recorded before the focus went.
    void initialize();
    int type() const { return LuDynamicInputValues::Dimension; }

    // Showing

    /// Whether the boxes may be shown now. The context may be null.
    bool checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void updateInputVisibility();
    void setVisiblity(bool show);
    bool isVisible() const;

    // Hovered grips

    /// Collects the grips of the document that the cursor hovers over.
    void checkGripState();
    /// A grip is hovered and Tab has not switched to the boxes: its object's dimensions are drawn instead.
    bool canDrawHover() const;
    void toggleTabStatus() { m_bTabStatus = !m_bTabStatus; }

    // Keys

    /// A key that reaches the input from the drawing area. False when no box takes it.
    bool processEvent(QKeyEvent* event);
    /// Hands the key to the box being typed in.
    bool sendEvent(QKeyEvent* event);

    // States

    bool isControlOpenedForEditing() const;
    bool isEditorAvailableToCatchFocus() const;
    /// A shown box holds a typed, locked or refused value.
    bool isLocked() const;
    void setValueSignedChanged(bool changed) { m_bValueSignedChanged = changed; }
    bool valueSignedChanged() const { return m_bValueSignedChanged; }
    /// Forgets that a negative locked length has turned the lock point; the tracker does so at each command's end.
    void setNegativeFlipped(bool flipped) { m_halfTurn.flipped = flipped; }

    // Saved state, while a nested request has the boxes

    std::vector<CLuDynamicInputSettings> getInputBoxes() const;
    void updateState(std::vector<CLuDynamicInputSettings> settings);

    // Each update

    /// Follows the cursor: the base point, the lock point and the boxes on the temporary dimensions.
    void UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    /// Takes the base point and the point of the cursor's event, from which the parts of the lock point that are not
    /// locked follow.
    void followCursor(const CLuInputPointManager& points);
    /// With `asText` false the world point that the typed and locked values fix. With `asText` true the answer that
    /// they spell is appended to `text`, and the origin returned.
    OdGePoint3d getLockPoint(CLuString& text, bool asText);

    // Drawing

    /// Paints the dimensions over the view.
    void DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    /// Hands the dimensions to the view as drawables.
    void DrawRQInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void drawObjects(CLuTrackerContext* context, int pass);
    void DrawAllDimensions(CLuTrackerContext* context, int pass);
    void DrawDimension(OdSmartPtr<OdDbEllipse> ellipse, OdGePoint3d grip, CLuTrackerContext* context, int pass);
    void DrawDimension(OdSmartPtr<OdDbCircle> circle, OdGePoint3d grip, CLuTrackerContext* context, int pass);
    void DrawDimension(OdSmartPtr<OdDbArc> arc, OdGePoint3d grip, CLuTrackerContext* context, int pass);
    void DrawDimension(OdSmartPtr<OdDbPolyline> polyline, OdGePoint3d grip, CLuTrackerContext* context, int pass);
    void DrawDimension(OdSmartPtr<OdDbLine> line, OdGePoint3d grip, CLuTrackerContext* context, int pass);

    const std::vector<CLuDynamicInputBox*>& boxes() const { return m_inputBoxes; }

private:
    struct Values;

    CLuDynamicInputBox* mainBox() const;
    CLuDynamicInputBox* boxOfType(LuDynamicInputValues::eInputType type) const;
    bool anyShownBoxIn(std::initializer_list<LuDynamicInputValues::eState> states) const;
    void switchToTypedPointer(QChar key);
    bool switchAtSeparator(QChar key);
    Values readValues(bool asText, const CLuDimensionPlane& plane);
    void appendAnswer(CLuString& text, const Values& values) const;
    bool isOrthoSnapping() const;
    /// The user coordinate system's heights of the two world points differ, or the current point leaves the plane
    /// with ortho on: the dimensions would not lie in the plane.
    bool leavesThePlane(const OdGePoint3d& base, const OdGePoint3d& cursor) const;

    std::vector<CLuDynamicInputBox*> m_inputBoxes;
    CLuGripPointExArray m_hoverGrips;
    OdGePoint3d m_currentPoint;
    OdGePoint3d m_basePoint;
    OdGePoint3d m_lockPoint;
    int m_nDimensionType = kNoType;
    CLuDimensionHalfTurn m_halfTurn;
    bool m_bValueSignedChanged = false;
    CLuDocument* m_pDocument = nullptr;
    bool m_bForceUpdate = false;
    bool m_bTabStatus = false;
};
