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
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "workbench/host/CoordinateIcon.h"
#include "workbench/host/Feature.h"

#include <QMainWindow>

namespace workbench {
namespace {

class RenderGate : public CLuRenderBaseGate {
public:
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
        SetLuORVELQTGate(&m_qtGate);
        InitCommandsBase();
        InitializeResetCommands();
    }
    RunningLibrary(const RunningLibrary&) = delete;
    RunningLibrary& operator=(const RunningLibrary&) = delete;

    ~RunningLibrary()
    {
        UnInitializeResetCommands();
        UninitCommandsBase();
        SetLuORVELQTGate(nullptr);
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

const Feature library({
    .start = []() -> Feature::Held { return std::make_shared<RunningLibrary>(); },
    .attach = attachState,
    .furnish = [](QMainWindow& window) { new EventRoute(window); },
});

} // namespace
} // namespace workbench
