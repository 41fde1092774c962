// What the dimension input reads from its boxes each update, where that puts the cursor, and the answer it sends.

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuCustomDimInput.h"
#include "dyninput/dimension/LuCustomDimInputData.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/dimension/LuDimensionInputShared.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QScopedValueRollback>

using namespace LuDynamicInputValues;
using namespace LuDimensionInputShared;

namespace {

// Typed values go to the command line as exactly as they were typed, whatever the drawing shows.
constexpr int kTypedPrecision = 8;

// Heights that tell a point off the plane of the dimensions.
constexpr double kHeightTolerance = 1e-6;
// Stricter than the cursor's tolerance: an offset of 1e-8 passes for the cursor but takes an ortho
// point off the plane.
constexpr double kOrthoHeightTolerance = 1e-10;

// Invalid is left out on purpose of this set, so appendAnswer treats a refused length in a branch
// of its own.
bool holdsTypedValue(const CLuDynamicInputBox* box)
{
    return box && isIn(box->state(), {Typed, Locked, LockedActive});
}

// Together with isCustomAngle this splits the custom boxes; readValues passes over a box whose
// type is in neither set.
bool isCustomLength(eInputType type)
{
    return type == Custom1 || type == Custom2 || type == Custom5;
}

bool isCustomAngle(eInputType type)
{
    return type == Custom3 || type == Custom4;
}

// Tells whether the text of a box parses, by the angle reader for angle types and by the length
// reader for the others. The parsed number is dropped; accept needs only the status.
bool readsAsValue(const CLuDynamicInputBox& box)
{
    // Starts as an error, so a reader that leaves the status alone counts as a failure.
    int status = LuResult::kError;
    if (isAngleBox(box.inputType()) || box.inputType() == DimAngleOnly || isCustomAngle(box.inputType()))
        CLuDynamicInputUtils::getAngleText(box.text(), &status);
    else
        CLuDynamicInputUtils::getLinearText(box.text(), status);
    return status == LuResult::kNormal;
}

void sendTypedAnswer(const CLuString& text)
{
    GetLuSystemServices()->SendAnswer(text);
}

} // namespace

/// The length and angle that the boxes hold, and the boxes they come from.
struct CLuDimensionInput::Values {
    // A null box means that this quantity takes no part: getLockPoint sets no constraint for it
    // and appendAnswer writes nothing for it.
    CLuDynamicInputBox* lengthBox = nullptr;
    CLuDynamicInputBox* angleBox = nullptr;
    CLuString lengthText;
    /// Without its minus sign, which `angleNegative` keeps.
    CLuString angleText;
    double length = 0;
    // In radians, as the half turns added in readValues show.
    double angle = 0;
    bool angleNegative = false;
};

// True only while ORTHOMODE is on and the point manager has an ortho point at this moment; the
// mode alone is not enough.
bool CLuDimensionInput::isOrthoSnapping() const
{
    if (!m_pDocument || !m_pDocument->GetDatabase() || !m_pDocument->GetDatabase()->get(OdVar::ORTHOMODE))
        return false;
    return m_pDocument->GetInputContext()->GetInputPointManager()->GetOrthoPoint() != nullptr;
}

// Compares heights after conversion to user coordinates. The cursor is tested in every mode,
// m_currentPoint only under ortho, so followCursor must have set that point first.
bool CLuDimensionInput::leavesThePlane(const OdGePoint3d& base, const OdGePoint3d& cursor) const
{
    const CLuDatabase* database = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    if (!database)
        return false;
    const CLuUnitsFormatter& units = *database->GetUnitsFormatter();
    const double baseHeight = units.toUser(base).z;
    if (std::abs(units.toUser(cursor).z - baseHeight) > kHeightTolerance)
        return true;
    // Ortho leads the cursor along the axes of the plane; a point that it takes off the plane is no ortho point. The
    // heights are those of the user's system, so that a turned or raised one does not hide the boxes.
    return database->get(OdVar::ORTHOMODE) &&
           std::abs(units.toUser(m_currentPoint).z - baseHeight) > kOrthoHeightTolerance;
}

// Runs one update in a fixed order: visibility, points, plane test, lock point, drawing. Each
// early return leaves the later steps undone, so a hidden or unfocused input keeps its earlier
// lock point.
void CLuDimensionInput::UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    // Boxes and the kernel can start another update from inside this one; that one is dropped.
    static bool s_bLock = false;
    if (s_bLock)
        return;
    // Restores the flag on every return below; a plain assignment would have to be undone at each
    // of them, or updates would stop for good.
    const QScopedValueRollback<bool> lock(s_bLock, true);

    CLuDynamicInputTracker* own = tracker();
    if (!own)
        return;
    // The temporary dimensions follow the points of this update, or go with the boxes.
    if (m_pDocument)
        m_pDocument->GetInputContext()->RedrawTracker(own);
    if (!checkInputVisibility(context, hit)) {
        setVisiblity(false);
        return;
    }
    if (canDrawHover())
        return;

    CLuInputPointManager* points = inputPointsOf(context, m_pDocument);
    if (!points || !m_pDocument || !m_pDocument->GetDatabase())
        return;
    const bool ortho = m_pDocument->GetDatabase()->get(OdVar::ORTHOMODE);
    // Must come before the plane test, which reads the base and current points set here.
    followCursor(*points);
    // Without a base point m_basePoint is only the last point, so its height is not held against
    // the cursor. Circle and box commands are exempt as well.
    if (points->GetBasePoint() && !own->IsInsideCircleCommand() && !own->IsInsideBoxCommand() &&
        leavesThePlane(m_basePoint, points->GetCursorPoint())) {
        setVisiblity(false);
        return;
    }

    own->retrieveState();
    // While a polyline command snaps to an ortho or object point, the boxes are not shown by this
    // update; they keep the visibility they had.
    const bool polylineSnap =
        own->IsInsidePolylineCommand() && ((ortho && points->GetOrthoPoint()) || points->GetOsnapPoint());
    if (!polylineSnap)
        setVisiblity(true);
    if (own->isFocusOut())
        return;

    CLuString unused;
    // With nothing locked the lock point is simply the current point. Passing false asks for the
    // point, so the string stays unused.
    m_lockPoint = isLocked() ? getLockPoint(unused, false) : m_currentPoint;
    // Custom dimensions get the first chance to handle the update; the standard drawing runs only
    // when they decline.
    if (!CLuCustomDimInput::Update(m_pDocument, context, this, m_inputBoxes, 2))
        drawObjects(context, 2);

    // One box in another state is enough to prevent reopening, so a typed or locked entry is not
    // disturbed. An empty list also counts as all live.
    const bool allLive = std::all_of(m_inputBoxes.begin(), m_inputBoxes.end(),
                                     [](const CLuDynamicInputBox* box) { return box->state() == Live; });
    if (allLive)
        openForEdit(true);
}

// Chooses the two points that the rest of the update measures between. Under ortho the ortho point
// wins, then the cursor; without ortho an object snap wins over the cursor.
void CLuDimensionInput::followCursor(const CLuInputPointManager& points)
{
    CLuDynamicInputTracker* own = tracker();
    if (!own || !m_pDocument || !m_pDocument->GetDatabase())
        return;
    const CLuDatabase& database = *m_pDocument->GetDatabase();
    const bool ortho = database.get(OdVar::ORTHOMODE);
    const OdGePoint3d* base = points.GetBasePoint();
    // LASTPOINT stands in when the command has no base point yet.
    m_basePoint = base ? *base : OdGePoint3d(database.get(OdVar::LASTPOINT));
    m_currentPoint = ortho && points.GetOrthoPoint() ? *points.GetOrthoPoint() : points.GetCursorPoint();
    if (points.GetOsnapPoint() && !ortho)
        m_currentPoint = points.GetOsnapPoint()->GetPoint();
    if (own->IsInsideBoxCommand() && own->getUseUpdatedRawScreenPoint())
        own->getValidBoxValues(m_basePoint, m_currentPoint);
}

// Collects the boxes and their values for both uses of getLockPoint. With asText the texts are
// parsed as they stand; without it, Typed and Invalid boxes give their previous value, so
// half-typed text does not move the point.
CLuDimensionInput::Values CLuDimensionInput::readValues(bool asText, const CLuDimensionPlane& plane)
{
    Values values;
    std::optional<CLuString> lengthText;
    std::optional<CLuString> angleText;

    const CLuDynamicInputTracker* own = CLuDynamicInputTracker::GetTracker(m_pDocument);
    // Standard input picks its boxes by dimension type, whatever their state. Custom input picks
    // them by state and box type.
    if (!own || !own->isCustomDimInput()) {
        if (m_nDimensionType == kLengthOnly) {
            values.lengthBox = boxOfType(DimLengthOnly);
        } else if (m_nDimensionType == kLengthAndAngle) {
            values.lengthBox = boxOfType(DimLength);
            values.angleBox = boxOfType(DimAngle);
        } else {
            values.angleBox = boxOfType(DimAngleOnly);
        }
    } else {
        // Only visible, typed custom boxes count, and a later one of the same kind replaces an
        // earlier one. When all are merely locked both pointers stay null, which accept answers
        // with the cursor's point.
        for (CLuDynamicInputBox* box : m_inputBoxes) {
            if (!box->isVisible() || box->state() != Typed)
                continue;
            CLuString text = box->text();
            // The record's hook may rewrite the text before it is parsed; only this local copy
            // changes, not the box.
            if (const CLuCustomDimInputData* record = CLuCustomDimInput::recordFor(box, own->getCustomDimInputData()))
                if (const CLuCustomDimInputData::TextHook hook = record->GetCustomInputStringFunction())
                    text = hook(text);
            if (isCustomLength(box->inputType())) {
                values.lengthBox = box;
                lengthText = text;
            } else if (isCustomAngle(box->inputType())) {
                values.angleBox = box;
                angleText = text;
            }
        }
    }

    if (CLuDynamicInputBox* box = values.lengthBox) {
        values.lengthText = lengthText.value_or(box->text());
        int status = 0;
        values.length = !asText && isIn(box->state(), {Typed, Invalid})
                            ? box->previousValue()
                            : CLuDynamicInputUtils::getLinearText(values.lengthText, status);
    }
    if (CLuDynamicInputBox* box = values.angleBox) {
        if (!asText && isIn(box->state(), {Typed, Invalid})) {
            values.angle = box->previousValue();
        } else {
            values.angleText = angleText.value_or(box->text());
            // The sign is kept apart so that appendAnswer can put it back: "-30" becomes the text
            // "30" with angleNegative set.
            if (values.angleText.startsWith(u'-')) {
                values.angleText.remove(0, 1);
                values.angleNegative = true;
            }
            values.angle = CLuDynamicInputUtils::getAngleText(values.angleText);
        }
        // Turns the angle to the other side after a sign change of the length. An angle of 30
        // degrees becomes 150 when the box is marked greater than pi, and 210 when it is marked
        // less.
        if (m_bValueSignedChanged) {
            if (box->isGreaterThanPI())
                values.angle = kPi - values.angle;
            else if (box->isLessThanPI())
                values.angle += kPi;
        }
        // Comes after the turn so that the cursor's direction replaces whatever was computed above
        // for a box that holds no accepted value.
        if (isIn(box->state(), {Live, Active, Invalid}))
            values.angle = plane.angleOf(m_basePoint, m_currentPoint);
        // The request for a turn serves one reading of an angle box; left set, it would turn the
        // angle again at the next update.
        m_bValueSignedChanged = false;
    }
    return values;
}

// Does two jobs. With asText it appends the answer to the text and the returned origin means
// nothing; otherwise it leaves the text alone and returns the point that the locked values allow.
OdGePoint3d CLuDimensionInput::getLockPoint(CLuString& text, bool asText)
{
    if (!asText && !isLocked())
        return OdGePoint3d::kOrigin;
    if (!m_pDocument)
        return OdGePoint3d::kOrigin;
    CLuInputPointManager* points = m_pDocument->GetInputContext()->GetInputPointManager();
    const CLuDimensionPlane plane(points->GetWorkingPlane());
    const Values values = readValues(asText, plane);
    if (asText) {
        appendAnswer(text, values);
        return OdGePoint3d::kOrigin;
    }

    // While the user types, the cursor stays free.
    for (const CLuDynamicInputBox* box : m_inputBoxes)
        if (isIn(box->state(), {Typed, Invalid}))
            return points->GetInputPoint();

    // Each value carries whether its box is strictly locked, and a quantity without a box stays
    // unset, leaving the choice of point to dimensionLockPoint.
    CLuDimensionLock lock{.base = m_basePoint, .current = m_currentPoint, .orthoSnap = isOrthoSnapping()};
    if (values.lengthBox)
        lock.length =
            CLuDimensionValue{values.length, LuDynamicInputValues::isLockedStrictly(values.lengthBox->state())};
    if (values.angleBox) {
        lock.angle = CLuDimensionValue{values.angle, LuDynamicInputValues::isLockedStrictly(values.angleBox->state())};
        lock.angleBelowPi = values.angleBox->isLessThanPI();
    }
    return dimensionLockPoint(plane, lock, m_halfTurn);
}

// Writes a length and an angle as a relative polar answer: length 12.5 with the angle text "-30"
// gives "@12.5<-30". A single quantity goes alone, without the marks. Existing text is kept in
// front.
void CLuDimensionInput::appendAnswer(CLuString& text, const Values& values) const
{
    const CLuDatabase* database = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    if (!database)
        return;
    const CLuUnitsFormatter& units = *database->GetUnitsFormatter();
    constexpr int kDrawing = CLuUnitsFormatter::kDrawingSetting;
    // A typed 1.23456 keeps its five decimals in a drawing that shows two; a live value follows
    // the drawing's own precision.
    const auto precisionOf = [](const CLuDynamicInputBox* box) {
        return holdsTypedValue(box) ? kTypedPrecision : kDrawing;
    };
    const auto zerosOf = [](const CLuDynamicInputBox* box) {
        return holdsTypedValue(box) ? int(OdUnitsFormatter::kNoTrailingZeros) : kDrawing;
    };

    CLuString length;
    if (const CLuDynamicInputBox* box = values.lengthBox) {
        // For architectural and fractional units the text of the box is sent unchanged instead of
        // being formatted again from the number.
        const int linearUnits = database->get(OdVar::LUNITS);
        // A refused length is still what was typed: it goes with all its decimals too.
        if (box->state() == Invalid)
            units.FormatDistance(length, kDrawing, kTypedPrecision, OdUnitsFormatter::kNoTrailingZeros, values.length);
        else if (linearUnits == OdUnitsFormatter::kArchitectural || linearUnits == OdUnitsFormatter::kFractional)
            length = values.lengthText;
        else
            units.FormatDistance(length, kDrawing, precisionOf(box), zerosOf(box), values.length);
    }

    CLuString angle;
    if (const CLuDynamicInputBox* box = values.angleBox)
        units.FormatAngle(angle, kDrawing, precisionOf(box), zerosOf(box), false, values.angle);
    const CLuString sign = values.angleNegative ? QStringLiteral("-") : QString();

    if (values.lengthBox && values.angleBox) {
        // A whole-degree drawing would round the typed angle away; it goes as typed while the cursor gives the length.
        const bool typedAngle = database->get(OdVar::AUPREC) == 0 && database->get(OdVar::AUNITS) == 0 &&
                                !holdsTypedValue(values.lengthBox) && !isOrthoSnapping();
        text += u'@' + length + u'<' + sign + (typedAngle ? values.angleText : angle);
    } else if (values.lengthBox) {
        text += length;
    } else if (values.angleBox) {
        text += sign + angle;
    }
}

// Decides what confirming the boxes sends: a raw text, the request's default, the formatted values
// or a point. Every path returns 1, also when nothing is sent.
int CLuDimensionInput::accept()
{
    m_bForceUpdate = true;

    bool live = true;
    // Boxes are checked in list order and the first one that settles the matter ends the method,
    // so later boxes are then not read.
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        if (!box->isVisible())
            continue;
        // Expressions, keywords, unit marks and coordinates are the waiting request's to read.
        if (box->state() == Typed && !isPlainNumber(box->text())) {
            // A text such as "5+3" goes out alone and untouched; the values of the other boxes are
            // not joined to it.
            sendTypedAnswer(box->text());
            return 1;
        }
        // Text that cannot be read keeps its box marked, and the request waits.
        if (box->state() == Invalid && !readsAsValue(*box))
            return 1;
        // An Invalid box that gets here does parse, so it counts as an entry and keeps the default
        // from being taken.
        if (isIn(box->state(), {Typed, Locked, LockedActive, Invalid}))
            live = false;
    }

    if (live) {
        // Enter with nothing typed: the request takes its default.
        GetLuSystemServices()->RunCommandTyped(nullptr, OdResBuf::kRtString, L"", OdResBuf::kRtNone);
        return 1;
    }

    CLuString answer;
    // Passing true fills the answer even when no box is locked; the returned point is ignored.
    getLockPoint(answer, true);
    if (answer.isEmpty() && m_pDocument && m_pDocument->GetDatabase()) {
        // Nothing spells a length or an angle (custom boxes that are only locked): the point the cursor gives.
        const CLuUnitsFormatter& units = *m_pDocument->GetDatabase()->GetUnitsFormatter();
        // Sent in user coordinates with commas, and without brackets: "(1.5,2,0)" becomes
        // "1.5,2,0".
        const OdGePoint3d point = m_pDocument->GetInputContext()->GetInputPointManager()->GetInputPoint();
        units.FormatPoint(answer, units.toUser(point), false, OdUnitsFormatter::kDecimal, kTypedPrecision, u',');
        answer.remove(u'(');
        answer.remove(u')');
    }
    // Still empty when there is no document or database; the request then goes on waiting.
    if (!answer.isEmpty())
        sendTypedAnswer(answer);
    return 1;
}
