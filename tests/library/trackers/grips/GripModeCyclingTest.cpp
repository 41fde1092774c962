/*
 * Plays grip edits on one line from (0, 0) to (10, 0), with a stub table of modes attached to the
 * class of lines, and checks how modes are cycled with Ctrl, picked from menus, announced and run.
 * The fixture attaches the stub and selects the line; a test then feeds a sequence of user steps
 * and compares the prompt, the history, the tooltip, the stored mode or the geometry. What exists
 * only while an edit runs is copied into locals by steps inside the sequence, because the edit is
 * over once the sequence returns. Some tests build a tracker by hand or use the menu of a resting
 * cursor instead.
 */
#include "core/tooltips/LuToolTipTaker.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "kernel/ui/LuUIManager.h"
#include "library/trackers/grips/GripTest.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/runtime/OdRxClass.h"
#include "trackers/grips/LuModeGripPointHandler.h"
#include "trackers/grips/LuMultiGripPointMenu.h"
#include "trackers/grips/modes/LuMultiModesGripTracker.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

using namespace testing;

namespace {

using GripMode = CLuMultiModesGripPE::GripMode;

/// Modes of the grips of lines, kept for each line.
class LineModes : public OdStaticRxObject<CLuMultiModesGripPE> {
public:
    // Gives the same list for whichever grip is asked about; the grip only has to be non-null. On
    // failure the two outputs keep their old values.
    bool GetGripModes(OdDbEntity* entity, const OdDbGripDataPtr& grip, OdArray<GripMode>& list,
                      unsigned& current) const override
    {
        if (!entity || !grip)
            return false;
        list = modes;
        current = currentOf(entity, grip);
        return true;
    }
    bool SetCurrentMode(OdDbEntity* entity, const OdDbGripDataPtr&, unsigned mode) override
    {
        // A number outside the list is refused before anything is stored: 5 gives false with the
        // fixture's table, while 4 is stored.
        if (std::ranges::none_of(modes, [&](const GripMode& each) { return each.Mode == mode; }))
            return false;
        current[entity->objectId()] = mode;
        return true;
    }
    // Removing the entry is enough, as currentOf() falls back to the first mode when it finds
    // none.
    void Reset(OdDbEntity* entity) override { current.erase(entity->objectId()); }

    unsigned currentOf(OdDbEntity* entity, const OdDbGripDataPtr&) const
    {
        // A line without an entry counts as being in the first listed mode, which is 1 in the
        // fixture's table. The list must therefore not be empty when a line without an entry is
        // looked up.
        const auto found = current.find(entity->objectId());
        return found == current.end() ? modes[0].Mode : found->second;
    }

    OdArray<GripMode> modes;
    // Keyed by object id rather than by pointer, so a mode survives the closing and reopening of
    // its line.
    std::map<OdDbObjectId, unsigned> current;
};

/// Shows tooltips in place of dynamic input.
class ToolTips : public CLuToolTipTaker {
public:
    explicit ToolTips(const CLuDocument* document) : CLuToolTipTaker(document) {}

    bool processTooltip(const CLuString& text, bool) override
    {
        // An empty text is recorded as well, which lets a test see that the tooltip was taken
        // away. Only a text with content is reported as shown.
        shown = text;
        return !text.isEmpty();
    }

    QString shown;
};

class GripModeCycling : public GripTest {
protected:
    GripModeCycling()
    {
        // The order here is the order of cycling and of the menus, whatever the numbers: 4 comes
        // last, after 8. Three entries are special cases: 7 has no display name and must never be
        // offered, 8 has no prompt of its own, and 4 starts a command instead of changing the
        // drag.
        modes.modes = {
            {.Mode = 1, .DisplayName = "Stretch", .Message = "Stretching.", .Prompt = "Specify stretch point"},
            {.Mode = 2, .DisplayName = "Lengthen", .Message = "Lengthening.", .Prompt = "Specify end point"},
            {.Mode = 3, .DisplayName = "Turn", .Message = "Turning.", .Prompt = "Specify direction"},
            {.Mode = 7, .Message = "Never offered."},
            {.Mode = 8, .DisplayName = "Hold", .Message = "Holding."},
            {.Mode = 4,
             .DisplayName = "Draw on",
             .Message = "Drawing on.",
             .ActionType = CLuMultiModesGripPE::kCommand,
             .Command = "._LINE"},
        };
        // The registration holds for the whole class of lines and points at a member of this
        // fixture. The destructor has to remove it, or later tests would reach a stub that no
        // longer exists.
        OdDbLine::desc()->addX(CLuMultiModesGripPE::desc(), &modes);
        select({line});
    }
    ~GripModeCycling() override { OdDbLine::desc()->delX(CLuMultiModesGripPE::desc()); }

    // Writes the map directly, past the check in SetCurrentMode() and without telling the edit.
    void makeCurrent(unsigned mode) { modes.current[line] = mode; }
    // The null grip is fine here, since currentOf() looks at the entity alone.
    unsigned currentMode() const { return modes.currentOf(line.openAs<OdDbEntity>(), nullptr); }
    /// Chooses an entry of the menu that the right click opens.
    UserStep rightClickAndChoose(const TestPoint& point, const QString& entry)
    {
        // The arguments are captured by value because the step runs later, when this function has
        // long returned.
        return [this, point, entry] {
            CLuUIManager* menus = GetLuSystemServices()->GetUIManager();
            // The chooser answers in place of the user when the menu opens. It notes the title and
            // the texts first, so a test can check what was offered as well as what was picked.
            menus->SetChooser([&](QMenu& menu) {
                menuTitle = menu.title();
                const QAction* chosen = nullptr;
                for (const QAction* action : menu.actions()) {
                    menuEntries << action->text();
                    // Goes through all entries even after a match, so that every text is recorded.
                    // Without a match the choice stays null.
                    chosen = action->text() == entry ? action : chosen;
                }
                return chosen;
            });
            press(point, Qt::RightButton)();
            release(point, Qt::RightButton)();
            // The chooser refers to the captures of this step, so it must not stay installed after
            // the step has ended.
            menus->SetChooser(nullptr);
        };
    }

    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    LineModes modes;
    ToolTips toolTips{document};
    QString menuTitle;
    QStringList menuEntries;
};

// The edit opens in Stretch, so two presses of Ctrl lead to Lengthen and then to Turn. The prompt
// is read before, between and after them.
TEST_F(GripModeCycling, CtrlTakesTheNextModeWithItsMessageAndPrompt)
{
    // A click on a grip starts in its default mode.
    makeCurrent(3);
    QString atStart;
    QString atSecond;
    QString afterCtrl;
    QString toolTip;
    // The inner function refers to the caller's string itself, so it can still be filled after
    // this call has returned.
    const auto check = [&](QString& text) { return [&] { text = QString::fromStdString(prompt()); }; };
    type(click({10, 0}), UserStep(check(atStart)), key(Qt::Key_Control), UserStep(check(atSecond)),
         UserStep([&] { EXPECT_THAT(history(), Not(HasSubstr("Turning."))); }), key(Qt::Key_Control),
         UserStep(check(afterCtrl)), UserStep([&] { toolTip = toolTips.shown; }), "^C");

    EXPECT_THAT(atStart.toStdString(), StartsWith("Specify stretch point")) << history();
    EXPECT_THAT(atSecond.toStdString(), StartsWith("Specify end point"));
    EXPECT_THAT(afterCtrl.toStdString(), StartsWith("Specify direction"));
    // Each press announces the mode it leads to. Stretch is never announced, because the edit
    // opened in it and the cycling did not come back to it.
    EXPECT_THAT(history(), HasSubstr("Lengthening.\nTurning."));
    EXPECT_THAT(history(), Not(HasSubstr("Stretching.")));
    // The tooltip lists the modes in table order and leaves out number 7, which has no name.
    EXPECT_EQ(toolTip, "Use Cmd to choose between:\n  - Stretch\n  - Lengthen\n  - Turn\n  - Hold\n  - Draw on");
    EXPECT_EQ(currentMode(), 3);
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
}

TEST_F(GripModeCycling, TheModesAreShownAQuarterOfASecondAfterTheCursorComesToRest)
{
    QString moving;
    QString early;
    QString resting;
    // The waits add up: the first look comes about 100 ms after the last move and the second about
    // 500 ms after it, which puts one on each side of the quarter second.
    const auto waitAndLook = [this](int milliseconds, QString& seen) {
        return [this, milliseconds, &seen] {
            QTest::qWait(milliseconds);
            seen = toolTips.shown;
        };
    };
    // The text is given a known value first, so finding it empty afterwards proves that the move
    // itself cleared the tooltip.
    type(click({10, 0}), UserStep([this] { toolTips.shown = "before"; }), moveTo({12, 3}),
         UserStep([&] { moving = toolTips.shown; }), UserStep(waitAndLook(100, early)),
         UserStep(waitAndLook(400, resting)), "^C");
    EXPECT_EQ(moving, "");
    EXPECT_EQ(early, "");
    EXPECT_EQ(resting, "Use Cmd to choose between:\n  - Stretch\n  - Lengthen\n  - Turn\n  - Hold\n  - Draw on");
}

TEST_F(GripModeCycling, CyclingGoesRoundToTheFirstMode)
{
    // Cut down to modes 1, 2 and 3, so that three presses go 1 to 2, 2 to 3 and 3 back to 1.
    modes.modes.resize(3);
    QString afterCtrl;
    type(click({10, 0}), key(Qt::Key_Control), key(Qt::Key_Control), key(Qt::Key_Control),
         UserStep([&] { afterCtrl = QString::fromStdString(prompt()); }), "^C");
    EXPECT_THAT(afterCtrl.toStdString(), StartsWith("Specify stretch point"));
    EXPECT_EQ(currentMode(), 1);
}

TEST_F(GripModeCycling, AModeWithACommandOfItsOwnStartsItAtTheGrip)
{
    // The command takes the grip at (10, 0) as its first point, so the typed "15,5" is already the
    // second one and the empty entry ends it. The result is a new line, while the one being edited
    // keeps its ends.
    type(click({10, 0}), rightClickAndChoose({5, 5}, "Draw on"), "15,5", "");
    EXPECT_EQ(menuTitle, "Grip options");
    EXPECT_EQ(menuEntries, QStringList({"Stretch", "Lengthen", "Turn", "Hold", "Draw on"}));
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
    EXPECT_THAT(drawing.entities(), Contains(IsLine({10, 0}, {15, 5}))) << history();
}

// Same command as from the right click, but reached without starting an edit. The texts of this
// menu carry an ampersand for the keyboard shortcut, which those of the right click menu lack.
TEST_F(GripModeCycling, TheMenuOfARestingCursorOffersTheNamedModesAndStartsAModesCommandAtTheGrip)
{
    type(moveTo({10, 0}), hoverElapsed());
    const CLuMultiGripPointMenu* menu = grips().GetModeHandler()->GetMenu();
    // Stops the test here if no menu is open, since the pointer is dereferenced below.
    ASSERT_TRUE(menu && menu->isVisible());
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text();
    EXPECT_EQ(entries.join(", ").toStdString(), "&Stretch, &Lengthen, &Turn, &Hold, &Draw on");

    // "Draw on" is the last entry. It is triggered as a step of the sequence, so that the input
    // after it goes to the command it starts.
    type([menu] { menu->actions().last()->trigger(); }, "15,5", "");
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
    EXPECT_THAT(drawing.entities(), Contains(IsLine({10, 0}, {15, 5}))) << history();
}

TEST_F(GripModeCycling, AGripOfOneModeOrNoneHasNoMenuToChooseFrom)
{
    const auto menuShown = [this](const TestPoint& grip) {
        // The cursor first goes to (5, 5), away from the grips, so that it arrives at the grip
        // anew on each call.
        type(moveTo({5, 5}), moveTo(grip), hoverElapsed());
        const CLuMultiGripPointMenu* menu = grips().GetModeHandler()->GetMenu();
        return menu && menu->isVisible();
    };
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    // Centre (20, 0) and radius 2 put one of the circle's grips at (22, 0). The line stays
    // selected, so its grip at (10, 0) can be tried afterwards.
    circle->setCenter({20, 0, 0});
    circle->setRadius(2);
    select({drawing.add(circle)});
    EXPECT_FALSE(menuShown({22, 0})) << "a circle has no modes";
    // A single mode leaves nothing to choose between, so no menu is expected even though Stretch
    // has a name.
    modes.modes.resize(1);
    EXPECT_FALSE(menuShown({10, 0}));
    modes.modes = {{.Mode = 7}, {.Mode = 9}};
    EXPECT_FALSE(menuShown({10, 0})) << "modes without names";
}

// The outline that clips a viewport of the sheet has no modes to choose from; the other objects of the sheet have.
TEST_F(GripModeCycling, TheOutlineThatClipsAViewportOffersNoModes)
{
    // The fixture's line lies in the layout that is left on the next line, so it is dropped from
    // the selection.
    selection().Clear();
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    zoomTo({-10, -10}, {20, 10});
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({-5, 5, 0});
    viewport->setWidth(4);
    viewport->setHeight(3);
    viewport->setOn();
    const OdDbObjectId framed = drawing.add(viewport, database()->getPaperSpaceId());
    // Lets go of the viewport before clip() opens it again by its id for writing.
    viewport = nullptr;
    const OdDbObjectId outline = drawing.addLine({0, 0}, {10, 0}, database()->getPaperSpaceId());
    select({outline});
    const auto menuShown = [this] {
        grips().UpdateGrips(); // as the redraw after a change does
        type(moveTo({5, 5}), moveTo({10, 0}), hoverElapsed());
        const CLuMultiGripPointMenu* menu = grips().GetModeHandler()->GetMenu();
        return menu && menu->isVisible();
    };
    const auto clip = [&](OdDbObjectId boundary) {
        framed.openAs<OdDbViewport>(OdDb::kForWrite)->setNonRectClipEntityId(boundary);
    };
    // The same line is tried first as the clipping outline and then, with an empty boundary id, as
    // an ordinary line. The clipping is thus the one difference between the two results.
    clip(outline);
    EXPECT_FALSE(menuShown());
    clip({});
    EXPECT_TRUE(menuShown());
}

// A tracker of a grip edit that ends leaves the menu of the edit to the one before it.
TEST_F(GripModeCycling, AGripEditsMenuGoesWithItsTracker)
{
    const auto nested = [this] {
        CLuUIManager* menus = GetLuSystemServices()->GetUIManager();
        CLuUIContext* const before = menus->GetContextMenu(document);
        // An assertion that fails here leaves only this step, not the whole test.
        ASSERT_TRUE(before);
        {
            // The inner scope bounds the tracker's life: it brings its own menu while it lives,
            // and its destruction must put back the very object that was there before.
            CLuMultiModesGripTracker inner(document, {}, {}, CLuGripTracker::kStretch);
            EXPECT_NE(menus->GetContextMenu(document), before);
        }
        EXPECT_EQ(menus->GetContextMenu(document), before);
    };
    // The right click after the nested tracker shows that the restored menu still works for the
    // outer edit: choosing "Turn" stores 3.
    type(click({10, 0}), UserStep(nested), rightClickAndChoose({5, 5}, "Turn"), "^C");
    EXPECT_EQ(currentMode(), 3);
}

// A choice from the menu jumps straight from mode 1 to mode 3, without passing through 2. Prompt,
// history and stored number must all agree on it.
TEST_F(GripModeCycling, AModeChosenFromTheMenuBecomesCurrent)
{
    QString afterMenu;
    type(click({10, 0}), rightClickAndChoose({5, 5}, "Turn"),
         UserStep([&] { afterMenu = QString::fromStdString(prompt()); }), "^C");
    EXPECT_THAT(afterMenu.toStdString(), StartsWith("Specify direction"));
    EXPECT_THAT(history(), HasSubstr("Turning."));
    EXPECT_EQ(currentMode(), 3);
}

// "Hold" has a message but no prompt, so the wording of the request stays. The history and the
// stored 8 show that the mode did change all the same.
TEST_F(GripModeCycling, AModeWithoutAPromptLeavesTheRequestsOwn)
{
    QString afterMenu;
    type(click({10, 0}), rightClickAndChoose({5, 5}, "Hold"),
         UserStep([&] { afterMenu = QString::fromStdString(prompt()); }), "^C");
    EXPECT_THAT(afterMenu.toStdString(), StartsWith("Specify stretch point"));
    EXPECT_THAT(history(), HasSubstr("Holding."));
    EXPECT_EQ(currentMode(), 8);
}

TEST_F(GripModeCycling, OneEditionHasNoGripModes)
{
    const CLuString product = GetLuResources()->GetProductName();
    GetLuResources()->SetProductName("Veltrane Draft");
    type(click({10, 0}), key(Qt::Key_Control), "^C");
    // The name is put back as soon as the steps are done, so that later tests do not run under the
    // other one.
    GetLuResources()->SetProductName(product);
    // Ctrl had no effect: the line is still in the first mode and nothing was announced.
    EXPECT_EQ(currentMode(), 1);
    EXPECT_THAT(history(), Not(HasSubstr("Lengthening.")));
}

TEST_F(GripModeCycling, AGripWithoutModesIsLeftAlone)
{
    modes.modes.clear();
    CLuMultiModesGripTracker tracker(document, {}, {}, CLuGripTracker::kStretch);
    // With an empty list there is no next mode and there are no names. Both calls must say so by
    // returning false, and the vector must stay empty.
    EXPECT_FALSE(tracker.ApplyNextMode());
    std::vector<CLuString> names;
    EXPECT_FALSE(tracker.GetModeNames(names, nullptr));
    EXPECT_TRUE(names.empty());
}

TEST_F(GripModeCycling, AReleaseOfCtrlHeldWhenTheEditBeganDoesNotCycle)
{
    const auto heldAtTheStart = [this] {
        // As a window system sends it: Qt adds the key itself to the modifiers of the press.
        document->GetInputContext()->ProcessKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier));
        CLuMultiModesGripTracker tracker(document, {}, {}, CLuGripTracker::kStretch);
        CLuHitTestInfo release(document, {.type = CLuHitTestInfo::Type::KeyRelease, .key = Qt::Key_Control});
        tracker.Update(nullptr, &release);
        EXPECT_EQ(currentMode(), 1);
        tracker.Update(nullptr, &release);
        EXPECT_EQ(currentMode(), 2);
    };
    type(click({10, 0}), UserStep(heldAtTheStart), "^C");
}

TEST_F(GripModeCycling, OnlyTheModeThatKeepsKeywordsShowsThemYetTheRequestTakesThemInEveryMode)
{
    // Inserted at the front, which makes it the mode the edit opens in. One press of Ctrl then
    // leads to Stretch.
    modes.modes.insertAt(0, {.Mode = CLuMultiModesGripTracker::kKeepKeywordsMode,
                             .DisplayName = "Keep",
                             .Message = "Keeping.",
                             .Prompt = "Specify kept point"});
    QString atStart;
    QString afterCtrl;
    const auto check = [&](QString& text) { return [&] { text = QString::fromStdString(prompt()); }; };
    // The keyword is typed in Stretch, whose prompt does not list it, and it still ends the edit.
    // That is why this sequence needs no cancel at its end.
    type(click({10, 0}), UserStep(check(atStart)), key(Qt::Key_Control), UserStep(check(afterCtrl)), "eXit");
    EXPECT_EQ(atStart.toStdString(), "Specify kept point [Base/eXit]: ") << history();
    EXPECT_EQ(afterCtrl.toStdString(), "Specify stretch point: ");
    EXPECT_THAT(history(), HasSubstr("Stretching."));
    EXPECT_FALSE(document->GetCommandState()->IsCommandActive()) << history();
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
}

TEST_F(GripModeCycling, AnImmediateModeChosenWhileMovingPutsTheEditBackIntoStretching)
{
    modes.modes.append(
        {.Mode = 9, .DisplayName = "Snap", .Message = "Snapping.", .ActionType = CLuMultiModesGripPE::kImmediate});
    // The empty entry takes the edit from stretching on to moving, and there the immediate mode is
    // chosen. The header of stretching therefore appears twice: at the start and after the choice.
    type(click({10, 0}), "", rightClickAndChoose({5, 5}, "Snap"), "^C");
    const QString shown = QString::fromStdString(history());
    EXPECT_EQ(shown.count("** STRETCH **"), 2) << "stretching, moving, then stretching again";
    EXPECT_THAT(history(), Not(HasSubstr("Requires a point or an option keyword.")));
    EXPECT_EQ(currentMode(), 9);
    EXPECT_EQ(line.openAs<OdDbLine>()->startPoint(), OdGePoint3d(0, 0, 0)) << "the line was not moved as a whole";
}

} // namespace
