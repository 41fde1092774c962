/*
 * Gives a test a document of its own and plays a user in it. Steps such as typed lines, mouse
 * events and keys are queued, and the document's input queue calls its driver for the next one
 * whenever a command waits for input. `play` runs them through the normal command loop and
 * `runAsCommand` through a command made from a test's function. The destructor closes all
 * documents and restores the application's variables, so tests do not affect each other.
 */
#include "support/kernel/DocumentTest.h"

#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/variables/OdVariableInfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

namespace {

// Wraps a function as a command, so that it can ask for input. The function's own result is kept
// apart from the command's, which is always normal.
class TestCommand : public CLuCommand {
public:
    explicit TestCommand(std::function<int()> body) : CLuCommand("_TEST", kUsesSelection), m_body(std::move(body)) {}

    int Execute(CLuCommandContext*) override
    {
        result = m_body();
        return LuResult::kNormal;
    }

    // Stays an error if the command never gets to run its body.
    int result = LuResult::kError;

private:
    std::function<int()> m_body;
};

} // namespace

UserStep::UserStep(const QString& line)
    : m_action([line] {
          ACTIVE_DOCUMENT()->GetInputQueue()->Push(line == "^C" ? CLuAnswer::Cancel() : CLuAnswer::Typed(line));
      })
{}

DocumentTest::DocumentTest()
    : document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())), drawing(database())
{
    // Application variables outlive the document, so their values are saved here and put back at
    // the end.
    for (const OdVariableInfo& variable : odVariables()) {
        if (variable.storage == OdVariableInfo::Storage::Application)
            m_applicationVariables.emplace_back(variable.index, odApplicationValue(variable.index));
    }
    // A fixed view makes the pixel of each point the same in every run.
    zoomTo({-32, -20}, {32, 20});
    // Without a user, a request that a test did not expect fails instead of waiting.
    document->GetInputQueue()->SetDriver([] { return false; });
}

DocumentTest::~DocumentTest()
{
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    for (CLuDocument* open : documents->GetAll())
        documents->CloseDocument(open);
    for (const auto& [index, value] : m_applicationVariables)
        odSetApplicationValue(index, value);
}

void DocumentTest::driveWith(const std::vector<UserStep>& steps, const std::function<void()>& work)
{
    // Stored in reverse, so the next step is at the back, where it is cheap to take and where a
    // running step can push one to come next.
    m_stepsToCome.assign(steps.rbegin(), steps.rend());
    CLuInputQueue* queue = document->GetInputQueue();
    queue->SetDriver([this] {
        if (m_stepsToCome.empty())
            return false;
        // Copied and removed before it runs, because a step may change the list or lead to further
        // input that calls this driver again.
        const UserStep step = m_stepsToCome.back();
        m_stepsToCome.pop_back();
        step();
        return true;
    });
    // Restores the driver that refuses input, even if the work throws. The old one would go on
    // playing leftover steps.
    const auto stop = qScopeGuard([&] { queue->SetDriver([] { return false; }); });
    work();
}

void DocumentTest::play(const std::vector<UserStep>& steps)
{
    driveWith(steps, [this] { document->GetCommandState()->ProcessInput(); });
}

int DocumentTest::runAsCommand(const std::function<int()>& body, const std::vector<UserStep>& steps)
{
    TestCommand command(body);
    driveWith(steps, [&] { document->GetCommandState()->Run(&command); });
    // A command can end between a press and its release; the next one must not start with a button
    // held.
    m_buttons = {};
    return command.result;
}

void DocumentTest::sendMouse(QEvent::Type type, const QPointF& pixel, Qt::MouseButton button,
                             Qt::KeyboardModifiers modifiers)
{
    // A press sets the button and a release clears it, before the event is sent. A move names no
    // button and carries those still held.
    if (button != Qt::NoButton)
        m_buttons.setFlag(button, type == QEvent::MouseButtonPress);
    document->GetInputContext()->ProcessMouseEvent(QMouseEvent(type, pixel, button, m_buttons, modifiers));
}

UserStep DocumentTest::moveTo(const TestPoint& point, Qt::KeyboardModifiers modifiers)
{
    return [=, this] { sendMouse(QEvent::MouseMove, pixelOf(point), Qt::NoButton, modifiers); };
}

UserStep DocumentTest::press(const TestPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return [=, this] { sendMouse(QEvent::MouseButtonPress, pixelOf(point), button, modifiers); };
}

UserStep DocumentTest::release(const TestPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return [=, this] { sendMouse(QEvent::MouseButtonRelease, pixelOf(point), button, modifiers); };
}

UserStep DocumentTest::click(const TestPoint& point, Qt::KeyboardModifiers modifiers)
{
    return [=, this] {
        // Queued before the press is sent, because the press may make the command ask again at
        // once, and the release has to be the next step then.
        m_stepsToCome.push_back(release(point, Qt::LeftButton, modifiers));
        moveTo(point, modifiers)();
        press(point, Qt::LeftButton, modifiers)();
    };
}

UserStep DocumentTest::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return [=, this] {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            document->GetInputContext()->ProcessKeyEvent(QKeyEvent(type, key, modifiers));
    };
}

void DocumentTest::zoomTo(const TestPoint& corner, const TestPoint& opposite)
{
    document->GetActiveView()->ZoomWindow(corner, opposite);
}

QPointF DocumentTest::pixelOf(const TestPoint& point) const
{
    return document->GetActiveView()->WorldToScreen(point);
}

QImage DocumentTest::screenshot() const
{
    const CLuViewManager& views = *document->GetViewManager();
    // The image is sized in device pixels, while painting stays in the view's own units through
    // the ratio set below.
    QImage image(views.GetSize() * views.GetDevicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(views.GetDevicePixelRatio());
    QPainter painter(&image);
    document->GetInputContext()->Paint(painter);
    return image;
}

// Compares the 5 by 5 pixels around the point with a patch filled with its corner colour, so
// anything not uniform counts as ink. A patch covered evenly by one colour does not.
bool DocumentTest::isInkNear(const TestPoint& point) const
{
    const QImage patch = screenshot().copy(QRect(pixelOf(point).toPoint() - QPoint(2, 2), QSize(5, 5)));
    QImage blank = patch;
    blank.fill(patch.pixel(0, 0));
    return patch != blank;
}

std::string DocumentTest::history() const
{
    return document->GetCommandLine()->GetHistory().toStdString();
}

std::string DocumentTest::prompt() const
{
    return document->GetCommandLine()->GetPrompt().toStdString();
}
