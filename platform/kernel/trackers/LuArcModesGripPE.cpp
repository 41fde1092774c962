// The modes of the grips of arcs. An end grip and the middle grip each stretch the arc, as a mode of their own, so
// that whoever shows the drag can tell which of them runs; the centre grip only moves the arc and has none.

#include "kernel/trackers/LuEntityGripModes.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

namespace {

class CLuArcModesGripPE : public CLuMultiModesGripPE {
    Q_DECLARE_TR_FUNCTIONS(CLuArcModesGripPE)

public:
    enum Modes : unsigned { kStretchEnd = 0x66, kStretchMiddle = 0x67 };

    bool GetGripModes(OdDbEntity* entity, const OdDbGripDataPtr& grip, OdArray<GripMode>& modes,
                      unsigned& currentMode) const override
    {
        const OdDbArc* arc = OdDbArc::cast(entity).get();
        if (!arc || !grip)
            return false;
        // The arc's grips: its start, its end, its middle and its centre.
        OdGePoint3dArray points;
        arc->getGripPoints(points);
        const OdGePoint3d& at = grip->gripPoint;
        unsigned mode = 0;
        if (at.isEqualTo(points[0]) || at.isEqualTo(points[1]))
            mode = kStretchEnd;
        else if (at.isEqualTo(points[2]))
            mode = kStretchMiddle;
        else
            return false;
        modes.clear();
        GripMode stretch;
        stretch.Mode = mode;
        stretch.Name = "Stretch";
        stretch.DisplayName = tr("Stretch");
        stretch.Message = QString("** %1 **").arg(stretch.DisplayName.toUpper());
        stretch.Prompt = tr("Specify stretch point");
        modes.append(stretch);
        currentMode = mode;
        return true;
    }

    bool SetCurrentMode(OdDbEntity* entity, const OdDbGripDataPtr& grip, unsigned mode) override
    {
        OdArray<GripMode> modes;
        unsigned current = 0;
        return GetGripModes(entity, grip, modes, current) && mode == current;
    }

    void Reset(OdDbEntity*) override {}
};

} // namespace

void luAddArcGripModes()
{
    OdDbArc::desc()->addX(CLuMultiModesGripPE::desc(), odNew<CLuArcModesGripPE>());
}
