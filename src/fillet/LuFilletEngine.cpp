/*
 * Carries a fillet from two picked curves, or from one polyline, through to the action record.
 * FilletEntities opens both curves, moves the picks onto them and offers the pair to filletInOrder
 * in one order and then the other; that selects a construction by the curves' classes, marks the
 * undo step and runs it. The radius and the trim mode are read from the database once, at
 * construction, and makeHelper copies them into a fresh helper for each use.
 */
#include "fillet/LuFilletEngine.h"

#include "fillet/LuEngineMessage.h"
#include "fillet/LuFilletChamferHelper.h"
#include "fillet/LuGeometry.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"

#include <set>

namespace {

constexpr auto kFillet = CLuFilletChamferHelper::kFillet;

OdGePoint3d closestOn(const OdDbCurve& curve, const OdGePoint3d& pick)
{
    OdGePoint3d closest = pick;
    curve.getClosestPointTo(pick, closest);
    return closest;
}

} // namespace

CLuFilletEngine::CLuFilletEngine(CLuDocument* document, OdDbBlockTableRecord* block, const OdDbObjectIdArray& ids,
                                 const OdGePoint3dArray& pickPoints)
    : m_ids(ids), m_pickPoints(pickPoints), m_dRadius(document->GetDatabase()->get(OdVar::FILLETRAD)),
      m_bTrim(document->GetDatabase()->get(OdVar::TRIMMODE)), m_pDocument(document),
      m_pDatabase(document->GetDatabase()), m_pBlock(block),
      m_pHitTestInfo(document->GetInputContext()->GetHitTestInfo()), m_pActionRecorder(document->GetActionRecorder()),
      m_pView(document->GetActiveView())
{}

// Two null ids and two origins give both arrays their full size, so that the elements 0 and 1,
// which FilletEntities reads, can be set by index.
CLuFilletEngine::CLuFilletEngine(CLuDocument* document, OdDbBlockTableRecord* block)
    : CLuFilletEngine(document, block, {OdDbObjectId::kNull, OdDbObjectId::kNull},
                      {OdGePoint3d::kOrigin, OdGePoint3d::kOrigin})
{
    m_bShowMessages = true;
    m_bStartUndoRecord = true;
}

CLuFilletEngine::CLuFilletEngine(CLuDocument* document, OdDbBlockTableRecord* block, const OdDbObjectId& polylineId)
    : CLuFilletEngine(document, block, {}, {})
{
    m_polylineId = polylineId;
}

void CLuFilletEngine::write_message(const CLuString& text) const
{
    writeEngineMessage(m_bShowMessages, text);
}

void CLuFilletEngine::reportNoValidFillet(double radius) const
{
    write_message(tr("No valid fillet with radius %1").arg(radius));
}

void CLuFilletEngine::reportUnsupportedPair() const
{
    write_message(tr("Cannot fillet between these two entities."));
}

void CLuFilletEngine::start_undo_record() const
{
    if (m_bStartUndoRecord)
        m_pDatabase->startUndoRecord();
}

CLuFilletChamferHelper CLuFilletEngine::makeHelper() const
{
    auto helper = CLuFilletChamferHelper::ForDocument(m_pDocument, m_pBlock, m_bShowMessages);
    helper.m_nTrimMode = m_bTrim;
    helper.m_dRadius = m_dRadius;
    // Comes after both assignments because it may replace what they set. The engine's own members
    // keep their values, so such a change lasts for this one helper.
    helper.ModifyParams(m_pHitTestInfo);
    return helper;
}

double CLuFilletEngine::workingRadius() const
{
    return makeHelper().m_dRadius;
}

bool CLuFilletEngine::FilletEntities()
{
    const OdDbCurvePtr firstCurve = m_ids[0].openObject(OdDb::kForWrite);
    const OdDbCurvePtr secondCurve = m_ids[1].openObject(OdDb::kForWrite);
    if (!firstCurve || !secondCurve) {
        reportUnsupportedPair();
        return false;
    }
    // Equal pointers mean that both ids led to the same object. A polyline goes on, since two of
    // its own segments can be joined; any other curve stops here with a message of its own.
    if (firstCurve == secondCurve && !LuGeometry::IsPolyline(firstCurve)) {
        write_message(tr("Cannot fillet an entity with itself."));
        return true;
    }

    const Pick first{firstCurve, closestOn(*firstCurve, m_pickPoints[0])};
    const Pick second{secondCurve, closestOn(*secondCurve, m_pickPoints[1])};
    const CLuActionRecorder::Operation operation(*m_pActionRecorder);
    // The second order is tried only if the first has no construction, and a refusal changes
    // nothing. With a circle picked before a line, the first call matches no branch, and the
    // second reaches FilletLinearCircular with the line in front.
    if (!filletInOrder(first, second) && !filletInOrder(second, first)) {
        reportUnsupportedPair();
        return false;
    }

    // By now an entity may have been erased or have changed its class.
    m_pActionRecorder->AddAction(
        LuActionKind::kFillet,
        {OdArray<OdDbHandle>{m_ids[0].getHandle()}, OdArray<const OdRxClass*>{m_ids[0].objectClass()}, first.point,
         OdArray<OdDbHandle>{m_ids[1].getHandle()}, OdArray<const OdRxClass*>{m_ids[1].objectClass()}, second.point});
    return true;
}

bool CLuFilletEngine::filletInOrder(const Pick& first, const Pick& second)
{
    const OdDbCurvePtr& a = first.curve;
    const OdDbCurvePtr& b = second.curve;
    CLuFilletChamferHelper helper = makeHelper();

    // Holds the choice without running it, so that the undo step begins only once a branch has
    // matched. The lambdas capture by reference and must therefore be called before this function
    // returns. The test for one curve given twice has to stay ahead of the one for two polylines,
    // which a single polyline would also pass.
    std::function<void()> construct;
    if (LuGeometry::IsBothLinear(a, b))
        construct = [&] { helper.ProcessDbLines(kFillet, a, b, first.point, second.point); };
    else if (LuGeometry::IsBothLinear(a, a) && (OdDbArc::cast(b) || OdDbCircle::cast(b)))
        construct = [&] { helper.FilletLinearCircular(a, b, first.point, second.point); };
    else if (LuGeometry::IsPolyline(a) && OdDbLine::cast(b))
        construct = [&] { helper.PolylineLineMode(kFillet, a, b, first.point, second.point); };
    else if (a == b)
        construct = [&] { helper.PolylineSegmentsMode(kFillet, a, first.point, second.point); };
    else if (LuGeometry::IsPolyline(a) && LuGeometry::IsPolyline(b))
        construct = [&] { fillet2Polylines(a, b, first.point, second.point); };
    else if (OdDbArc::cast(a) && OdDbArc::cast(b))
        construct = [&] { filletArcs(a, b, first.point, second.point); };
    else if (OdDbArc::cast(a) && OdDbCircle::cast(b))
        construct = [&] { filletArcCircle(a, b, first.point, second.point); };
    else if (OdDbCircle::cast(a) && OdDbCircle::cast(b))
        construct = [&] { filletCircles(a, b, first.point, second.point); };
    else
        return false;

    start_undo_record();
    construct();
    return true;
}

bool CLuFilletEngine::FilletPolyline()
{
    // The undo step goes along as a callback, so that the helper decides when it begins.
    return makeHelper().PolylineCorners(kFillet, m_polylineId, *m_pActionRecorder, [this] { start_undo_record(); });
}

void CLuFilletEngine::updateProperties(OdDbCurvePtr newCurve, OdDbCurvePtr source1, OdDbCurvePtr source2,
                                       OdDbDatabase* database)
{
    CLuFilletChamferHelper::UpdateProperties(newCurve, source1, source2, database);
}

void CLuFilletEngine::recomputeAssociativePolylinePoints(OdDbCurvePtr curve, int firstIndex, int secondIndex, int limit,
                                                         int shift)
{
    const int edited = std::max(firstIndex, secondIndex);
    if (edited + 1 >= limit)
        return;

    const OdDbObjectIdArray reactors = curve->getPersistentReactors();
    // The set drops repeated ids; a dimension listed twice would otherwise be shifted twice.
    for (const OdDbObjectId id : std::set(reactors.begin(), reactors.end())) {
        const auto association = id.openAs<OdDbDimAssoc>(OdDb::kForWrite);
        std::vector<LuGeometry::TPointRefValue> references;
        for (int point = 0; association && point < OdDbDimAssoc::kPointCount; ++point) {
            if (const OdDbOsnapPointRefPtr reference = association->pointRef(point))
                references.emplace_back(reference, static_cast<unsigned>(reference->mainEntity().subentId().index()));
        }

        // Segment s is the subentity s + 1.
        const auto isAfterEdit = [&](const auto& reference) { return OdGsMarker(reference.m_index) - 1 >= edited; };
        // A single reference before the edit leaves the whole dimension as it is. With edited = 3,
        // index 4 is segment 3 and passes, while index 3 is segment 2 and does not. The empty list
        // needs its own test because all_of is true for it.
        if (references.empty() || !std::all_of(references.begin(), references.end(), isAfterEdit))
            continue;
        association->assertWriteEnabled();
        // A negative shift works through unsigned wrap-around: index 5 with a shift of -1 becomes
        // 4.
        for (const auto& reference : references)
            reference.m_pPointRef->mainEntity().subentId().setIndex(reference.m_index + static_cast<unsigned>(shift));
    }
}
