/*
 * Holds a multileader style's settings as one value: callers read it by reference and replace it
 * whole with setSettings, so changing one setting means copying the rest along.
 */
#pragma once

#include "sdk/database/OdDbObject.h"

/// The settings of a multileader style that commands ask for. A file keeps the style's other settings as it wrote them.
class OdDbMLeaderStyle : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbMLeaderStyle);

    enum LeaderType : int { kInVisibleLeader = 0, kStraightLeader = 1, kSplineLeader = 2 };
    enum ContentType : int { kNoneContent = 0, kBlockContent = 1, kMTextContent = 2, kToleranceContent = 3 };
    // Each value counts steps of 15 degrees, and the filing code multiplies by it: k90 is 6 x 15 =
    // 90, and kHorz is 12 x 15 = 180. Renumbering would change the angles in files.
    enum SegmentAngleType : int { kAny = 0, k15 = 1, k30 = 2, k45 = 3, k60 = 4, k90 = 6, kHorz = 12 };
    enum DrawMLeaderOrderType : int { kDrawContentFirst = 0, kDrawLeaderFirst = 1 };
    enum DrawLeaderOrderType : int { kDrawLeaderHeadFirst = 0, kDrawLeaderTailFirst = 1 };

    struct Settings {
        int maxLeaderSegmentsPoints = 2;
        SegmentAngleType firstSegmentAngleConstraint = kAny;
        SegmentAngleType secondSegmentAngleConstraint = kAny;
        DrawMLeaderOrderType drawMLeaderOrderType = kDrawLeaderFirst;
        DrawLeaderOrderType drawLeaderOrderType = kDrawLeaderHeadFirst;
        bool annotative = false;
    };

    const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& settings);

    void describe(OdDbFiler& filer) override;

private:
    Settings m_settings;
};

using OdDbMLeaderStylePtr = OdSmartPtr<OdDbMLeaderStyle>;
