#include "controls/scales/LuQtScaleListCombobox.h"
#include "dimensionpalette/LuDimPaleteManager.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "dimensionpalette/LuSmartEdits.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuLayouts.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/views/LuView.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/ShownWindow.h"
#include "support/sdk/TestDrawing.h"
#include "support/workbench/WindowSteps.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>

#include <iterator>

using namespace testing;

namespace {

using Step = WindowStep;

/// The window with a drawing of two lines and a circle, all three selected, as a drafter leaves them before turning
/// to the palettes and boxes around the drawing. Dynamic input is off, so that what the keys reach shows on the
/// command line alone.
class FloatingWindowKeys : public Test {
protected:
    FloatingWindowKeys()
    {
        odSetVar(OdVar::DYNMODE, short(-3));
        window.show();
        EXPECT_TRUE(waitUntilActive(window));
        document = workbench::newDrawing();
        TestDrawing drawing(document->GetDatabase());
        drawing.addLine({-10, -5}, {10, 5});
        drawing.addLine({-10, 5}, {10, -5});
        drawing.add(makeCircle({0, 0}, 3));
        document->GetActiveView()->ZoomWindow({-20, -10, 0}, {20, 10, 0});
        view = document->GetViewWidget();
        QTest::mouseMove(view, view->rect().center());
    }

    ~FloatingWindowKeys() override { odSetVar(OdVar::DYNMODE, m_dynamicInput); }

    /// Each step once the one before has had its effect, as a person's next key or click comes. What still waits long
    /// after the last step fails the test and is cancelled, so that the loop in which it waits can end.
    void work(const std::vector<Step>& steps) const
    {
        runWindowSteps(steps, [this] {
            ADD_FAILURE() << "a request still waits: " << history();
            document->GetCommandState()->CancelAll();
        });
    }

    /// Where the keyboard is.
    QWidget* focus() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    }

    /// Keys typed where the keyboard is, one after another, each a step of its own.
    std::vector<Step> typed(const std::string& text) const
    {
        std::vector<Step> keys;
        for (const char character : text)
            keys.emplace_back([this, character] { QTest::keyClick(focus(), character); });
        return keys;
    }

    /// Adds the keys of `text` to the steps, each a step of its own.
    void typeInto(std::vector<Step>& steps, const std::string& text) const
    {
        std::vector<Step> keys = typed(text);
        steps.insert(steps.end(), std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
    }

    Step key(Qt::Key code, Qt::KeyboardModifiers modifiers = {}) const
    {
        return [this, code, modifiers] { QTest::keyClick(focus(), code, modifiers); };
    }

    static Step pause(int rounds = 4) { return pauseForEvents(rounds); }

    std::vector<Step> selectingEverything() const
    {
        std::vector<Step> steps = typed("smartselect k * ");
        steps.push_back(pause());
        return steps;
    }

    /// The steps of a person who clicks the first line, shows the palette with Ctrl+1 and clicks its Start X field,
    /// selecting its text; `field` receives the field, which the palette builds anew as the selection changes.
    std::vector<Step> toTheStartXOfTheFirstLine(QPointer<CLuPropertiesWindowLineEdit>& field) const
    {
        const OdDbObjectId line = TestDrawing(document->GetDatabase()).entities().front()->objectId();
        return {[this, line] {
                    const OdGePoint3d onIt = line.openAs<OdDbLine>()->startPoint() + OdGeVector3d(2, 1, 0);
                    const QPoint at = document->GetActiveView()->WorldToScreen(onIt).toPoint();
                    QTest::mouseMove(view, at);
                    QTest::mouseClick(view, Qt::LeftButton, {}, at);
                },
                pause(), key(Qt::Key_1, Qt::ControlModifier), pause(),
                [this, &field] {
                    field = palette()->findChild<CLuPropertiesWindowLineEdit*>("Start X");
                    clickOn(field);
                    if (field)
                        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                }};
    }

    CLuPropertiesWindow* palette() const { return window.findChild<CLuPropertiesWindow*>(); }
    QDockWidget* paletteDock() const { return window.findChild<QDockWidget*>("properties"); }

    /// A click on the widget, with the pointer moved there first, as a person clicks.
    static void clickOn(QWidget* widget)
    {
        if (!widget)
            return ADD_FAILURE() << "nothing to click";
        QTest::mouseMove(widget, widget->rect().center());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    /// A list opened by a click and closed by Escape, or by choosing the row below the current one.
    static std::vector<Step> openAndClose(const std::function<QComboBox*()>& list, bool choose)
    {
        return {[list] { clickOn(list()); }, pause(),
                [choose] {
                    QWidget* popup = QApplication::activePopupWidget();
                    if (!popup)
                        return ADD_FAILURE() << "the list did not open";
                    auto* rows = popup->findChild<QAbstractItemView*>();
                    QWidget* keys = rows ? static_cast<QWidget*>(rows) : popup;
                    if (choose) {
                        QTest::keyClick(keys, Qt::Key_Down);
                        QTest::keyClick(keys, Qt::Key_Return);
                    } else {
                        QTest::keyClick(keys, Qt::Key_Escape);
                    }
                },
                pause()};
    }

    std::string history() const { return document->GetCommandLine()->GetHistory().toStdString(); }

    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;
    CLuDocument* document = nullptr;
    QWidget* view = nullptr;

private:
    const short m_dynamicInput = odGetVar(OdVar::DYNMODE);
};

/// Clicks on the properties palette, the command history and the boxes of the tool bars and the status bar, then a
/// command typed: it reaches the command line whole, and nothing that was typed acts on the selection meanwhile.
TEST_F(FloatingWindowKeys, ACommandTypedAfterClicksAroundTheDrawingReachesTheCommandLine)
{
    const auto classFilter = [this] { return palette()->findChild<QComboBox*>("comboBox"); };
    const auto paletteButton = [this](const char* name) {
        return [this, name] { clickOn(palette()->findChild<QToolButton*>(name)); };
    };
    const auto toolbarList = [this](const char* toolbar) {
        return [this, toolbar] {
            QWidget* bar = window.findChild<QWidget*>(toolbar);
            return bar ? bar->findChild<QComboBox*>() : nullptr;
        };
    };
    const auto clickTheHistory = [this] { clickOn(window.findChild<QPlainTextEdit*>("history")); };
    const struct {
        const char* what;
        std::vector<Step> clicks;
    } rows[] = {
        {"the palette's class list, closed by Escape", openAndClose(classFilter, false)},
        {"a row of the palette's class list chosen", openAndClose(classFilter, true)},
        {"the palette's PICKADD button", {paletteButton("PICKADD"), pause(), paletteButton("PICKADD")}},
        {"the palette's class list, then the history",
         [&] {
             std::vector<Step> steps = openAndClose(classFilter, false);
             steps.push_back(clickTheHistory);
             return steps;
         }()},
        {"the history", {clickTheHistory}},
        {"the palette's class list, reached by Tab", {[classFilter] { classFilter()->setFocus(Qt::TabFocusReason); }}},
        {"the linetype list of the heads-up tool bar, closed by Escape",
         {[] {
              QWidget* bar = nullptr;
              for (QWidget* window : QApplication::topLevelWidgets()) {
                  if (window->inherits("CLuHeadsUpDisplayDlg") && window->isVisible())
                      bar = window;
              }
              auto* button = bar ? bar->findChild<QToolButton*>("tbLineStyle") : nullptr;
              if (!button)
                  return ADD_FAILURE() << "no heads-up tool bar beside the selection";
              // Its list waits in a loop of its own once open.
              QTimer::singleShot(50, [] {
                  if (QWidget* popup = QApplication::activePopupWidget())
                      QTest::keyClick(popup, Qt::Key_Escape);
              });
              bar->activateWindow();
              clickOn(button);
          },
          pause()}},
        {"the first list of the properties tool bar", openAndClose(toolbarList("properties"), false)},
        {"the first list of the styles tool bar", openAndClose(toolbarList("styles"), false)},
        {"the status bar's annotation scales",
         openAndClose([this] { return window.findChild<QComboBox*>("annotationScale"); }, false)},
    };
    for (const auto& row : rows) {
        const std::size_t before = history().size();
        std::vector<Step> steps = selectingEverything();
        steps.push_back(key(Qt::Key_1, Qt::ControlModifier));
        steps.push_back(pause());
        steps.insert(steps.end(), row.clicks.begin(), row.clicks.end());
        typeInto(steps, "zoom\r");
        bool selectionKept = false;
        steps.emplace_back([&] { selectionKept = document->GetSelectionSet()->GetCount() == 3; });
        steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
        steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
        work(steps);

        EXPECT_THAT(history().substr(before), HasSubstr("Command: zoom\n")) << row.what;
        EXPECT_TRUE(selectionKept) << row.what;
        EXPECT_EQ(TestDrawing(document->GetDatabase()).entities().size(), 3u) << row.what;
        if (paletteDock()->isVisible())
            work({key(Qt::Key_1, Qt::ControlModifier)});
    }
}

/// The drafter's keys: the class list, Escape; the history, Escape, Escape; Ctrl+1. The first Escape closes the list,
/// the next ends the selection as it does over the drawing, Ctrl+1 hides the palette, and ZOOM typed then is a command.
TEST_F(FloatingWindowKeys, EscapeInThePaletteEndsTheSelectionAndCtrl1ShowsAndHidesIt)
{
    const auto classFilter = [this] { return palette()->findChild<QComboBox*>("comboBox"); };
    std::vector<Step> steps = selectingEverything();
    steps.push_back(key(Qt::Key_1, Qt::ControlModifier));
    steps.push_back(pause());
    bool shown = false;
    // The drawing's aids that belong to the palette, such as its vertex marker, know that it is open.
    int openWhileShown = -1;
    steps.emplace_back([&] {
        shown = paletteDock()->isVisible();
        openWhileShown = odGetVar(OdVar::OPMSTATE);
    });
    for (Step& step : openAndClose(classFilter, false))
        steps.push_back(std::move(step));
    int selectedAfterTheList = -1;
    steps.emplace_back([&] { selectedAfterTheList = document->GetSelectionSet()->GetCount(); });
    steps.emplace_back([this] { clickOn(window.findChild<QPlainTextEdit*>("history")); });
    steps.push_back(key(Qt::Key_Escape));
    steps.push_back(key(Qt::Key_Escape));
    int selectedAfterEscape = -1;
    steps.emplace_back([&] { selectedAfterEscape = document->GetSelectionSet()->GetCount(); });
    steps.push_back(key(Qt::Key_1, Qt::ControlModifier));
    steps.push_back(pause());
    bool hidden = false;
    int openWhileHidden = -1;
    steps.emplace_back([&] {
        hidden = !paletteDock()->isVisible();
        openWhileHidden = odGetVar(OdVar::OPMSTATE);
    });
    typeInto(steps, "zoom\r");
    // The first may only close the list of suggestions that the typed name opened.
    steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
    steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
    work(steps);

    EXPECT_TRUE(shown);
    EXPECT_EQ(openWhileShown, 1);
    EXPECT_EQ(selectedAfterTheList, 3);
    EXPECT_EQ(selectedAfterEscape, 0);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(openWhileHidden, 0);
    EXPECT_THAT(history(), HasSubstr("Command: zoom\n"));
}

/// A value typed into a field of the palette and left with Escape: the field shows its value again, nothing is
/// written, and the keys typed next are a command; a second Escape ends the selection.
TEST_F(FloatingWindowKeys, EscapeLeavesAFieldOfThePaletteAsItWasAndTheNextEscapeEndsTheSelection)
{
    const OdDbObjectId line = TestDrawing(document->GetDatabase()).entities().front()->objectId();
    QPointer<CLuPropertiesWindowLineEdit> field;
    std::vector<Step> steps = toTheStartXOfTheFirstLine(field);
    typeInto(steps, "99");
    steps.push_back(key(Qt::Key_Escape));
    steps.push_back(pause());
    QString shownAfterEscape;
    int selectedAfterEscape = -1;
    steps.emplace_back([&] {
        shownAfterEscape = field ? field->text() : "the field is gone";
        selectedAfterEscape = document->GetSelectionSet()->GetCount();
    });
    typeInto(steps, "zoom\r");
    steps.push_back(key(Qt::Key_Escape));
    steps.push_back(key(Qt::Key_Escape));
    int selectedAtTheEnd = -1;
    steps.emplace_back([&] { selectedAtTheEnd = document->GetSelectionSet()->GetCount(); });
    work(steps);

    EXPECT_EQ(shownAfterEscape.toStdString(), "-10.0000");
    EXPECT_EQ(selectedAfterEscape, 1);
    EXPECT_THAT(line.openAs<OdDbLine>()->startPoint(), IsNear({-10, -5}));
    EXPECT_THAT(history(), HasSubstr("Command: zoom\n"));
    EXPECT_EQ(selectedAtTheEnd, 0);
}

} // namespace

/// A field's own menu, opened and closed by Escape, leaves the keyboard in the field: what is typed next is its value.
TEST_F(FloatingWindowKeys, AFieldOfThePaletteKeepsTheKeyboardAfterItsMenuIsClosed)
{
    QPointer<CLuPropertiesWindowLineEdit> field;
    std::vector<Step> steps = toTheStartXOfTheFirstLine(field);
    steps.emplace_back([&] {
        if (!field)
            return;
        QContextMenuEvent menu(QContextMenuEvent::Mouse, field->rect().center(),
                               field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &menu);
    });
    steps.push_back(pause());
    // The menu is open until its Escape, which comes as the next key of a person does, whatever the pace of the steps.
    bool menuShown = false;
    steps.emplace_back([&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menuShown = true;
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    steps.push_back(pause());
    typeInto(steps, "7");
    QString typedIntoTheField;
    steps.emplace_back([&] { typedIntoTheField = field ? field->text() : "the field is gone"; });
    steps.push_back(key(Qt::Key_Escape));
    steps.push_back(key(Qt::Key_Escape));
    work(steps);

    EXPECT_TRUE(menuShown);
    EXPECT_EQ(typedIntoTheField.toStdString(), "7");
}

/// A scale chosen in the viewport scale list for the selected viewport of a sheet goes to that viewport alone, and
/// Escape then ends the selection, so that the next click selects another viewport instead of adding it.
TEST_F(FloatingWindowKeys, AfterAScaleIsChosenForAViewportEscapeEndsTheSelection)
{
    std::vector<Step> sheet = {[this] { window.findChild<QTabBar*>("layouts")->setCurrentIndex(1); }, pause(20)};
    typeInto(sheet, "viewport 250,40 400,200 ");
    work(sheet);
    const auto layout = LuLayouts::Find(*document->GetDatabase(), "Layout1").openAs<OdDbLayout>();
    const OdDbObjectIdArray viewports = layout->getViewportArray();
    ASSERT_EQ(viewports.size(), 3u) << history();
    const auto edgeOf = [this](OdDbObjectId id) {
        const OdDbViewportPtr viewport = id.openAs<OdDbViewport>();
        const OdGePoint3d left = viewport->centerPoint() - OdGeVector3d(viewport->width() / 2, 0, 0);
        return document->GetActiveView()->WorldToScreen(left).toPoint();
    };
    const auto clickAt = [this](QPoint at) {
        return [this, at] {
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
        };
    };
    const double otherScale = viewports[2].openAs<OdDbViewport>()->customScale();
    std::vector<Step> steps = {clickAt(edgeOf(viewports[1])), pause()};
    int selectedBefore = -1;
    steps.emplace_back([&] { selectedBefore = document->GetSelectionSet()->GetCount(); });
    const auto scales = [this] { return window.findChild<CLuQtScaleListCombobox*>(); };
    steps.emplace_back([scales] {
        // Its arrow, which opens the list of an editable box.
        QComboBox* list = scales();
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 4, list->height() / 2));
    });
    steps.push_back(pause());
    steps.emplace_back([] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QWidget* rows = popup->findChild<QAbstractItemView*>();
            QTest::keyClick(rows ? rows : popup, Qt::Key_Down);
            QTest::keyClick(rows ? rows : popup, Qt::Key_Return);
        }
    });
    steps.push_back(pause());
    steps.push_back(key(Qt::Key_Escape));
    int selectedAfterEscape = -1;
    steps.emplace_back([&] { selectedAfterEscape = document->GetSelectionSet()->GetCount(); });
    steps.push_back(key(Qt::Key_Escape));
    work(steps);

    EXPECT_EQ(selectedBefore, 1);
    EXPECT_NE(viewports[1].openAs<OdDbViewport>()->customScale(), otherScale) << "no scale was chosen";
    EXPECT_EQ(selectedAfterEscape, 0);
    EXPECT_EQ(viewports[2].openAs<OdDbViewport>()->customScale(), otherScale);
}

namespace {

/// A linear dimension, and the steps that select it and show the dimension palette for it. DIMPAL waits while the
/// palette is shown, inside the steps, so all of them are worked at once, and what is left open at the end is
/// cancelled.
class DimensionPaletteKeys : public FloatingWindowKeys {
protected:
    DimensionPaletteKeys() { work(typed("dimlinear -5,0 5,0 0,4 ")); }

    /// Selects the dimension and shows the palette for it, as its icon does when the pointer rests beside it.
    void showThePalette() const
    {
        OdArray<OdDbObjectId> ids;
        ids.append(dimension()->objectId());
        document->GetSelectionSet()->AddIds(ids);
        LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::getPalette(document);
        palette->setDimensionIds(ids);
        palette->showPalette();
    }

    void workAndCancel(const std::vector<Step>& steps)
    {
        QTimer giveUp;
        giveUp.setSingleShot(true);
        giveUp.callOnTimeout([this] {
            if (LuQtWidgetDimPallet* palette = shownPalette())
                palette->reject();
            document->GetCommandState()->CancelAll();
        });
        giveUp.start(20000);
        std::vector<Step> all = steps;
        all.emplace_back([] {
            if (LuQtWidgetDimPallet* palette = shownPalette())
                palette->reject();
        });
        all.push_back(pause());
        work(all);
    }

    static OdDbDimensionPtr dimension()
    {
        for (const OdDbEntityPtr& entity : TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).entities()) {
            if (const OdDbDimensionPtr found = OdDbDimension::cast(entity))
                return found;
        }
        return {};
    }

    static LuQtWidgetDimPallet* shownPalette()
    {
        LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::existingPalette();
        return palette && palette->isVisible() ? palette : nullptr;
    }
};

/// In each text box of the palette, "typ" and then Escape or Return: the box keeps "typ", which the dimension shows
/// at once, and LINE typed afterwards is a command, not more text; Return puts no line break into the text.
TEST_F(DimensionPaletteKeys, EscapeOrReturnInATextBoxGivesTheKeyboardBackToTheCommandLine)
{
    ASSERT_TRUE(dimension());
    struct Seen {
        std::string what;
        bool shown = false;
        std::string kept;
        std::size_t historyBefore = 0;
        std::vector<std::string> pictureTexts;
    };
    std::vector<Seen> seen;
    std::vector<Step> steps;
    // The value last: a value of its own disables the other boxes.
    for (const char* name : {"leAboveText", "lePreText", "lePostText", "leBelowText", "leDimensionValue"}) {
        for (const Qt::Key end : {Qt::Key_Escape, Qt::Key_Return}) {
            const std::size_t row = seen.size();
            seen.push_back({.what = std::string(name) + (end == Qt::Key_Escape ? ", Escape" : ", Return")});
            steps.emplace_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
            steps.push_back(pause());
            steps.emplace_back([&seen, row, name, this] {
                showThePalette();
                seen[row].historyBefore = history().size();
                LuQtWidgetDimPallet* palette = shownPalette();
                seen[row].shown = palette != nullptr;
                auto* box = palette ? palette->findChild<QTextEdit*>(name) : nullptr;
                if (!box)
                    return;
                clickOn(box);
                // The window system gives the keyboard to the window that is clicked, and the click to the box.
                QApplication::setActiveWindow(box->window());
                box->setFocus(Qt::MouseFocusReason);
                seen[row].shown = QApplication::focusWidget() == box;
                box->selectAll();
            });
            // The keys come after the click has had its effect, as a person's do.
            steps.push_back(pause());
            typeInto(steps, "typ");
            steps.push_back(key(end));
            steps.push_back(pause());
            steps.emplace_back([&seen, row, name] {
                const LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::existingPalette();
                const auto* box = palette ? palette->findChild<QTextEdit*>(name) : nullptr;
                seen[row].kept = box ? box->toPlainText().toStdString() : "no box";
                seen[row].pictureTexts = shownTexts(*dimension());
            });
            typeInto(steps, "line\r");
            steps.push_back(pause());
            steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
            steps.push_back(pause());
            steps.emplace_back([&seen, row, name, this] {
                const LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::existingPalette();
                const auto* box = palette ? palette->findChild<QTextEdit*>(name) : nullptr;
                if (box && box->toPlainText() != "typ")
                    seen[row].kept = box->toPlainText().toStdString();
                seen[row].what += history().find("Command: line\n", seen[row].historyBefore) == std::string::npos
                                      ? " (line did not reach the command line)"
                                      : "";
            });
        }
    }
    workAndCancel(steps);

    for (const Seen& row : seen) {
        EXPECT_TRUE(row.shown) << row.what;
        EXPECT_EQ(row.kept, "typ") << row.what;
        EXPECT_THAT(row.what, Not(HasSubstr("did not reach"))) << row.what;
        EXPECT_THAT(row.pictureTexts, Contains(HasSubstr("typ"))) << row.what;
        EXPECT_THAT(row.pictureTexts, Each(Not(AnyOf(HasSubstr("line"), HasSubstr("\n"))))) << row.what;
    }
}

/// The dimension picked, the pointer rested on the icon beside it until the palette opens, and ZOOM W typed with the
/// pointer still there: the command goes away with the palette and gets every answer; the palette does not come back
/// inside it to take one.
TEST_F(DimensionPaletteKeys, ACommandTypedWithThePointerOnTheIconGetsEveryAnswer)
{
    ASSERT_TRUE(dimension());
    bool opened = false;
    bool reopened = false;
    const std::size_t before = history().size();
    std::vector<Step> steps = {[this] { QTest::keyClick(view, Qt::Key_Escape); },
                               pause(),
                               [this] {
                                   const OdGePoint3d onTheLine(2, 4, 0);
                                   const QPoint at = document->GetActiveView()->WorldToScreen(onTheLine).toPoint();
                                   QTest::mouseMove(view, at);
                                   QTest::mouseClick(view, Qt::LeftButton, {}, at);
                               },
                               pause(),
                               [this] {
                                   const OdGePoint3d icon =
                                       CLuDimPaleteManager::getInstance()->getDimPaletteIconLocation();
                                   // The middle of the image, which stands 12 pixels right of and above the point.
                                   const QPoint s = document->GetActiveView()->WorldToScreenPixel(icon);
                                   QTest::mouseMove(view, s + QPoint(27, -27));
                                   QTest::mouseMove(view, s + QPoint(28, -28));
                               },
                               pause(),
                               [&] {
                                   opened = shownPalette() != nullptr;
                                   // The palette shows without taking the keyboard, which the window system leaves
                                   // with the main window; the offscreen platform activates every window shown.
                                   QApplication::setActiveWindow(&window);
                               }};
    typeInto(steps, "zoom\r");
    steps.push_back(pause());
    steps.emplace_back([&] { reopened = shownPalette() != nullptr; });
    typeInto(steps, "w\r-1,-1\r1,1\r");
    steps.push_back(pause());
    workAndCancel(steps);

    EXPECT_TRUE(opened);
    EXPECT_FALSE(reopened);
    EXPECT_THAT(history().substr(before), HasSubstr("<real time>: w\n"));
    EXPECT_THAT(history().substr(before), HasSubstr("Specify opposite corner: 1,1\n"));
}

/// DIMCONTINUE waits for a point; the pointer rests on the icon of the dimension just made, and the palette opens
/// inside the command. The point typed then is the command's: it makes the next dimension.
TEST_F(DimensionPaletteKeys, APointTypedWhileThePaletteIsOpenInsideACommandIsTheCommands)
{
    ASSERT_TRUE(dimension());
    bool opened = false;
    std::vector<Step> steps = {[this] { QTest::keyClick(view, Qt::Key_Escape); }, pause()};
    typeInto(steps, "dimcontinue\r10,0\r");
    steps.push_back(pause());
    steps.emplace_back([this] {
        // Later, from the loop of events: the palette opens inside the command and waits in a loop of its own, in
        // which the steps go on.
        QTimer::singleShot(0, view, [this] {
            const OdGePoint3d icon = CLuDimPaleteManager::getInstance()->getDimPaletteIconLocation();
            const QPoint s = document->GetActiveView()->WorldToScreenPixel(icon);
            QTest::mouseMove(view, s + QPoint(27, -27));
            QTest::mouseMove(view, s + QPoint(28, -28));
        });
    });
    steps.push_back(pause());
    steps.emplace_back([&] {
        opened = shownPalette() != nullptr;
        // As the window system leaves it, with the main window; the offscreen platform activates every window shown.
        QApplication::setActiveWindow(&window);
    });
    const std::size_t before = history().size();
    typeInto(steps, "15,0\r");
    steps.push_back(pause());
    std::size_t dimensions = 0;
    bool closed = false;
    steps.emplace_back([&] {
        closed = shownPalette() == nullptr;
        for (const OdDbEntityPtr& entity : TestDrawing(document->GetDatabase()).entities())
            dimensions += OdDbDimension::cast(entity) ? 1 : 0;
    });
    steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
    steps.push_back(pause());
    workAndCancel(steps);

    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
    EXPECT_THAT(history().substr(before), HasSubstr("[Undo/Select]: 15,0\n"));
    EXPECT_EQ(dimensions, 3u);
}

/// A click on a button of the palette, with the keyboard in its text above the line as the palette opened: the button
/// does its work, and LINE typed afterwards is a command, not text above the line.
TEST_F(DimensionPaletteKeys, AClickOnAButtonOfThePaletteLeavesTheKeyboardWithTheCommandLine)
{
    ASSERT_TRUE(dimension());
    QPointer<QTextEdit> above;
    bool parenthesesOn = false;
    const std::size_t before = history().size();
    std::vector<Step> steps = {[&] {
        showThePalette();
        LuQtWidgetDimPallet* palette = shownPalette();
        above = palette ? palette->findChild<QTextEdit*>("leAboveText") : nullptr;
        auto* button = palette ? palette->findChild<QToolButton*>("tbParenthesis") : nullptr;
        if (!above || !button)
            return;
        QApplication::setActiveWindow(palette);
        above->setFocus(Qt::OtherFocusReason);
        clickOn(button);
        parenthesesOn = button->isChecked();
    }};
    steps.push_back(pause());
    typeInto(steps, "line\r");
    steps.push_back(pause());
    QString aboveText;
    steps.emplace_back([&] { aboveText = above ? above->toPlainText() : "no box"; });
    steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
    steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
    workAndCancel(steps);

    EXPECT_TRUE(parenthesesOn);
    EXPECT_EQ(aboveText.toStdString(), "");
    EXPECT_THAT(history().substr(before), HasSubstr("Command: line\n"));
}

/// A dimension value of its own greys the other boxes. A click on one of them, with the keyboard in the value, is a
/// click beside the text: LINE typed afterwards is a command, and the value stays as it was.
TEST_F(DimensionPaletteKeys, AClickOnAGreyedBoxLeavesTheKeyboardWithTheCommandLine)
{
    ASSERT_TRUE(dimension());
    QPointer<QTextEdit> value;
    bool greyed = false;
    const std::size_t before = history().size();
    std::vector<Step> steps = {[&] {
        showThePalette();
        LuQtWidgetDimPallet* palette = shownPalette();
        value = palette ? palette->findChild<QTextEdit*>("leDimensionValue") : nullptr;
        if (!value)
            return;
        QApplication::setActiveWindow(palette);
        value->setFocus(Qt::MouseFocusReason);
        value->selectAll();
    }};
    steps.push_back(pause());
    typeInto(steps, "12");
    steps.push_back(pause());
    steps.emplace_back([&] {
        auto* below = value ? value->window()->findChild<QTextEdit*>("leBelowText") : nullptr;
        greyed = below && !below->isEnabled();
        clickOn(below);
    });
    steps.push_back(pause());
    typeInto(steps, "line\r");
    steps.push_back(pause());
    QString valueText;
    steps.emplace_back([&] { valueText = value ? value->toPlainText() : "no box"; });
    steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
    steps.push_back([this] { QTest::keyClick(view, Qt::Key_Escape); });
    workAndCancel(steps);

    EXPECT_TRUE(greyed);
    EXPECT_EQ(valueText.toStdString(), "12");
    EXPECT_THAT(history().substr(before), HasSubstr("Command: line\n"));
}

} // namespace
