#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <QPointF>

#include <optional>

class QPainter;

/// A point of an entity that the cursor snaps to.
class CLuOsnapPoint {
public:
    /// `other` is the second entity of an intersection.
    CLuOsnapPoint(OdDb::OsnapMode mode, const OdGePoint3d& point, OdDbFullSubentPath entity,
                  OdDbFullSubentPath other = {})
        : m_mode(mode), m_point(point), m_entity(std::move(entity)), m_other(std::move(other))
    {}

    OdDb::OsnapMode GetMode() const { return m_mode; }
    const OdGePoint3d& GetPoint() const { return m_point; }
    const OdDbFullSubentPath& GetEntityPath() const { return m_entity; }
    const OdDbFullSubentPath& GetOtherPath() const { return m_other; }

    /// The mode's marker, centred on a pixel; none without a mode.
    void DrawMarker(QPainter& painter, const QPointF& pixel) const;
    /// Half the width of a marker, in pixels.
    static int GetOsnapSize();
    /// 0x00BBGGRR
    static unsigned GetOsnapColor();

    /// The bit of OSMODE that switches the others off without forgetting them.
    static constexpr int kSnapsSuspended = 0x4000;
    /// The bit of a mode in OSMODE.
    static int GetModeBit(OdDb::OsnapMode mode);
    /// The bits that a typed override such as "END" or "mid,cen" asks for; 0 for "NON", none for any other text.
    static std::optional<int> ParseOverride(const CLuString& text);

private:
    OdDb::OsnapMode m_mode;
    OdGePoint3d m_point;
    OdDbFullSubentPath m_entity;
    OdDbFullSubentPath m_other;
};
