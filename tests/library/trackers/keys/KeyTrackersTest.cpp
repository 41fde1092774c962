#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"
#include "trackers/keys/LuEnterTracker.h"
#include "trackers/keys/LuEscapeTracker.h"
#include "trackers/keys/LuFilterTracker.h"

#include <QKeyEvent>

namespace {

using Type = CLuHitTestInfo::Type;

/// A tracker installed in the document for the length of a scope.
class Installed {
public:
    Installed(CLuDocument& document, CLuTracker& tracker) : m_context(*document.GetInputContext()), m_tracker(tracker)
    {
        m_context.AddTracker(&m_tracker);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
    ~Installed() { m_context.RemoveTracker(&m_tracker); }

private:
    CLuInputContext& m_context;
    CLuTracker& m_tracker;
};

class KeyTrackers : public DocumentTest {
protected:
    /// Whether the kernel took the key for a tracker rather than passing it on.
    bool send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {})
    {
        return document->GetInputContext()->ProcessKeyEvent(QKeyEvent(type, key, modifiers));
    }
};

// Each key is sent to fresh trackers, which note only what they are for.
TEST_F(KeyTrackers, EachKeyTrackerNotesItsOwnKeysAndNoOther)
{
    struct Case {
        const char* name;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool enter;
        bool escape;
        bool space;
        bool shift;
    };
    const Case cases[] = {
        {"Return", QEvent::KeyPress, Qt::Key_Return, {}, true, false, false, false},
        {"Enter on the keypad", QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, true, false, false, false},
        {"Space", QEvent::KeyPress, Qt::Key_Space, {}, true, false, true, false},
        {"Escape", QEvent::KeyPress, Qt::Key_Escape, {}, false, true, false, false},
        {"a capital", QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, false, false, false, true},
        {"Return let go", QEvent::KeyRelease, Qt::Key_Return, {}, false, false, false, false},
        {"Space let go", QEvent::KeyRelease, Qt::Key_Space, {}, false, false, false, false},
        {"Escape let go", QEvent::KeyRelease, Qt::Key_Escape, {}, false, false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CLuEnterTracker enter;
        CLuEscapeTracker escape(false);
        CLuSpaceTracker space;
        CLuShiftTracker shift;
        const Installed a(*document, enter);
        const Installed b(*document, escape);
        const Installed c(*document, space);
        const Installed d(*document, shift);
        send(test.type, test.key, test.modifiers);
        EXPECT_EQ(enter.WasEnterPressed(), test.enter);
        EXPECT_EQ(escape.WasEscapePressed(), test.escape);
        EXPECT_EQ(space.WasSpacePressed(), test.space);
        EXPECT_EQ(space.IsEager(), false) << "Space never takes a key for itself";
        EXPECT_EQ(shift.IsShiftDown(), test.shift);
    }
}

// The flags are kept for the command to read after its request, whatever comes next; only Shift follows the key.
TEST_F(KeyTrackers, FlagsOutlastLaterEventsButShiftFollowsItsKey)
{
    CLuEnterTracker enter;
    CLuEscapeTracker escape(false);
    CLuShiftTracker shift;
    const Installed a(*document, enter);
    const Installed b(*document, escape);
    const Installed c(*document, shift);
    send(QEvent::KeyPress, Qt::Key_Return);
    send(QEvent::KeyPress, Qt::Key_Escape);
    send(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier);
    EXPECT_TRUE(shift.IsShiftDown());
    send(QEvent::KeyRelease, Qt::Key_B);
    EXPECT_TRUE(enter.WasEnterPressed());
    EXPECT_TRUE(escape.WasEscapePressed());
    EXPECT_FALSE(shift.IsShiftDown());
}

// An eager escape tracker takes Escape for itself: it notes it only when the kernel lets it act, the kernel then does
// not pass Escape on as a cancel, and it asks to act for that one event only.
TEST_F(KeyTrackers, AnEagerEscapeTrackerTakesEscapeForItselfAndOnlyThatEvent)
{
    CLuEscapeTracker eager(true);
    const CLuHitTestInfo escape(nullptr, {.type = Type::KeyPress, .key = Qt::Key_Escape});
    CLuHitTestInfo hit = escape;
    eager.Update(nullptr, &hit);
    EXPECT_FALSE(eager.WasEscapePressed()) << "not before the kernel lets it act";
    EXPECT_TRUE(eager.IsEager());
    EXPECT_TRUE(eager.DoAction(nullptr, &hit));
    EXPECT_TRUE(eager.WasEscapePressed());

    CLuHitTestInfo move(nullptr, {.type = Type::Move});
    eager.Update(nullptr, &move);
    EXPECT_FALSE(eager.IsEager());
    EXPECT_FALSE(eager.DoAction(nullptr, &move));

    CLuEscapeTracker untaken(true);
    CLuHitTestInfo release(nullptr, {.type = Type::KeyRelease, .key = Qt::Key_Escape});
    untaken.Update(nullptr, &release);
    EXPECT_FALSE(untaken.IsEager());
    EXPECT_FALSE(untaken.DoAction(nullptr, &release));
    EXPECT_FALSE(untaken.WasEscapePressed());

    // Through the kernel, with a request waiting: the eager one keeps Escape from cancelling it, the other does not.
    for (const bool isEager : {true, false}) {
        SCOPED_TRACE(isEager ? "eager" : "not eager");
        CLuEscapeTracker tracker(isEager);
        const Installed installed(*document, tracker);
        int number = 0;
        bool taken = false;
        const int result = ask([&] { return io()->GetInt("Enter a number", nullptr, &number); },
                               [&] { taken = send(QEvent::KeyPress, Qt::Key_Escape); }, "7");
        EXPECT_TRUE(tracker.WasEscapePressed());
        EXPECT_TRUE(taken);
        EXPECT_EQ(result, isEager ? LuResult::kNormal : LuResult::kCancel);
        EXPECT_EQ(number, isEager ? 7 : 0);
    }
}

// The filter tracker holds the aids of its mask on or off, and all others the other way, while a request waits: with
// grid snap and ortho on, the point a move gives tells which of them apply.
TEST_F(KeyTrackers, TheFilterTrackerHoldsTheAidsOfItsMaskOneWayAndTheOthersTheOther)
{
    database()->set(OdVar::SNAPMODE, true);
    database()->set(OdVar::SNAPUNIT, OdGePoint2d(1, 1));
    database()->set(OdVar::ORTHOMODE, true);
    odSetVar(OdVar::OSMODE, std::int16_t(0));
    struct Case {
        const char* name;
        bool on;
        int mask;
        OdGePoint3d point;
    };
    const Case cases[] = {
        {"the pan's and the variable list's: snaps off, ortho on", false, 40, {10.4, 0, 0}},
        {"ortho alone off", false, CLuInputPointManager::kOrtho, {10, 3, 0}},
        {"ortho alone on", true, CLuInputPointManager::kOrtho, {10.4, 0, 0}},
        {"grid snap alone on", true, CLuInputPointManager::kGridSnap, {10, 3, 0}},
        {"nothing on", true, 0, {10.4, 3.3, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CLuFilterTracker filter(test.on, test.mask);
        const Installed installed(*document, filter);
        const OdGePoint3d base(0, 0, 0);
        OdGePoint3d picked;
        ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); }, moveTo({10.4, 3.3}),
            [&] {
                EXPECT_THAT(document->GetInputContext()->GetInputPointManager()->GetInputPoint(), IsNear(test.point));
            },
            "^C");
    }
}

} // namespace
