#pragma once

#include "dyninput/LuDynamicInputValues.h"
#include "dyninput/LuInputBase.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"
#include "trackers/grips/LuGripPointEx.h"

#include <QList>

#include <map>
#include <optional>
#include <vector>

class CLuDocument;
class CLuDynamicInputBox;
class CLuDynamicInputTracker;
class CLuHitTestInfo;
class CLuTrackerContext;
class OdDbArc;
class OdDbBlockReference;
class OdDbCircle;
class OdDbEllipse;
class OdDbLine;
class OdDbPolyline;
class QEvent;
class QKeyEvent;
class QPoint;

/// The value boxes on the temporary dimensions of the objects whose grips are dragged: the length and angle of a
/// line, the radius of a circle or arc, the segments at a polyline vertex, a dynamic block's parameter, or what the
/// object publishes for its grip. The user types into them, locks a value with Tab and accepts with Enter; the typed
/// values then fix where the grip lands.
///
/// The input owns its boxes, one list per object, made at the first update of a drag and kept for the whole drag. A
/// box is deleted by hiding it and letting the event loop delete it, so that a box whose handler called in here
/// outlives the call.
class CLuStretchInput final : public CLuInputBase {
public:
    /// The boxes of one object, in their fixed positions: a polyline's first segment has 0 to 3, its second 4 to 7.
    using BoxList = std::vector<CLuDynamicInputBox*>;

    CLuStretchInput();
    /// The tracker is not kept: every member looks the active document's tracker up.
    explicit CLuStretchInput(CLuDynamicInputTracker* tracker);
    CLuStretchInput(const CLuStretchInput&) = delete;
    CLuStretchInput& operator=(const CLuStretchInput&) = delete;
    ~CLuStretchInput();

    // What a box asks of its input

    bool validateInputBoxKey(QEvent* event, int key) override;
    /// Answers the grip edit's point request with the point that the active object's boxes fix; always 1.
    int accept() override;
    void updateInputForKeyword() override;
    /// A visible box is locked.
    bool isLockedStrictly() override;

    // How its boxes differ from others'.

    TabRule tabRule(CLuDynamicInputBox& box, QKeyEvent* key) override;
    bool locksOnLeaving(const CLuDynamicInputBox& box) override;
    bool pausesWhenLeftForAMenu() const override { return true; }
    bool typesShiftedKeys() const override { return false; }

    // What the tracker asks

    /// Keeps the document; the boxes are made per drag.
    void CreateInputBox(CLuDocument* document);
    /// A new command or request: the boxes may show again after an accept.
    void initialize();
    void UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void DrawRQInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    /// A key that reached the tracker instead of a box: the space bar accepts, other text switches to keywords.
    bool processEvent(QKeyEvent* event);
    /// Puts the boxes into their editing states again; the first visible one takes the focus. The flag is not used.
    void openForEdit(bool);
    /// Takes the document's dragged grips again.
    void checkGripState();
    /// Whether the boxes may show now.
    bool checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void updateInputVisibility();
    void hideInputBoxes();
    void setVisiblity(bool visible);
    /// Grips are dragged, or a table of the active document is edited.
    bool canDrawStretch() const;
    bool isVisible() const;
    bool isControlOpenedForEditing() const;
    bool isEditorAvailableToCatchFocus() const;
    /// A visible box is typed or refused; locked boxes do not count here.
    bool isLocked() const;
    /// Some box of the object, visible or not, has been typed into, locked or refused.
    bool isLocked(OdDbObjectId id) const;
    /// The saved settings of every box, in the order of getInputBoxArray.
    std::vector<CLuDynamicInputSettings> getInputBoxes() const;
    /// Gives the boxes back what getInputBoxes saved, when the records still match them.
    void updateState(std::vector<CLuDynamicInputSettings> records);

    // The boxes of each object

    /// Builds the boxes of every object being stretched; nothing while boxes exist.
    void fillContainer();
    /// All boxes, object by object in id order.
    std::vector<CLuDynamicInputBox*> getInputBoxArray() const;
    std::vector<CLuDynamicInputBox*> getObjectInputBoxArray(OdDbObjectId id) const;
    /// The object's first box of the type; for a polyline with `segment` 1, the second one.
    CLuDynamicInputBox* getInputBox(OdDbObjectId id, int inputType, int segment) const;
    void eraseContainer();
    /// Hides every box and has the event loop delete it; the lists are left to the caller.
    void deleteInputBoxes();

    // Keys, Tab and the values that follow from each other

    /// Leaving the active box does not lock it: the active object is a polyline or a circle.
    bool isSkipTabLock() const { return m_skipTabLock; }
    /// Works the flag out again; always false.
    bool skipTabLockEvent();
    /// Whether leaving a box may not lock it now; the flag is refreshed for the next time.
    bool takeSkipTabLock();
    /// The position of the first box being entered in getInputBoxArray, -1 when none.
    int getActive() const;
    /// 0 and the first object that has a visible box being entered; -1 when none.
    int getActive(OdDbObjectId& id) const;
    /// The type of the object's first visible box being entered, with its state, polyline segment and position.
    int getActiveControlType(OdDbObjectId id, int& state, int& segment, int& index) const;
    void changeStateInternally(OdDbObjectId id, int inputType, double, LuDynamicInputValues::eState state);
    void updateInputVisibilityOnTab(int& nextType);
    void calculateValueForLine(OdDbObjectId id, int inputType, double&);
    void calculateValueForCircle(OdDbObjectId id, int inputType, double&);
    /// Whether the text begins with "+", and whether it does not begin with "-".
    static void getSignOfIptBoxString(CLuString text, bool& positive, bool& notNegative);

    // Dynamic blocks

    bool isDynamicBlock(OdDbObjectId id) const;
    /// What a grip of a block with parameters drives.
    enum BlockGripKind : int { kNoBlockGrip = 0, kBlockLength = 1, kBlockAngle = 2, kBlockTwoLengths = 3 };
    /// What the block's grip at the world point drives, and the parameter's anchor and grip end in world coordinates.
    int dynBlockGripType(OdDbObjectId id, OdGePoint3d gripPoint, QList<OdGePoint3d>& points) const;
    /// While an accept runs, where the typed value of the block's box puts the grip.
    bool getDynBlockLockPoint(OdDbObjectId id, OdGePoint3d& point) const;

    // Dimensions on the dragged objects, where the typed values put the grip, and the answer

    void drawObjects(CLuTrackerContext* context, int mode);
    void DrawAllDimensions(CLuTrackerContext* context, int mode);
    /// Where the typed values of the object's boxes put its dragged grip; false when they fix nothing.
    bool getLockPoint(OdDbObjectId id, OdGePoint3d& point);
    /// Describes the segment at the dragged vertex of a polyline; false when the segment there has no length.
    bool CheckPlineSegmentsForArc(OdSmartPtr<OdDbPolyline> polyline, bool& oneStraight, bool& twoStraight,
                                  OdGeVector3d& direction, double& length, OdGePoint3d& fixedEnd, int segment);
    /// The point of each kind. A line's point needs a tracker; a polyline's a visible box. A circle or ellipse
    /// without its box keeps the point. A grip with its own dimensions needs them.
    bool getLineLockPoint(OdDbObjectId id, OdGePoint3d& point);
    bool getCircleLockPoint(OdDbObjectId id, OdGePoint3d& point);
    bool getEllipseLockPoint(OdDbObjectId id, OdGePoint3d& point);
    bool getPolylineLockPoint(OdDbObjectId id, OdGePoint3d& point);
    bool get3dSolidsLockPoint(OdDbObjectId id, OdGePoint3d& point);
    /// The first vertex at the point, -1 when none.
    int getPlineGripIndex(OdSmartPtr<OdDbPolyline> polyline, OdGePoint3d point);
    /// The centre of the circle through the three points.
    OdGePoint3d getArcCenterPt(OdGePoint3d first, OdGePoint3d second, OdGePoint3d third) const;

    // The dimensions of each kind of object at its dragged grip, in one drawing mode
    void DrawDimension(OdSmartPtr<OdDbLine> line, OdGePoint3d grip, CLuTrackerContext* context, int mode);
    void DrawDimension(OdSmartPtr<OdDbCircle> circle, OdGePoint3d grip, CLuTrackerContext* context, int mode);
    /// `gripMode` is the arc's grip mode: its boxes show only for the modes that stretch it.
    void DrawDimension(OdSmartPtr<OdDbArc> arc, OdGePoint3d grip, CLuTrackerContext* context, int mode,
                       unsigned int gripMode);
    void DrawDimension(OdSmartPtr<OdDbEllipse> ellipse, OdGePoint3d grip, CLuTrackerContext* context, int mode);
    void DrawDimension(OdSmartPtr<OdDbPolyline> polyline, OdGePoint3d grip, CLuTrackerContext* context, int mode);
    void DrawDimension(OdSmartPtr<OdDbBlockReference> block, OdGePoint3d grip, CLuTrackerContext* context, int mode);
    /// The one or two segments that meet at the vertex.
    void DrawDimensionForPline(OdSmartPtr<OdDbPolyline> polyline, CLuTrackerContext* context, OdGePoint3d grip,
                               int vertex, int mode);
    /// One of them, from its fixed end; `secondSide` for the segment after the vertex.
    void DrawDimensionOnSegment(OdSmartPtr<OdDbPolyline> polyline, CLuTrackerContext* context, OdGePoint3d grip,
                                OdGePoint3d fixedEnd, OdGePoint3d vertexPoint, OdDbPolyline::SegType type, int vertex,
                                int mode, bool secondSide);
    /// An arc segment of a polyline: the radii to the moved grip.
    void DrawArcStretchDimension(OdSmartPtr<OdDbArc> arc, OdGePoint3d grip, CLuTrackerContext* context, int mode);

    const OdGePoint3d& lockPoint() const { return m_lockPoint; }
    const OdGePoint3d& dragBasePoint() const { return m_dragBasePoint; }
    bool isAccepted() const { return m_accepted; }
    /// Set while the grip edit must not take a stretch point from here.
    void setAccepted(bool accepted) { m_accepted = accepted; }

private:
    /// The boxes that an object of this kind gets for its grip; `count` is the number of shown boxes so far, and
    /// `stop` asks the walk over the dragged grips to end after this one.
    BoxList makeBoxes(const CLuGripPointExPtr& grip, int& count, bool& stop);
    CLuDynamicInputBox* makeBox(LuDynamicInputValues::eInputType type, bool shown);

    /// The dimensions that the dragged grip publishes for its object.
    void drawOwnDimensions(OdDbObjectId id, CLuTrackerContext* context, int mode);
    /// The box pictures, when the boxes are painted into the view rather than shown as widgets.
    void paintBoxPictures(CLuTrackerContext* context) const;

    // The steps of an accept for each kind of object; an arc answers at once with its own point.
    std::optional<OdGePoint3d> acceptArc(OdDbObjectId id, const OdSmartPtr<OdDbArc>& arc, int active);
    void acceptCircle(OdDbObjectId id, const OdSmartPtr<OdDbCircle>& circle, int active);
    void acceptEllipse(OdDbObjectId id, const OdSmartPtr<OdDbEllipse>& ellipse);
    void acceptPolyline(OdDbObjectId id, const OdSmartPtr<OdDbPolyline>& polyline, int active, int segment);
    void acceptLine(OdDbObjectId id, int active, LuDynamicInputValues::eState state);
    void acceptOther(OdDbObjectId id, bool blockReference);
    /// Hands the world point to the waiting request, as the user would type it.
    void answerWith(OdGePoint3d point) const;

    CLuGripPointExArray m_dragGrips;
    bool m_skipTabLock = false;
    std::map<OdDbObjectId, BoxList> m_boxes;
    bool m_accepted = false;
    /// World coordinates, like the base point: where the grip goes, from the cursor or from locked boxes.
    OdGePoint3d m_lockPoint;
    OdGePoint3d m_dragBasePoint;
    CLuDocument* m_document = nullptr;
};
