#include "core/host/LuCommandReset.h"
#include "core/host/LuCommandsBase.h"
#include "core/host/LuCustomEvent.h"
#include "core/host/LuORVELQTGate.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/state/LuOleLinkContainer.h"
#include "core/state/LuPLineVertexHistory.h"
#include "core/state/LuRefEditSettings.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/toolbars/LuDlgToolbar.h"
#include "sdk/runtime/OdError.h"
#include "sysvars/LuEscEnterKeyTracker.h"
#include "trackers/keys/LuFilterTracker.h"
#include "trackers/navigation/LuPanZoomTracker.h"
#include "trackers/overlays/LuBasePointTracker.h"
#include "workbench/host/CoordinateIcon.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"
#include "workbench/host/Placing.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPolygonF>

#include <memory>
#include <set>
#include <utility>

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

/// Whether the widget takes typed text, as the tool bar's height box and spin boxes do. A list that takes typing is
/// itself the focus widget, not its line edit, while the keyboard is in it.
bool takesText(const QWidget& widget)
{
    if (const auto* box = qobject_cast<const QComboBox*>(&widget))
        return box->isEditable();
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

/// Keeps the application's menus from taking the keys of a text edited in place: their shortcuts then reach the
/// editor as keys, which it maps to its own commands. The one that the editor leaves to the menus (editing a field)
/// is handed to the tracker, as the menus of the application would hand it. This holds in the main window and in the
/// editor's tool bar, which has the keyboard once one of its buttons is clicked: a menu's Undo taken there would end
/// the edit and take back the whole text. A key typed into one of the tool bar's text boxes is the box's alone.
class EditorKeys : public QObject {
public:
    explicit EditorKeys(CLuNoteEditorTracker& tracker) : m_tracker(tracker)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EditorKeys() override { QCoreApplication::instance()->removeEventFilter(this); }
    EditorKeys(const EditorKeys&) = delete;
    EditorKeys& operator=(const EditorKeys&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        const QWidget* window = widget->window();
        const QWidget* toolbar = m_tracker.formattingToolbar();
        if (window != GetLuSystemServices()->GetMainWindow() && (!toolbar || window != toolbar->window()))
            return false;
        // The key itself goes on to the editor, which leaves these to the menus; copy, cut, paste, emphasis,
        // inserting a field and finding are its own keys.
        static const std::set<int> kMenuKeys = {Qt::Key_E};
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typedIntoBox = toolbar && toolbar->isAncestorOf(widget) && takesText(*widget);
        if (!typedIntoBox && key->modifiers() == Qt::ControlModifier && kMenuKeys.contains(key->key()))
            m_tracker.executeShortcut(QKeySequence(int(key->modifiers()) | key->key()));
        event->accept();
        return true;
    }

private:
    CLuNoteEditorTracker& m_tracker;
};

/// Types a line into the edit as the keyboard would, one key a character.
void typeInto(CLuNoteEditorTracker& tracker, QObject* view, const QString& line, bool* handled, OdResBufPtr& result)
{
    for (const QChar character : line) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        tracker.eventFilter(view, &press, handled, result);
    }
}

/// In a script, and where no view takes the keys, each line is a paragraph typed after the text (or in place of a
/// single-line text's, which is chosen whole) and an empty line accepts.
int editByLines(CLuUserIO& io, CLuNoteEditorTracker& tracker, QObject* view)
{
    // A script has no caret of its own to go by, wherever the editor opened it.
    if (CLuNoteEditor* editor = tracker.getActiveEditor(); editor && editor->m_mode != CLuNoteEditor::kSingleLineText)
        editor->setMarkerAtEnd();
    bool handled = false;
    OdResBufPtr result;
    // The tool bar's keys, or the answer to the question about changed text, may end the edit while a line is
    // awaited. The wait then ends too, once however often the edit hears that it ended, and the edit ends as they
    // said.
    bool awaitingLine = false;
    const QObject listening;
    QObject::connect(&tracker, &CLuNoteEditorTracker::editEnded, &listening, [&io, &awaitingLine] {
        if (std::exchange(awaitingLine, false))
            io.GetDocument()->GetInputQueue()->PushFront({CLuAnswer::Cancel()});
    });
    for (bool first = true; !handled; first = false) {
        CLuString line;
        awaitingLine = true;
        const int asked = io.GetString(true, "Enter text", {}, &line);
        awaitingLine = false;
        if (tracker.isInputUpdated(&handled, result))
            break;
        if (asked == LuResult::kCancel)
            return LuResult::kCancel;
        if (line.isEmpty()) {
            QKeyEvent accept(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
            tracker.eventFilter(view, &accept, &handled, result);
            break;
        }
        if (!first) {
            // In a table cell a plain Return goes on to the next row: a paragraph inside the cell is Alt+Return.
            const CLuNoteEditor* editor = tracker.getActiveEditor();
            const bool cell = editor && editor->m_mode == CLuNoteEditor::kTableCell;
            QKeyEvent paragraph(QEvent::KeyPress, Qt::Key_Return, cell ? Qt::AltModifier : Qt::NoModifier, "\r");
            tracker.eventFilter(view, &paragraph, &handled, result);
        }
        typeInto(tracker, view, line, &handled, result);
    }
    return handled && result ? result->restype() : LuResult::kCancel;
}

/// What the keys that end the edit do: Return and Escape mean something else to a new single-line text.
CLuString editPrompt(const CLuNoteEditorTracker& tracker)
{
    const CLuNoteEditor* editor = tracker.getActiveEditor();
    if (!editor || editor->m_mode != CLuNoteEditor::kSingleLineText)
        return "Type the text; Ctrl+Enter accepts, Escape cancels";
    if (editor->m_hasText)
        return "Change the text; Enter accepts, Escape cancels";
    return "Type the text; Enter on an empty line ends it, Escape keeps what is typed";
}

/// A text of which the view shows nothing is brought to the middle of the view at the same zoom, or shown whole where
/// it is larger than the view, so that the person sees what they type; its tool bar follows. A text partly in sight
/// stays where the person sees it.
void showEdited(CLuView* view, CLuNoteEditorTracker& tracker, bool useLastToolbarPosition)
{
    const CLuNoteEditor* editor = tracker.getActiveEditor();
    if (!view || !editor)
        return;
    QPolygonF outline;
    for (const OdGePoint3d& corner : editor->m_frame.rectangle())
        outline << view->WorldToScreen(corner);
    if (outline.boundingRect().intersects(view->GetScreenExtents()))
        return;

    OdGeExtents3d box;
    for (const OdGePoint3d& corner : editor->m_frame.rectangle())
        box.addPoint(view->GetWorldToEyeTransform() * corner);
    const OdGeVector3d size = box.maxPoint() - box.minPoint();
    if (size.x < view->GetFieldWidth() && size.y < view->GetFieldHeight()) {
        const OdGePoint3d middle = box.minPoint() + size / 2;
        view->Dolly({middle.x, middle.y, 0});
    } else {
        OdGiCamera camera = view->GetCamera();
        camera.fit(box, CLuView::kExtentsMargin);
        view->SetCamera(camera);
    }
    if (CLuDlgToolbar* toolbar = tracker.formattingToolbar())
        toolbar->adjustToolbar(toolbar->width(), useLastToolbarPosition);
}

class QtGate : public CLuORVELQTGate {
public:
    int GetNoteEditor(CLuCommandContext* context, OdSmartPtr<OdDbEntity>& entity, int mode, int, const CLuString&,
                      std::vector<CLuTracker*>* trackers, const OdGePlane* plane, bool useLastToolbarPosition) override
    {
        CLuUserIO& io = *context->GetUserIO();
        CLuDocument& document = *context->GetDocument();
        std::unique_ptr<CLuNoteEditorTracker> tracker;
        try {
            tracker = std::make_unique<CLuNoteEditorTracker>(entity, mode, plane ? *plane : OdGePlane(),
                                                             useLastToolbarPosition, 0);
        } catch (const OdError& error) {
            io.PrintMessage(error.description());
            return LuResult::kError;
        }
        const CLuInputQueue& queue = *document.GetInputQueue();
        QWidget* view = document.GetViewWidget();
        int result = LuResult::kCancel;
        if (queue.HasDriver() || queue.GetSize() > 0 || !view || !view->isVisible()) {
            result = editByLines(io, *tracker, tracker.get());
        } else {
            showEdited(document.GetActiveView(), *tracker, useLastToolbarPosition);
            const EditorKeys keys(*tracker);
            result = io.GetEdit(editPrompt(*tracker), tracker.get(), trackers);
        }
        // Escape keeps a new single-line text, and so does closing its tool bar, though both report cancel: what the
        // editor wrote into the text is accepted.
        if (result == LuResult::kCancel && tracker->hasCommitted())
            result = LuResult::kNormal;
        // Further single-line texts begun by a press beside the first belong to the drawing as the first does, and
        // are annotative when their style is, as it is.
        if (result == LuResult::kNormal) {
            for (const OdDbEntityPtr& text : tracker->continuationTexts())
                appendInItsStyle(*document.GetDatabase(), text);
        }
        return result;
    }

    QObject* GetEventReceiver() override { return GetLuSystemServices()->GetMainWindow(); }
};

/// Object and grid snaps point at nothing while the view is dragged.
constexpr int kPanSuppressedAids = CLuInputPointManager::kObjectSnap | CLuInputPointManager::kGridSnap;

void showDynamicInput(CLuDocument* document, bool visible)
{
    if (CLuDynamicInputTracker* dynamicInput = CLuDynamicInputTracker::GetTracker(document)) {
        dynamicInput->setTrackerVisibility(visible);
        // The boxes of the prompt before the edit go too; they come back with the next prompt.
        if (!visible)
            dynamicInput->setControlsVisibility(false);
    }
}

/// A pan in the middle of a text's edit: one drag of the view of the text's drawing, with snapping and tracking held
/// off, which Escape or Enter also ends.
std::vector<std::unique_ptr<CLuTracker>> panTrackers(CLuDocument* document)
{
    std::vector<std::unique_ptr<CLuTracker>> trackers;
    trackers.push_back(std::make_unique<CLuPanZoomTracker>(CLuPanZoomTracker::ePan, true, document));
    trackers.push_back(std::make_unique<CLuFilterTracker>(false, kPanSuppressedAids));
    trackers.push_back(std::make_unique<CLuEscEnterKeyTracker>());
    return trackers;
}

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
        CLuNoteEditorTracker::SetServices({.showDynamicInput = showDynamicInput, .panTrackers = panTrackers});
    }
    RunningLibrary(const RunningLibrary&) = delete;
    RunningLibrary& operator=(const RunningLibrary&) = delete;

    ~RunningLibrary()
    {
        CLuNoteEditorTracker::SetServices({});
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
