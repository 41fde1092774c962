#include "boundary/LuBoundaryData.h"
#include "boundary/LuHatchEngine.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuKeywordArray.h"
#include "kernel/input/LuOsnapPoint.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "workbench/host/CommandGroup.h"

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <thread>

namespace workbench {
namespace {

/// After this long a search says that it is busy.
constexpr int kBusyAfterMs = 400;

enum class Search { Found, NotFound, Cancelled };

/// Says, once the search has taken a while, that it is busy and how to stop it; and takes the busy cursor back.
class BusyNotice {
public:
    explicit BusyNotice(CLuDocument& document)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &document] {
            m_shown = true;
            QApplication::setOverrideCursor(Qt::BusyCursor);
            document.GetUserIO()->PrintMessage("Searching for the boundary... Press Esc to stop.");
        });
        m_timer.start(kBusyAfterMs);
    }
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;
    ~BusyNotice()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }

private:
    QTimer m_timer;
    bool m_shown = false;
};

/// Searches on a worker thread, so that the window stays alive meanwhile. The search stops soon after an Escape,
/// which is taken from the answers (the others stay queued, in their order), or after input has ended: another
/// command chosen, the drawing left or closed, which drops every later Escape.
Search searchAround(CLuDocument& document, const OdGePoint3d& point, CLuBoundaryData& data)
{
    CLuInputQueue& queue = *document.GetInputQueue();
    std::atomic<bool> stop = false;
    std::atomic<bool> done = false;
    bool found = false;
    std::exception_ptr failure;
    const double gap = odGetVar(OdVar::HPGAPTOL);
    std::thread worker([&] {
        try {
            found = CLuHatchEngine::CalculateBoundaryData(
                &document, point, {}, {}, true, gap, data, [&] { return stop.load(); }, 0, true);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        queue.Wake();
    });
    {
        const BusyNotice busy(document);
        // The wait counts as one for the user's answer, so that leaving the drawing ends it as it ends a request.
        const bool quitting = !queue.WaitUntil([&] {
            if (queue.HasEnded() || queue.TakeCancels())
                stop = true;
            return done.load();
        });
        if (quitting) {
            stop = true;
            // The search may be waiting for its question to be asked on this thread, and nothing wakes a loop of
            // a quitting application: it stops soon, so it is looked at every millisecond.
            while (!done) {
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    if (stop)
        return Search::Cancelled;
    return found && !data.m_loopPoints.empty() ? Search::Found : Search::NotFound;
}

/// The plane of the search: loops come in its coordinates.
OdGeMatrix3d ucsOf(const CLuView& view)
{
    const auto* abstractView = view.queryX<OdAbstractViewPE>();
    return abstractView ? abstractView->ucs(&view).toWorld() : OdGeMatrix3d();
}

/// A loop's vertices in the coordinates of an entity's own plane, with its elevation.
struct PlacedLoop {
    OdGePoint2dArray points;
    OdGeDoubleArray bulges;
    double elevation = 0;
};

PlacedLoop placed(const CLuBoundaryData& data, int loop, const OdGeMatrix3d& ucsToWorld)
{
    const OdGeMatrix3d toEntity = OdGeMatrix3d::worldToPlane(ucsToWorld.getCsZAxis().normal()) * ucsToWorld;
    PlacedLoop result;
    for (int vertex = 0; vertex < data.m_loopPoints[loop].size(); ++vertex) {
        const OdGePoint2d& point = data.m_loopPoints[loop][vertex];
        const OdGePoint3d inPlane = toEntity * OdGePoint3d(point.x, point.y, 0);
        result.points.append(inPlane.convert2d());
        result.bulges.append(data.m_loopBulges[loop][vertex]);
        result.elevation = inPlane.z;
    }
    return result;
}

void deleteEdges(CLuBoundaryData& data)
{
    for (auto& edges : data.m_loopEdges)
        for (OdGeCurve2d* edge : edges)
            delete edge;
    data.m_loopEdges.clear();
}

/// Asks for points inside areas until Enter, and hands each boundary found to `use`.
int pickAreas(CLuCommandContext& context, const std::function<void(CLuBoundaryData&, const OdGePoint3d&)>& use,
              const std::function<void(const CLuString&)>& option = {}, const CLuKeywordArray& keywords = {})
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDocument& document = *context.GetDocument();
    for (;;) {
        if (!keywords.empty())
            io.SetKeywords(0, keywords);
        OdGePoint3d point;
        int result = LuResult::kNone;
        {
            // A point inside an area is wanted, not one on the curves round it.
            const OdVariableOverride noSnaps(
                OdVar::OSMODE, static_cast<short>(odGetVar(OdVar::OSMODE) | CLuOsnapPoint::kSnapsSuspended));
            result = io.GetPoint("Pick internal point", nullptr, nullptr, &point);
        }
        // Enter ends, and so does Escape: what was made before stays.
        const bool enter =
            result == LuResult::kNone || (result == LuResult::kKeyword && io.GetEnteredKeyword().isEmpty());
        if (enter || result == LuResult::kCancel)
            return LuResult::kNormal;
        if (result == LuResult::kKeyword && option) {
            option(io.GetEnteredKeyword());
            continue;
        }
        if (result != LuResult::kNormal)
            return result;
        CLuBoundaryData data;
        switch (searchAround(document, point, data)) {
        case Search::Cancelled:
            io.PrintMessage("The boundary search was stopped.");
            break;
        case Search::NotFound:
            io.PrintMessage("No closed boundary was found round the point.");
            break;
        case Search::Found:
            use(data, point);
            break;
        }
        deleteEdges(data);
    }
}

int boundary(CLuCommandContext& context)
{
    CLuDatabase& database = *context.GetDatabase();
    int made = 0;
    const int result = pickAreas(context, [&](CLuBoundaryData& data, const OdGePoint3d&) {
        const OdGeMatrix3d ucs = ucsOf(*context.GetDocument()->GetActiveView());
        for (int loop = 0; loop < static_cast<int>(data.m_loopPoints.size()); ++loop) {
            if (data.m_textboxLoops[loop])
                continue;
            const PlacedLoop vertices = placed(data, loop, ucs);
            const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
            polyline->setDatabaseDefaults(&database);
            polyline->setNormal(ucs.getCsZAxis().normal());
            polyline->setElevation(vertices.elevation);
            for (int vertex = 0; vertex < vertices.points.size(); ++vertex)
                polyline->addVertexAt(vertex, vertices.points[vertex], vertices.bulges[vertex]);
            polyline->setClosed(true);
            database.AppendToActiveBlock(polyline);
            ++made;
        }
    });
    context.GetUserIO()->PrintMessage(CLuString("BOUNDARY created %1 polyline%2").arg(made).arg(made == 1 ? "" : "s"));
    return result;
}

enum class Fill { Solid, Lines, Cross };

/// A solid fill, or lines at the angle and spacing of the settings, crossed by as many at right angles.
void setHatchPattern(OdDbHatch& hatch, Fill fill)
{
    if (fill == Fill::Solid) {
        hatch.setPattern(OdDbHatch::kPreDefined, "SOLID", 0, 1, {});
        return;
    }
    const double angle = odGetVar(OdVar::HPANG);
    const double spacing = std::max(odGetVar(OdVar::HPSPACE), 1e-6);
    OdHatchPattern lines;
    for (const double turn : fill == Fill::Cross ? std::vector<double>{0, kHalfPi} : std::vector<double>{0}) {
        OdHatchPatternLine line;
        line.angle = angle + turn;
        line.offset = OdGeVector2d::polar(angle + turn + kHalfPi, spacing);
        lines.append(line);
    }
    hatch.setPattern(OdDbHatch::kUserDefined, "_USER", angle, spacing, lines);
}

int hatch(CLuCommandContext& context)
{
    CLuDatabase& database = *context.GetDatabase();
    CLuUserIO& io = *context.GetUserIO();
    Fill fill = Fill::Lines;
    int made = 0;
    const CLuKeywordArray keywords{"Solid", "Lines", "Cross"};
    const int result = pickAreas(
        context,
        [&](CLuBoundaryData& data, const OdGePoint3d& pick) {
            const OdGeMatrix3d ucs = ucsOf(*context.GetDocument()->GetActiveView());
            const OdGeVector3d normal = ucs.getCsZAxis().normal();
            const OdDbHatchPtr hatch = OdDbHatch::createObject();
            hatch->setDatabaseDefaults(&database);
            hatch->setNormal(normal);
            setHatchPattern(*hatch, fill);
            for (int loop = 0; loop < static_cast<int>(data.m_loopPoints.size()); ++loop) {
                int type = OdDbHatch::kDerived | (loop == 0 ? OdDbHatch::kExternal : OdDbHatch::kOutermost);
                if (data.m_textboxLoops[loop])
                    type = OdDbHatch::kDerived | OdDbHatch::kTextbox;
                const PlacedLoop vertices = placed(data, loop, ucs);
                hatch->setElevation(vertices.elevation);
                // Exact edges keep ellipses and splines true where the plane is the drawing's own.
                if (!data.m_polylineLoops[loop] && !data.m_loopEdges[loop].empty() && normal == OdGeVector3d::kZAxis &&
                    ucs.getCsOrigin().z == 0) {
                    hatch->appendLoop(type, data.m_loopEdges[loop]);
                    data.m_loopEdges[loop].clear();
                } else {
                    hatch->appendLoop(type | OdDbHatch::kPolyline, vertices.points, vertices.bulges);
                }
            }
            const OdGePoint3d seed = OdGeMatrix3d::worldToPlane(normal) * pick;
            hatch->appendSeedPoint(seed.convert2d());
            database.AppendToActiveBlock(hatch);
            ++made;
        },
        [&](const CLuString& keyword) {
            fill = keyword == "_Solid" ? Fill::Solid : keyword == "_Cross" ? Fill::Cross : Fill::Lines;
            io.PrintMessage(fill == Fill::Solid   ? "Areas are filled solid."
                            : fill == Fill::Cross ? "Areas are filled with crossed lines."
                                                  : "Areas are filled with lines.");
        },
        keywords);
    io.PrintMessage(CLuString("HATCH created %1 hatch%2").arg(made).arg(made == 1 ? "" : "es"));
    return result;
}

const CommandGroup
    group("Draw", {
                      {"BOUNDARY", "Boundary", "Makes closed polylines round a picked area and its islands", boundary},
                      {"HATCH", "Hatch", "Fills a picked area with lines, crossed lines or solid", hatch},
                  });

} // namespace
} // namespace workbench
