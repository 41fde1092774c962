/*
 * Replaces a multileader's settings as a whole and passes each one to the filer as kUnstored,
 * without a group code; a member added to Settings needs its own line in describe.
 */
#include "sdk/entities/data/OdDbMLeader.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbMLeader, OdDbEntity, "AcDbMLeader", "");

void OdDbMLeader::setSettings(const Settings& settings)
{
    assertWriteEnabled();
    m_settings = settings;
}

void OdDbMLeader::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.field(OdDbFiler::kUnstored, m_settings.style);
    filer.field(OdDbFiler::kUnstored, m_settings.leaderLineType);
    filer.field(OdDbFiler::kUnstored, m_settings.contentType);
    filer.field(OdDbFiler::kUnstored, m_settings.enableDogleg);
    filer.field(OdDbFiler::kUnstored, m_settings.doglegLength);
}
