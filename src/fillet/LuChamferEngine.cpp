#include "fillet/LuChamferEngine.h"

#include "fillet/LuEngineMessage.h"
#include "fillet/LuFilletChamferHelper.h"
#include "fillet/LuGeometry.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"

namespace {

constexpr auto kChamfer = CLuFilletChamferHelper::kChamfer;

/// The entity may have been erased or have changed its class since it was picked.
void describePick(std::vector<CLuCustomActionData>& items, OdDbObjectId id, const OdGePoint3d& point)
{
    items.emplace_back(OdArray<OdDbHandle>{id.getHandle()});
    items.emplace_back(OdArray<const OdRxClass*>{id.objectClass()});
    items.emplace_back(point);
}

} // namespace

CLuChamferEngine::CLuChamferEngine(CLuDocument* document, OdDbBlockTableRecord* blockRecord,
                                   const OdDbObjectIdArray& ids, const OdGePoint3dArray& points)
    : m_ids(ids), m_points(points), m_pDocument(document), m_pDatabase(document->GetDatabase()),
      m_pBlockRecord(blockRecord), m_pHitTestInfo(document->GetInputContext()->GetHitTestInfo()),
      m_pActionRecorder(document->GetActionRecorder()), m_pView(document->GetActiveView())
{
    m_nChamferMethod = m_pDatabase->get(OdVar::CHAMMODE);
    m_nTrimMode = m_pDatabase->get(OdVar::TRIMMODE);
    m_dDistance1 = m_pDatabase->get(OdVar::CHAMFERA);
    m_dDistance2 = m_pDatabase->get(OdVar::CHAMFERB);
    m_dLength = m_pDatabase->get(OdVar::CHAMFERC);
    m_dAngle = m_pDatabase->get(OdVar::CHAMFERD);
}

CLuChamferEngine::CLuChamferEngine(CLuDocument* document, OdDbBlockTableRecord* blockRecord)
    : CLuChamferEngine(document, blockRecord, {OdDbObjectId::kNull, OdDbObjectId::kNull},
                       {OdGePoint3d::kOrigin, OdGePoint3d::kOrigin})
{
    m_bMessages = true;
    m_bUndo = true;
}

CLuChamferEngine::CLuChamferEngine(CLuDocument* document, OdDbBlockTableRecord* blockRecord,
                                   const OdDbObjectId& polylineId)
    : CLuChamferEngine(document, blockRecord, {}, {})
{
    m_polylineId = polylineId;
}

void CLuChamferEngine::write_message(const CLuString& text) const
{
    writeEngineMessage(m_bMessages, text);
}

void CLuChamferEngine::start_undo_record() const
{
    if (m_bUndo)
        m_pDatabase->startUndoRecord();
}

CLuFilletChamferHelper CLuChamferEngine::makeHelper() const
{
    auto helper = CLuFilletChamferHelper::ForDocument(m_pDocument, m_pBlockRecord, m_bMessages);
    helper.m_nTrimMode = m_nTrimMode;
    helper.m_nChamferMethod = m_nChamferMethod;
    helper.m_dDistance1 = m_dDistance1;
    helper.m_dDistance2 = m_dDistance2;
    helper.m_dAngle = m_dAngle;
    helper.m_dLength = m_dLength;
    helper.ModifyParams(m_pHitTestInfo);
    return helper;
}

bool CLuChamferEngine::ChamferEntities()
{
    const OdDbCurvePtr first = m_ids[0].openAs<OdDbCurve>(OdDb::kForWrite);
    const OdDbCurvePtr second = m_ids[1].openAs<OdDbCurve>(OdDb::kForWrite);
    if (!first || !second ||
        (LuGeometry::IsPolyline(first) && !LuGeometry::IsPolyline(second) && !OdDbLine::cast(second))) {
        write_message(tr("Cannot chamfer between these two entities."));
        return false;
    }
    if (first == second && !LuGeometry::IsPolyline(first)) {
        write_message(tr("Cannot chamfer an entity with itself."));
        return true;
    }

    const OdGeMatrix3d worldToEye = m_pView->GetWorldToEyeTransform();
    const OdGePoint3d pick1 = LuGeometry::SnapOnto(*first, m_points[0], worldToEye);
    const OdGePoint3d pick2 = LuGeometry::SnapOnto(*second, m_points[1], worldToEye);
    const CLuActionRecorder::Operation operation(*m_pActionRecorder);
    start_undo_record();
    chamferPair(first, second, pick1, pick2);

    std::vector<CLuCustomActionData> items;
    describePick(items, m_ids[0], pick1);
    describePick(items, m_ids[1], pick2);
    m_pActionRecorder->AddAction(LuActionKind::kChamfer, std::move(items));
    return true;
}

void CLuChamferEngine::chamferPair(OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& pick1,
                                   const OdGePoint3d& pick2)
{
    CLuFilletChamferHelper helper = makeHelper();
    const bool firstIsPolyline = LuGeometry::IsPolyline(first);
    const bool secondIsPolyline = LuGeometry::IsPolyline(second);
    if (first == second)
        helper.PolylineSegmentsMode(kChamfer, first, pick1, pick2);
    else if (firstIsPolyline && secondIsPolyline)
        chamfer2Polylines(first, second, pick1, pick2);
    else if (firstIsPolyline)
        helper.PolylineLineMode(kChamfer, first, second, pick1, pick2);
    else if (secondIsPolyline && OdDbLine::cast(first))
        helper.PolylineLineMode(kChamfer, second, first, pick2, pick1);
    else
        helper.ProcessDbLines(kChamfer, first, second, pick1, pick2);
}

bool CLuChamferEngine::ChamferPolyline()
{
    return makeHelper().PolylineCorners(kChamfer, m_polylineId, *m_pActionRecorder, [this] { start_undo_record(); });
}
