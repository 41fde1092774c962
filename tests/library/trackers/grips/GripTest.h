/*
 * Gives tests a dimension data type whose live objects can be listed, and a fixture that reads the
 * grip set of the workbench document. Objects are picked through the document's selection set, and
 * the other helpers then look up what the grip set holds by status, by point or by number.
 */
#pragma once

#include "kernel/core/LuEvent.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/OdDbDimData.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <set>

/// Dimension data that know whether they still exist.
struct CountedDimension : OdDbDimData {
    CountedDimension() { alive().insert(this); }
    ~CountedDimension() override { alive().erase(this); }
    // Holds bare addresses, so being listed keeps no object alive. An address that remains was
    // entered by an object not yet destroyed.
    static std::set<const OdDbDimData*>& alive()
    {
        static std::set<const OdDbDimData*> all;
        return all;
    }
};

/// A workbench document whose grip set is at work.
class GripTest : public WorkbenchTest {
protected:
    using DrawType = OdDbGripOperations::DrawType;

    CLuGripPointSetEx& grips() const { return *CLuGripPointSetEx::GetInstance(document.get()); }
    CLuSelectionSet& selection() const { return *document->GetSelectionSet(); }
    void select(const OdDbObjectIdArray& ids) const { selection().AddIds(ids); }

    /// The grips of the set at a point, in the set's order.
    CLuGripPointExArray gripsAt(const TestPoint& point) const
    {
        // Grouped by status first, so at one point a warm grip comes before a hot one.
        CLuGripPointExArray found;
        for (DrawType status : {OdDbGripOperations::kWarmGrip, OdDbGripOperations::kHoverGrip,
                                OdDbGripOperations::kHotGrip, OdDbGripOperations::kDragImageGrip}) {
            for (const CLuGripPointExPtr& grip : grips().FindByStatus(status)) {
                if (grip->point().isEqualTo(point))
                    found.append(grip);
            }
        }
        return found;
    }
    int countGrips() const
    {
        int count = 0;
        // A group counts as one: entities with 3 and 5 grips and one group give 9.
        for (const auto& [id, data] : grips().GetEntities())
            count += data.grips.size();
        return count + static_cast<int>(grips().GetGroups().size());
    }
    /// The hover delay has passed.
    UserStep hoverElapsed()
    {
        // Sends the message directly, so no test has to wait.
        return [this] { document->GetInputContext()->ProcessMessage(LuEvent::kGripHoverElapsed); };
    }
    std::vector<int> statusesAt(const TestPoint& point) const
    {
        std::vector<int> statuses;
        for (const CLuGripPointExPtr& grip : gripsAt(point))
            statuses.push_back(grip->GetStatus());
        return statuses;
    }
};
