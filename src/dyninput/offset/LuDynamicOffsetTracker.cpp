/*
 * Turns the cursor position or a fixed OFFSETDIST into an offset preview and passes its
 * measurements to the dynamic-input tracker. startTracker must run first: it clears the old
 * results and switches on the offset state, which stopTracker ends. Update does the computing: it
 * picks a signed distance, offsets the curve again when that has changed or the last attempt gave
 * no result, and calls setOffsetData with the place for the box. DrawRQTracker draws what Update
 * stored and computes no offset itself. Both stay idle while DYNMODE is below 1.
 */
#include "dyninput/offset/LuDynamicOffsetTracker.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuCurves.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <cmath>

namespace {

/// The value of OFFSETDIST by which the distance follows the cursor.
constexpr double kThroughCursor = -1;
// Absorbs rounding: a distance this close to the last one counts as unchanged, and an OFFSETDIST
// this close to -1 counts as following the cursor.
constexpr double kSameDistance = 1e-10;

// A null entity, or one that is not a curve, yields the default-constructed point, because the
// cast then gives null. The `false` keeps the result on the curve itself instead of its extension.
OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdDbEntity* entity)
{
    OdGePoint3d result;
    if (const auto* curve = dynamic_cast<const OdDbCurve*>(entity))
        curve->getClosestPointTo(point, result, false);
    return result;
}

// Zero and negative values of DYNMODE both count as off.
bool dynamicInputOn()
{
    return odGetVar(OdVar::DYNMODE) >= 1;
}

/// What is drawn inside is drawn plain, whatever the context's usual decoration.
class PlainDrawing {
public:
    explicit PlainDrawing(CLuTrackerContext& context) : m_context(context), m_usual(context.GetUsualDecoration())
    {
        m_context.SetUsualDecoration(CLuViewDrawInfo::kPlain);
    }
    // Restoring here covers every way out of the scope. The context is held by reference, so it
    // must outlive this object.
    ~PlainDrawing() { m_context.SetUsualDecoration(m_usual); }
    PlainDrawing(const PlainDrawing&) = delete;
    PlainDrawing& operator=(const PlainDrawing&) = delete;

private:
    CLuTrackerContext& m_context;
    CLuTrackerContext::Decoration m_usual;
};

} // namespace

CLuDynamicOffsetTracker::CLuDynamicOffsetTracker(OdSmartPtr<OdDbCurve> distanceCurve, OdSmartPtr<OdDbCurve> offsetCurve,
                                                 OdGeMatrix3d transform, int offsetMode, bool offsetFlag,
                                                 bool bothSides, bool labelWhenFixed, int positiveFactor,
                                                 int negativeFactor)
    : CLuTracker("CLuDynamicOffsetTracker"), m_pDistanceCurve(std::move(distanceCurve)),
      m_pOffsetCurve(std::move(offsetCurve)), m_transform(transform), m_bBothSides(bothSides),
      m_bLabelWhenFixed(labelWhenFixed), m_nPositiveFactor(positiveFactor), m_nNegativeFactor(negativeFactor),
      m_nOffsetMode(offsetMode), m_bOffsetFlag(offsetFlag)
{}

CLuDynamicOffsetTracker::~CLuDynamicOffsetTracker() = default;

void CLuDynamicOffsetTracker::startTracker()
{
    // kNotComputed makes the first Update offset the curve even if the distance comes out as 0,
    // which would otherwise equal m_dLastDistance and count as unchanged.
    m_nResult = m_nOppositeResult = kNotComputed;
    m_dDistance = m_dLastDistance = 0;
    m_entities.clear();
    m_oppositeEntities.clear();
    if (CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker())
        tracker->setInsideOffsetCommand(true);
}

void CLuDynamicOffsetTracker::stopTracker()
{
    if (CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker())
        tracker->setInsideOffsetCommand(false);
}

double CLuDynamicOffsetTracker::getSignedDistance(const OdGePoint3d& point, const OdGeVector3d& direction) const
{
    return m_pDistanceCurve ? LuCurvesHelper::GetSignedDistance(m_pDistanceCurve, point, direction) : 0;
}

// Appends without clearing, so Update empties the array first. A missing offset curve counts as
// computed with nothing added; a failed offset returns before `out` is touched.
int CLuDynamicOffsetTracker::getOffsetCurvesToEntityArray(double distance, OdArray<OdSmartPtr<OdDbEntity>>& out) const
{
    if (!m_pOffsetCurve)
        return kComputed;
    OdArray<OdRxObjectPtr> results;
    if (!LuCurves::offsetCurve(m_pOffsetCurve, distance, m_nOffsetMode, results, m_bOffsetFlag))
        return kOffsetFailed;
    // The offset is made in the offset curve's own coordinates, and the inverse brings each result
    // back out of them.
    const OdGeMatrix3d back = m_transform.inverse();
    for (const OdRxObjectPtr& result : results) {
        const OdDbEntityPtr entity = OdDbEntity::cast(result);
        if (!entity)
            continue;
        entity->setPropertiesFrom(m_pOffsetCurve, true);
        entity->transformBy(back);
        out.append(entity);
    }
    return kComputed;
}

// For a circle of radius 5, a distance of -6 gives true, while -5 and 6 give false. For any other
// curve, or none, the cast gives null and the answer is false.
bool CLuDynamicOffsetTracker::isPastTheCentre() const
{
    const auto* circle = dynamic_cast<const OdDbCircle*>(m_pDistanceCurve.get());
    return circle && m_dDistance < 0 && std::abs(m_dDistance) > circle->radius();
}

void CLuDynamicOffsetTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (!context || !dynamicInputOn() || !hit)
        return;
    CLuDocument* document = hit->GetDocument();
    if (!document || !document->GetDatabase() || !document->GetActiveView())
        return;
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    // While a box is being edited this update changes neither the preview nor the tracker's offset
    // data, so a typed distance is applied to the gap that was there before.
    if (!tracker || !tracker->validateTracker() || tracker->isControlOpenedForEditing())
        return;

    m_cursorPoint = context->GetInputPointManager()->GetCursorPoint();
    const double side = getSignedDistance(m_cursorPoint, document->GetActiveView()->GetViewDirection());
    const double fixed = odGetVar(OdVar::OFFSETDIST);
    // With OFFSETDIST 5 and factors of 1 and 2, a cursor on the positive side or exactly on the
    // curve gives 5, and one on the negative side gives -10. With -1 the measured distance is
    // taken as it is.
    if (std::abs(fixed - kThroughCursor) > kSameDistance)
        m_dDistance = side >= 0 ? fixed * m_nPositiveFactor : -(fixed * m_nNegativeFactor);
    else
        m_dDistance = side;
    m_dDistance = LuCurvesHelper::GetOffsetDistanceByObjectType(m_pDistanceCurve, m_dDistance);
    const OdGePoint3d onCurve = closestPointTo(m_cursorPoint, m_pDistanceCurve);

    // A side is offset again when the distance has moved or when its own last result was not
    // kComputed. A failed offset is thus tried again at the next update, while a good one at the
    // same distance keeps its entities.
    const bool changed = std::abs(m_dDistance - m_dLastDistance) > kSameDistance;
    if (changed || m_nResult != kComputed) {
        m_entities.clear();
        m_nResult = getOffsetCurvesToEntityArray(m_dDistance, m_entities);
    }
    // The other side takes the same distance with its sign turned. It has its own result, so one
    // side can fail while the other is still drawn.
    if (m_bBothSides && (changed || m_nOppositeResult != kComputed)) {
        m_oppositeEntities.clear();
        m_nOppositeResult = getOffsetCurvesToEntityArray(-m_dDistance, m_oppositeEntities);
    }

    if (m_nResult != kComputed || m_entities.empty()) {
        // Nothing to show on the cursor's side: the box must not stay, nor answer, with an earlier offset.
        tracker->setOffsetData(onCurve, onCurve, m_dDistance, m_bBothSides, m_bLabelWhenFixed, false);
        // Leaves m_dLastDistance as it was, like the same case in the loop below.
        if (isPastTheCentre())
            return;
    } else {
        // An offset can come back in several pieces. setOffsetData is called for each in turn,
        // ending with the last, which is also the piece that drawTemporaryEntities joins to the
        // connector.
        for (const OdDbEntityPtr& entity : m_entities) {
            entity->setPropertiesFrom(m_pOffsetCurve, true);
            const OdGePoint3d onOffset = closestPointTo(m_cursorPoint, entity);
            // Halfway between the two points, at the curve's height: (0, 0) and (10, 0) give (5,
            // 0). CLuOffsetInput::accept works back from this to the point on the curve, so the
            // two must change together.
            const OdGePoint3d middle((onCurve.x + onOffset.x) / 2, (onCurve.y + onOffset.y) / 2, onCurve.z);
            if (isPastTheCentre()) {
                // Nothing to show, and the distance is not taken as done: the next update offsets again.
                tracker->setOffsetData(middle, onOffset, m_dDistance, m_bBothSides, m_bLabelWhenFixed, false);
                return;
            }
            tracker->setOffsetData(middle, onOffset, m_dDistance, m_bBothSides, m_bLabelWhenFixed, true);
        }
    }
    m_dLastDistance = m_dDistance;
}

void CLuDynamicOffsetTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    // Works only in a context without a painter; the distance label of CLuOffsetInput is drawn
    // only in one that has it.
    if (!context || context->GetPainter() || !context->GetView() || !dynamicInputOn() || !hit || !hit->GetDocument())
        return;
    // Leaves out both sides at once, going by the distance on the cursor's side.
    if (isPastTheCentre())
        return;
    if (m_nResult == kComputed)
        drawTemporaryEntities(hit->GetDocument(), context, m_entities);
    if (m_bBothSides && m_nOppositeResult == kComputed)
        drawTemporaryEntities(hit->GetDocument(), context, m_oppositeEntities);
}

void CLuDynamicOffsetTracker::drawTemporaryEntities(CLuDocument* document, CLuTrackerContext* context,
                                                    const OdArray<OdSmartPtr<OdDbEntity>>& entities) const
{
    const OdGePoint3d onCurve = closestPointTo(m_cursorPoint, m_pDistanceCurve);
    OdGePoint3d onOffset;
    if (entities.empty() || !context)
        return;
    // Stays in force to the end of the method, so the connector is drawn plain too.
    const PlainDrawing plain(*context);
    for (const OdDbEntityPtr& entity : entities) {
        context->DrawObject(entity);
        onOffset = closestPointTo(m_cursorPoint, entity);
    }
    if (document && document->GetDatabase()) {
        const OdDbLinePtr connector = OdDbLine::createObject();
        // The defaults include a colour, so they have to be set before the grey.
        connector->setDatabaseDefaults(document->GetDatabase(), false);
        connector->setStartPoint(onCurve);
        connector->setEndPoint(onOffset);
        OdCmColor grey;
        grey.setRGB(127, 127, 127);
        connector->setColor(grey, true);
        context->DrawObject(connector);
    }
}
