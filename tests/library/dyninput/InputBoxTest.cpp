#include "core/host/LuCustomEvent.h"
#include "dyninput/LuDynamicInputSettingsCache.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuInputBase.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/offset/LuOffsetInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/ShownWindow.h"

#include <QApplication>
#include <QCursor>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

#include <functional>

using namespace LuDynamicInputValues;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

using UnitType = CLuQtUnitLineEdit::UnitType;

/// The input that owns the boxes of a test: it takes the keys it is told to and answers `accept` as it is told.
class Owner final : public CLuInputBase {
public:
    explicit Owner(CLuDynamicInputTracker& tracker) : CLuInputBase(&tracker) {}

    bool validateInputBoxKey(QEvent*, int key) override
    {
        keys.push_back(key);
        return std::ranges::count(taken, key) > 0;
    }
    int accept() override
    {
        ++accepted;
        return answer;
    }
    void updateInputForKeyword() override { ++keywordUpdates; }
    bool isLockedStrictly() override { return lockedStrictly; }

    std::vector<int> taken;
    std::vector<int> keys;
    int answer = kAnswered;
    int accepted = 0;
    int keywordUpdates = 0;
    bool lockedStrictly = false;
};

/// The host's window as far as the boxes need it: it notes the keys that reach the command line and the events that
/// are posted to it.
class Frame : public CLuApplicationFrame {
public:
    Frame()
    {
        window.installEventFilter(&posted);
        commandLine.installEventFilter(&typed);
    }

    QWidget* GetMainWindow() const override { return const_cast<QWidget*>(&window); }
    QWidget* GetFocusWidget() const override { return const_cast<QLineEdit*>(&commandLine); }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 3; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }

    struct Notes : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys.push_back(static_cast<QKeyEvent*>(event)->key());
            if (const auto* custom = dynamic_cast<const CLuCustomEvent*>(event))
                events.push_back(custom->type());
            return false;
        }
        std::vector<int> keys;
        std::vector<int> events;
    };

    QWidget window;
    QLineEdit commandLine;
    Notes posted;
    Notes typed;
};

class InputBox : public DocumentTest {
protected:
    InputBox()
    {
        writeColor(CLuDynPreferences::kBackgroundColor, 0x00332211);
        writeColor(CLuDynPreferences::kTextColor, 0x00eeddcc);
        writeColor(CLuDynPreferences::kBorderColor, 0x00102030);
        GetLuSystemServices()->SetMainFrame(&frame);
        database()->set(OdVar::LUPREC, 0);
        view.resize(800, 600);
        document->SetViewWidget(&view);
        view.show();
        // A window that the window manager has made active, as the user's is; the focus only moves within one.
        view.activateWindow();
        EXPECT_TRUE(waitUntilActive(view));
        tracker.Init(document.get());
        tracker.updatePreferences();
    }
    ~InputBox() override
    {
        CLuDynamicInputTracker::eraseTracker(document.get());
        GetLuSystemServices()->SetMainFrame(nullptr);
        for (const char* key :
             {CLuDynPreferences::kBackgroundColor, CLuDynPreferences::kTextColor, CLuDynPreferences::kBorderColor})
            GetLuSystemServices()->GetPreferences()->Write(CLuDynPreferences::kGroup, key, nullptr);
    }

    static void writeColor(const char* key, int packed)
    {
        GetLuSystemServices()->GetPreferences()->Write(CLuDynPreferences::kGroup, key,
                                                       OdResBuf::newRb(OdResBuf::kRtInt32, packed));
    }

    CLuDynamicInputBox* makeBox(eInputType type, eInputMode mode = Dimension, UnitType unit = UnitType::kDistance)
    {
        auto* box = new CLuDynamicInputBox(document.get(), &owner, unit, type, mode);
        box->show();
        return box;
    }

    /// A box that holds a value and waits for typing; by default one of the test's owner.
    CLuDynamicInputBox* activeBox(eInputType type, eInputMode mode, double value, CLuInputBase* input = nullptr)
    {
        CLuDynamicInputBox* box = input ? boxOf(*input, type, mode) : makeBox(type, mode);
        box->setValue(value, true);
        box->setState(Active);
        return box;
    }

    /// A box of one of the inputs of dynamic input, which have rules of their own.
    CLuDynamicInputBox* boxOf(CLuInputBase& input, eInputType type, eInputMode mode)
    {
        auto* box = new CLuDynamicInputBox(document.get(), &input, UnitType::kDistance, type, mode);
        box->show();
        return box;
    }

    std::vector<int> postedEvents()
    {
        QCoreApplication::sendPostedEvents(&frame.window);
        return frame.posted.events;
    }

    Frame frame;
    QWidget view;
    CLuDynamicInputTracker tracker;
    Owner owner{tracker};
    CLuPointerInput pointerInput{&tracker};
    CLuDimensionInput dimensionInput{&tracker};
    CLuOffsetInput offsetInput{&tracker};
};

TEST_F(InputBox, IsAReadOnlyChildOfTheViewWithoutACursorOfItsOwn)
{
    const CLuDynamicInputBox* box = makeBox(DimLength);
    EXPECT_EQ(box->parentWidget(), &view);
    EXPECT_EQ(box->objectName(), "CLuDynamicInputBox");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(box->editable());
    EXPECT_EQ(box->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(box->state(), Live);
    EXPECT_EQ(box->stateBeforeFocusOut(), NoState);
    for (auto button :
         {CLuDynamicInputBox::kAngleMarker, CLuDynamicInputBox::kDegreeSign, CLuDynamicInputBox::kLockMark})
        EXPECT_TRUE(box->button(button)->isHidden());
    EXPECT_EQ(box->button(CLuDynamicInputBox::kAngleMarker)->text(), "<");
    EXPECT_FALSE(box->button(CLuDynamicInputBox::kLockMark)->icon().isNull()) << "the lock mark must load";
}

TEST_F(InputBox, MarksShowTheirSignWhateverTheyAreGivenAndTakeNoFocus)
{
    const std::pair<eInputType, QString> marks[] = {{RelativeMark, "@"}, {AbsoluteMark, "#"}, {WorldMark, "*"}};
    for (const auto& [type, sign] : marks) {
        CLuDynamicInputBox* box = makeBox(type, Pointer);
        box->setTextString("12.5");
        EXPECT_EQ(box->text(), sign);
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(InputBox, APlaceholderIsZeroWideAndDrawnInTheColourOfTheDrawingArea)
{
    CLuDynamicInputBox* box = makeBox(Placeholder, Pointer);
    box->setTextString("123456");
    box->resizeControl();
    EXPECT_EQ(box->width(), 0);
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    QColor viewColor;
    tracker.getBackgroundColor(viewColor);
    const std::string name = viewColor.name().toStdString();
    EXPECT_THAT(box->styleSheet().toStdString(), HasSubstr("color: " + name + ";"));
    EXPECT_THAT(box->styleSheet().toStdString(), HasSubstr("solid " + name));
}

TEST_F(InputBox, LooksAsItsStateSays)
{
    struct Row {
        eState state;
        const char* look;
    };
    // Preferences: background #112233, text #ccddee, border #302010.
    const Row rows[] = {
        {Live, "QLineEdit{color: #ccddee; background-color: rgba(17,34,51,"},
        {Active, "QLineEdit{color: #ccddee; background-color: #ffffff; border: 1px solid #302010; padding-left: 0px}"},
        {Typed, "QLineEdit{color: #000000; background-color: #ffffff; border: 1px solid #302010; padding-left: 0px}"},
        {Locked, "QLineEdit{color: #ccddee; background-color: rgba(17,34,51,"},
        {LockedActive, "background-color: #ffffff; border: 1px solid #302010"},
        {Invalid, "QLineEdit{color: #ccddee; background-color: rgba(255,255,255,"},
    };
    for (const Row& row : rows) {
        CLuDynamicInputBox* box = makeBox(DimLength);
        box->setState(row.state);
        EXPECT_THAT(box->styleSheet().toStdString(), HasSubstr(row.look)) << "state " << row.state;
    }
    CLuDynamicInputBox* refused = makeBox(DimLength);
    refused->setState(Invalid);
    EXPECT_THAT(refused->styleSheet().toStdString(), HasSubstr("border: 2px solid #ff0000"));
}

TEST_F(InputBox, LetsTheDrawingThroughButAtMostFortyPercent)
{
    const std::pair<int, const char*> rows[] = {{10, ",90%)"}, {30, ",70%)"}, {95, ",60%)"}};
    for (const auto& [transparency, opacity] : rows) {
        GetLuSystemServices()->GetPreferences()->Write(CLuDynPreferences::kGroup, CLuDynPreferences::kTransparency,
                                                       OdResBuf::newRb(OdResBuf::kRtInt32, transparency));
        const CLuDynamicInputBox* box = makeBox(DimLength);
        EXPECT_THAT(box->styleSheet().toStdString(), HasSubstr(opacity)) << "transparency " << transparency;
    }
    GetLuSystemServices()->GetPreferences()->Write(CLuDynPreferences::kGroup, CLuDynPreferences::kTransparency,
                                                   nullptr);
}

TEST_F(InputBox, IsOpaqueWhileDynamicInputIsOff)
{
    GetLuSystemServices()->GetPreferences()->Write(CLuDynPreferences::kGroup, CLuDynPreferences::kTransparency,
                                                   OdResBuf::newRb(OdResBuf::kRtInt32, 30));
    for (const auto& [dynMode, opacity] : {std::pair{0, ",100%)"}, {1, ",70%)"}}) {
        odSetVar(OdVar::DYNMODE, dynMode);
        CLuDynamicInputBox* box = makeBox(DimLength);
        box->setState(Locked);
        EXPECT_THAT(box->styleSheet().toStdString(), HasSubstr(opacity)) << "DYNMODE " << dynMode;
    }
    GetLuSystemServices()->GetPreferences()->Write(CLuDynPreferences::kGroup, CLuDynPreferences::kTransparency,
                                                   nullptr);
}

TEST_F(InputBox, WritesTextThatMatchesItsBackgroundInTheComplement)
{
    writeColor(CLuDynPreferences::kTextColor, 0x00332211);
    tracker.updatePreferences();
    const CLuDynamicInputBox* box = makeBox(DimLength);
    EXPECT_THAT(box->styleSheet().toStdString(), HasSubstr("color: #eeddcc; background-color: rgba(17,34,51,"));
}

TEST_F(InputBox, ShowsTheLockMarkOnlyWhileLocked)
{
    CLuDynamicInputBox* box = makeBox(DimLength);
    box->setTextString("5");
    const int unlockedWidth = box->width();
    for (const eState state : {Live, Active, Typed, Locked, LockedActive, Invalid}) {
        box->setState(state);
        const bool locked = state == Locked || state == LockedActive;
        EXPECT_EQ(!box->button(CLuDynamicInputBox::kLockMark)->isHidden(), locked) << "state " << state;
    }
    box->setState(Locked);
    box->resizeControl();
    EXPECT_GE(box->width(), unlockedWidth + 23 + 10) << "room for the mark";
    EXPECT_FALSE(box->hasSelectedText());
}

TEST_F(InputBox, KeepsALockedOrRefusedEntryButAnAngleFollowsTheCursor)
{
    CLuDynamicInputBox* length = makeBox(DimLength);
    length->setTextString("5");
    length->setState(Locked);
    length->setTextString("7");
    EXPECT_EQ(length->text(), "5");

    CLuDynamicInputBox* angle = makeBox(DimAngle, Dimension, UnitType::kAngle);
    angle->setTextString(QString::number(kPi / 2));
    angle->setState(Locked);
    angle->setTextString(QString::number(kPi / 4));
    EXPECT_EQ(angle->text(), "45");
}

TEST_F(InputBox, LeavesItsTextWhenTheNumberCannotBeRead)
{
    CLuDynamicInputBox* box = makeBox(DimLength);
    box->setTextString("5");
    box->setTextString("five");
    EXPECT_EQ(box->text(), "5");
}

TEST_F(InputBox, ShowsTheRestOfTheTurnWhereAnglesGoClockwise)
{
    database()->set(OdVar::ANGDIR, true);
    CLuDynamicInputBox* box = makeBox(Angle, Pointer, UnitType::kAngle);
    box->setTextString(QString::number(kPi / 6, 'g', 16));
    EXPECT_EQ(box->text(), "330");
    box->setTextString(QString::number(kPi / 360, 'g', 16));
    EXPECT_EQ(box->text(), "0") << "under a degree is nothing";
}

TEST_F(InputBox, ShowsADimensionsAngleInDegreesWhereTheDrawingUsesBearings)
{
    database()->set(OdVar::AUNITS, int16_t(OdUnitsFormatter::kSurveyors));
    CLuDynamicInputBox* dimension = makeBox(DimAngle, Dimension, UnitType::kAngle);
    CLuDynamicInputBox* pointer = makeBox(Angle, Pointer, UnitType::kAngle);
    for (CLuDynamicInputBox* box : {dimension, pointer})
        box->setTextString(QString::number(kPi / 3, 'g', 16));
    EXPECT_EQ(dimension->text(), "60");
    EXPECT_NE(pointer->text(), "60");
    EXPECT_TRUE(pointer->text().contains('d')) << pointer->text().toStdString();
}

TEST_F(InputBox, KeepsRoomForTheAngleSignsOfABareZero)
{
    CLuDynamicInputBox* zero = makeBox(Angle, Pointer, UnitType::kAngle);
    CLuDynamicInputBox* other = makeBox(Angle, Pointer, UnitType::kAngle);
    zero->setText("0");
    other->setText("8");
    for (CLuDynamicInputBox* box : {zero, other}) {
        box->setState(Typed);
        box->resizeControl();
    }
    const int textWidth = QFontMetrics(zero->font()).boundingRect("0").width();
    ASSERT_EQ(QFontMetrics(other->font()).boundingRect("8").width(), textWidth) << "digits of one width";
    EXPECT_EQ(other->width(), textWidth + 15);
    EXPECT_EQ(zero->width(), other->width() + 12);
    EXPECT_THAT(zero->styleSheet().toStdString(), HasSubstr("padding-left: 0px")) << "no padding while typed";

    // A dimension's angle among the pointer boxes hides its marker, but keeps the room for it.
    CLuDynamicInputBox* dimensionAngle = makeBox(DimAngle, Pointer, UnitType::kAngle);
    dimensionAngle->setText("0");
    dimensionAngle->setState(Active);
    EXPECT_THAT(dimensionAngle->styleSheet().toStdString(), HasSubstr("padding-left: 28px"));
}

TEST_F(InputBox, TypingALetterMakesItTypedAndKeepsTheValueBefore)
{
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->state(), Typed);
    EXPECT_EQ(box->text(), "7");
    EXPECT_DOUBLE_EQ(box->previousValue(), 5);
    EXPECT_EQ(box->previousState(), Active);
}

// Each key that edits the text keeps the box typed; what Escape brings back is still the box from before the typing.
TEST_F(InputBox, EscapeAfterABackspaceBringsBackTheValueAndTheStateFromBeforeTheTyping)
{
    const struct {
        CLuInputBase* input;
        eInputType type;
        eInputMode mode;
    } rows[] = {{nullptr, DimLength, Dimension}, {&offsetInput, Distance, Offset}};
    for (const auto& row : rows) {
        CLuDynamicInputBox* box = activeBox(row.type, row.mode, 5, row.input);
        QTest::keyClicks(box, "72");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, "4");
        ASSERT_EQ(box->text().toStdString(), "74") << row.mode;
        EXPECT_DOUBLE_EQ(box->previousValue(), 5) << row.mode;
        EXPECT_EQ(box->previousState(), Active) << row.mode;

        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text().toStdString(), "5") << row.mode;
        EXPECT_EQ(box->state(), Active) << row.mode << ": no longer typed, so the next Escape ends the request";
    }
}

/// The keys that reach a widget, after whatever got them first let them go on.
struct KeysReaching : QObject {
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

// The view ends the request on an Escape that reaches it; one that gave a typed box its value back does not.
TEST_F(InputBox, AnEscapeThatBringsBackTheValueGoesNoFurther)
{
    KeysReaching reachingTheView;
    view.installEventFilter(&reachingTheView);
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QTest::keyClicks(box, "7");
    ASSERT_EQ(box->state(), Typed);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text().toStdString(), "5");
    EXPECT_THAT(reachingTheView.keys, testing::IsEmpty());
    view.removeEventFilter(&reachingTheView);
}

TEST_F(InputBox, PassesOnToTheDrawingAreaTheKeysItGaveUpAndShiftSpace)
{
    KeysReaching reachingTheView;
    view.installEventFilter(&reachingTheView);
    CLuDynamicInputBox* givenUp = activeBox(DimLength, Dimension, 5);
    givenUp->setFocusWhenCursorOnGA(true);
    QTest::keyClick(givenUp, Qt::Key_7);
    EXPECT_EQ(givenUp->text().toStdString(), "5") << "nothing is typed into the box";

    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QTest::keyClick(box, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_THAT(reachingTheView.keys, testing::ElementsAre(Qt::Key_7, Qt::Key_Space));
    view.removeEventFilter(&reachingTheView);
}

TEST_F(InputBox, RefusesAnUnreadableLengthAndEscapeBringsBackTheValue)
{
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QTest::keyClicks(box, "x2");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->state(), Invalid);
    EXPECT_EQ(owner.accepted, 0) << "nothing is sent";
    EXPECT_THAT(box->styleSheet().toStdString(), HasSubstr("border: 2px solid #ff0000"));
    EXPECT_EQ(box->selectedText(), "x2");

    // Back to the value before typing, and to the state before the refusal.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "5");
    EXPECT_EQ(box->state(), Typed);
}

// A refused text put right with Backspace is still being typed: Escape brings back the value from before it all.
TEST_F(InputBox, EscapeAfterARefusedTextWasPutRightWithBackspaceBringsBackTheValueFromBeforeTheTyping)
{
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QTest::keyClicks(box, "7x");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(box->state(), Invalid);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(box->text().toStdString(), "7");
    EXPECT_DOUBLE_EQ(box->previousValue(), 5);

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text().toStdString(), "5");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text().toStdString(), "5");
    EXPECT_NE(box->state(), Typed) << "the next Escape ends the request";
}

// The boxes that the tracker keeps while the focus is in another window are the same boxes when it comes back: what
// Escape brings back after typing there is what the box showed before the typing.
TEST_F(InputBox, EscapeAfterTypingOnceTheFocusCameBackFromAnotherWindowBringsBackTheValueShown)
{
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QFocusEvent leaving(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(box, &leaving);
    ASSERT_TRUE(tracker.isStateSaved());
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(box, &back);
    ASSERT_EQ(box->state(), Active);

    QTest::keyClicks(box, "8");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text().toStdString(), "5");
    EXPECT_EQ(box->state(), Active);
}

// Typing begun after the focus came back replaces the boxes kept when it left, and only those: boxes kept for a
// nested request, such as a command typed after an apostrophe, still come back when it ends.
TEST_F(InputBox, TypingBegunDropsOnlyTheBoxesKeptWhenTheFocusLeft)
{
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QFocusEvent leaving(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(box, &leaving);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(box, &back);
    ASSERT_TRUE(tracker.isStateSaved());
    QTest::keyClicks(box, "8");
    EXPECT_FALSE(tracker.isStateSaved()) << "the typing is newer than the boxes kept";

    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_EQ(box->state(), Active);
    tracker.saveState();
    QTest::keyClicks(box, "3");
    EXPECT_TRUE(tracker.isStateSaved()) << "boxes kept for a nested request";
}

// The value that Escape brings back is recorded as typing begins, though not over the one that the boxes kept for a
// nested request hold: the user's typing records it all the same, unless it is at a transparent command, while the
// owner's setting the box typed does not.
TEST_F(InputBox, RecordsTheValueToGoBackToAsTypingBeginsUnlessTheBoxesOfANestedRequestHoldIt)
{
    const struct {
        const char* how;
        bool byUser;
        bool transparent;
        bool keptForANestedRequest;
        double goesBackTo;
    } rows[] = {
        {"typed", true, false, false, 5},
        {"typed while kept for a nested request", true, false, true, 5},
        {"typed at a transparent command", true, true, false, 5},
        {"typed at a transparent command while kept for a nested request", true, true, true, 1},
        {"set typed by its owner", false, false, false, 5},
        {"set typed by its owner while kept for a nested request", false, false, true, 1},
    };
    for (const auto& row : rows) {
        tracker.dropSavedState();
        tracker.setTransparentCommand(row.transparent);
        CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
        box->setPreviousValue(1);
        if (row.keptForANestedRequest)
            tracker.saveState();
        if (row.byUser)
            QTest::keyClicks(box, "8");
        else
            box->setState(Typed);
        ASSERT_EQ(box->state(), Typed) << row.how;
        EXPECT_DOUBLE_EQ(box->previousValue(), row.goesBackTo) << row.how;
        EXPECT_EQ(tracker.isStateSaved(), row.keptForANestedRequest) << row.how;
    }
}

// A refusal is part of the typing: the lock that the box had before it is what Escape gives back.
TEST_F(InputBox, ALockedBoxKeepsItsLockThroughARefusedTextPutRight)
{
    for (const int refusals : {0, 1, 2}) {
        CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
        box->setState(Locked);
        box->setState(LockedActive);
        QTest::keyClicks(box, refusals > 0 ? "7x" : "7");
        for (int refusal = 0; refusal < refusals; ++refusal) {
            QTest::keyClick(box, Qt::Key_Return);
            ASSERT_EQ(box->state(), Invalid);
        }
        if (refusals > 0) {
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        ASSERT_EQ(box->text().toStdString(), "7");
        EXPECT_EQ(box->previousState(), LockedActive) << refusals;
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text().toStdString(), "5") << refusals;
        EXPECT_EQ(box->state(), LockedActive) << refusals;
    }
}

// Whichever key begins the typing, and where in the text, Escape brings back the whole value that the box showed; so
// too once the focus came back from another window, while the tracker keeps the boxes as they were when it left.
TEST_F(InputBox, EscapeBringsBackTheWholeValueShownWhicheverKeyBeganTheTyping)
{
    const auto compose = [](CLuDynamicInputBox* box) {
        QInputMethodEvent composing("8", {});
        QCoreApplication::sendEvent(box, &composing);
        QInputMethodEvent committed;
        committed.setCommitString("8");
        QCoreApplication::sendEvent(box, &committed);
    };
    const struct {
        const char* way;
        std::function<void(CLuDynamicInputBox*)> type;
        const char* typed;
    } rows[] = {
        {"a digit", [](CLuDynamicInputBox* box) { QTest::keyClicks(box, "8"); }, "8"},
        {"Backspace at the end",
         [](CLuDynamicInputBox* box) {
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         "5"},
        {"Delete at the start",
         [](CLuDynamicInputBox* box) {
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClick(box, Qt::Key_Delete);
         },
         "7"},
        {"a shifted key", [](CLuDynamicInputBox* box) { QTest::keyClick(box, '(', Qt::ShiftModifier); }, "("},
        {"composed text", compose, "8"},
    };
    for (const bool focusCameBack : {false, true}) {
        for (const auto& row : rows) {
            tracker.dropSavedState();
            CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 57);
            if (focusCameBack) {
                QFocusEvent leaving(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                QCoreApplication::sendEvent(box, &leaving);
                ASSERT_TRUE(tracker.isStateSaved());
                QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
                QCoreApplication::sendEvent(box, &back);
            }
            row.type(box);
            ASSERT_EQ(box->text().toStdString(), row.typed) << row.way;
            ASSERT_EQ(box->state(), Typed) << row.way;
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_EQ(box->text().toStdString(), "57")
                << row.way << (focusCameBack ? ", once the focus came back" : "");
            EXPECT_EQ(box->state(), Active) << row.way;
        }
    }
}

// However often its text was refused, a locked box's typing is one entry: Escape brings back the value, and the next
// Escape the lock.
TEST_F(InputBox, EscapeAfterRefusalsBringsBackTheValueAndThenTheLockOfTheBox)
{
    for (const int refusals : {1, 2, 3}) {
        CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
        box->setState(Locked);
        box->setState(LockedActive);
        QTest::keyClicks(box, "7x");
        for (int refusal = 0; refusal < refusals; ++refusal)
            QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(box->state(), Invalid);

        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text().toStdString(), "5") << refusals << " refusals";
        EXPECT_EQ(box->state(), Typed) << refusals << " refusals";
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text().toStdString(), "5") << refusals << " refusals";
        EXPECT_EQ(box->state(), LockedActive) << refusals << " refusals";
    }
}

// A refused text put right is the typing that went on: the prompt and the pointer boxes stay where it began, wherever
// the cursor went meanwhile; typing begun anew takes them to the cursor.
TEST_F(InputBox, ARefusedTextPutRightLeavesThePointerBoxesWhereTheTypingBegan)
{
    tracker.createInputs(document.get());
    CLuPointerInput* pointer = tracker.pointerInput();
    ASSERT_TRUE(pointer);
    pointer->setPointerType(CLuPointerInput::kPolar);
    ASSERT_FALSE(pointer->boxes().empty());
    const CLuDynamicInputBox* first = pointer->boxes().front();
    CLuInputPointManager* points = document->GetInputContext()->GetInputPointManager();
    const auto typeAt = [&](CLuDynamicInputBox* box, const OdGePoint3d& cursor, const char* text) {
        points->SetInputPoint(cursor);
        QTest::keyClicks(box, text);
        return first->pos();
    };

    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    const QPoint began = typeAt(box, {0, 0, 0}, "7x");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(box->state(), Invalid);
    points->SetInputPoint({4, 3, 0});
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(box->state(), Typed);
    EXPECT_EQ(first->pos(), began);

    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_NE(box->state(), Typed);
    EXPECT_NE(typeAt(box, {4, 3, 0}, "8"), began) << "typing begun anew follows the cursor";
}

// Text that an input method commits at once, with nothing composed before, begins the typing as a key does: Escape
// brings back the value that the box showed, not the text just committed.
TEST_F(InputBox, EscapeAfterTextCommittedAtOnceByAnInputMethodBringsBackTheValueShown)
{
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QInputMethodEvent committed;
    committed.setCommitString("8");
    QCoreApplication::sendEvent(box, &committed);
    ASSERT_EQ(box->text().toStdString(), "8");
    ASSERT_EQ(box->state(), Typed);
    EXPECT_DOUBLE_EQ(box->previousValue(), 5);

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text().toStdString(), "5");
    EXPECT_EQ(box->state(), Active);
}

TEST_F(InputBox, KeepsItsOwnLookWhileTheTextCannotBeReadInTheDarkTheme)
{
    GetLuSystemServices()->SetDarkTheme(true);
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    QTest::keyClicks(box, "x2");
    EXPECT_FALSE(box->isValid());
    EXPECT_THAT(box->styleSheet().toStdString(),
                HasSubstr("QLineEdit{color: #000000; background-color: #ffffff; border: 1px solid #302010"));
    EXPECT_THAT(box->styleSheet().toStdString(), Not(HasSubstr("rgba(150")));
    GetLuSystemServices()->SetDarkTheme(false);
}

TEST_F(InputBox, LetsTheCommandLineReadWhatOnlyItCanRead)
{
    struct Row {
        CLuInputBase* input;
        eInputType type;
        eInputMode mode;
        bool accepted;
        const char* text; ///< What the box holds once its input has judged it.
        eState state = Typed;
    };
    const Row rows[] = {
        {&pointerInput, Distance, Pointer, true, "x2"}, // the command line reads a bare distance itself
        {&pointerInput, Real, Pointer, true, "x2"},
        {&pointerInput, CoordX, Pointer, false, "x2"},
        {&offsetInput, Distance, Offset, true, "5"},            // the offset box goes back to its value
        {&offsetInput, Distance, Offset, false, "x2", Invalid}, // but not once the entry was refused
        {&dimensionInput, DimLength, Dimension, false, "x2"},
    };
    for (const Row& row : rows) {
        CLuDynamicInputBox* box = activeBox(row.type, row.mode, 5, row.input);
        QTest::keyClicks(box, "x2");
        box->setState(row.state);
        EXPECT_EQ(row.input->acceptsUnreadText(*box), row.accepted) << "type " << row.type << ", mode " << row.mode;
        EXPECT_EQ(box->text(), row.text) << "type " << row.type << ", mode " << row.mode;
    }

    // What its input does not accept, the box marks as refused, and asks for no answer.
    CLuDynamicInputBox* length = activeBox(DimLength, Dimension, 5);
    QTest::keyClicks(length, "x2");
    QTest::keyClick(length, Qt::Key_Return);
    EXPECT_EQ(owner.accepted, 0);
    EXPECT_EQ(length->state(), Invalid);
}

TEST_F(InputBox, EscapeInAPointerBoxLeavesTheTyping)
{
    CLuDynamicInputBox* box = activeBox(CoordX, Pointer, 5, &pointerInput);
    QTest::keyClicks(box, "8");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "8");
    EXPECT_EQ(box->state(), Typed);
}

TEST_F(InputBox, DoesWhatItsOwnerMadeOfTheAnswer)
{
    // Not answered: the box is live again and the key goes on.
    owner.answer = CLuInputBase::kNotAccepted;
    CLuDynamicInputBox* length = activeBox(DimLength, Dimension, 5);
    QTest::keyClicks(length, "6");
    QTest::keyClick(length, Qt::Key_Return);
    EXPECT_EQ(owner.accepted, 1);
    EXPECT_EQ(length->state(), Live);

    // Refused: text gets back what it had before typing.
    owner.answer = CLuInputBase::kRefused;
    CLuDynamicInputBox* text = makeBox(String, Pointer);
    text->setTextString("before");
    text->setState(Active);
    QTest::keyClicks(text, "after");
    QTest::keyClick(text, Qt::Key_Enter);
    EXPECT_EQ(owner.accepted, 2);
    EXPECT_EQ(text->text(), "before");
    EXPECT_EQ(text->state(), Active);

    // Answered: the box is left to its owner.
    owner.answer = CLuInputBase::kAnswered;
    CLuDynamicInputBox* answered = activeBox(DimLength, Dimension, 5);
    QTest::keyClicks(answered, "9");
    QTest::keyClick(answered, Qt::Key_Return);
    EXPECT_EQ(owner.accepted, 3);
    EXPECT_EQ(answered->state(), Typed);
}

// What a refused answer gives back to a text box is what it showed before the typing began, whichever keys went on
// with it: Backspace and a shifted letter set the box typed again, as does an owner that carries the typing on.
TEST_F(InputBox, ARefusedTextGetsBackWhatTheBoxShowedBeforeTheTyping)
{
    // Keys: a capital letter is typed with Shift held, "\b" is Backspace, "|" has the owner set the box typed again
    // with the text it shows, as the switch to a keyword entry does.
    const struct {
        const char* how;
        eInputType type;
        const char* keys;
        const char* shown;
    } rows[] = {
        {"plain letters", String, "hello", "hello"},
        {"a shifted letter", String, "hEllo", "hEllo"},
        {"Backspace", String, "helk\blo", "hello"},
        {"a keyword box", Keyword, "hEl\bllo", "hEllo"},
        {"a box that its owner sets typed again", Keyword, "h|E|llo", "hEllo"},
        {"a selection box", Selection, "Ab\bll", "All"},
    };
    owner.answer = CLuInputBase::kRefused;
    for (const auto& row : rows) {
        CLuDynamicInputBox* box = makeBox(row.type, Pointer);
        box->setTextString("before");
        box->setState(Active);
        for (const char* key = row.keys; *key; ++key) {
            if (*key == '\b') {
                QTest::keyClick(box, Qt::Key_Backspace);
            } else if (*key == '|') {
                box->setState(Typed);
                box->setTextString(box->text());
            } else {
                const QChar typed = QLatin1Char(*key);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (typed.toUpper().unicode() - u'A'),
                                typed.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(typed));
                QCoreApplication::sendEvent(box, &press);
            }
        }
        ASSERT_EQ(box->text().toStdString(), row.shown) << row.how;
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text().toStdString(), "before") << row.how;
        EXPECT_EQ(box->state(), Active) << row.how;
    }
}

// Each entry of a text box keeps its own text to go back to: the one that it showed as that entry began.
TEST_F(InputBox, EachEntryOfATextBoxGoesBackToWhatItShowedAsItBegan)
{
    CLuDynamicInputBox* box = makeBox(String, Pointer);
    box->setTextString("first");
    box->setState(Active);

    // An answer taken ends the entry; the box is left typed to its owner, which shows the next request's value.
    owner.answer = CLuInputBase::kAnswered;
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(box->state(), Typed);
    box->setTextString("second");
    owner.answer = CLuInputBase::kRefused;
    QTest::keyClicks(box, "c");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text().toStdString(), "second");

    // A refused entry is over too: the next one goes back to the text shown as it begins.
    box->setTextString("third");
    QTest::keyClicks(box, "d");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text().toStdString(), "third");

    // Nothing typed, nothing to give back: a refusal leaves the text shown.
    box->setTextString("fourth");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text().toStdString(), "fourth");
    EXPECT_EQ(box->state(), Active);
}

TEST_F(InputBox, AMarkerThatTheOwnerTakesIsNotTypedAndAsksForAnUpdate)
{
    owner.taken = {'@'};
    CLuDynamicInputBox* box = activeBox(CoordX, Pointer, 5);
    QTest::keyClick(box, '@');
    EXPECT_EQ(box->text(), "5");
    EXPECT_THAT(postedEvents(), ElementsAre(LuEvent::kUpdateTrackers));

    QTest::keyClick(box, '3');
    QTest::keyClick(box, '#');
    EXPECT_EQ(box->text(), "3#");
    EXPECT_THAT(owner.keys, ElementsAre('@', '#'));
    EXPECT_THAT(postedEvents(), ElementsAre(LuEvent::kUpdateTrackers)) << "a refused marker asks for nothing";
}

TEST_F(InputBox, ACommaAfterAnUnreadableFirstCoordinateMarksIt)
{
    CLuDynamicInputBox* box = activeBox(CoordX, Pointer, 5);
    QTest::keyClicks(box, "a");
    QTest::keyClick(box, Qt::Key_Comma);
    EXPECT_EQ(box->state(), Invalid);
    EXPECT_TRUE(owner.keys.empty()) << "the owner switches no boxes for it";
}

TEST_F(InputBox, UpAndDownGoToTheCommandLineAndShiftSpaceDoesNothing)
{
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5, &dimensionInput);
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_THAT(frame.typed.keys, ElementsAre(Qt::Key_Up, Qt::Key_Down));
    // A hidden box types nothing itself: what is typed goes to the command line only.
    box->hide();
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_THAT(frame.typed.keys, ElementsAre(Qt::Key_Up, Qt::Key_Down, Qt::Key_7));
    EXPECT_EQ(box->text(), "5");
    box->show();
    box->setFocus(Qt::OtherFocusReason);

    QTest::keyClick(box, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(box->text(), "5");
    EXPECT_EQ(box->state(), Active);
}

TEST_F(InputBox, SpaceTypesABlankInsideAnOpenExpressionAndAcceptsAfterIt)
{
    CLuDynamicInputBox* box = makeBox(String, Pointer);
    box->setState(Active);
    QTest::keyClicks(box, "(+ 1");
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->text(), "(+ 1 ");
    EXPECT_EQ(owner.accepted, 0);

    QTest::keyClicks(box, "2)");
    box->setCursorPosition(6);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->text(), "(+ 1 2 )") << "the cursor stands before the last parenthesis";

    box->setCursorPosition(8);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(owner.accepted, 1);
    EXPECT_EQ(box->text(), "(+ 1 2 )");
}

TEST_F(InputBox, TabInAnOffsetBoxBringsBackTheValueAndStays)
{
    QLineEdit next(&view);
    next.show();
    CLuDynamicInputBox* box = activeBox(Distance, Offset, 5, &offsetInput);
    QTest::keyClicks(box, "8");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->text(), "5");
    EXPECT_EQ(box->state(), Active);
    EXPECT_TRUE(box->hasFocus()) << "the focus stays on the box";
}

TEST_F(InputBox, TypedTextIsAKeywordOnlyWhileTheOwnerIsNotLockedStrictly)
{
    for (const bool locked : {false, true}) {
        owner.lockedStrictly = locked;
        CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
        QTest::keyClicks(box, "end");
        EXPECT_EQ(box->keywordEntered(), !locked) << "locked " << locked;
    }
}

/// Boxes over the drawing area, with the cursor over it too, so that leaving a box locks it.
class LeftInputBox : public InputBox {
protected:
    LeftInputBox()
    {
        // The kernel learns that the cursor is over the drawing.
        type(moveTo({1, 1}));
        QCursor::setPos(view.mapToGlobal(QPoint(400, 300)));
        next.setParent(&view);
        next.setGeometry(600, 500, 50, 20);
        next.show();
    }

    void typeAndLeave(CLuDynamicInputBox* box, const char* text)
    {
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(box, text);
        next.setFocus(Qt::TabFocusReason);
    }

    QLineEdit next;
};

TEST_F(LeftInputBox, LocksWhatWasTypedAndBringsAnAngleIntoOneTurn)
{
    ASSERT_TRUE(tracker.checkInputVisibility());
    const std::pair<const char*, const char*> rows[] = {
        {"450", "90"}, {"360", "360"}, {"720", "360"}, {"1e300", nullptr}, {"-30", "-30"}};
    for (const auto& [typed, shown] : rows) {
        CLuDynamicInputBox* box = makeBox(DimAngle, Dimension, UnitType::kAngle);
        box->setTextString("0");
        typeAndLeave(box, typed);
        EXPECT_EQ(box->state(), Locked) << typed;
        if (shown) {
            EXPECT_EQ(box->text(), shown) << "typed " << typed;
        }
        EXPECT_TRUE(box->isReadOnly());
    }
}

TEST_F(LeftInputBox, TakesTheFocusBackAsLockedAndCurrent)
{
    CLuDynamicInputBox* box = makeBox(DimLength);
    box->setTextString("4");
    typeAndLeave(box, "7");
    ASSERT_EQ(box->state(), Locked);
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->state(), LockedActive);
    EXPECT_EQ(box->selectedText(), "7");
    EXPECT_FALSE(box->isReadOnly());

    // A click elsewhere keeps the lock of the current box.
    next.setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(box->state(), Locked);
    EXPECT_EQ(box->text(), "7");
}

TEST_F(LeftInputBox, LocksOnlyWhatWasTypedWhenTheFocusMovesOn)
{
    CLuDynamicInputBox* passed = makeBox(DimLength);
    passed->setTextString("4");
    passed->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(passed->state(), Active);
    next.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(passed->state(), Live) << "a box only passed through goes on following the cursor";

    CLuDynamicInputBox* typed = makeBox(DimLength);
    typeAndLeave(typed, "7");
    EXPECT_EQ(typed->state(), Locked);

    // Another window taking the keyboard while the cursor rests on the drawing locks nothing: the boxes are kept
    // for when the focus comes back.
    CLuDynamicInputBox* away = makeBox(DimLength);
    away->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(away, "7");
    ASSERT_EQ(away->state(), Typed);
    QFocusEvent leaving(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(away, &leaving);
    EXPECT_EQ(away->state(), Live);
    EXPECT_TRUE(tracker.isStateSaved());
}

TEST_F(LeftInputBox, TakesTheFocusTypedWhileTheTrackerTypesIntoIt)
{
    for (const bool typing : {false, true}) {
        tracker.SetInternalSwitch(typing);
        CLuDynamicInputBox* box = makeBox(DimLength);
        box->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->state(), typing ? Typed : Active) << "internal switch " << typing;
        next.setFocus(Qt::TabFocusReason);
    }
    tracker.SetInternalSwitch(false);
}

// A right click away from a typed box, for the drawing's menu, gives the box back to the cursor; the dimension boxes
// then wait out the next update so that the menu's answer finds them as they were, while the pointer boxes go on.
TEST_F(LeftInputBox, ARightClickAwayFromATypedBoxPausesOnlyTheDimensionBoxes)
{
    struct Row {
        CLuInputBase* input;
        eInputMode mode;
        QPoint cursor;
        eState state;
        bool paused;
    };
    const QPoint away(700, 100);
    const Row rows[] = {
        {&pointerInput, Pointer, away, Active, false},
        {&dimensionInput, Dimension, away, Active, true},
        {&dimensionInput, Dimension, {}, Typed, false},
    };
    QWidget menuOwner;
    menuOwner.setFocusPolicy(Qt::NoFocus);
    menuOwner.setGeometry(0, 0, 40, 40);
    menuOwner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menuOwner));
    for (const Row& row : rows) {
        tracker.setFocusOut(false);
        CLuDynamicInputBox* box = boxOf(*row.input, DimLength, row.mode);
        box->setTextString("4");
        box->setState(Typed);
        QCursor::setPos(row.cursor.isNull() ? box->mapToGlobal(box->rect().center()) : view.mapToGlobal(row.cursor));
        QTest::mousePress(menuOwner.windowHandle(), Qt::RightButton, {}, {5, 5});
        ASSERT_EQ(QApplication::mouseButtons(), Qt::RightButton);
        QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &leaving);
        QTest::mouseRelease(menuOwner.windowHandle(), Qt::RightButton, {}, {5, 5});
        EXPECT_EQ(box->state(), row.state) << "mode " << row.mode;
        EXPECT_EQ(tracker.isFocusOut(), row.paused) << "mode " << row.mode;
    }
    tracker.setFocusOut(false);
}

TEST_F(LeftInputBox, LeavesTextAndNumbersAsTheyAre)
{
    for (const eInputType type : {String, Real, Integer}) {
        CLuDynamicInputBox* box = makeBox(type, Pointer);
        box->setState(Active);
        typeAndLeave(box, "12");
        EXPECT_EQ(box->state(), Typed) << "type " << type;
    }
}

TEST_F(InputBox, ComposedTextMakesItTypedAndWidensIt)
{
    CLuDynamicInputBox* box = activeBox(String, Pointer, 0);
    const int before = box->width();
    QInputMethodEvent composing("\u4e2d\u6587\u5b57", {});
    QCoreApplication::sendEvent(box, &composing);
    EXPECT_EQ(box->state(), Typed);
    EXPECT_TRUE(tracker.m_bInputMethodActive);
    EXPECT_GT(box->width(), before);
}

TEST_F(InputBox, ShiftedKeysInAPointerBoxAreTyping)
{
    CLuDynamicInputBox* box = activeBox(String, Pointer, 0);
    QKeyEvent capital(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    QCoreApplication::sendEvent(box, &capital);
    EXPECT_EQ(box->state(), Typed);
    EXPECT_EQ(box->text(), "A");
}

TEST_F(InputBox, MovesOutFromUnderTheCursorUnlessItIsAPointerBox)
{
    const QPoint cursor(300, 200);
    QCursor::setPos(view.mapToGlobal(cursor));
    CLuDynamicInputBox* length = makeBox(DimLength);
    CLuDynamicInputBox* coordinate = boxOf(pointerInput, CoordX, Pointer);
    for (CLuDynamicInputBox* box : {length, coordinate}) {
        box->move(cursor - QPoint(5, 5));
        QEnterEvent entering(QPointF(5, 5), QPointF(cursor), QPointF(view.mapToGlobal(cursor)));
        QCoreApplication::sendEvent(box, &entering);
    }
    EXPECT_EQ(length->pos(), cursor + QPoint(10, 10));
    EXPECT_EQ(coordinate->pos(), cursor - QPoint(5, 5));
}

// A box over the drawing keeps the clicks of its own editing: those in the text that is being typed. The drawing gets
// every other press, release and move, at the same place of the screen, and the box takes no focus from them.
TEST_F(InputBox, KeepsOnlyTheClicksOfItsTypingAndPassesTheRestToTheDrawing)
{
    struct Mouse : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                event->type() == QEvent::MouseMove)
                seen.emplace_back(event->type(), static_cast<QMouseEvent*>(event)->pos());
            return false;
        }
        std::vector<std::pair<QEvent::Type, QPoint>> seen;
    } drawing;
    view.installEventFilter(&drawing);
    // As the host's drawing area, which follows the cursor with no button held.
    view.setMouseTracking(true);
    CLuDynamicInputBox* length = activeBox(DimLength, Dimension, 12);
    CLuDynamicInputBox* angle = makeBox(DimAngle);
    length->move(100, 100);
    angle->move(200, 100);
    length->setFocus(Qt::OtherFocusReason);
    const auto moveOver = [](QWidget* box, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
    };

    QTest::mouseClick(angle, Qt::LeftButton, {}, {4, 3});
    moveOver(length, {6, 2});
    QTest::mouseClick(length, Qt::LeftButton, {}, {5, 5});
    using Seen = std::pair<QEvent::Type, QPoint>;
    EXPECT_THAT(drawing.seen,
                ElementsAre(Seen{QEvent::MouseButtonPress, {204, 103}}, Seen{QEvent::MouseButtonRelease, {204, 103}},
                            Seen{QEvent::MouseMove, {106, 102}}, Seen{QEvent::MouseButtonPress, {105, 105}},
                            Seen{QEvent::MouseButtonRelease, {105, 105}}));
    EXPECT_EQ(angle->state(), Live) << "a click gives a box no focus";
    EXPECT_TRUE(length->hasFocus());

    drawing.seen.clear();
    QTest::keyClicks(length, "34");
    ASSERT_EQ(length->state(), Typed);
    QTest::mouseClick(length, Qt::LeftButton, {}, {2, length->height() / 2});
    EXPECT_TRUE(drawing.seen.empty()) << "a click in the typed text is the box's";
    EXPECT_EQ(length->cursorPosition(), 0);
    moveOver(length, {4, 4});
    EXPECT_EQ(drawing.seen.size(), 1u) << "a move without a button is the drawing's";
}

// The focus that leaves by the user's own doing moves between boxes; any other leaving, such as to another window or a
// menu, keeps the boxes as they stand for when the focus comes back.
TEST_F(InputBox, KeepsTheBoxesWhenTheFocusLeavesForAnotherWindowOrAMenu)
{
    const std::pair<Qt::FocusReason, bool> rows[] = {
        {Qt::ActiveWindowFocusReason, true}, {Qt::PopupFocusReason, true},  {Qt::TabFocusReason, false},
        {Qt::BacktabFocusReason, false},     {Qt::MouseFocusReason, false}, {Qt::OtherFocusReason, false},
    };
    for (const auto& [reason, kept] : rows) {
        tracker.dropSavedState();
        CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
        QFocusEvent leaving(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(box, &leaving);
        EXPECT_EQ(tracker.isStateSaved(), kept) << "reason " << reason;
    }
}

TEST_F(InputBox, GivesItsKeysToTheDrawingAfterAClickAwayFromTheDrawingArea)
{
    ASSERT_FALSE(tracker.checkInputVisibility()) << "no cursor over the drawing yet";
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    box->setFocus(Qt::OtherFocusReason);
    QLineEdit elsewhere(&view);
    elsewhere.setGeometry(300, 300, 60, 20);
    elsewhere.show();
    QCursor::setPos(view.mapToGlobal(QPoint(700, 500)));
    elsewhere.setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(box->getFocusWhenCursorOnGA());

    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->text(), "5") << "the key is not the box's";
}

TEST_F(InputBox, CtrlZIsTheApplicationsWhileTheBoxWaits)
{
    CLuDynamicInputBox* box = activeBox(DimLength, Dimension, 5);
    // Two relative polar answers; the undo takes back the newest of them.
    for (const double value : {1.0, 2.0}) {
        tracker.m_relativePolarAngles.push(value / 10);
        tracker.m_relativePolarLengths.push(value);
    }
    QKeyEvent waiting(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &waiting);
    EXPECT_FALSE(waiting.isAccepted());
    ASSERT_EQ(tracker.m_relativePolarLengths.size(), 1u);
    EXPECT_EQ(tracker.m_relativePolarLengths.top(), 1.0);
    EXPECT_EQ(tracker.m_relativePolarAngles.size(), 1u);

    QTest::keyClicks(box, "7");
    QKeyEvent typed(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(box, &typed);
    EXPECT_TRUE(typed.isAccepted());

    // A box that waits, locked or not, leaves it to the application; in any other state the box undoes its typing.
    for (const eState state : {Live, Active, Typed, Locked, LockedActive, Invalid}) {
        box->setState(state);
        QKeyEvent undo(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::sendEvent(box, &undo);
        EXPECT_EQ(undo.isAccepted(), state != Active && state != LockedActive) << "state " << int(state);
    }
}

// Its input, which owns the tracker's state for it, deletes a box only once the box's own handlers have returned.
TEST_F(InputBox, IsInertOnceItsInputHasGone)
{
    auto gone = std::make_unique<Owner>(tracker);
    auto* box = new CLuDynamicInputBox(document.get(), gone.get(), UnitType::kDistance, DimLength, Dimension);
    box->show();
    box->setValue(5, true);
    box->setState(Active);
    gone.reset();
    EXPECT_EQ(box->input(), nullptr);
    QTest::keyClicks(box, "9");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "5");

    // Its input may still delete it.
    const QPointer<CLuDynamicInputBox> kept = box;
    box->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept);
}

TEST_F(InputBox, GivesAPictureOnlyWhileShown)
{
    CLuDynamicInputBox* box = makeBox(DimLength);
    box->setTextString("5");
    EXPECT_FALSE(box->pixmap().isNull());
    EXPECT_FALSE(box->property("paintForGrab").toBool());
    box->hide();
    EXPECT_TRUE(box->pixmap().isNull());
}

/// The walks that every input makes over its boxes.
class InputBoxes : public InputBox {
protected:
    InputBoxes()
    {
        for (const eInputType type : {CoordX, Placeholder, CoordY, CoordZ})
            boxes.push_back(makeBox(type, Pointer));
    }

    struct Walks : CLuInputBase {
        using CLuInputBase::activeBoxIndex;
        using CLuInputBase::clearPendingSwitches;
        using CLuInputBase::hasBoxOpenForEditing;
        using CLuInputBase::hasLock;
        using CLuInputBase::hasShownBox;
        using CLuInputBase::hasStrictLock;
        using CLuInputBase::hideAndDeleteLater;
        using CLuInputBase::restoreBoxes;
        using CLuInputBase::settingsOf;
    };

    std::vector<CLuDynamicInputBox*> boxes;
};

TEST_F(InputBoxes, CountOnlyShownLocksAndPassOverThePlaceholder)
{
    boxes[0]->setState(Typed);
    EXPECT_TRUE(Walks::hasLock(boxes));
    EXPECT_TRUE(Walks::hasBoxOpenForEditing(boxes));
    EXPECT_FALSE(Walks::hasStrictLock(boxes)) << "typed is not locked";

    boxes[2]->setState(Locked);
    EXPECT_TRUE(Walks::hasStrictLock(boxes));
    boxes[2]->hide();
    EXPECT_FALSE(Walks::hasStrictLock(boxes)) << "a hidden lock holds nothing";

    boxes[1]->setState(Active);
    boxes[0]->setState(Live);
    EXPECT_EQ(Walks::activeBoxIndex(boxes), -1) << "the placeholder is never current";
    boxes[3]->setState(Invalid);
    EXPECT_EQ(Walks::activeBoxIndex(boxes), 3);
}

TEST_F(InputBoxes, RecordEachBoxAsItStands)
{
    boxes[0]->setText("3");
    boxes[0]->setState(Locked);
    boxes[3]->hide();
    const std::vector<CLuDynamicInputSettings> records = Walks::settingsOf(boxes);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].inputType(), CoordX);
    EXPECT_EQ(records[0].textString(), "3");
    EXPECT_EQ(records[0].stateBeforeFocusOut(), Locked);
    EXPECT_TRUE(records[0].visiblityBeforeFocusOut());
    EXPECT_FALSE(records[3].visiblityBeforeFocusOut());
}

TEST_F(InputBoxes, AreDeletedOnlyOnceTheirHandlersHaveReturned)
{
    const QPointer<CLuDynamicInputBox> first = boxes[0];
    Walks::hideAndDeleteLater(boxes);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_FALSE(Walks::hasShownBox(boxes));
}

/// Saved records as the tracker keeps them while a nested request has the boxes.
std::vector<CLuDynamicInputSettings>
records(std::initializer_list<std::tuple<eInputType, const char*, eState, bool>> rows)
{
    std::vector<CLuDynamicInputSettings> result;
    for (const auto& [type, text, state, visible] : rows) {
        CLuDynamicInputSettings record;
        record.setInputType(type);
        record.setTextString(text);
        record.setStateBeforeFocusOut(state);
        record.setVisiblityBeforeFocusOut(visible);
        result.push_back(record);
    }
    return result;
}

TEST_F(InputBoxes, ComeBackAsTheyWereSavedWithTheLastWaitingOneCurrent)
{
    Walks::restoreBoxes(boxes,
                        records({{CoordX, "3", Typed, true},
                                 {Placeholder, "", Live, true},
                                 {CoordY, "4", Locked, false},
                                 {CoordZ, "5", Invalid, true}}),
                        false);
    EXPECT_EQ(boxes[0]->text(), "3");
    EXPECT_EQ(boxes[0]->state(), Typed) << "typed comes back typed, so that the cursor leaves it alone";
    EXPECT_EQ(boxes[2]->state(), Locked);
    EXPECT_EQ(boxes[2]->text(), "4");
    EXPECT_TRUE(boxes[2]->isHidden());
    EXPECT_EQ(boxes[3]->state(), Invalid);
    EXPECT_EQ(QApplication::focusWidget(), boxes[3]) << "the last waiting box keeps the focus";
    EXPECT_EQ(boxes[3]->selectedText(), "5");
}

TEST_F(InputBoxes, ComeBackLiveWithoutAPointerLayout)
{
    Walks::restoreBoxes(boxes,
                        records({{CoordX, "3", Locked, true},
                                 {Placeholder, "", Live, true},
                                 {CoordY, "4", LockedActive, true},
                                 {CoordZ, "5", Typed, true}}),
                        true);
    for (const CLuDynamicInputBox* box : boxes)
        EXPECT_EQ(box->state(), Live);
    EXPECT_EQ(boxes[2]->text(), "4");
}

TEST_F(InputBoxes, StayAsTheyAreWhenTheRecordsAreOfOtherBoxes)
{
    boxes[0]->setText("1");
    Walks::restoreBoxes(boxes, records({{CoordX, "3", Locked, true}}), false);
    EXPECT_EQ(boxes[0]->text(), "1") << "another layout was saved";

    Walks::restoreBoxes(boxes,
                        records({{Distance, "3", Locked, true},
                                 {Placeholder, "", Live, true},
                                 {CoordY, "4", Locked, true},
                                 {CoordZ, "5", Live, true}}),
                        false);
    EXPECT_EQ(boxes[0]->text(), "1") << "a record of another kind is passed over";
    EXPECT_EQ(boxes[2]->text(), "4");
}

TEST_F(InputBoxes, GiveAnAngleBackInTheDrawingsUnits)
{
    database()->set(OdVar::AUNITS, int16_t(OdUnitsFormatter::kGrads));
    CLuDynamicInputBox* angle = makeBox(Angle, Pointer, UnitType::kAngle);
    Walks::restoreBoxes({angle}, records({{Angle, "50g", Locked, true}}), false);
    EXPECT_EQ(angle->text(), "50g");
    EXPECT_EQ(angle->state(), Locked);
}

TEST_F(InputBoxes, StartARequestWithoutTheLastOnesSwitchesUnlessKept)
{
    tracker.m_bSwitchToPointerInput = tracker.m_bSwitchToPolarInput = tracker.m_bSwitchToKeywordInput = true;
    tracker.m_bKeepSwitches = true;
    Walks::clearPendingSwitches(tracker);
    EXPECT_TRUE(tracker.m_bSwitchToPolarInput);

    tracker.m_bKeepSwitches = false;
    Walks::clearPendingSwitches(tracker);
    EXPECT_FALSE(tracker.m_bSwitchToPointerInput || tracker.m_bSwitchToPolarInput || tracker.m_bSwitchToKeywordInput);
}

TEST(PointerInputProtocol, StartsWithoutAPointerTypeOrBoxes)
{
    CLuPointerInput input;
    EXPECT_EQ(input.pointerType(), CLuPointerInput::kNoType);
    EXPECT_FALSE(input.isLockedStrictly());
}

} // namespace
