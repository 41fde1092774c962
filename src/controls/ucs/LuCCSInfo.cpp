/*
 * Carries one coordinate system between a drawing's header variables and a view object. Init reads
 * the variables of model space or of the sheet, and both Apply overloads call Validate before they
 * write, so an erased named record is first turned into plain geometry. When writing, a live name
 * takes precedence over the origin and axes, which are then not written at all.
 */
#include "controls/ucs/LuCCSInfo.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbUcsVariables.h"
#include "sdk/database/tables/OdDbUCSTableRecord.h"
#include "sdk/runtime/OdRxClass.h"

void CLuCCSInfo::Init(const CLuDatabase* database)
{
    if (CLuUtils::IsModelModeActive(database)) {
        m_named = database->get(OdVar::UCSNAME);
        m_orthographic = database->get(OdVar::UCSORTHOVIEW);
        m_origin = database->get(OdVar::UCSORG);
        m_xAxis = database->get(OdVar::UCSXDIR);
        m_yAxis = database->get(OdVar::UCSYDIR);
    } else {
        m_named = database->get(OdVar::PUCSNAME);
        m_orthographic = database->get(OdVar::PUCSORTHOVIEW);
        m_origin = database->get(OdVar::PUCSORG);
        m_xAxis = database->get(OdVar::PUCSXDIR);
        m_yAxis = database->get(OdVar::PUCSYDIR);
    }
}

void CLuCCSInfo::Validate()
{
    if (!m_named || !m_named.isErased())
        return;
    // The second argument admits erased objects. Without it the record just found to be erased
    // could not be read, and its geometry would be lost.
    const OdDbObjectPtr object = m_named.openObject(OdDb::kForRead, true);
    // Cleared before the checks below, so the dead name is gone even if the record cannot be read;
    // the origin and axes from Init then stay in force.
    m_named = {};
    if (!object)
        return;
    const auto* record = OdDbUCSTableRecord::cast(object).get();
    if (!record)
        throw OdError_NotThatKindOfClass();
    m_origin = record->origin();
    m_xAxis = record->xAxis();
    m_yAxis = record->yAxis();
}

void CLuCCSInfo::Apply(CLuDatabase* database)
{
    Validate();
    const bool model = CLuUtils::IsModelModeActive(database);
    if (m_named) {
        (model ? odDbSetUCSNAME : odDbSetPUCSNAME)(*database, m_named);
        return;
    }
    if (model) {
        odDbSetUCSORG(*database, m_origin);
        odDbSetUCSXDIR(*database, m_xAxis);
        odDbSetUCSYDIR(*database, m_yAxis);
    } else {
        odDbSetPUCSORG(*database, m_origin);
        odDbSetPUCSXDIR(*database, m_xAxis);
        odDbSetPUCSYDIR(*database, m_yAxis);
    }
    // Zero stands for no orthographic system and is not written.
    if (m_orthographic != 0)
        database->set(model ? OdVar::UCSORTHOVIEW : OdVar::PUCSORTHOVIEW, m_orthographic);
}

void CLuCCSInfo::Apply(OdDbObjectId viewId)
{
    Validate();
    // A view that does not open for write, such as one on a locked layer, keeps its system.
    const OdDbObjectPtr view = viewId.openObject(OdDb::kForWrite);
    if (!view)
        return;
    const auto* protocol = view->queryX<OdAbstractViewPE>();
    if (!protocol)
        throw OdError_NotThatKindOfClass();
    if (m_named) {
        // Comparing first spares a view that already has this system a needless change.
        if (protocol->ucsName(view) != m_named)
            protocol->setUcs(view, m_named);
        return;
    }
    if (m_orthographic != 0) {
        if (protocol->orthoUcs(view) != m_orthographic) {
            // The geometry goes in along with the number, since the number alone carries no
            // origin.
            protocol->setUcs(view, OdDbUcs{m_origin, m_xAxis, m_yAxis});
            protocol->setOrthoUcs(view, m_orthographic);
        }
        return;
    }
    const OdDbUcs present = protocol->ucs(view);
    if (present.origin.isEqualTo(m_origin) && present.xAxis.isEqualTo(m_xAxis) && present.yAxis.isEqualTo(m_yAxis))
        return;
    protocol->setUcs(view, OdDbUcs{m_origin, m_xAxis, m_yAxis});
}

bool CLuCCSInfo::operator==(const CLuCCSInfo& other) const
{
    // Points and vectors compare within the geometry library's tolerance, the number and the id
    // exactly.
    return m_orthographic == other.m_orthographic && m_named == other.m_named && m_origin.isEqualTo(other.m_origin) &&
           m_xAxis.isEqualTo(other.m_xAxis) && m_yAxis.isEqualTo(other.m_yAxis);
}
