/*
 * Checks the tracker that puts input boxes over the drawing area: how it is registered for a
 * document, when its boxes may show, when it reloads its cached settings, and how command names
 * are sorted into kinds. The tests share a fixture that gives the document a view widget and
 * erases the tracker's entry afterwards. Tests that need events add the tracker to the document's
 * input context and remove it again before the local object goes out of scope. Tests that depend
 * on mouse or focus build a real window, place the cursor and mark the hovered widget themselves.
 * The last part turns the classifier's ten output flags into a set of labels and compares it with
 * a table.
 */
#include "dyninput/LuCommandValidation.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/ShownWindow.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <cctype>
#include <set>
#include <string>

namespace {

using Tracker = CLuDynamicInputTracker;

class DynamicInputTracker : public DocumentTest {
protected:
    DynamicInputTracker() { document->SetViewWidget(&view); }
    // Runs after the test body, when a tracker local to the test is already destroyed. It also
    // runs for tests that never called Init, so erasing a document that has no entry must do no
    // harm.
    ~DynamicInputTracker() override { Tracker::eraseTracker(document.get()); }

    QWidget view;
};

TEST_F(DynamicInputTracker, IsFoundForItsDocumentFromInitUntilItIsErased)
{
    // Neither a null document nor an unregistered one is an error for the lookup; both give null.
    EXPECT_EQ(Tracker::GetTracker(nullptr), nullptr);
    EXPECT_EQ(Tracker::GetTracker(document.get()), nullptr);

    Tracker first;
    EXPECT_FALSE(first.checkInputVisibility()) << "hidden until it has a document";
    // Init with a null document leaves the tracker without one and must not register it under a
    // null key.
    first.Init(nullptr);
    EXPECT_EQ(first.document(), nullptr);
    EXPECT_EQ(Tracker::GetTracker(nullptr), nullptr);

    first.Init(document.get());
    EXPECT_EQ(Tracker::GetTracker(document.get()), &first);
    EXPECT_EQ(first.document(), document.get());
    EXPECT_TRUE(first.trackerVisibility());

    {
        // The entry belongs to the document and not to a tracker: Init replaces whatever stood
        // there, and eraseTracker removes the entry of the second tracker without knowing it.
        Tracker second;
        second.Init(document.get());
        EXPECT_EQ(Tracker::GetTracker(document.get()), &second) << "a second tracker takes the document over";
        Tracker::eraseTracker(document.get());
    }
    // The first tracker is still alive and was never deinitialised, yet it does not come back as
    // the document's tracker once the second one is erased.
    EXPECT_EQ(Tracker::GetTracker(document.get()), nullptr);

    // A tracker may be initialised again after its entry was erased. DeInit then clears only the
    // tracker's own document pointer; the lookup goes on finding it until eraseTracker is called.
    first.Init(document.get());
    first.DeInit();
    EXPECT_EQ(first.document(), nullptr);
    EXPECT_EQ(Tracker::GetTracker(document.get()), &first) << "only its owner erases the entry";
    Tracker::eraseTracker(nullptr);
    Tracker::eraseTracker(document.get());
    EXPECT_EQ(Tracker::GetTracker(document.get()), nullptr);

    {
        Tracker forgotten;
        forgotten.Init(document.get());
    }
    EXPECT_EQ(Tracker::GetTracker(document.get()), nullptr) << "a tracker that is gone is not found, even unerased";
}

TEST_F(DynamicInputTracker, StartsWithTheValuesThatTheInputsExpect)
{
    const Tracker tracker;
    EXPECT_EQ(tracker.GetName(), "CLuDynamicInputTracker");
    EXPECT_EQ(tracker.trackerType(), -1);
    EXPECT_EQ(tracker.GetPointerInputPrefix(), CLuPointerInput::kDisplay);
    EXPECT_EQ(tracker.inputContextMode(), Tracker::kNone);
    EXPECT_TRUE(tracker.isvalidStretchPoint());
    EXPECT_FALSE(tracker.trackerVisibility());
    EXPECT_FALSE(tracker.IsEager());
    EXPECT_EQ(tracker.promptInput(), nullptr);
    EXPECT_EQ(tracker.pointerInput(), nullptr);
    EXPECT_EQ(tracker.dimensionInput(), nullptr);
    EXPECT_EQ(tracker.offsetInput(), nullptr);
    EXPECT_EQ(tracker.stretchInput(), nullptr);
    // Both caches start invalid, as no update with a view has filled them yet.
    EXPECT_FALSE(tracker.systemVariables().valid);
    EXPECT_FALSE(tracker.preferences().valid);
}

TEST_F(DynamicInputTracker, SettingTheBoxCornersForgetsAReversedPerpendicular)
{
    Tracker tracker;
    // Raised first, since the flag's starting value could otherwise satisfy the check below
    // without any reset.
    tracker.setReversePerpendicular(true);
    tracker.setValidBoxValues({1, 2, 3}, {4, 5, 6});
    EXPECT_FALSE(tracker.isReversePerpendicular());
    OdGePoint3d first, second;
    tracker.getValidBoxValues(first, second);
    EXPECT_EQ(first, OdGePoint3d(1, 2, 3));
    EXPECT_EQ(second, OdGePoint3d(4, 5, 6));
}

TEST_F(DynamicInputTracker, FollowsDynModeAboveZero)
{
    const Tracker tracker;
    // The tracker is made once, before the loop, so validateTracker has to read the variable at
    // each call. The first element names std::pair so that the type of the list can be deduced;
    // the other braces are converted to it.
    for (const auto& [dynMode, on] : {std::pair{3, true}, {1, true}, {0, false}, {-2, false}}) {
        odSetVar(OdVar::DYNMODE, dynMode);
        EXPECT_EQ(tracker.validateTracker(), on) << "DYNMODE " << dynMode;
    }
}

TEST_F(DynamicInputTracker, ClassifiesOnlyWithADrawing)
{
    Tracker tracker;
    bool flags[10] = {};
    // The names are bound in the order of validateCommand's parameters: is3d is flags[0] and scale
    // is flags[9]. A change in that order has to be made here and in both calls.
    auto& [is3d, linear, circular, stretch, circle, polyline, rectangle, editing, box, scale] = flags;
    EXPECT_FALSE(tracker.validateCommand("_LINE", is3d, linear, circular, stretch, circle, polyline, rectangle, editing,
                                         box, scale));
    EXPECT_FALSE(linear);

    tracker.Init(document.get());
    EXPECT_TRUE(tracker.validateCommand("_LINE", is3d, linear, circular, stretch, circle, polyline, rectangle, editing,
                                        box, scale));
    EXPECT_TRUE(linear);
}

TEST_F(DynamicInputTracker, LoadsItsCachesOnTheFirstUpdateOnly)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    // Stores the colour as a 32-bit integer under the key that the tracker's preference cache is
    // read from.
    const auto setBackground = [&](int colour) {
        preferences.Write(CLuDynPreferences::kGroup, CLuDynPreferences::kBackgroundColor,
                          OdResBuf::newRb(OdResBuf::kRtInt32, colour));
    };
    setBackground(0x112233);
    Tracker tracker;
    tracker.Init(document.get());
    tracker.Update(nullptr, nullptr);
    EXPECT_FALSE(tracker.preferences().valid) << "an update without a view does nothing";

    // From here on the moves reach the tracker through the input context, which supplies the view
    // that the direct call above lacked.
    document->GetInputContext()->AddTracker(&tracker);
    type(moveTo({2, 2}));
    EXPECT_TRUE(tracker.systemVariables().valid);
    EXPECT_TRUE(tracker.preferences().valid);
    EXPECT_EQ(tracker.preferences().backgroundColor, 0x112233u);

    setBackground(0x445566);
    type(moveTo({3, 3}));
    EXPECT_EQ(tracker.preferences().backgroundColor, 0x112233u) << "a move reloads nothing";
    tracker.updatePreferences();
    EXPECT_EQ(tracker.preferences().backgroundColor, 0x445566u);
    // The context was given a pointer to a local tracker, so it is taken out before that tracker
    // is destroyed.
    document->GetInputContext()->RemoveTracker(&tracker);
    preferences.Write(CLuDynPreferences::kGroup, CLuDynPreferences::kBackgroundColor, nullptr);
}

TEST_F(DynamicInputTracker, LetsItsInputsGoWithTheViewWidgetThatHoldsTheirBoxes)
{
    // Held by a pointer so that the test can destroy the widget while the document and the tracker
    // live on.
    auto widget = std::make_unique<QWidget>();
    document->SetViewWidget(widget.get());
    Tracker tracker;
    tracker.Init(document.get());
    document->GetInputContext()->AddTracker(&tracker);
    bool boxes = false;
    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify a point", nullptr, nullptr, &point);
        },
        moveTo({1, 1}),
        [&] {
            tracker.BeginGetPoint(io());
            // The widget started without children, so any child found now was put there during the
            // request. Both halves are needed: a pointer input must exist, and its boxes must sit
            // in this widget.
            boxes = tracker.pointerInput() && !widget->findChildren<QWidget*>().isEmpty();
        },
        "^C");
    EXPECT_TRUE(boxes);

    // Qt deletes the child widgets together with their parent. The tracker has to drop its pointer
    // input at that moment, or it would keep boxes that no longer exist.
    widget.reset();
    EXPECT_EQ(tracker.pointerInput(), nullptr);
    document->GetInputContext()->RemoveTracker(&tracker);
}

// While a box is typed in, the tracker takes the events that would otherwise pick or end the request, all but Escape.
TEST_F(DynamicInputTracker, TakesTheActionWhileABoxIsTypedInAndLeavesEscapeToTheRequest)
{
    Tracker tracker;
    tracker.Init(document.get());
    document->GetInputContext()->AddTracker(&tracker);
    // Builds a key event by hand, so that DoAction can be asked directly whether it takes the key.
    const auto keyPress = [&](int key) {
        CLuHitTestInfo::Event event;
        event.type = CLuHitTestInfo::Type::KeyPress;
        event.key = key;
        return CLuHitTestInfo(document.get(), event);
    };
    // Each of the four starts as the opposite of what is expected below, so a step that never ran
    // cannot pass unnoticed.
    bool eagerBefore = true;
    bool eagerWhileTyped = false;
    bool takesAKey = false;
    bool takesEscape = true;
    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify a point", nullptr, nullptr, &point);
        },
        moveTo({1, 1}),
        [&] {
            tracker.BeginGetPoint(io());
            // Leaves only this lambda and not the test; the starting values above then make the
            // later checks fail as well.
            ASSERT_NE(tracker.pointerInput(), nullptr);
            CLuDynamicInputBox* box = tracker.pointerInput()->boxes().at(1);
            box->setVisible(true);
            // A box that is merely visible does not make the tracker eager. Only the Typed state
            // set next does.
            eagerBefore = tracker.IsEager();
            box->setState(LuDynamicInputValues::Typed);
            eagerWhileTyped = tracker.IsEager();
            CLuHitTestInfo seven = keyPress(Qt::Key_7);
            takesAKey = tracker.DoAction(nullptr, &seven);
            CLuHitTestInfo escape = keyPress(Qt::Key_Escape);
            takesEscape = tracker.DoAction(nullptr, &escape);
        },
        "^C");
    document->GetInputContext()->RemoveTracker(&tracker);
    EXPECT_FALSE(eagerBefore);
    EXPECT_TRUE(eagerWhileTyped);
    EXPECT_TRUE(takesAKey);
    EXPECT_FALSE(takesEscape);
}

/// A window that holds the drawing area and, beside it, the line where answers are typed.
class Window : public CLuApplicationFrame {
public:
    // The window is 40 higher than the drawing area, and the command line fills that strip: a view
    // of 800 by 600 gives a window of 800 by 640 with the command line at y = 600.
    Window(CLuDocument& document)
    {
        const QSize size = document.GetViewManager()->GetSize();
        m_window.resize(size.width(), size.height() + 40);
        view.setParent(&m_window);
        view.setGeometry(0, 0, size.width(), size.height());
        commandLine.setParent(&m_window);
        commandLine.setGeometry(0, size.height(), size.width(), 40);
        document.SetViewWidget(&view);
        m_window.show();
        GetLuSystemServices()->SetMainFrame(this);
    }
    // The services hold a plain pointer to this object, so it is withdrawn before the object goes.
    ~Window() override { GetLuSystemServices()->SetMainFrame(nullptr); }

    QWidget* GetMainWindow() const override { return const_cast<QWidget*>(&m_window); }
    QWidget* GetFocusWidget() const override { return const_cast<QWidget*>(&commandLine); }
    // The rest of the interface is answered with false, zero or an empty string, and the setters
    // do nothing.
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 0; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }

    /// Qt marks the widget under the mouse and all that hold it.
    void hover(QWidget& widget)
    {
        // Each of the three widgets is set or cleared, so nothing remains of an earlier call.
        // Hovering the view marks the view and the window and clears the command line.
        for (QWidget* each : {&m_window, &view, &commandLine})
            each->setAttribute(Qt::WA_UnderMouse, each == &widget || each->isAncestorOf(&widget));
    }

private:
    // Must stay declared before its two children. Members are destroyed in reverse order, so the
    // children leave their parent first; a window destroyed before them would delete them itself,
    // although they are members and not heap objects.
    QWidget m_window;

public:
    QWidget view;
    QWidget commandLine;
};

TEST_F(DynamicInputTracker, ShowsItsBoxesOnlyWhileTheCursorIsOverTheDrawingArea)
{
    Window window(*document);
    Tracker tracker;
    tracker.Init(document.get());
    type(moveTo({0, 0}));

    // The cursor position and the hover mark are set separately because the steps below change one
    // at a time.
    QCursor::setPos(window.view.mapToGlobal(QPoint(100, 100)));
    window.hover(window.view);
    EXPECT_TRUE(tracker.checkInputVisibility()) << "the window that holds the drawing area is under the mouse too";

    // Only the mark moves to the command line; the cursor still stands at (100, 100) in the
    // drawing area.
    window.hover(window.commandLine);
    EXPECT_FALSE(tracker.checkInputVisibility()) << "the mouse is over the command line";

    window.hover(window.view);
    tracker.setTrackerVisibility(false);
    EXPECT_FALSE(tracker.checkInputVisibility()) << "hidden while a note is edited";
    tracker.setTrackerVisibility(true);

    // Below it, not beside it: the drawing area may be as wide as the screen, which keeps the pointer on it.
    const QSize size = document->GetViewManager()->GetSize();
    // 20 below the edge is the middle of the command line strip. The view is still marked as
    // hovered, so only the position can hide the boxes.
    QCursor::setPos(window.view.mapToGlobal(QPoint(10, size.height() + 20)));
    // The platform may refuse or shift a cursor position, and then the last check would prove
    // nothing.
    ASSERT_EQ(QCursor::pos(), window.view.mapToGlobal(QPoint(10, size.height() + 20)));
    EXPECT_FALSE(tracker.checkInputVisibility()) << "beyond the drawing area";
}

TEST_F(DynamicInputTracker, ShowsItsBoxesOverAViewZoomedSoFarInThatItsCornersLieMillionsOfScreensAway)
{
    Window window(*document);
    Tracker tracker;
    tracker.Init(document.get());
    type(moveTo({0, 0}));
    QCursor::setPos(window.view.mapToGlobal(QPoint(100, 100)));
    window.hover(window.view);

    CLuView* view = document->GetActiveView();
    ASSERT_NE(view, nullptr);
    // Far beyond the range of a 32-bit int, about 2.1e9, so corners turned into whole pixels of
    // that type would no longer enclose the cursor.
    constexpr double kFar = 5e12;
    view->SetScreen(QRectF(QPointF(-kFar, -kFar), QPointF(kFar, kFar)));
    EXPECT_TRUE(tracker.checkInputVisibility()) << "the cursor lies between the corners";

    // The first screen reaches from -5e12 to 5e12 both ways and encloses the cursor; this one
    // begins at 5e12, so the cursor lies before its first corner.
    view->SetScreen(QRectF(QPointF(kFar, kFar), QPointF(2 * kFar, 2 * kFar)));
    EXPECT_FALSE(tracker.checkInputVisibility()) << "the whole view lies beyond the cursor";
}

TEST_F(DynamicInputTracker, GivesTheKeyboardBackToTheDrawingAreaAtAMoveUnlessAFieldKeepsIt)
{
    Window window(*document);
    window.GetMainWindow()->activateWindow();
    // Without an active window no widget of it receives the keyboard focus, and the checks below
    // would compare with the wrong widget.
    ASSERT_TRUE(waitUntilActive(*window.GetMainWindow()));
    Tracker tracker;
    tracker.Init(document.get());
    document->GetInputContext()->AddTracker(&tracker);
    QCursor::setPos(window.view.mapToGlobal(QPoint(100, 100)));
    window.hover(window.view);
    window.commandLine.setFocusPolicy(Qt::StrongFocus);

    // A field keeps the focus by its object name or by its property; either one is enough, and a
    // field with neither loses it to the view.
    const struct {
        const char* name;
        bool preventLoseFocus;
        bool kept;
    } fields[] = {{"", false, false}, {"LINEEDIT_FOUND", false, true}, {"", true, true}};
    for (const auto& [name, preventLoseFocus, kept] : fields) {
        SCOPED_TRACE(testing::Message() << "'" << name << "' " << preventLoseFocus);
        // Name and property are both rewritten for each row, so the name of the second row does
        // not help the third.
        window.commandLine.setObjectName(name);
        window.commandLine.setProperty("preventLoseFocus", preventLoseFocus);
        // The field takes the focus between two moves, so the second move is the one that may take
        // it away.
        type(
            moveTo({0, 0}), [&] { window.commandLine.setFocus(); }, moveTo({1, 1}));
        EXPECT_EQ(QApplication::focusWidget(), kept ? &window.commandLine : &window.view);
    }
    document->GetInputContext()->RemoveTracker(&tracker);
}

// The flags that a command name sets, as the rows of one table.
struct Classification {
    const char* name;
    // Kept apart from the flags because a known name may set none: _MAINSELECT is matched and
    // _ERASE is not, and both have an empty set.
    bool matched;
    std::set<std::string> flags;
};

// Gathers the raised flags as labels, so that one comparison shows a missing flag as well as a
// surplus one, by name. All flags start as false; one that the classifier leaves alone counts as
// not set.
std::set<std::string> classify(const CLuCommandValidation& validation, const char* name, bool& matched)
{
    bool is3d = false, linear = false, circular = false, stretch = false, circle = false, polyline = false,
         rectangle = false, editing = false, box = false, scale = false;
    matched = validation.validateCommand(name, is3d, linear, circular, stretch, circle, polyline, rectangle, editing,
                                         box, scale);
    std::set<std::string> set;
    for (const auto& [flag, label] : {std::pair{is3d, "3d"},
                                      {linear, "linear"},
                                      {circular, "circular"},
                                      {stretch, "stretch"},
                                      {circle, "circle"},
                                      {polyline, "polyline"},
                                      {rectangle, "rectangle"},
                                      {editing, "editing"},
                                      {box, "box"},
                                      {scale, "scale"}}) {
        if (flag)
            set.insert(label);
    }
    return set;
}

class CommandClassification : public testing::TestWithParam<Classification> {};

TEST_P(CommandClassification, SetsTheFlagsOfItsKind)
{
    bool matched = false;
    // This call also fills matched, so it has to come before the check that reads it.
    EXPECT_EQ(classify(CLuCommandValidation(), GetParam().name, matched), GetParam().flags);
    EXPECT_EQ(matched, GetParam().matched);
}

// The leading underscore is required, as _LINE matches and LINE does not, while case makes no
// difference. Kinds may overlap, as for _BOX with its three flags, but _POLYLINE3D is only 3d and
// neither linear nor polyline.
INSTANTIATE_TEST_SUITE_P(
    ByName, CommandClassification,
    testing::Values(Classification{"_LINE", true, {"linear"}}, Classification{"_line", true, {"linear"}},
                    Classification{"LINE", false, {}}, Classification{"_BOX", true, {"linear", "box", "rectangle"}},
                    Classification{"_box", true, {"linear", "box", "rectangle"}},
                    Classification{"_CIRCLE", true, {"circular", "circle"}}, Classification{"_ARC", true, {"circular"}},
                    Classification{"_POLYLINE", true, {"linear", "polyline"}},
                    Classification{"_POLYLINE3D", true, {"3d"}}, Classification{"_RECTANGLE", true, {"rectangle"}},
                    Classification{"_SNAPGRIP", true, {"stretch"}}, Classification{"_SCALE", true, {"scale"}},
                    Classification{"_ROTATE", true, {"editing"}},
                    Classification{"_PLANESURF", true, {"linear", "box", "rectangle"}},
                    Classification{"_MAINSELECT", true, {}}, Classification{"_ERASE", false, {}}),
    [](const testing::TestParamInfo<Classification>& info) {
        // Test names must be unique and must not hold odd characters, so the underscore is dropped
        // and the variants get a prefix: _LINE becomes LINE, _line becomes LowerCaseline and LINE
        // becomes TypedLINE.
        std::string name = info.param.name;
        if (name.front() != '_')
            return "Typed" + name;
        name.erase(0, 1);
        // The cast is needed because islower is undefined for a negative char.
        return std::islower(static_cast<unsigned char>(name.front())) ? "LowerCase" + name : name;
    });

} // namespace
