// The modes of the grips of lightweight polylines: at a vertex, stretching it, adding a vertex after it, or removing
// it; at the middle of a segment, stretching the segment, adding a vertex in it, or turning it into an arc or a line.

#include "kernel/trackers/LuEntityGripModes.h"
#include "kernel/trackers/LuGripPointsPE.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

namespace {

// Holds no state of its own: the current mode is read from and written to the polyline through
// `gripMode` and `setGripMode`, so one instance can serve many polylines. The mode numbers are
// `OdDbPolyline::GripMode` values and are passed through unchanged.
class CLuPolylineModesGripPE : public CLuMultiModesGripPE {
    Q_DECLARE_TR_FUNCTIONS(CLuPolylineModesGripPE)

public:
    bool GetGripModes(OdDbEntity* entity, const OdDbGripDataPtr& grip, OdArray<GripMode>& modes,
                      unsigned& currentMode) const override
    {
        const OdDbPolyline* polyline = OdDbPolyline::cast(entity).get();
        // The grip's `appData` is what tells a vertex from a segment. These early exits come
        // before `modes.clear()`, so the caller's array keeps its contents when the answer is
        // false.
        if (!polyline || !grip || !grip->appData)
            return false;
        const void* at = grip->appData;
        const bool vertex = OdDbPolyline::isVertexGrip(at);
        modes.clear();
        if (vertex) {
            modes.append(
                mode(OdDbPolyline::kStretchGrip, "Stretch", tr("Stretch Vertex"), tr("Specify stretch point")));
            modes.append(
                mode(OdDbPolyline::kAddVertexGrip, "AddVertex", tr("Add Vertex"), tr("Specify new vertex point")));
            // Removal is offered from three vertices up, so at least two remain. With two,
            // `SetCurrentMode` refuses this mode as well, since it searches the same list.
            if (polyline->numVerts() > 2) {
                GripMode remove = mode(OdDbPolyline::kRemoveVertexGrip, "RemoveVertex", tr("Remove Vertex"), {});
                remove.ActionType = kImmediate;
                modes.append(remove);
            }
        } else {
            const bool arc = polyline->segType(OdDbPolyline::gripIndex(at)) == OdDbPolyline::kArc;
            modes.append(mode(OdDbPolyline::kStretchGrip, "Stretch", tr("Stretch"), tr("Specify stretch point")));
            modes.append(
                mode(OdDbPolyline::kAddVertexGrip, "AddVertex", tr("Add Vertex"), tr("Specify new vertex point")));
            // Both conversions carry the same mode number, and the present type of the segment
            // picks the name. Turning into a line needs no further point and acts at once; turning
            // into an arc stays a drag, because the arc's midpoint has to be given.
            if (arc) {
                GripMode line = mode(OdDbPolyline::kConvertSegmentGrip, "ConvertToLine", tr("Convert to Line"), {});
                line.ActionType = kImmediate;
                modes.append(line);
            } else {
                modes.append(mode(OdDbPolyline::kConvertSegmentGrip, "ConvertToArc", tr("Convert to Arc"),
                                  tr("Specify the midpoint of the arc")));
            }
        }
        currentMode = polyline->gripMode(at);
        return true;
    }

    bool SetCurrentMode(OdDbEntity* entity, const OdDbGripDataPtr& grip, unsigned mode) override
    {
        OdArray<GripMode> modes;
        unsigned current = 0;
        // The list is built anew, so the mode is checked against what the grip offers now. Success
        // also proves that the entity is a polyline and the grip has its `appData`, which the next
        // statement relies on.
        if (!GetGripModes(entity, grip, modes, current) ||
            std::ranges::find(modes, mode, &GripMode::Mode) == modes.end())
            return false;
        OdDbPolyline::cast(entity)->setGripMode(grip->appData, static_cast<OdDbPolyline::GripMode>(mode));
        return true;
    }

    void Reset(OdDbEntity* entity) override
    {
        if (const OdDbPolylinePtr polyline = OdDbPolyline::cast(entity))
            polyline->resetGripMode();
    }

private:
    // Fills in what the modes share; `ActionType` stays `kDragOn` and `Command` empty unless the
    // caller changes them. The message follows the translated display name: "Add Vertex" gives "**
    // ADD VERTEX **".
    static GripMode mode(OdDbPolyline::GripMode number, const char* name, const QString& display, const QString& prompt)
    {
        GripMode made;
        made.Mode = number;
        made.Name = name;
        made.DisplayName = display;
        made.Message = QString("** %1 **").arg(display.toUpper());
        made.Prompt = prompt;
        return made;
    }
};

/// Adding or removing a vertex changes how many grips there are.
class CLuPolylineGripPointsPE : public CLuGripPointsPE {
public:
    int GetGripPointsValue(const OdDbEntity*) const override { return kRebuiltGrips; }
};

} // namespace

// Both extensions hang on the class descriptor, not on single entities. They belong together,
// since two of the modes change the number of grips.
void luAddPolylineGripModes()
{
    OdDbPolyline::desc()->addX(CLuMultiModesGripPE::desc(), odNew<CLuPolylineModesGripPE>());
    OdDbPolyline::desc()->addX(CLuGripPointsPE::desc(), odNew<CLuPolylineGripPointsPE>());
}
