#pragma once

#include "core/state/LuValueStack.h"
#include "kernel/core/LuString.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"

class CLuCommandContext;
class CLuDatabase;
class OdDbMLeader;

/// The options that the multileader command keeps between its runs.
class CLuMLeaderCmdSettings : public CLuHistoryItem {
public:
    using Style = OdDbMLeaderStyle;
    /// What is placed first.
    enum StartOption : int { kArrowheadFirst = 0, kLandingFirst = 1, kContentFirst = 2 };

    CLuMLeaderCmdSettings() = default;
    /// Those of a multileader and its style. Throws OdError when it has no multileader style.
    CLuMLeaderCmdSettings(CLuCommandContext* context, OdSmartPtr<OdDbMLeader> leader);

    Style::LeaderType GetLeaderLineType() const { return m_lineType; }
    void SetLeaderLineType(Style::LeaderType type) { m_lineType = type; }
    Style::ContentType GetLeaderContentType() const { return m_contentType; }
    void SetLeaderContentType(Style::ContentType type) { m_contentType = type; }
    int GetLeaderNumVerts() const { return m_vertexCount; }
    void SetLeaderNumVerts(int count) { m_vertexCount = count; }
    Style::SegmentAngleType GetLeaderStartAngle() const { return m_startAngle; }
    void SetLeaderStartAngle(Style::SegmentAngleType angle) { m_startAngle = angle; }
    Style::SegmentAngleType GetLeaderEndAngle() const { return m_endAngle; }
    void SetLeaderEndAngle(Style::SegmentAngleType angle) { m_endAngle = angle; }
    CLuString GetLeaderBlockName() const { return m_blockName; }
    void SetLeaderBlockName(const CLuString& name) { m_blockName = name; }
    bool GetEnableLandingLine() const { return m_hasLanding; }
    void SetEnableLandingLine(bool enable) { m_hasLanding = enable; }
    double GetLandingLineDist() const { return m_landingLength; }
    void SetLandingLineDist(double length) { m_landingLength = length; }
    int GetLeaderStartOption() const { return m_startOption; }
    void SetLeaderStartOption(int option) { m_startOption = option; }
    short GetToleranceAttachment() const { return m_toleranceAttachment; }
    void SetToleranceAttachment(short attachment) { m_toleranceAttachment = attachment; }

private:
    Style::LeaderType m_lineType = Style::kStraightLeader;
    Style::ContentType m_contentType = Style::kMTextContent;
    int m_vertexCount = 2;
    Style::SegmentAngleType m_startAngle = Style::kAny;
    Style::SegmentAngleType m_endAngle = Style::kAny;
    CLuString m_blockName;
    bool m_hasLanding = true;
    double m_landingLength = 0;
    int m_startOption = kArrowheadFirst;
    short m_toleranceAttachment = 0;
};

/// The options of the multileader command in one drawing, with the edits in which they were last used.
class CLuMLeaderCmdSettingsHistory : public CLuValueStack<CLuMLeaderCmdSettings> {
public:
    explicit CLuMLeaderCmdSettingsHistory(CLuDatabase* = nullptr) {}

    OdString GetREFEDITNAME() const { return m_referenceEditName; }
    void SetREFEDITNAME(OdString name) { m_referenceEditName = std::move(name); }
    OdString GetBEDITNAME() const { return m_blockEditName; }
    void SetBEDITNAME(OdString name) { m_blockEditName = std::move(name); }

private:
    OdString m_referenceEditName;
    OdString m_blockEditName;
};
