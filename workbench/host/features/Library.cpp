#include "core/host/LuCommandReset.h"
#include "core/host/LuCommandsBase.h"
#include "core/host/LuCustomEvent.h"
#include "core/host/LuORVELQTGate.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/state/LuOleLinkContainer.h"
#include "core/state/LuPLineVertexHistory.h"
#include "core/state/LuRefEditSettings.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "notes/LuNoteEditor.h"
#include "trackers/overlays/LuBasePointTracker.h"
#include "workbench/host/CoordinateIcon.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

#include <QMainWindow>

namespace workbench {
namespace {

/// The base points that a request offers besides its own: drawn as crosses for as long as that request waits.
struct OfferedBasePoints {
    const CLuRequest* request = nullptr;
    OdGePoint3dArray points;
};

class RenderGate : public CLuRenderBaseGate {
public:
    void SetMultipleBasePoints(CLuInputContext* context, OdGePoint3dArray& points) override
    {
        m_offered[context] = {context->GetInputPointManager()->GetDocument()->GetUserIO()->GetRequest(), points};
    }

    /// The base point is then found by snapping, which needs no crosses.
    void SetDeferredBasePoint(CLuInputContext* context, bool) override { m_offered.erase(context); }

    const OfferedBasePoints* GetOffered(CLuInputContext* context) const
    {
        const auto found = m_offered.find(context);
        return found == m_offered.end() ? nullptr : &found->second;
    }

    void Forget(CLuInputContext* context) { m_offered.erase(context); }

    void BeginMultiDraw(CLuTrackerContext* context, const OdDbObjectId&, int mode) override
    {
        context->SetUsualDecoration(static_cast<CLuTrackerContext::Decoration>(mode));
    }

    void EndMultiDraw(CLuTrackerContext* context) override { context->SetUsualDecoration(CLuViewDrawInfo::kPlain); }

    void DrawTripod(CLuTrackerContext* context, const OdDbUcs& ucs, QRgb color) override
    {
        paintTripod(*context->GetPainter(), *context->GetView(), ucs, color);
    }

    void DrawPaperSpaceIcon(CLuTrackerContext* context, QRgb color) override
    {
        paintPaperIcon(*context->GetPainter(), *context->GetView(), color);
    }

private:
    std::map<const CLuInputContext*, OfferedBasePoints> m_offered;
};

RenderGate* g_renderGate = nullptr;

/// Marks the candidate base points of the waiting request.
class OfferedBasePointMarks : public CLuTracker {
public:
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override
    {
        CLuInputContext* input = context->GetDocument()->GetInputContext();
        const OfferedBasePoints* offered = g_renderGate ? g_renderGate->GetOffered(input) : nullptr;
        if (!offered || !hit->IsPointRequest() || offered->request != context->GetDocument()->GetUserIO()->GetRequest())
            return;
        for (const OdGePoint3d& point : offered->points) {
            CLuBasePointTracker mark(point);
            mark.DrawTracker(context, hit);
        }
    }
};

class QtGate : public CLuORVELQTGate {
public:
    int GetNoteEditor(CLuCommandContext* context, OdSmartPtr<OdDbEntity>&, int, int, const CLuString&,
                      std::vector<CLuTracker*>*, const OdGePlane*, bool) override
    {
        context->GetUserIO()->PrintMessage("This application has no in-place note editor.");
        return LuResult::kCancel;
    }

    QObject* GetEventReceiver() override { return GetLuSystemServices()->GetMainWindow(); }
};

/// The library, started and connected to this host for as long as the object lives.
class RunningLibrary {
public:
    RunningLibrary()
    {
        SetLuRenderBaseGate(&m_renderGate);
        g_renderGate = &m_renderGate;
        SetLuORVELQTGate(&m_qtGate);
        InitCommandsBase();
        InitializeResetCommands();
        // The note editor's classes: its model's three, then the editor's own.
        CLuNoteEditor::createRxInit();
        CLuNoteEditor::rxInit();
    }
    RunningLibrary(const RunningLibrary&) = delete;
    RunningLibrary& operator=(const RunningLibrary&) = delete;

    ~RunningLibrary()
    {
        CLuNoteEditor::rxUninit();
        CLuNoteEditor::createRxUninit();
        UnInitializeResetCommands();
        UninitCommandsBase();
        SetLuORVELQTGate(nullptr);
        g_renderGate = nullptr;
        SetLuRenderBaseGate(nullptr);
    }

private:
    RenderGate m_renderGate;
    QtGate m_qtGate;
};

/// Hands the events that the library posts to the main window to the trackers of their document.
class EventRoute : public QObject {
public:
    explicit EventRoute(QMainWindow& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto* custom = event->type() >= QEvent::User ? dynamic_cast<const CLuCustomEvent*>(event) : nullptr;
        if (!custom)
            return false;
        const std::vector<CLuDocument*> open = GetLuSystemServices()->GetDocuments()->GetAll();
        if (std::ranges::count(open, custom->GetDocument()) > 0)
            custom->GetDocument()->GetInputContext()->ProcessMessage(custom->type());
        return true;
    }
};

Feature::Held attachState(CLuDocument& document)
{
    CLuDatabase* database = document.GetDatabase();
    database->RegisterHistoryStack(CLuPLineVertexHistory::kName, std::make_unique<CLuPLineVertexHistory>(database));
    database->RegisterHistoryStack(CLuRefEditSettings::kStackName,
                                   std::make_unique<CLuValueStack<CLuRefEditSettings>>());
    return Feature::Held(nullptr,
                         [database](void*) { CLuOleLinkContainer::GetLuLinkContainer()->RemoveAll(database); });
}

Feature::Held attachOfferedBasePoints(CLuDocument& document)
{
    auto marks = std::make_shared<InstalledTracker<OfferedBasePointMarks>>(document);
    CLuInputContext* context = document.GetInputContext();
    return Feature::Held(nullptr, [marks, context](void*) mutable {
        marks.reset();
        if (g_renderGate)
            g_renderGate->Forget(context);
    });
}

const Feature offeredBasePoints({.order = Feature::kOverlays, .attach = attachOfferedBasePoints});

const Feature library({
    .start = []() -> Feature::Held { return std::make_shared<RunningLibrary>(); },
    .attach = attachState,
    .furnish = [](QMainWindow& window) { new EventRoute(window); },
});

} // namespace
} // namespace workbench
