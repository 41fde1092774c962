#pragma once

#include "kernel/trackers/LuEdInputTracker.h"
#include "sdk/database/OdDbEntity.h"

#include <functional>

namespace workbench {

/// Shows, during a request, the entity that the point under the cursor would make.
class EntityPreview : public CLuEdInputTracker {
public:
    /// Gives null for a point that makes none.
    using Maker = std::function<OdDbEntityPtr(const OdGePoint3d& point)>;

    explicit EntityPreview(Maker make) : m_make(std::move(make)) {}

    void setValue(const OdGePoint3d& point) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

private:
    Maker m_make;
    OdDbEntityPtr m_entity;
};

} // namespace workbench
