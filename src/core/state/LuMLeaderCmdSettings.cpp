#include "core/state/LuMLeaderCmdSettings.h"

#include "sdk/entities/data/OdDbMLeader.h"

CLuMLeaderCmdSettings::CLuMLeaderCmdSettings(CLuCommandContext*, OdSmartPtr<OdDbMLeader> leader)
{
    const OdDbMLeader::Settings& own = leader->settings();
    m_lineType = own.leaderLineType;
    m_contentType = own.contentType;
    m_hasLanding = own.enableDogleg;
    m_landingLength = own.doglegLength;

    const Style::Settings style = OdDbMLeaderStylePtr(own.style.safeOpenObject())->settings();
    m_vertexCount = style.maxLeaderSegmentsPoints;
    m_startAngle = style.firstSegmentAngleConstraint;
    m_endAngle = style.secondSegmentAngleConstraint;
    if (style.drawMLeaderOrderType != Style::kDrawLeaderFirst)
        m_startOption = kContentFirst;
    else if (style.drawLeaderOrderType == Style::kDrawLeaderTailFirst)
        m_startOption = kLandingFirst;
}
