/*
 * Holds a multileader's settings as one value that is read by reference and replaced whole through
 * setSettings.
 */
#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"

/// The settings of a multileader, without its geometry. The multileaders in a file stay unmodelled records.
class OdDbMLeader : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbMLeader);

    // Defaults to a straight leader with MText content and a dogleg of length 0.
    struct Settings {
        OdDbObjectId style{};
        OdDbMLeaderStyle::LeaderType leaderLineType = OdDbMLeaderStyle::kStraightLeader;
        OdDbMLeaderStyle::ContentType contentType = OdDbMLeaderStyle::kMTextContent;
        bool enableDogleg = true;
        double doglegLength = 0;
    };

    const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& settings);

    void describe(OdDbFiler& filer) override;
    // Reports success without drawing anything.
    bool subWorldDraw(OdGiWorldDraw*) const override { return true; }

protected:
    // There is no position to move, so every transformation is refused.
    OdResult subTransformBy(const OdGeMatrix3d&) override { return eNotApplicable; }

private:
    Settings m_settings;
};
