#include "sdk/entities/data/OdDbMLeaderStyle.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbMLeaderStyle, OdDbObject, "AcDbMLeaderStyle", "");

void OdDbMLeaderStyle::setSettings(const Settings& settings)
{
    assertWriteEnabled();
    m_settings = settings;
}

void OdDbMLeaderStyle::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.field(OdDbFiler::kUnstored, m_settings.maxLeaderSegmentsPoints);
    filer.field(OdDbFiler::kUnstored, m_settings.firstSegmentAngleConstraint);
    filer.field(OdDbFiler::kUnstored, m_settings.secondSegmentAngleConstraint);
    filer.field(OdDbFiler::kUnstored, m_settings.drawMLeaderOrderType);
    filer.field(OdDbFiler::kUnstored, m_settings.drawLeaderOrderType);
    filer.field(OdDbFiler::kUnstored, m_settings.annotative);
}
