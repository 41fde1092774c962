#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "core/attributes/LuBlockAttributes.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/completion/LuAutocompleteOptions.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewportExtents.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/LuNoteGlyph.h"
#include "notes/NoteEditorCommandSettings.h"
#include "notes/toolbars/LuDlgToolbar.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/ShownWindow.h"
#include "support/sdk/TestDrawing.h"
#include "support/workbench/WorkbenchTest.h"
#include "tables/LuTableCellGrip.h"
#include "tables/LuTableEditTracker.h"
#include "tables/ui/LuTableEditorToolBar.h"
#include "textdialogs/attributes/LuDlgAttEditValue.h"
#include "widgets/edits/LuOneLineTextEdit.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <optional>

using namespace testing;

namespace {

/// Keys of a text as the window system hands them to a window: a capital letter or a sign typed with Shift comes
/// between Shift's press and release. The key that ends it, if any, is pressed with the modifiers given.
void postKeys(QWindow& window, const QString& text, Qt::Key end = Qt::Key_unknown,
              Qt::KeyboardModifiers endModifiers = Qt::NoModifier)
{
    const auto post = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& typed = {}) {
        QCoreApplication::postEvent(&window, new QKeyEvent(type, key, modifiers, typed));
    };
    for (const QChar character : text) {
        const bool shifted = character.isUpper() || QString("?:").contains(character);
        const Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
        // Qt names a key by its capital letter or by the sign itself.
        const int key = character.toUpper().unicode();
        if (shifted)
            post(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        post(QEvent::KeyPress, key, modifiers, character);
        post(QEvent::KeyRelease, key, modifiers, character);
        if (shifted)
            post(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    }
    if (end != Qt::Key_unknown) {
        post(QEvent::KeyPress, end, endModifiers);
        post(QEvent::KeyRelease, end, endModifiers);
    }
}

/// A person who types on while the program works: when a request shows its prompt, the keys of its answer are already
/// waiting, as the window system hands over those typed meanwhile, and the key that ends the answer comes a few rounds
/// of the event loop later, after what the program does of itself for a new prompt (a keyword list that opens takes
/// two), as a person's next key does.
class TypingAhead : public QObject {
public:
    struct Answer {
        QString prompt;
        QString text;
        Qt::Key end = Qt::Key_Return;
    };

    TypingAhead(QWindow& window, CLuCommandLine& commandLine, std::vector<Answer> answers)
        : m_window(window), m_answers(std::move(answers))
    {
        connect(&commandLine, &CLuCommandLine::promptChanged, this, &TypingAhead::answer);
    }

    bool IsDone() const { return m_next == m_answers.size(); }

private:
    static constexpr int kRoundsBeforeTheEnd = 8;

    void answer(const QString& prompt)
    {
        if (IsDone() || !prompt.startsWith(m_answers[m_next].prompt))
            return;
        const Answer& answer = m_answers[m_next++];
        postKeys(m_window, answer.text);
        endAfter(kRoundsBeforeTheEnd, answer.end);
    }

    void endAfter(int rounds, Qt::Key end)
    {
        QMetaObject::invokeMethod(
            this, [this, rounds, end] { rounds > 1 ? endAfter(rounds - 1, end) : postKeys(m_window, {}, end); },
            Qt::QueuedConnection);
    }

    QWindow& m_window;
    std::vector<Answer> m_answers;
    std::size_t m_next = 0;
};

/// Keys typed into the window, where the keyboard is, with the pointer over the drawing.
class KeyRouting : public Test {
protected:
    KeyRouting()
    {
        window.show();
        EXPECT_TRUE(waitUntilActive(window));
        workbench::newDrawing()->GetActiveView()->ZoomWindow({-20, -10, 0}, {20, 10, 0});
    }

    ~KeyRouting() override { odSetVar(OdVar::DYNMODE, m_dynamicInput); }

    /// A table of two rows and three columns 10 wide, in the middle of the active drawing's view.
    static OdDbObjectId addTable(std::optional<double> rowHeight = std::nullopt)
    {
        CLuDatabase* database = ACTIVE_DOCUMENT()->GetDatabase();
        const OdDbTablePtr made = OdDbTable::createObject();
        made->setDatabaseDefaults(database);
        made->setSize(2, 3);
        made->setPosition({-15, 5, 0});
        for (int column = 0; column < 3; ++column)
            made->setColumnWidth(column, 10);
        for (int row = 0; rowHeight && row < 2; ++row)
            made->setRowHeight(row, *rowHeight);
        return TestDrawing(database).add(made);
    }

    static OdGePoint3d middleOf(const OdDbTable& table, int row, int column)
    {
        OdGePoint3dArray corners;
        table.getCellExtents(row, column, false, corners);
        return corners[0] + (corners[3] - corners[0]) / 2;
    }

    /// Chooses the cell of row 1 and column 1 of a new table with a click, types the text on it as the window system
    /// hands the keys over, and accepts the edit in place that the first key opened; `inTheEdit` runs before it is
    /// accepted.
    static OdDbObjectId typeOnAChosenCell(const QString& text, const std::function<void()>& inTheEdit)
    {
        const OdDbObjectId tableId = addTable(4);
        const OdGePoint3d middle = middleOf(*tableId.openAs<OdDbTable>(), 1, 1);
        QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
        const QPoint cell = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(middle).toPoint();
        QTest::mouseMove(view, cell);
        QTest::mouseClick(view, Qt::LeftButton, {}, cell);
        QTimer::singleShot(300, [&] {
            inTheEdit();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        });
        postKeys(*view->window()->windowHandle(), text);
        QTest::qWait(600);
        return tableId;
    }

    /// Each key once the one before has had its effect: a command that a key starts waits in a loop of its own.
    void typeAfterAnother(const std::vector<std::function<void()>>& keys)
    {
        QEventLoop loop;
        std::function<void(std::size_t)> next = [&](std::size_t index) {
            QTimer::singleShot(5, &loop, [&, index] {
                if (index == keys.size())
                    return loop.quit();
                keys[index]();
                next(index + 1);
            });
        };
        next(0);
        loop.exec();
    }

    std::vector<std::function<void()>> typed(const std::string& text)
    {
        std::vector<std::function<void()>> keys;
        for (const char character : text)
            keys.emplace_back([this, character] { QTest::keyClick(focus(), character); });
        return keys;
    }

    /// Where the keys go: a box at the cursor, or else the command line.
    QWidget* focus() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget() : window.GetFocusWidget();
    }

    /// A key clicked where the keys go when its turn comes.
    std::function<void()> keyAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        return [this, key, modifiers] { QTest::keyClick(focus(), key, modifiers); };
    }

    static std::function<void()> keyOn(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        return [widget, key, modifiers] { QTest::keyClick(widget, key, modifiers); };
    }

    static std::vector<OdDbEntityPtr> entities() { return TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).entities(); }

    /// The texts of the drawing's notes, in the drawing's order.
    static std::vector<std::string> noteTexts()
    {
        std::vector<std::string> texts;
        for (const OdDbEntityPtr& entity : entities()) {
            if (const OdDbMTextPtr note = OdDbMText::cast(entity))
                texts.push_back(note->text().toStdString());
        }
        return texts;
    }

    /// The keys that begin a note at two corners and wait until its editor is ready: MTEXT, 0,0 and 8,-4, each posted
    /// to the window with its Return as the window system hands typed keys over, then the rounds the editor takes to
    /// open. The keys after them go into the note.
    std::vector<std::function<void()>> openingANoteAtTwoCorners()
    {
        std::vector<std::function<void()>> keys;
        for (const char* answer : {"mtext", "0,0", "8,-4"})
            keys.emplace_back([this, answer] { postKeys(*window.windowHandle(), answer, Qt::Key_Return); });
        keys.insert(keys.end(), 20, [] {});
        return keys;
    }

    /// The keys that open the table cell at `point` for editing: EDITTABLE and the point, typed.
    std::vector<std::function<void()>> openingTheCellAt(const OdGePoint3d& point)
    {
        return typed(QString("edittable %1,%2 ").arg(point.x).arg(point.y).toStdString());
    }

    /// An edit that the keys leave open is cancelled after `ms`, so that a failure does not wait for ever.
    static void cancelWhatIsLeftOpenAfter(QTimer& giveUp, int ms)
    {
        giveUp.setSingleShot(true);
        giveUp.callOnTimeout([] { ACTIVE_DOCUMENT()->GetCommandState()->CancelAll(); });
        giveUp.start(ms);
    }

    /// What the text edited in place holds after "cd" and then Ctrl+Z are typed on its tool bar, and whether it had
    /// one.
    struct UndoOnTheToolBar {
        bool hadToolBar = false;
        std::vector<std::string> seen;
    };

    /// After `opening`, which begins to edit a text in place, "ab" is typed over the drawing into `drawing()` and the
    /// caret moved away and back, so that what is typed next is a step of its own. A click on the tool bar's Bold gives
    /// the bar the keyboard; "cd" and Ctrl+Z are typed there, and Ctrl+Return typed into `drawing()` ends the edit.
    UndoOnTheToolBar typeCtrlZOnTheToolBar(std::vector<std::function<void()>> opening,
                                           const std::function<QWidget*()>& drawing)
    {
        CLuDocument* document = ACTIVE_DOCUMENT();
        const auto tracker = [document] { return NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document); };
        const auto text = [&tracker] {
            QString typed;
            for (const auto& line : tracker()->getActiveEditor()->m_lines) {
                for (const auto& glyph : line->m_glyphs)
                    typed += glyph->m_text;
            }
            return typed.toStdString();
        };
        UndoOnTheToolBar undo;
        QWidget* bar = nullptr;
        std::vector<std::function<void()>> keys = std::move(opening);
        keys.emplace_back([&drawing] { QTest::keyClicks(drawing(), "ab"); });
        keys.emplace_back([&drawing] { QTest::keyClick(drawing(), Qt::Key_Left); });
        keys.emplace_back([&drawing] { QTest::keyClick(drawing(), Qt::Key_Right); });
        keys.emplace_back([&] {
            bar = tracker() ? tracker()->formattingToolbar() : nullptr;
            if (!bar)
                return;
            bar->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(bar));
            QTest::mouseClick(bar->findChild<QAbstractButton*>("btnTextBold"), Qt::LeftButton);
        });
        keys.emplace_back([&] { QTest::keyClicks(bar ? QApplication::focusWidget() : drawing(), "cd"); });
        keys.emplace_back([&] { undo.seen.push_back(tracker() ? text() : "no edit"); });
        keys.emplace_back([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); });
        keys.insert(keys.end(), 20, [] {});
        keys.emplace_back([&] { undo.seen.push_back(tracker() ? text() : "no edit"); });
        keys.emplace_back([&drawing] { QTest::keyClick(drawing(), Qt::Key_Return, Qt::ControlModifier); });
        keys.insert(keys.end(), 20, [] {});
        typeAfterAnother(keys);
        QApplication::processEvents();
        undo.hadToolBar = bar != nullptr;
        return undo;
    }

    /// A mouse event posted to `view`, as the window system hands it over.
    static std::function<void()> posted(QWidget* view, QEvent::Type type, Qt::MouseButton button, QPoint at,
                                        Qt::MouseButtons held)
    {
        return [view, type, button, at, held] {
            QCoreApplication::postEvent(view, new QMouseEvent(type, at, view->mapToGlobal(at), button, held, {}));
        };
    }

    /// Appends a middle-button drag over `view` from `pressed` by `dragged`, in three steps, and the button let go.
    /// `grabbed` becomes the drawing's point under the press, which the drag takes hold of.
    static void dragWithTheMiddleButton(std::vector<std::function<void()>>& keys, QWidget* view, QPoint pressed,
                                        QPoint dragged, OdGePoint3d& grabbed)
    {
        keys.emplace_back(
            [pressed, &grabbed] { grabbed = ACTIVE_DOCUMENT()->GetActiveView()->ScreenToWorld(pressed); });
        keys.push_back(posted(view, QEvent::MouseButtonPress, Qt::MiddleButton, pressed, Qt::MiddleButton));
        keys.insert(keys.end(), 20, [] {});
        for (int step = 1; step <= 3; ++step)
            keys.push_back(
                posted(view, QEvent::MouseMove, Qt::NoButton, pressed + dragged * step / 3, Qt::MiddleButton));
        keys.push_back(posted(view, QEvent::MouseButtonRelease, Qt::MiddleButton, pressed + dragged, Qt::NoButton));
        keys.insert(keys.end(), 20, [] {});
    }

    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;

private:
    const short m_dynamicInput = odGetVar(OdVar::DYNMODE);
};

TEST_F(KeyRouting, ReachTheCommandLineWhileDynamicInputIsOff)
{
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    std::vector<std::function<void()>> keys{[this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_F12); }};
    for (auto& key : typed("line 0,0 4,0  "))
        keys.push_back(std::move(key));
    typeAfterAnother(keys);
    EXPECT_LT(odGetVar(OdVar::DYNMODE), 0);
    EXPECT_THAT(entities(), ElementsAre(IsLine({0, 0}, {4, 0})));
}

TEST_F(KeyRouting, ReachTheCommandLineAfterASheetTabWasChosen)
{
    auto* tabs = window.findChild<QTabBar*>("layouts");
    ASSERT_TRUE(tabs);
    std::vector<std::function<void()>> keys{
        [tabs] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center()); }};
    for (auto& key : typed("line 1,1 5,1  "))
        keys.push_back(std::move(key));
    typeAfterAnother(keys);

    CLuDatabase* database = ACTIVE_DOCUMENT()->GetDatabase();
    EXPECT_FALSE(database->IsModelLayoutActive());
    const auto sheet = database->getPaperSpaceId().openAs<OdDbBlockTableRecord>();
    EXPECT_THAT(TestDrawing(database).entities(), IsEmpty());
    EXPECT_TRUE(std::ranges::any_of(sheet->entityIds(), [](OdDbObjectId id) { return id.openAs<OdDbLine>(); }));
}

TEST_F(KeyRouting, ListLeavesTheHistoryPanelTheSizeTheUserGaveIt)
{
    TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).addLine({0, 0}, {3, 4});
    const QWidget* history = window.findChild<QWidget*>("history");
    ASSERT_TRUE(history);
    const int height = history->height();
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    typeAfterAnother(typed("list all  "));
    QApplication::processEvents();
    EXPECT_THAT(ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory().toStdString(), HasSubstr("\nLINE\n"));
    EXPECT_EQ(history->height(), height);

    typeAfterAnother({[this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_F2); }});
    EXPECT_TRUE(window.IsHistoryShown()) << "F2 shows the whole history";
    EXPECT_EQ(history->height(), height) << "in a window of its own";
}

// With the whole history shown beside the drawing, coordinates typed over the drawing go into the boxes at the cursor.
// A window manager that hands the keyboard of an activated window to the tool window over it gave it to the history
// each time a box at the cursor asked for its window to be active, at the first key: the keys after it reached the
// command line as the text of an answer, and the Y box went. Here that window system is asked twice to activate the
// history, as on its showing and at the first key; the history's own hand-back answers only the first.
TEST_F(KeyRouting, CoordinatesTypedOverTheDrawingGoIntoTheBoxesWhileTheWholeHistoryIsShown)
{
    odSetVar(OdVar::DYNMODE, short(3));
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    // Clear of the history, which stands at the window's upper right.
    const QPoint besideTheHistory(view->width() / 8, view->height() / 2);
    QTest::mouseMove(view, besideTheHistory);
    QWidget* history = nullptr;
    const auto activateHistory = [&] {
        history->activateWindow();
        QApplication::processEvents();
    };
    struct Seen {
        QWidget* active = nullptr;
        int pointerType = -2;
        QString x;
        LuDynamicInputValues::eState xState = LuDynamicInputValues::NoState;
        bool yTakesTheKeys = false;
    } seen;
    std::vector<std::function<void()>> keys = typed("line ");
    keys.emplace_back([&] {
        window.ShowHistory(true);
        history = window.findChild<QWidget*>("historyWindow");
        ASSERT_TRUE(history && history->isVisible());
        activateHistory();
        EXPECT_TRUE(waitUntilActive(window));
        activateHistory();
        ASSERT_FALSE(history->geometry().contains(view->mapToGlobal(besideTheHistory)));
        QTest::mouseMove(view, besideTheHistory + QPoint(5, 5));
    });
    // The keys go to whichever window the window system has made active.
    keys.emplace_back([&] {
        QWidget* active = QApplication::activeWindow();
        ASSERT_TRUE(active);
        postKeys(*active->windowHandle(), "7,");
    });
    keys.insert(keys.end(), 5, [] {});
    keys.emplace_back([&] {
        seen.active = QApplication::activeWindow();
        const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(ACTIVE_DOCUMENT());
        const CLuPointerInput* boxes = tracker ? tracker->pointerInput() : nullptr;
        if (!boxes || boxes->boxes().size() != 2)
            return;
        seen.pointerType = boxes->pointerType();
        seen.x = boxes->boxes()[0]->text();
        seen.xState = boxes->boxes()[0]->state();
        seen.yTakesTheKeys = QApplication::focusWidget() == boxes->boxes()[1];
    });
    // A person's Return comes some rounds of the event loop after the keys before it.
    for (const char* answer : {"3", "@4,0", ""}) {
        keys.emplace_back([this, answer] { postKeys(*window.windowHandle(), answer); });
        keys.insert(keys.end(), 5, [] {});
        keys.emplace_back([this] { postKeys(*window.windowHandle(), {}, Qt::Key_Return); });
    }
    keys.insert(keys.end(), 5, [] {});
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 5000);
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_EQ(seen.active, &window);
    EXPECT_EQ(seen.pointerType, CLuPointerInput::kPoint);
    EXPECT_EQ(seen.x, "7");
    EXPECT_TRUE(LuDynamicInputValues::isLockedStrictly(seen.xState)) << seen.xState;
    EXPECT_TRUE(seen.yTakesTheKeys) << "the Y box takes what is typed next";
    EXPECT_THAT(entities(), ElementsAre(IsLine({7, 3}, {11, 3})));
}

/// Cancel in the attribute editor gives the drawing back as it was, with nothing to save and no step to undo.
TEST_F(KeyRouting, AnAttributeEditorCancelledLeavesTheDrawingUnmodified)
{
    CLuDatabase* database = ACTIVE_DOCUMENT()->GetDatabase();
    TestDrawing drawing(database);
    const OdDbObjectId block = drawing.addBlock("TAGGED");
    drawing.addLine({0, 0}, {10, 0}, block);
    const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    drawing.add(definition, block);
    definition->setTag("ROOM");
    definition->setTextString("101");
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    drawing.add(reference);
    PreAttDefHandling(block.safeOpenObject(), reference);
    reference->downgradeOpen();
    database->undoHistory().markSaved();
    ASSERT_FALSE(database->IsModified());

    for (const char* command : {"eattedit", "attedit"}) {
        bool shown = false;
        dialogs.operate<CLuDlgAttEditValue>([&](CLuDlgAttEditValue& dialog) {
            shown = true;
            dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
        });
        QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
        QTest::mouseMove(view, view->rect().center());
        typeAfterAnother(typed(std::string(command) + " 5,0 "));

        EXPECT_TRUE(shown) << command;
        EXPECT_FALSE(database->IsModified()) << command;
        EXPECT_THAT(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), StartsWith("Command")) << command;
    }
    const auto value = [&] {
        return CLuString(OdDbAttributePtr(reference->attributeIterator()->objectId().safeOpenObject())->textString());
    };
    EXPECT_EQ(value(), "101");

    // OK keeps what was typed, in one step to undo.
    dialogs.operate<CLuDlgAttEditValue>([](CLuDlgAttEditValue& dialog) {
        const auto* table = dialog.findChild<QTableWidget*>("tableWidget");
        qobject_cast<CLuOneLineTextEdit*>(table->indexWidget(table->model()->index(0, 3)))->setPlainText("102");
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    typeAfterAnother(typed("attedit 5,0 "));
    EXPECT_EQ(value(), "102");
    EXPECT_TRUE(database->IsModified());
    typeAfterAnother(typed("u "));
    EXPECT_EQ(value(), "101");
}

/// A person's Reset asks in the library's dialog. Before any reset and with no scale-list file of the user's, it offers
/// the system's list, so that OK as it stands resets.
TEST_F(KeyRouting, ScaleListEditsResetAsksInItsDialogAndResetsAsItIsOffered)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    preferences.Write("AnnotationScales", "UseSystemScaleList", nullptr);
    CLuDatabase* database = ACTIVE_DOCUMENT()->GetDatabase();
    {
        CLuScaleList list(database, false, true);
        ASSERT_TRUE(list.AddScale(database, {"Site", 1, 500, false, {}}));
        ASSERT_TRUE(list.SaveScaleList(database));
    }
    ASSERT_TRUE(CLuObjectAnnotationContext::GetByName(database, "Site"));
    bool offeredSystemList = false;
    dialogs.operate<QDialog>([&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Reset Drawing Scales");
        auto* systemList = shown.findChild<QAbstractButton*>("cbSystemScale");
        ASSERT_TRUE(systemList);
        offeredSystemList = systemList->isChecked();
        QTest::keyClick(&shown, Qt::Key_Return);
    });
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    std::vector<std::function<void()>> keys = typed("scalelistedit r ");
    QString asked;
    keys.emplace_back([&] { asked = ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt(); });
    // Ends the command if the key did not, and a keyword list that a request on the command line opens, so that a
    // failure does not wait for ever.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.callOnTimeout([] {
        if (QWidget* list = QApplication::activePopupWidget())
            list->close();
        ACTIVE_DOCUMENT()->GetCommandState()->CancelAll();
    });
    keys.emplace_back([&] {
        giveUp.start(1000);
        QTest::keyClick(focus(), Qt::Key_Escape);
    });
    typeAfterAnother(keys);

    EXPECT_THAT(asked.toStdString(), StartsWith("Specify option"));
    EXPECT_TRUE(offeredSystemList);
    EXPECT_FALSE(CLuObjectAnnotationContext::GetByName(database, "Site"));
    // The drawing's units are inches, so the imperial scales come back.
    EXPECT_TRUE(CLuObjectAnnotationContext::GetByName(database, R"(1/4" = 1'-0")"));
    EXPECT_THAT(ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory().toStdString(),
                Not(AnyOf(HasSubstr("cannot be read"), HasSubstr("Specify scales to reset to"))));
    EXPECT_EQ(preferences.ReadInt("AnnotationScales", "UseSystemScaleList"), 1);
    preferences.Write("AnnotationScales", "UseSystemScaleList", nullptr);
}

/// Typed at a person's pace, so that the suggestion list has time to offer a name at each key: here the list offers
/// one sooner than by default, and each key waits twice that.
TEST_F(KeyRouting, RunWhatWasTypedUnlessTheUserMovedToASuggestion)
{
    constexpr int kSuggestionDelay = 30;
    const int usualDelay = LuAutocompleteOptions::suggestionDelay();
    LuAutocompleteOptions::setSuggestionDelay(kSuggestionDelay);
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    // Only the press: the box that takes Enter may go with it.
    const auto press = [this](Qt::Key key) { return [this, key] { QTest::keyPress(focus(), key); }; };
    for (const bool dynamicInput : {false, true}) {
        odSetVar(OdVar::DYNMODE, static_cast<short>(dynamicInput ? 3 : -3));
        for (const bool movedToIt : {false, true}) {
            // A person types into the window that is active; the list that a suggestion opens may have taken that
            // from it, and a late activation would take the offered name's selection from the box.
            window.activateWindow();
            ASSERT_TRUE(waitUntilActive(window));
            std::vector<std::function<void()>> keys;
            for (auto& key : typed("TRIM")) {
                keys.push_back(std::move(key));
                keys.emplace_back([] { QTest::qWait(2 * kSuggestionDelay); });
            }
            if (movedToIt)
                keys.emplace_back(press(Qt::Key_Down));
            std::string prompt;
            keys.emplace_back(press(Qt::Key_Return));
            keys.emplace_back([&] { prompt = ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(); });
            keys.emplace_back(press(Qt::Key_Escape));
            typeAfterAnother(keys);

            const std::string history = ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory().toStdString();
            if (movedToIt) {
                EXPECT_THAT(prompt, HasSubstr("TRIMMODE")) << "dynamic input " << dynamicInput;
            } else {
                EXPECT_THAT(history, HasSubstr("Unknown command \"TRIM\".")) << "dynamic input " << dynamicInput;
                EXPECT_EQ(prompt, "Command: ") << "dynamic input " << dynamicInput;
            }
        }
    }
    LuAutocompleteOptions::setSuggestionDelay(usualDelay);
}

/// With the boxes shown only while typing, the first key typed over the drawing opens the keyword box: a letter of a
/// keyword and a text composed by an input method both reach it whole, and Enter answers with them.
TEST_F(KeyRouting, AKeywordLetterOrAComposedTextTypedOverTheDrawingAnswersWhole)
{
    const short shownWhileTyping = odGetVar(OdVar::DYNPIVIS);
    odSetVar(OdVar::DYNMODE, short(3));
    odSetVar(OdVar::DYNPIVIS, short(0));
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const auto compose = [this](const QString& text) {
        return [this, text] {
            QInputMethodEvent composed;
            composed.setCommitString(text);
            QApplication::sendEvent(focus(), &composed);
        };
    };
    const auto prompt = [](QString& asked) {
        return [&asked] { asked = ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt(); };
    };
    QString letterAnswered;
    QString composedAnswered;
    std::vector<std::function<void()>> keys = typed("rectangle m");
    keys.emplace_back(keyAtFocus(Qt::Key_Return));
    keys.emplace_back(prompt(letterAnswered));
    keys.emplace_back(keyAtFocus(Qt::Key_Escape));
    keys.emplace_back(compose("circle"));
    keys.emplace_back(keyAtFocus(Qt::Key_Return));
    keys.emplace_back(prompt(composedAnswered));
    keys.emplace_back(keyAtFocus(Qt::Key_Escape));
    typeAfterAnother(keys);
    QApplication::processEvents();
    odSetVar(OdVar::DYNPIVIS, shownWhileTyping);

    EXPECT_THAT(letterAnswered.toStdString(), StartsWith("Specify center point")) << "the letter of Middle";
    EXPECT_THAT(composedAnswered.toStdString(), StartsWith("Specify center point [2Point"));
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// Where a request takes blanks, a blank typed in the box at the cursor is text, as on the command line; elsewhere it
/// ends the answer.
TEST_F(KeyRouting, ABlankTypedOverTheDrawingStaysInAnAnswerThatTakesBlanks)
{
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    for (const short dynamicInput : {short(3), short(-3)}) {
        odSetVar(OdVar::DYNMODE, dynamicInput);
        QTest::mouseMove(view, view->rect().center());
        std::vector<std::function<void()>> keys = typed("ccs na s A3 sheet");
        keys.emplace_back(keyAtFocus(Qt::Key_Return));
        typeAfterAnother(keys);
        QApplication::processEvents();

        CLuDatabase* database = ACTIVE_DOCUMENT()->GetDatabase();
        EXPECT_TRUE(database->findRecord(OdDb::Table::Ucs, "A3 sheet")) << "dynamic input " << dynamicInput;
        EXPECT_FALSE(database->findRecord(OdDb::Table::Ucs, "A3")) << "dynamic input " << dynamicInput;
        EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ")
            << "dynamic input " << dynamicInput;
    }

    odSetVar(OdVar::DYNMODE, short(3));
    TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).addLine({0, 0}, {3, 4});
    typeAfterAnother(typed("list all  "));
    QApplication::processEvents();
    EXPECT_THAT(ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory().toStdString(), HasSubstr("\nLINE\n"))
        << "a blank still ends a command's name and a selection";
}

/// The note editor opened on a cell by typed keys goes on from cell to cell with Tab and Return, as a person types.
TEST_F(KeyRouting, TheTextOfOneCellAfterAnotherIsTypedWithTabAndReturnBetween)
{
    const OdDbObjectId tableId = addTable();
    const auto table = [&] { return tableId.openAs<OdDbTable>(); };
    const OdGePoint3d middle = middleOf(*table(), 0, 0);
    const int rows = table()->numRows();

    // The point is typed on the command line.
    odSetVar(OdVar::DYNMODE, short(-3));
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    bool shownBefore = true;
    bool shownAfter = false;
    const auto key = [view](Qt::Key code, Qt::KeyboardModifiers modifiers = {}) {
        return [view, code, modifiers] { QTest::keyClick(view, code, modifiers); };
    };
    std::vector<std::function<void()>> keys = openingTheCellAt(middle);
    keys.emplace_back([&] { shownBefore = window.IsHistoryShown(); });
    for (auto& typedKey : typed("a"))
        keys.push_back(std::move(typedKey));
    keys.emplace_back(key(Qt::Key_Tab));
    keys.emplace_back(key(Qt::Key_B));
    keys.emplace_back(key(Qt::Key_Return));
    keys.emplace_back(key(Qt::Key_C));
    keys.emplace_back(key(Qt::Key_F2));
    keys.emplace_back([&] { shownAfter = window.IsHistoryShown(); });
    keys.emplace_back(key(Qt::Key_Return, Qt::ControlModifier));
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_EQ(table()->textString(0, 0), "a");
    EXPECT_EQ(table()->textString(0, 1), "b");
    EXPECT_EQ(table()->textString(1, 1), "c");
    EXPECT_EQ(table()->numRows(), rows);
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(shownAfter) << "F2 in the editor shows the whole history, once";
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// Keys typed while the program works on one answer are the answer to the request that follows, in their order, also
/// where that request would open its list of keywords at once.
TEST_F(KeyRouting, KeysTypedWhileTheProgramWorksReachTheNextRequestInTheirOrder)
{
    const std::vector<TypingAhead::Answer> answers{{"Specify option", "Add"},
                                                   {"Specify scale", "1:2"},
                                                   {"Specify option", "?"},
                                                   {"Specify option", {}, Qt::Key_Escape}};
    for (const short dynamicInput : {short(3), short(-3)}) {
        for (const bool overTheDrawing : {true, false}) {
            const auto where = [&] {
                return "dynamic input " + std::to_string(dynamicInput) + (overTheDrawing ? ", over the drawing" : "");
            };
            odSetVar(OdVar::DYNMODE, dynamicInput);
            CLuDocument* document = workbench::newDrawing();
            const OdDbTextPtr made = OdDbText::createObject();
            made->setTextString("Door");
            made->setHeight(2.5);
            const OdDbObjectId text = TestDrawing(document->GetDatabase()).add(made);
            QWidget* under = overTheDrawing ? document->GetViewWidget() : window.GetFocusWidget();
            QTest::mouseMove(under, under->rect().center());
            typeAfterAnother(typed("annotative all   "));
            ASSERT_TRUE(CLuObjectAnnotationContext::IsAnnotative(text)) << where();

            TypingAhead typist(*window.windowHandle(), *document->GetCommandLine(), answers);
            typeAfterAnother(typed("-objectscale all  "));
            QApplication::processEvents();

            const std::string history = document->GetCommandLine()->GetHistory().toStdString();
            EXPECT_TRUE(typist.IsDone()) << where() << "\n" << history;
            EXPECT_THAT(history, HasSubstr("1 of 1 objects received the scale \"1:2\".")) << where();
            EXPECT_THAT(history, HasSubstr("Scales of the objects: 1:1, 1:2.")) << where();
            EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ") << where();
        }
    }
}

/// A cell's text edited by a point typed while the view shows only the window given: whether the cell was in sight
/// while it was edited, and how much taller the field of view became.
struct EditedOutOfSight {
    bool seen = false;
    double heightRatio = 0;
    bool moved = false;
};

class EditingOutOfSight : public KeyRouting {
protected:
    EditedOutOfSight edit(const OdGePoint3d& corner, const OdGePoint3d& oppositeCorner)
    {
        const OdDbObjectId tableId = addTable();
        const OdGePoint3d middle = middleOf(*tableId.openAs<OdDbTable>(), 1, 2);
        odSetVar(OdVar::DYNMODE, short(-3));
        QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
        QTest::mouseMove(view, view->rect().center());
        CLuView* shown = ACTIVE_DOCUMENT()->GetActiveView();
        shown->ZoomWindow(corner, oppositeCorner);
        const double height = shown->GetFieldHeight();
        const OdGePoint3d target = shown->GetTarget();
        EXPECT_FALSE(CLuUtils::IsPointInsideViewport(shown, middle, 1.0));

        EditedOutOfSight edited;
        std::vector<std::function<void()>> keys = openingTheCellAt(middle);
        keys.emplace_back([&] { edited.seen = CLuUtils::IsPointInsideViewport(shown, middle, 0.9); });
        keys.emplace_back(keyOn(view, Qt::Key_Escape));
        typeAfterAnother(keys);
        QApplication::processEvents();
        EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
        edited.heightRatio = shown->GetFieldHeight() / height;
        edited.moved = !shown->GetTarget().isEqualTo(target);
        return edited;
    }
};

TEST_F(EditingOutOfSight, TheViewPansToACellFarToTheSideAtTheSameZoom)
{
    const EditedOutOfSight edited = edit({100, -10, 0}, {140, 10, 0});
    EXPECT_TRUE(edited.seen) << "the cell's text was edited out of sight";
    EXPECT_NEAR(edited.heightRatio, 1, 1e-9);
}

TEST_F(EditingOutOfSight, TheViewStaysWhereItShowsPartOfTheCell)
{
    // The cell reaches 15 across: the view shows its right end.
    const EditedOutOfSight edited = edit({20, -10, 0}, {60, 10, 0});
    EXPECT_FALSE(edited.moved);
    EXPECT_NEAR(edited.heightRatio, 1, 1e-9);
}

TEST_F(EditingOutOfSight, TheViewShowsACellLargerThanItselfWhole)
{
    const EditedOutOfSight edited = edit({100, 0, 0}, {101, 0.5, 0});
    EXPECT_TRUE(edited.seen) << "the cell's text was edited out of sight";
    EXPECT_GT(edited.heightRatio, 2);
}

/// The tool bar of a text edited in place, made anew for each table cell, leaves the keyboard with the drawing: a bar
/// that had it would take with it, as it goes, the keys typed on into the next cell.
TEST_F(KeyRouting, TheToolBarOfACellLeavesTheKeyboardWithTheDrawing)
{
    const OdDbObjectId tableId = addTable();
    const OdGePoint3d middle = middleOf(*tableId.openAs<OdDbTable>(), 0, 0);
    odSetVar(OdVar::DYNMODE, short(-3));
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());

    std::vector<QWidget*> active;
    const auto noteActive = [&] { active.push_back(QApplication::activeWindow()); };
    std::vector<std::function<void()>> keys = openingTheCellAt(middle);
    keys.emplace_back(noteActive);
    keys.emplace_back(keyOn(view, Qt::Key_Tab));
    keys.emplace_back(noteActive);
    keys.emplace_back(keyOn(view, Qt::Key_Return, Qt::ControlModifier));
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_THAT(active, ElementsAre(&window, &window));
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// A click on the tool bar of a note gives it the keyboard; Ctrl+Z typed there takes back the last typing in the note,
/// as in the drawing, where the menus' Undo would end the edit and take back the whole note.
TEST_F(KeyRouting, CtrlZTypedOnTheToolBarOfANoteTakesBackTheLastTypingOnly)
{
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const UndoOnTheToolBar undo = typeCtrlZOnTheToolBar(openingANoteAtTwoCorners(), [this] { return focus(); });

    ASSERT_TRUE(undo.hadToolBar);
    EXPECT_THAT(undo.seen, ElementsAre("abcd", "ab"));
    EXPECT_THAT(noteTexts(), ElementsAre("ab"));
    EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// A middle-button drag over the drawing while a note, or a table cell's text, is edited pans the view, as it does at
/// the command prompt: the point under the pointer follows it. Escape typed during the drag ends the pan, not the edit,
/// which goes on where it was; the rest of the drag leaves the view alone. A cell's text is kept by the cell's editor,
/// which a cell edit given up would write back as the note left it, in its braces.
TEST_F(KeyRouting, AMiddleButtonDragPansTheViewWhileANoteOrACellsTextIsEditedAndEscapeEndsOnlyThePan)
{
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const auto tracker = [document] { return NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document); };
    // Posted, as the window system hands them over: the pan waits in a loop of its own while the button is held.
    const auto middle = [view](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        return [view, type, at, held] {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::MiddleButton;
            QCoreApplication::postEvent(view, new QMouseEvent(type, at, view->mapToGlobal(at), button, held, {}));
        };
    };
    const QPoint pressed = view->rect().center() + QPoint(-40, 20);
    const QPoint dragged(90, -50);
    const OdDbObjectId tableId = addTable(4);
    const auto cellText = [&] { return std::string(QString(tableId.openAs<OdDbTable>()->textString(1, 1)).toUtf8()); };
    const struct {
        const char* edited;
        std::vector<std::function<void()>> opening;
        std::function<std::vector<std::string>()> texts;
    } edits[] = {
        {"a note", openingANoteAtTwoCorners(), [] { return noteTexts(); }},
        {"a table cell", openingTheCellAt(middleOf(*tableId.openAs<OdDbTable>(), 1, 1)),
         [&] { return std::vector{cellText()}; }},
    };
    for (const auto& [edited, opening, texts] : edits) {
        SCOPED_TRACE(edited);
        OdGePoint3d grabbed;
        QPointF grabbedAfterPan;
        QPointF grabbedAfterDrag;
        bool editedAfter = false;
        std::vector<std::function<void()>> keys = opening;
        const auto rounds = [&keys] { keys.insert(keys.end(), 20, [] {}); };
        rounds();
        keys.emplace_back([this] { QTest::keyClicks(focus(), "ab"); });
        // The drag takes hold of the view where the button goes down.
        keys.emplace_back([&] { grabbed = document->GetActiveView()->ScreenToWorld(pressed); });
        keys.push_back(middle(QEvent::MouseButtonPress, pressed, Qt::MiddleButton));
        rounds();
        for (int step = 1; step <= 3; ++step)
            keys.push_back(middle(QEvent::MouseMove, pressed + dragged * step / 3, Qt::MiddleButton));
        rounds();
        keys.emplace_back([&] { grabbedAfterPan = document->GetActiveView()->WorldToScreen(grabbed); });
        keys.emplace_back([this] { postKeys(*window.windowHandle(), {}, Qt::Key_Escape); });
        rounds();
        keys.push_back(middle(QEvent::MouseMove, pressed + dragged * 2, Qt::MiddleButton));
        keys.push_back(middle(QEvent::MouseButtonRelease, pressed + dragged * 2, Qt::NoButton));
        rounds();
        keys.emplace_back([&] {
            grabbedAfterDrag = document->GetActiveView()->WorldToScreen(grabbed);
            editedAfter = tracker() != nullptr;
        });
        keys.emplace_back([this] { QTest::keyClicks(focus(), "cd"); });
        keys.emplace_back(keyAtFocus(Qt::Key_Return, Qt::ControlModifier));
        rounds();
        QTimer giveUp;
        cancelWhatIsLeftOpenAfter(giveUp, 10000);
        typeAfterAnother(keys);
        QApplication::processEvents();

        EXPECT_NEAR(grabbedAfterPan.x(), pressed.x() + dragged.x(), 1.0);
        EXPECT_NEAR(grabbedAfterPan.y(), pressed.y() + dragged.y(), 1.0);
        EXPECT_NEAR(grabbedAfterDrag.x(), grabbedAfterPan.x(), 1e-6) << "Escape ended the pan";
        EXPECT_NEAR(grabbedAfterDrag.y(), grabbedAfterPan.y(), 1e-6);
        EXPECT_TRUE(editedAfter) << "the edit goes on after the pan";
        EXPECT_THAT(texts(), ElementsAre("abcd"));
        EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
    }
}

/// A middle-button drag inside a note's edit takes hold of the view where the button went down, as a middle-button
/// drag at the command prompt does: the point under the press is under the pointer from the drag's first step on.
TEST_F(KeyRouting, AMiddleButtonDragInsideANotesEditTakesHoldOfTheViewWhereTheButtonWentDown)
{
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const QPoint pressed = view->rect().center() + QPoint(-40, 20);
    const QPoint step(30, -17);
    OdGePoint3d grabbed;
    std::vector<QPointF> shown;
    std::vector<std::function<void()>> keys = openingANoteAtTwoCorners();
    const auto rounds = [&keys] { keys.insert(keys.end(), 20, [] {}); };
    keys.emplace_back([this] { QTest::keyClicks(focus(), "ab"); });
    keys.emplace_back([&] { grabbed = document->GetActiveView()->ScreenToWorld(pressed); });
    keys.push_back(posted(view, QEvent::MouseButtonPress, Qt::MiddleButton, pressed, Qt::MiddleButton));
    rounds();
    for (int steps = 1; steps <= 3; ++steps) {
        keys.push_back(posted(view, QEvent::MouseMove, Qt::NoButton, pressed + step * steps, Qt::MiddleButton));
        keys.emplace_back([&] { shown.push_back(document->GetActiveView()->WorldToScreen(grabbed)); });
    }
    keys.push_back(posted(view, QEvent::MouseButtonRelease, Qt::MiddleButton, pressed + step * 3, Qt::NoButton));
    rounds();
    keys.emplace_back(keyAtFocus(Qt::Key_Return, Qt::ControlModifier));
    rounds();
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 5000);
    typeAfterAnother(keys);
    QApplication::processEvents();

    ASSERT_EQ(shown.size(), 3u);
    for (int steps = 1; steps <= 3; ++steps) {
        EXPECT_NEAR(shown[steps - 1].x(), pressed.x() + step.x() * steps, 1.0) << "after step " << steps;
        EXPECT_NEAR(shown[steps - 1].y(), pressed.y() + step.y() * steps, 1.0) << "after step " << steps;
    }
    EXPECT_THAT(noteTexts(), ElementsAre("ab"));
}

/// Letting go of the middle button ends a pan begun while a note is edited, as it ends one at the command prompt: the
/// keys typed next go on into the note.
TEST_F(KeyRouting, ReleasingTheMiddleButtonEndsAPanInsideANotesEditAndTheTypingGoesOnInTheNote)
{
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const QPoint dragged(90, -50);
    OdGePoint3d grabbed;
    QPointF grabbedAfterPan;
    std::vector<std::function<void()>> keys = openingANoteAtTwoCorners();
    keys.emplace_back([this] { QTest::keyClicks(focus(), "ab"); });
    const QPoint pressed = view->rect().center() + QPoint(-40, 20);
    dragWithTheMiddleButton(keys, view, pressed, dragged, grabbed);
    keys.emplace_back([&] { grabbedAfterPan = document->GetActiveView()->WorldToScreen(grabbed); });
    keys.emplace_back([this] { QTest::keyClicks(focus(), "cd"); });
    keys.emplace_back(keyAtFocus(Qt::Key_Return, Qt::ControlModifier));
    keys.insert(keys.end(), 20, [] {});
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 5000);
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_NEAR(grabbedAfterPan.x(), pressed.x() + dragged.x(), 1.0) << "the drag panned the view";
    EXPECT_NEAR(grabbedAfterPan.y(), pressed.y() + dragged.y(), 1.0);
    EXPECT_THAT(noteTexts(), ElementsAre("abcd"));
    EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// A table cell is edited in place as a note is: a middle-button drag over the drawing pans the view, and once the
/// button is let go the keys typed next go on into the cell.
TEST_F(KeyRouting, AMiddleButtonDragPansTheViewWhileACellIsEditedAndTheTypingGoesOnInTheCell)
{
    const OdDbObjectId tableId = addTable();
    const OdGePoint3d middle = middleOf(*tableId.openAs<OdDbTable>(), 0, 0);
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const QPoint dragged(90, -50);
    OdGePoint3d grabbed;
    QPointF grabbedAfterPan;
    std::vector<std::function<void()>> keys = openingTheCellAt(middle);
    keys.emplace_back([view] { QTest::keyClicks(view, "ab"); });
    const QPoint pressed = view->rect().center() + QPoint(-40, 60);
    dragWithTheMiddleButton(keys, view, pressed, dragged, grabbed);
    keys.emplace_back([&] { grabbedAfterPan = document->GetActiveView()->WorldToScreen(grabbed); });
    keys.emplace_back([view] { QTest::keyClicks(view, "cd"); });
    keys.emplace_back(keyOn(view, Qt::Key_Return, Qt::ControlModifier));
    keys.insert(keys.end(), 20, [] {});
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 5000);
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_NEAR(grabbedAfterPan.x(), pressed.x() + dragged.x(), 1.0) << "the drag panned the view";
    EXPECT_NEAR(grabbedAfterPan.y(), pressed.y() + dragged.y(), 1.0);
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(0, 0), "abcd");
    EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// A table cell is edited with the note's tool bar: Ctrl+Z typed there after a click on it takes back the last typing
/// in the cell, and the edit goes on, where the menus' Undo would end it and take back the whole table's.
TEST_F(KeyRouting, CtrlZTypedOnTheToolBarOfACellTakesBackTheLastTypingInTheCellOnly)
{
    const OdDbObjectId tableId = addTable();
    const OdGePoint3d middle = middleOf(*tableId.openAs<OdDbTable>(), 0, 0);
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const UndoOnTheToolBar undo = typeCtrlZOnTheToolBar(openingTheCellAt(middle), [view] { return view; });

    ASSERT_TRUE(undo.hadToolBar);
    EXPECT_THAT(undo.seen, ElementsAre("abcd", "ab"));
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(0, 0), "ab");
    EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// Ctrl+Z typed in the tool bar's height box takes back what was typed in the box; the note keeps its text.
TEST_F(KeyRouting, CtrlZTypedInTheHeightBoxOfTheToolBarTakesBackTheBoxsTypingOnly)
{
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const auto tracker = [document] { return NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document); };
    QLineEdit* box = nullptr;
    QString shown;
    std::vector<std::string> boxSeen;
    std::vector<std::function<void()>> keys = openingANoteAtTwoCorners();
    keys.emplace_back([this] { QTest::keyClicks(focus(), "ab"); });
    keys.emplace_back([&] {
        QWidget* bar = tracker() ? tracker()->formattingToolbar() : nullptr;
        const auto* height = bar ? bar->findChild<QComboBox*>("heightComboBox") : nullptr;
        box = height ? height->lineEdit() : nullptr;
        if (!box)
            return;
        bar->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(bar));
        box->setFocus(Qt::MouseFocusReason);
        shown = box->text();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "5");
        boxSeen.push_back(box->text().toStdString());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        boxSeen.push_back(box->text().toStdString());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    keys.emplace_back(keyOn(view, Qt::Key_Return, Qt::ControlModifier));
    keys.insert(keys.end(), 20, [] {});
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 5000);
    typeAfterAnother(keys);
    QApplication::processEvents();

    ASSERT_NE(box, nullptr);
    EXPECT_THAT(boxSeen, ElementsAre((shown + "5").toStdString(), shown.toStdString()));
    EXPECT_THAT(noteTexts(), ElementsAre("ab"));
    EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// Ctrl+E typed into one of the boxes of a note's tool bar is the box's: the editor's command to edit the field at the
/// caret, which the host hands it in the drawing and on a list of the bar, does not run.
TEST_F(KeyRouting, CtrlETypedInABoxOfTheToolBarRunsNoCommandOfTheEditor)
{
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    const auto tracker = [document] { return NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document); };
    // Where Ctrl+E was typed, and how often the editor was told to edit a field.
    std::vector<std::pair<std::string, int>> seen;
    std::vector<std::function<void()>> keys = openingANoteAtTwoCorners();
    keys.emplace_back([this] { QTest::keyClicks(focus(), "ab"); });
    keys.emplace_back([&] {
        CLuNoteEditorTracker* editing = tracker();
        QWidget* bar = editing ? editing->formattingToolbar() : nullptr;
        if (!bar)
            return;
        int edits = 0;
        const QMetaObject::Connection counting =
            QObject::connect(editing, &CLuNoteEditorTracker::edit, [&edits] { ++edits; });
        const auto* height = bar->findChild<QComboBox*>("heightComboBox");
        const std::pair<std::string, QWidget*> boxes[] = {
            {"the height box", height ? height->lineEdit() : nullptr},
            {"a spin box", bar->findChild<QAbstractSpinBox*>()},
        };
        bar->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(bar));
        for (const auto& [where, box] : boxes) {
            if (!box) {
                seen.push_back({where + " missing", 0});
                continue;
            }
            edits = 0;
            box->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Escape);
            seen.push_back({where, edits});
        }
        // Typed as the keyboard types, through the window: the key goes to the focus widget, the list whose line
        // edit has the caret.
        if (QLineEdit* edit = height ? height->lineEdit() : nullptr) {
            edits = 0;
            edit->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(bar->windowHandle(), Qt::Key_E, Qt::ControlModifier);
            QTest::keyClick(bar->windowHandle(), Qt::Key_Escape);
            seen.push_back({"the height box, typed through its window", edits});
        }
        // A list of the bar takes no typing: Ctrl+E there is the editor's, as it is on the bar's buttons.
        auto* styles = bar->findChild<QComboBox*>("textStylecomboBox");
        edits = 0;
        if (styles) {
            styles->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(styles, Qt::Key_E, Qt::ControlModifier);
        }
        seen.push_back({styles ? "the text style list" : "the text style list missing", edits});
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
        edits = 0;
        QTest::keyClick(focus(), Qt::Key_E, Qt::ControlModifier);
        seen.push_back({"the drawing", edits});
        QObject::disconnect(counting);
    });
    keys.emplace_back(keyOn(view, Qt::Key_Return, Qt::ControlModifier));
    keys.insert(keys.end(), 20, [] {});
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 5000);
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_THAT(seen, ElementsAre(Pair("the height box", 0), Pair("a spin box", 0),
                                  Pair("the height box, typed through its window", 0), Pair("the text style list", 1),
                                  Pair("the drawing", 1)));
    EXPECT_THAT(noteTexts(), ElementsAre("ab"));
}

TEST_F(KeyRouting, ALetterTypedOnAChosenCellBecomesItsTextWhileDynamicInputIsOn)
{
    // Rows high enough that the middle of a cell is no grip of its edges.
    const OdDbObjectId tableId = addTable(4);
    const auto table = [&] { return tableId.openAs<OdDbTable>(); };
    const OdGePoint3d middle = middleOf(*table(), 1, 1);

    odSetVar(OdVar::DYNMODE, short(3));
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    const QPoint cell = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(middle).toPoint();
    std::vector<std::function<void()>> keys = {[view, cell] { QTest::mouseMove(view, cell); },
                                               [view, cell] { QTest::mouseClick(view, Qt::LeftButton, {}, cell); }};
    // The letter opens the cell's text in place, in a loop of its own: what the cell holds meanwhile is the letter,
    // and Escape takes it back.
    QString typedText;
    keys.emplace_back([&] {
        QTimer::singleShot(200, [&] {
            typedText = table()->textString(1, 1);
            QTest::keyClick(focus(), Qt::Key_Escape);
        });
        QTest::keyClick(focus(), 'h');
    });
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_EQ(typedText, "h") << "the letter went to the boxes at the cursor instead of the cell";
    EXPECT_EQ(table()->textString(1, 1), "");
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

// A capital holds Shift, and the key that opens a chosen cell's text hands the rest of the typing to the edit in place,
// Shift's release among it: ortho, which Shift turns while a request waits, stays as it was, in the edit and after it.
TEST_F(KeyRouting, ACapitalTypedOnAChosenCellLeavesOrthoAsItWas)
{
    const auto ortho = [] { return bool(ACTIVE_DOCUMENT()->GetDatabase()->get(OdVar::ORTHOMODE)); };
    std::optional<bool> orthoInTheEdit;
    const OdDbObjectId tableId = typeOnAChosenCell("Xy", [&] { orthoInTheEdit = ortho(); });

    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 1), "Xy");
    EXPECT_EQ(orthoInTheEdit, false);
    EXPECT_FALSE(ortho());
}

// The typing on a chosen cell is one step of the table's edit, which undo names.
TEST_F(KeyRouting, TheTextTypedOnAChosenCellIsOneStepNamedForTheTablesEdit)
{
    OdDbUndoHistory& history = ACTIVE_DOCUMENT()->GetDatabase()->undoHistory();
    const std::size_t before = history.undoNames().size();
    const OdDbObjectId tableId = typeOnAChosenCell("q", [] {});

    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 1), "q");
    EXPECT_THAT(history.undoNames(), SizeIs(before + 1));
    EXPECT_THAT(history.undoNames(1), ElementsAre("EDITTABLE"));
}

// The box at the cursor of a grip's drag takes the keys of an answer; one that it refuses stays in it, and Escape at
// the command line still ends the drag (the box's tracker took every Escape, as it takes keys while a box is typed in).
TEST_F(KeyRouting, EscapeEndsAGripsDragWhoseBoxAtTheCursorHoldsARefusedAnswer)
{
    odSetVar(OdVar::DYNMODE, short(3));
    const OdDbObjectId tableId = addTable(4);
    const OdGePoint3d middle = middleOf(*tableId.openAs<OdDbTable>(), 1, 1);
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    const auto pixelOf = [](const OdGePoint3d& point) {
        return ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(point).toPoint();
    };
    QString asked;
    // Ends the drag if the keys did not, so that a failure does not wait for ever.
    bool forced = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.callOnTimeout([&] {
        forced = true;
        ACTIVE_DOCUMENT()->GetCommandState()->CancelAll();
    });
    QTimer escapes;
    escapes.setSingleShot(true);
    escapes.callOnTimeout([&] {
        for (int escape = 0; escape < 3; ++escape)
            QTest::keyClick(window.GetFocusWidget(), Qt::Key_Escape);
        giveUp.start(1000);
    });
    QTimer keysLater;
    keysLater.setSingleShot(true);
    keysLater.callOnTimeout([&] {
        asked = ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt();
        QTest::keyClicks(window.GetFocusWidget(), "lw");
        QTest::keyClick(window.GetFocusWidget(), Qt::Key_Return);
        escapes.start(100);
    });
    const auto escapeLater = [&] { keysLater.start(200); };
    const std::vector<std::function<void()>> steps = {
        [=] { QTest::mouseMove(view, pixelOf(middle)); },
        [=] { QTest::mouseClick(view, Qt::LeftButton, {}, pixelOf(middle)); },
        [&] {
            OdGePoint3dArray grips;
            CLuTableEditTracker::GetEditor(ACTIVE_DOCUMENT(), {}, {}, false)->getCellGripPoints(grips);
            const QPoint grip = pixelOf(grips[CLuTableCellGrip::kLastRowGrip]);
            escapeLater();
            QTest::mouseMove(view, grip);
            QTest::mouseClick(view, Qt::LeftButton, {}, grip);
            // The grip taken by the click follows the mouse from there.
            QTest::mouseMove(view, grip + QPoint(0, 20));
        }};
    typeAfterAnother(steps);
    QApplication::processEvents();
    EXPECT_EQ(asked.toStdString(), "Specify stretch point: ");
    EXPECT_FALSE(forced) << "Escape left the drag waiting";
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

// A box at the cursor typed into and put right with Backspace is still being typed in. Escape at the command line
// brings back what it showed before the typing, and the next one ends the request: the box went back to being typed
// at each Escape and took them all.
TEST_F(KeyRouting, EscapeEndsARequestWhoseBoxAtTheCursorWasPutRightWithBackspace)
{
    odSetVar(OdVar::DYNMODE, short(3));
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    const QPoint corner = view->rect().center();
    QTest::mouseMove(view, corner);
    // Ends the request if the keys did not, so that a failure does not wait for ever.
    bool forced = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.callOnTimeout([&] {
        forced = true;
        ACTIVE_DOCUMENT()->GetCommandState()->CancelAll();
    });
    const auto length = []() -> CLuDynamicInputBox* {
        const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(ACTIVE_DOCUMENT());
        const CLuDimensionInput* input = tracker ? tracker->dimensionInput() : nullptr;
        return input && !input->boxes().empty() ? input->boxes().front() : nullptr;
    };
    QString before;
    QString afterEscape;
    LuDynamicInputValues::eState stateAfterEscape = LuDynamicInputValues::NoState;
    std::vector<std::function<void()>> keys = typed("box ");
    keys.emplace_back([=] { QTest::mouseClick(view, Qt::LeftButton, {}, corner); });
    keys.emplace_back([=] { QTest::mouseMove(view, corner + QPoint(60, -40)); });
    keys.emplace_back([&] {
        ASSERT_TRUE(length());
        before = length()->text();
    });
    for (auto& key : typed("-30"))
        keys.push_back(std::move(key));
    keys.emplace_back(keyAtFocus(Qt::Key_Backspace));
    keys.emplace_back([this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_Escape); });
    keys.emplace_back([&] {
        ASSERT_TRUE(length());
        afterEscape = length()->text();
        stateAfterEscape = length()->state();
    });
    keys.emplace_back([this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_Escape); });
    keys.emplace_back([&] { giveUp.start(1000); });
    typeAfterAnother(keys);
    QApplication::processEvents();
    EXPECT_EQ(afterEscape.toStdString(), before.toStdString());
    EXPECT_EQ(stateAfterEscape, LuDynamicInputValues::Active);
    EXPECT_FALSE(forced) << "Escape left the request waiting";
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
    EXPECT_THAT(entities(), IsEmpty());
}

/// A cell's edit left with Escape takes no more keys: the next command typed, as a person types it, reaches the command
/// line, and the cancelled cell keeps its text.
TEST_F(KeyRouting, TheCommandTypedAfterACellsEditWasCancelledReachesTheCommandLine)
{
    const OdDbObjectId tableId = addTable();
    tableId.openAs<OdDbTable>(OdDb::kForWrite)->setTextString(0, 0, 0, "Door");
    const auto table = [&] { return tableId.openAs<OdDbTable>(); };
    const auto editAt = [&](int row, int column) {
        const OdGePoint3d middle = middleOf(*table(), row, column);
        return QString("edittable %1,%2 ").arg(middle.x).arg(middle.y);
    };
    odSetVar(OdVar::DYNMODE, short(-3));
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());

    // Posted to the window, as the window system hands them over: a key whose handler waits for an edit of its own
    // does not hold back the keys after it.
    QWindow& typedInto = *window.windowHandle();
    const auto keys = [&](const QString& text, Qt::Key end = Qt::Key_unknown) {
        return [&typedInto, text, end] { postKeys(typedInto, text, end); };
    };
    const auto accept = [&typedInto] { postKeys(typedInto, {}, Qt::Key_Return, Qt::ControlModifier); };
    typeAfterAnother({keys(editAt(0, 0)), keys({}, Qt::Key_Escape), keys(editAt(1, 2)), keys("q"), accept});
    QApplication::processEvents();

    EXPECT_EQ(table()->textString(0, 0), "Door");
    EXPECT_EQ(table()->textString(1, 2), "q");
    const QString history = ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory();
    EXPECT_EQ(history.count("Command: edittable\nSpecify a point in a table cell: "), 2) << history.toStdString();
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// A person who answers a cell's "save your text changes?" and types on at once: the box's own loop hands over the
/// keys typed after the answer before it returns. They find the edit ended, and go to the command line; the cell keeps
/// the text that the question was about. (Return in its last row, typed into the edit, went on past the table and
/// ended the edit a second time.)
TEST_F(KeyRouting, KeysTypedOnAfterACellsQuestionWasAnsweredGoToTheCommandLine)
{
    const OdDbObjectId tableId = addTable();
    const auto table = [&] { return tableId.openAs<OdDbTable>(); };
    const OdGePoint3d middle = middleOf(*table(), 1, 1);
    odSetVar(OdVar::DYNMODE, short(-3));
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    dialogs.operate<QMessageBox>([this](QMessageBox& box) {
        box.button(QMessageBox::Yes)->click();
        for (const std::function<void()>& key : typed("7,3"))
            key();
        QTest::keyClick(focus(), Qt::Key_Return);
    });

    std::vector<std::function<void()>> keys =
        typed(QString("tabledit %1,%2 Door").arg(middle.x).arg(middle.y).toStdString());
    // The question is asked and answered inside the key's handler, which lets nothing out.
    keys.emplace_back([this] { EXPECT_NO_THROW(QTest::keyClick(focus(), Qt::Key_Escape)); });
    keys.emplace_back([] {});
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_EQ(table()->textString(1, 1), "Door");
    const QString history = ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory();
    EXPECT_THAT(history.toStdString(), HasSubstr("Command: 7,3\n")) << history.toStdString();
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

/// A text edited in place under its tool bar, the view showing it near one of its edges or round it: the bar, and what
/// it must leave in sight, on the screen.
struct BarOverTheEdit {
    QRect bar;
    QRect text;
};

class EditToolbar : public KeyRouting {
protected:
    EditToolbar()
    {
        odSetVar(OdVar::DYNMODE, short(-3));
        QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
        QTest::mouseMove(view, view->rect().center());
    }

    static QRect onScreen(std::span<const OdGePoint3d> corners)
    {
        const CLuView& view = *ACTIVE_DOCUMENT()->GetActiveView();
        QPolygon outline;
        for (const OdGePoint3d& corner : corners)
            outline << ACTIVE_DOCUMENT()->GetViewWidget()->mapToGlobal(view.WorldToScreen(corner).toPoint());
        return outline.boundingRect();
    }

    /// The view shows the window given of the drawing, and the command edits a text at `at`, where the bar and the
    /// text with its ruler, as drawn, are measured.
    BarOverTheEdit edit(const OdGeExtents3d& shown, const QString& command, const OdGePoint3d& at)
    {
        ACTIVE_DOCUMENT()->GetActiveView()->ZoomWindow(shown.minPoint(), shown.maxPoint());
        BarOverTheEdit measured;
        std::vector<std::function<void()>> keys =
            typed(QString("%1 %2,%3 ").arg(command).arg(at.x).arg(at.y).toStdString());
        keys.emplace_back([&] {
            CLuNoteEditorTracker* tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(ACTIVE_DOCUMENT());
            if (!tracker || !tracker->formattingToolbar())
                return;
            ACTIVE_DOCUMENT()->GetViewWidget()->repaint();
            const CLuNoteEditor& editor = *tracker->getActiveEditor();
            measured.text = onScreen(std::span(editor.m_frame.rectangle()).first(4));
            if (editor.showsRuler())
                measured.text |= onScreen(std::span(editor.m_rulerRect).first(4));
            measured.bar = tracker->formattingToolbar()->frameGeometry();
        });
        keys.emplace_back(keyAtFocus(Qt::Key_Escape));
        typeAfterAnother(keys);
        QApplication::processEvents();
        EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
        return measured;
    }

    /// Around the box, or along one of its edges.
    enum class Shown { Round, AlongTheTop, AlongTheBottom };
    static OdGeExtents3d viewOf(const OdGeExtents3d& box, Shown shown)
    {
        const OdGeVector3d margin(10, 10, 0);
        const double tall = 4 * (box.maxPoint().y - box.minPoint().y);
        switch (shown) {
        case Shown::AlongTheTop:
            return {box.minPoint() - margin.x * OdGeVector3d::kXAxis - tall * OdGeVector3d::kYAxis,
                    box.maxPoint() + margin.x * OdGeVector3d::kXAxis};
        case Shown::AlongTheBottom:
            return {box.minPoint() - margin.x * OdGeVector3d::kXAxis,
                    box.maxPoint() + margin.x * OdGeVector3d::kXAxis + tall * OdGeVector3d::kYAxis};
        case Shown::Round:
            break;
        }
        return {box.minPoint() - margin, box.maxPoint() + margin};
    }
};

TEST_F(EditToolbar, TheBarOfATableCellLeavesTheTableInSightAtTheViewsEdgesAndTheCellWhenTheTableFillsTheView)
{
    const OdDbObjectId tableId = addTable(4);
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    OdGeExtents3d box;
    table->getGeomExtents(box);
    const OdGePoint3d middle = middleOf(*table, 1, 1);
    OdGePoint3dArray cell;
    table->getCellExtents(1, 1, false, cell);
    const OdGeExtents3d cellBox = OdGeExtents3d().addPoint(cell[0]).addPoint(cell[3]);
    const std::pair<OdGeExtents3d, bool> rows[] = {
        {viewOf(box, Shown::Round), true},
        {viewOf(box, Shown::AlongTheTop), true},
        {viewOf(box, Shown::AlongTheBottom), true},
        // The cell and a little of its neighbours fill the view.
        {{cellBox.minPoint() - OdGeVector3d(1, 0, 0), cellBox.maxPoint() + OdGeVector3d(1, 0, 0)}, false},
    };
    for (const auto& [shown, wholeTable] : rows) {
        const BarOverTheEdit edited = edit(shown, "edittable", middle);
        const QRect tableOnScreen = onScreen(std::array{box.minPoint(), box.maxPoint()});
        ASSERT_FALSE(edited.bar.isEmpty()) << shown.minPoint().y;
        EXPECT_TRUE(window.frameGeometry().contains(edited.bar)) << shown.minPoint().y;
        EXPECT_FALSE(edited.bar.intersects(edited.text)) << shown.minPoint().y;
        if (wholeTable) {
            EXPECT_FALSE(edited.bar.intersects(tableOnScreen)) << shown.minPoint().y;
        }
    }
}

TEST_F(EditToolbar, TheBarOfANoteLeavesTheTextAndItsRulerInSightAtTheViewsEdges)
{
    for (const OdDbMText::AttachmentPoint attachment : {OdDbMText::kTopLeft, OdDbMText::kBottomLeft}) {
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setDatabaseDefaults(ACTIVE_DOCUMENT()->GetDatabase());
        made->setAttachment(attachment);
        made->setContents("First line\\PSecond line");
        made->setTextHeight(2.5);
        made->setWidth(30);
        const OdDbObjectId note = TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).add(made);
        OdGeExtents3d box;
        note.openAs<OdDbMText>()->getGeomExtents(box);
        // On the first letter.
        const OdGePoint3d inside(box.minPoint().x + 1, box.maxPoint().y - 1.2, 0);
        for (const Shown shown : {Shown::Round, Shown::AlongTheTop, Shown::AlongTheBottom}) {
            const BarOverTheEdit edited = edit(viewOf(box, shown), "editnote", inside);
            ASSERT_FALSE(edited.bar.isEmpty()) << attachment << " " << int(shown);
            EXPECT_TRUE(window.frameGeometry().contains(edited.bar)) << attachment << " " << int(shown);
            EXPECT_FALSE(edited.bar.intersects(edited.text)) << attachment << " " << int(shown);
        }
        note.openObject(OdDb::kForWrite)->erase();
    }
}

TEST_F(EditToolbar, TheBarOfATextFarLargerThanTheViewStandsClearOfItInTheWindow)
{
    // A height mistyped: the text's corners lie some ten thousand million pixels away, more than an integer holds.
    QRect bar;
    std::vector<std::function<void()>> keys = typed("text 0,0 99999999999 0 ");
    keys.emplace_back([&] {
        if (CLuNoteEditorTracker* tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(ACTIVE_DOCUMENT());
            tracker && tracker->formattingToolbar())
            bar = tracker->formattingToolbar()->frameGeometry();
    });
    keys.emplace_back(keyAtFocus(Qt::Key_Escape));
    typeAfterAnother(keys);
    QApplication::processEvents();

    // Below the text, which rises from its start point out of sight.
    const QPoint start = ACTIVE_DOCUMENT()->GetViewWidget()->mapToGlobal(
        ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(OdGePoint3d::kOrigin).toPoint());
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_TRUE(window.frameGeometry().contains(bar));
    EXPECT_GT(bar.top(), start.y());
}

TEST_F(EditToolbar, AClickOnATextFarLargerThanTheViewIsAClickInsideIt)
{
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    const QPoint start = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(OdGePoint3d::kOrigin).toPoint();
    // Up and to the right of where the text starts, on its first letter.
    const QPoint inside = start + QPoint(40, -40);
    ASSERT_TRUE(view->rect().contains(inside));
    std::vector<const CLuNoteEditor*> editors;
    const auto editorNow = [&] {
        const CLuNoteEditorTracker* tracker =
            NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(ACTIVE_DOCUMENT());
        editors.push_back(tracker ? tracker->getActiveEditor() : nullptr);
    };
    std::vector<std::function<void()>> keys = typed("text 0,0 99999999999 0 ");
    keys.emplace_back(editorNow);
    keys.emplace_back([&] { QTest::mouseMove(view, inside); });
    keys.emplace_back([&] { QTest::mouseClick(view, Qt::LeftButton, {}, inside); });
    keys.emplace_back(editorNow);
    keys.emplace_back(keyAtFocus(Qt::Key_Escape));
    typeAfterAnother(keys);
    QApplication::processEvents();

    ASSERT_EQ(editors.size(), 2u);
    EXPECT_NE(editors[0], nullptr);
    EXPECT_EQ(editors[1], editors[0]) << "the click ended the text, or began another";
}

/// The dimensions that the keys make and edit, and the texts of their pictures.
class DimensionTextKeys : public KeyRouting {
protected:
    DimensionTextKeys()
    {
        odSetVar(OdVar::DYNMODE, short(-3));
        view = ACTIVE_DOCUMENT()->GetViewWidget();
        QTest::mouseMove(view, view->rect().center());
        typeAfterAnother(typed("dimlinear -5,0 5,0 0,4 "));
    }

    static OdDbDimensionPtr dimension()
    {
        const std::vector<OdDbEntityPtr> all = entities();
        return all.size() == 1 ? OdDbDimension::cast(all.front()) : OdDbDimensionPtr();
    }

    static std::vector<std::string> shownTexts() { return ::shownTexts(*dimension()); }

    /// EDITNOTE with the text's middle typed, then the keys.
    void editWith(std::vector<std::function<void()>> keys)
    {
        const OdGePoint3d middle = dimension()->textPosition();
        std::vector<std::function<void()>> all =
            typed(QString("editnote %1,%2 ").arg(middle.x).arg(middle.y).toStdString());
        all.insert(all.end(), keys.begin(), keys.end());
        typeAfterAnother(all);
        QApplication::processEvents();
    }

    std::function<void()> key(Qt::Key code, Qt::KeyboardModifiers modifiers = {}) const
    {
        return [this, code, modifiers] { QTest::keyClick(view, code, modifiers); };
    }

    std::vector<std::function<void()>> inText(const char* text) const
    {
        std::vector<std::function<void()>> keys;
        for (const char* character = text; *character; ++character)
            keys.emplace_back([this, character = *character] { QTest::keyClick(view, character); });
        return keys;
    }

    /// The text in the open editor, the measurement in brackets where it stands for its placeholder.
    static std::string edited()
    {
        const CLuNoteEditorTracker* tracker =
            NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(ACTIVE_DOCUMENT());
        const CLuNoteEditor* editor = tracker ? tracker->getActiveEditor() : nullptr;
        QString text;
        for (int line = 0; editor && line < editor->lineCount(); ++line) {
            for (const auto& glyph : editor->lineAt(line)->m_glyphs)
                text += glyph->m_glyphType == CLuNoteGlyph::kPlaceholder ? '[' + glyph->m_text + ']' : glyph->m_text;
        }
        return text.toStdString();
    }

    QWidget* view = nullptr;
};

/// The measurement is one placeholder in the text, which the keys type around; a backslash and a capital X put the
/// rest under the dimension line, where the dimension draws it. Ctrl+Enter writes the text back in one undo step, and
/// Escape, its changes not kept, leaves it as it was.
TEST_F(DimensionTextKeys, AreTypedAroundTheMeasurementAndWrittenBackInOneUndoStep)
{
    ASSERT_TRUE(dimension());
    std::string opened;
    std::vector<std::function<void()>> keys = {[&] { opened = edited(); }, key(Qt::Key_End)};
    for (auto& typedKey : inText("\\Xbelow"))
        keys.push_back(std::move(typedKey));
    keys.push_back(key(Qt::Key_Home, Qt::ControlModifier));
    for (auto& typedKey : inText("Length "))
        keys.push_back(std::move(typedKey));
    keys.push_back(key(Qt::Key_Return, Qt::ControlModifier));
    editWith(keys);
    EXPECT_EQ(opened, "[10.0000]");
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
    EXPECT_EQ(dimension()->dimensionText().toStdString(), "Length <>\\Xbelow");
    EXPECT_THAT(shownTexts(), ElementsAre("Length 10.0000", "below"));

    std::vector<std::function<void()>> cancelled = inText("lost");
    cancelled.push_back(key(Qt::Key_Escape));
    dialogs.press(QMessageBox::No);
    editWith(cancelled);
    EXPECT_EQ(dialogs.messages().join('|').toStdString(), "Do you want to save your text changes?");
    EXPECT_EQ(dimension()->dimensionText().toStdString(), "Length <>\\Xbelow");

    typeAfterAnother(typed("u "));
    EXPECT_EQ(dimension()->dimensionText().toStdString(), "");
    EXPECT_THAT(shownTexts(), ElementsAre("10.0000"));
}

/// The first click of a double click selects the dimension and shows its grips, one of them on its text: the second
/// opens the text, and takes no grip to stretch the dimension with.
TEST_F(DimensionTextKeys, OpenByADoubleClickOnTheTextWithoutStretchingTheDimension)
{
    ASSERT_TRUE(dimension());
    const OdGePoint3d middle = dimension()->textPosition();
    const QPoint pixel = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(middle).toPoint();
    // As the window system hands a double click over: the second press comes before the double click.
    const auto doubleClick = [this, pixel] {
        QTest::mousePress(view, Qt::LeftButton, {}, pixel);
        QMouseEvent second(QEvent::MouseButtonDblClick, pixel, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &second);
        QTest::mouseRelease(view, Qt::LeftButton, {}, pixel);
    };
    std::vector<std::function<void()>> steps = {[this, pixel] { QTest::mouseMove(view, pixel); },
                                                [this, pixel] { QTest::mouseClick(view, Qt::LeftButton, {}, pixel); },
                                                doubleClick, key(Qt::Key_End)};
    for (auto& typedKey : inText("!"))
        steps.push_back(std::move(typedKey));
    steps.push_back(key(Qt::Key_Return, Qt::ControlModifier));
    // A stretch that the keys leave waiting for its point ends, so that a failure does not wait for ever.
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 3000);
    typeAfterAnother(steps);
    QApplication::processEvents();

    const std::string history = ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory().toStdString();
    EXPECT_THAT(history, Not(HasSubstr("STRETCH")));
    EXPECT_EQ(dimension()->dimensionText().toStdString(), "<>!") << history;
    EXPECT_THAT(dimension()->textPosition(), IsNear(middle));
}

TEST_F(EditToolbar, TheEditTableBarLeavesTheTableInSightAtTheViewsEdges)
{
    const OdDbObjectId tableId = addTable(4);
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    OdGeExtents3d box;
    table->getGeomExtents(box);
    const OdGePoint3d middle = middleOf(*table, 1, 1);
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    for (const Shown shown : {Shown::Round, Shown::AlongTheTop, Shown::AlongTheBottom}) {
        ACTIVE_DOCUMENT()->GetActiveView()->ZoomWindow(viewOf(box, shown).minPoint(), viewOf(box, shown).maxPoint());
        const QPoint cell = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(middle).toPoint();
        QRect bar;
        typeAfterAnother({[view, cell] { QTest::mouseMove(view, cell); },
                          [view, cell] { QTest::mouseClick(view, Qt::LeftButton, {}, cell); },
                          [&] {
                              for (const QWidget* widget : QApplication::topLevelWidgets())
                                  if (qobject_cast<const CLuTableEditorToolBar*>(widget) && widget->isVisible())
                                      bar = widget->frameGeometry();
                          },
                          keyAtFocus(Qt::Key_Escape)});
        const QRect tableOnScreen = onScreen(std::array{box.minPoint(), box.maxPoint()});
        ASSERT_FALSE(bar.isEmpty()) << int(shown);
        EXPECT_FALSE(bar.intersects(tableOnScreen)) << int(shown);
        EXPECT_TRUE(view->rect().translated(view->mapToGlobal(QPoint())).contains(bar)) << int(shown);
    }
}

// The Edit Table bar may take the keyboard as it shows beside the cell clicked, as a window manager gives it a new
// window. The clipboard keys there are the cells', as over the drawing: they do not start the drawing's copy of
// objects.
TEST_F(EditToolbar, CtrlCAndCtrlVOnTheEditTableBarCopyAndPasteTheEditedCells)
{
    QGuiApplication::clipboard()->clear();
    const OdDbObjectId tableId = addTable(4);
    tableId.openAs<OdDbTable>(OdDb::kForWrite)->setTextString(1, 0, 0, "kept");
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    const auto pixelOf = [](const OdGePoint3d& point) {
        return ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(point).toPoint();
    };
    const QPoint from = pixelOf(middleOf(*tableId.openAs<OdDbTable>(), 1, 0));
    const QPoint to = pixelOf(middleOf(*tableId.openAs<OdDbTable>(), 1, 2));
    const auto clipboardKeyOnTheBar = [](Qt::Key key) {
        return [key] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<CLuTableEditorToolBar*>(widget) && widget->isVisible()) {
                    widget->activateWindow();
                    QTest::keyClick(widget, key, Qt::ControlModifier);
                    return;
                }
            }
            ADD_FAILURE() << "no Edit Table bar";
        };
    };
    const std::size_t before = ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory().size();
    bool copied = false;
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 3000);
    typeAfterAnother(
        {[view, from] { QTest::mouseMove(view, from); },
         [view, from] { QTest::mouseClick(view, Qt::LeftButton, {}, from); }, [] {}, clipboardKeyOnTheBar(Qt::Key_C),
         [&] {
             const QMimeData* data = QGuiApplication::clipboard()->mimeData();
             copied = data && data->hasFormat("LU_TABLE_EDITOR");
         },
         [view, to] { QTest::mouseMove(view, to); }, [view, to] { QTest::mouseClick(view, Qt::LeftButton, {}, to); },
         [] {}, clipboardKeyOnTheBar(Qt::Key_V), keyAtFocus(Qt::Key_Escape)});
    QApplication::processEvents();

    EXPECT_TRUE(copied) << "the cells' own record";
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 2), "kept");
    EXPECT_THAT(ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory().toStdString().substr(before),
                AllOf(Not(HasSubstr("COPYCLIP")), Not(HasSubstr("PASTECLIP"))));
}

// The application's own keys work on the Edit Table bar as over the drawing: Ctrl+1 shows the properties of the cells
// chosen, and the table stays in its edit.
TEST_F(EditToolbar, CtrlOneOnTheEditTableBarShowsThePaletteOfTheChosenCells)
{
    const OdDbObjectId tableId = addTable(4);
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    const QPoint cell =
        ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(middleOf(*tableId.openAs<OdDbTable>(), 1, 0)).toPoint();
    auto* dock = window.findChild<QDockWidget*>("properties");
    ASSERT_TRUE(dock);
    dock->hide();
    bool hadBar = false;
    bool shown = false;
    bool stillEdited = false;
    typeAfterAnother({[view, cell] { QTest::mouseMove(view, cell); },
                      [view, cell] { QTest::mouseClick(view, Qt::LeftButton, {}, cell); }, [] {},
                      [&] {
                          for (QWidget* widget : QApplication::topLevelWidgets()) {
                              if (qobject_cast<CLuTableEditorToolBar*>(widget) && widget->isVisible()) {
                                  hadBar = true;
                                  widget->activateWindow();
                                  EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
                                  QTest::keyClick(widget, Qt::Key_1, Qt::ControlModifier);
                              }
                          }
                      },
                      [] {},
                      [&] {
                          shown = dock->isVisible();
                          stillEdited = CLuTableEditor::IsInTableEdit(ACTIVE_DOCUMENT());
                      },
                      keyAtFocus(Qt::Key_Escape)});
    QApplication::processEvents();

    ASSERT_TRUE(hadBar);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stillEdited);
}

TEST_F(EditToolbar, TheEditTableBarOfATableReachingFarBelowTheViewStandsAtTheViewsTop)
{
    // Its last row ends some ten thousand million pixels down, more than an integer holds.
    const OdDbObjectId tableId = addTable(4);
    tableId.openAs<OdDbTable>(OdDb::kForWrite)->setRowHeight(1, 1e11);
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    OdGeExtents3d firstRow;
    OdGePoint3dArray corners;
    table->getCellExtents(0, 1, false, corners);
    for (const OdGePoint3d& corner : corners)
        firstRow.addPoint(corner);
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    ACTIVE_DOCUMENT()->GetActiveView()->ZoomWindow(viewOf(firstRow, Shown::AlongTheTop).minPoint(),
                                                   viewOf(firstRow, Shown::AlongTheTop).maxPoint());
    const QPoint cell = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(middleOf(*table, 0, 1)).toPoint();
    QRect bar;
    typeAfterAnother({[view, cell] { QTest::mouseMove(view, cell); },
                      [view, cell] { QTest::mouseClick(view, Qt::LeftButton, {}, cell); },
                      [&] {
                          for (const QWidget* widget : QApplication::topLevelWidgets())
                              if (qobject_cast<const CLuTableEditorToolBar*>(widget) && widget->isVisible())
                                  bar = widget->frameGeometry();
                      },
                      keyAtFocus(Qt::Key_Escape)});
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.top(), view->mapToGlobal(QPoint()).y());
}

/// A value typed into a field of the properties palette and ended with Return: where the keys typed next go. Return
/// moves on to the next field, which holds the keyboard for a next value while the pointer stays over the palette or
/// the user types there; otherwise what is typed is a command.
TEST_F(KeyRouting, AfterReturnInThePaletteTheKeysTypedOverTheDrawingAreACommand)
{
    const struct {
        const char* what;
        bool awayBeforeReturn;
        bool typedIntoTheNextField;
        bool anotherFieldClicked;
        bool leavesAfterReturn;
        bool command;
    } rows[] = {
        {"the pointer leaves after Return", false, false, false, true, true},
        {"the pointer is over the drawing at Return", true, false, false, false, true},
        {"the pointer stays over the palette", false, false, false, false, false},
        {"the next field is typed into before the pointer leaves", false, true, false, true, false},
        {"another field is clicked before the pointer leaves", false, false, true, true, false},
    };
    odSetVar(OdVar::DYNMODE, short(-3));
    for (const auto& row : rows) {
        CLuDocument* document = workbench::newDrawing();
        const OdDbObjectId line = TestDrawing(document->GetDatabase()).addLine({-10, -5}, {10, 5});
        QWidget* view = document->GetViewWidget();
        document->GetActiveView()->ZoomWindow({-20, -10, 0}, {20, 10, 0});
        QTest::mouseMove(view, view->rect().center());
        std::vector<std::function<void()>> keys = {
            [view] { QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center()); }};
        for (auto& key : typed("properties "))
            keys.push_back(std::move(key));
        const auto field = [this](const char* name) {
            const auto* palette = window.findChild<CLuPropertiesWindow*>();
            return palette ? palette->findChild<CLuPropertiesWindowLineEdit*>(name) : nullptr;
        };
        keys.emplace_back([&] {
            if (QWidget* startX = field("Start X")) {
                QTest::mouseMove(startX, startX->rect().center());
                QTest::mouseClick(startX, Qt::LeftButton, {}, startX->rect().center());
                QTest::keyClick(startX, Qt::Key_A, Qt::ControlModifier);
            }
        });
        if (row.awayBeforeReturn)
            keys.emplace_back([view] { QTest::mouseMove(view, view->rect().center()); });
        keys.emplace_back([this] { QTest::keyClick(focus(), '5'); });
        keys.emplace_back(keyAtFocus(Qt::Key_Return));
        // The palette shows the value written before a person's next key.
        for (int round = 0; round < 4; ++round)
            keys.emplace_back([] {});
        if (row.typedIntoTheNextField)
            keys.emplace_back([this] { QTest::keyClick(focus(), '7'); });
        if (row.anotherFieldClicked)
            keys.emplace_back([&] {
                if (QWidget* endX = field("End X")) {
                    QTest::mouseMove(endX, endX->rect().center());
                    QTest::mouseClick(endX, Qt::LeftButton, {}, endX->rect().center());
                }
            });
        if (row.leavesAfterReturn)
            keys.emplace_back([view] { QTest::mouseMove(view, view->rect().center()); });
        for (auto& key : typed("circle "))
            keys.push_back(std::move(key));
        bool inAField = false;
        keys.emplace_back([&] { inAField = qobject_cast<CLuPropertiesWindowLineEdit*>(QApplication::focusWidget()); });
        keys.emplace_back(keyOn(view, Qt::Key_Escape));
        typeAfterAnother(keys);
        QApplication::processEvents();

        const std::string history = document->GetCommandLine()->GetHistory().toStdString();
        EXPECT_THAT(line.openAs<OdDbLine>()->startPoint(), IsNear({5, -5})) << row.what;
        if (row.command) {
            EXPECT_THAT(history, HasSubstr("Command: circle")) << row.what;
        } else {
            EXPECT_THAT(history, Not(HasSubstr("circle"))) << row.what;
            EXPECT_TRUE(inAField) << row.what;
        }
    }
}

} // namespace

// Corners and a line typed ahead of MTEXT start its note editor in line mode: each answer a line, an empty one
// accepts. One Escape ends it, whatever the pointer did meanwhile and wherever the key is aimed, and adds no note.
TEST_F(KeyRouting, EscapeEndsANoteWrittenLineByLineWhoseCornersWereTypedAhead)
{
    for (const short dynamicInput : {short(3), short(-3)}) {
        for (const bool atTheView : {false, true}) {
            const std::string where =
                "dynamic input " + std::to_string(dynamicInput) + (atTheView ? ", Escape at the view" : "");
            odSetVar(OdVar::DYNMODE, dynamicInput);
            CLuDocument* document = workbench::newDrawing();
            QWidget* view = document->GetViewWidget();
            const QPoint aside = view->rect().center() + QPoint(30, 20);
            QTest::mouseMove(view, view->rect().center());
            QString asked;
            std::vector<std::function<void()>> keys{[this] {
                QWindow& handle = *window.windowHandle();
                postKeys(handle, "mtext", Qt::Key_Return);
                postKeys(handle, "0,0", Qt::Key_Return);
                postKeys(handle, "8,4", Qt::Key_Return);
                postKeys(handle, "one", Qt::Key_Return);
            }};
            // Rounds for the typed keys to reach their requests.
            keys.insert(keys.end(), 20, [] {});
            keys.emplace_back([&] { asked = document->GetCommandLine()->GetPrompt(); });
            keys.emplace_back([=] { QTest::mouseMove(view, aside); });
            keys.emplace_back([=] { QTest::mouseClick(view, Qt::LeftButton, {}, aside); });
            keys.emplace_back([this] { QTest::keyClicks(focus(), "two"); });
            // Ends the edit if the key did not, so that a failure does not wait for ever.
            bool forced = false;
            QTimer giveUp;
            giveUp.setSingleShot(true);
            giveUp.callOnTimeout([&] {
                forced = true;
                document->GetCommandState()->CancelAll();
            });
            keys.emplace_back([&, view] {
                giveUp.start(1000);
                QTest::keyClick(atTheView ? view : focus(), Qt::Key_Escape);
            });
            typeAfterAnother(keys);
            QApplication::processEvents();

            EXPECT_FALSE(forced) << where;
            EXPECT_EQ(asked.toStdString(), "Enter text: ") << where;
            EXPECT_THAT(document->GetCommandLine()->GetHistory().toStdString(), HasSubstr("Enter text: one")) << where;
            EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ") << where;
            EXPECT_THAT(entities(), IsEmpty()) << where;
        }
    }
}

// A note written line by line ends as the answer to the question about its changed text says, though a line is
// awaited when it is asked: Yes keeps the lines typed and No throws them away, and the drawing is ready for the next
// command either way.
TEST_F(KeyRouting, TheAnswerAboutChangedTextEndsANoteWrittenLineByLine)
{
    for (const bool kept : {true, false}) {
        CLuDocument* document = workbench::newDrawing();
        const qsizetype messagesBefore = dialogs.messages().size();
        QString asked;
        std::vector<std::function<void()>> keys{[this] {
            QWindow& handle = *window.windowHandle();
            postKeys(handle, "mtext", Qt::Key_Return);
            postKeys(handle, "0,0", Qt::Key_Return);
            postKeys(handle, "8,4", Qt::Key_Return);
            postKeys(handle, "one", Qt::Key_Return);
        }};
        keys.insert(keys.end(), 20, [] {});
        // Ends the edit if the answer did not, so that a failure does not wait for ever.
        bool forced = false;
        QTimer giveUp;
        giveUp.setSingleShot(true);
        giveUp.callOnTimeout([&] {
            forced = true;
            document->GetCommandState()->CancelAll();
        });
        keys.emplace_back([&] {
            asked = document->GetCommandLine()->GetPrompt();
            dialogs.press(kept ? QMessageBox::Yes : QMessageBox::No);
            giveUp.start(1000);
            QMetaObject::invokeMethod(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document), "OnCancel",
                                      Qt::QueuedConnection);
        });
        typeAfterAnother(keys);
        QApplication::processEvents();

        EXPECT_EQ(dialogs.messages().mid(messagesBefore).join('|').toStdString(),
                  "Do you want to save your text changes?")
            << kept;
        EXPECT_FALSE(forced) << kept;
        EXPECT_EQ(asked.toStdString(), "Enter text: ") << kept;
        EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ") << kept;
        const std::vector<OdDbEntityPtr> made = entities();
        ASSERT_EQ(made.size(), kept ? 1U : 0U) << kept;
        if (kept) {
            EXPECT_EQ(OdDbMText::cast(made.front())->contents().toStdString(), "{one}");
        }
    }
}

/// What is typed after the key that ends a note written line by line is the next command, as anywhere on the command
/// line: it is neither lost nor written into the note, U takes the whole note back in one step and REDO gives it back,
/// and a second Escape typed ahead leaves the command after it alone.
TEST_F(KeyRouting, KeysTypedAfterTheEndOfANoteWrittenLineByLineAreTheNextCommand)
{
    const struct {
        const char* what;
        std::vector<std::pair<const char*, Qt::Key>> typedAhead;
        std::vector<std::string> notes;
        std::size_t lines;
        const char* history;
    } rows[] = {
        {"U after the empty line", {{"", Qt::Key_Return}, {"u", Qt::Key_Return}}, {}, 0, "Command: u\nUndid MTEXT"},
        {"U and REDO after the empty line",
         {{"", Qt::Key_Return}, {"u", Qt::Key_Return}, {"redo", Qt::Key_Return}},
         {"one"},
         0,
         "Redid MTEXT"},
        {"LINE after the empty line",
         {{"", Qt::Key_Return},
          {"line", Qt::Key_Return},
          {"0,0", Qt::Key_Return},
          {"4,0", Qt::Key_Return},
          {"", Qt::Key_Return}},
         {"one"},
         1,
         "Command: line"},
        {"LINE after the empty line and an Escape",
         {{"", Qt::Key_Return},
          {"", Qt::Key_Escape},
          {"line", Qt::Key_Return},
          {"0,0", Qt::Key_Return},
          {"4,0", Qt::Key_Return},
          {"", Qt::Key_Return}},
         {"one"},
         1,
         "Command: line"},
        {"LINE after two Escapes",
         {{"", Qt::Key_Escape},
          {"", Qt::Key_Escape},
          {"line", Qt::Key_Return},
          {"0,0", Qt::Key_Return},
          {"4,0", Qt::Key_Return},
          {"", Qt::Key_Return}},
         {},
         1,
         "Command: line"},
    };
    for (const auto& row : rows) {
        CLuDocument* document = workbench::newDrawing();
        std::vector<std::function<void()>> keys{[this, &row] {
            QWindow& handle = *window.windowHandle();
            for (const char* answer : {"mtext", "0,0", "8,4", "one"})
                postKeys(handle, answer, Qt::Key_Return);
            for (const auto& [text, end] : row.typedAhead)
                postKeys(handle, text, end);
        }};
        keys.insert(keys.end(), 40, [] {});
        QTimer giveUp;
        cancelWhatIsLeftOpenAfter(giveUp, 3000);
        typeAfterAnother(keys);
        QApplication::processEvents();

        const std::string history = document->GetCommandLine()->GetHistory().toStdString();
        EXPECT_EQ(noteTexts(), row.notes) << row.what << "\n" << history;
        EXPECT_EQ(std::ranges::count_if(entities(), [](const OdDbEntityPtr& made) { return OdDbLine::cast(made); }),
                  row.lines)
            << row.what << "\n"
            << history;
        EXPECT_THAT(history, HasSubstr(row.history)) << row.what;
        EXPECT_THAT(history, Not(HasSubstr("Unknown command"))) << row.what;
        EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ") << row.what;
    }
}

/// Keys typed on at once after Yes to the question about a note written line by line find the note written and the
/// edit ended: they are the next command, and U takes the note back whole.
TEST_F(KeyRouting, KeysTypedOnAfterTheAnswerThatEndsANoteWrittenLineByLineAreTheNextCommand)
{
    const struct {
        const char* typedOn;
        std::vector<std::string> notes;
        const char* history;
    } rows[] = {
        {"u", {}, "Command: u\nUndid MTEXT"},
        {"line", {"one"}, "Command: line\nSpecify start point: "},
    };
    for (const auto& row : rows) {
        CLuDocument* document = workbench::newDrawing();
        dialogs.operate<QMessageBox>([this, &row](QMessageBox& box) {
            box.button(QMessageBox::Yes)->click();
            postKeys(*window.windowHandle(), row.typedOn, Qt::Key_Return);
        });
        std::vector<std::function<void()>> keys{[this] {
            QWindow& handle = *window.windowHandle();
            for (const char* answer : {"mtext", "0,0", "8,4", "one"})
                postKeys(handle, answer, Qt::Key_Return);
        }};
        keys.insert(keys.end(), 20, [] {});
        keys.emplace_back([document] {
            QMetaObject::invokeMethod(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document), "OnCancel",
                                      Qt::QueuedConnection);
        });
        keys.insert(keys.end(), 20, [] {});
        keys.emplace_back([this] { postKeys(*window.windowHandle(), {}, Qt::Key_Escape); });
        keys.insert(keys.end(), 10, [] {});
        QTimer giveUp;
        cancelWhatIsLeftOpenAfter(giveUp, 3000);
        typeAfterAnother(keys);
        QApplication::processEvents();

        const std::string history = document->GetCommandLine()->GetHistory().toStdString();
        EXPECT_EQ(noteTexts(), row.notes) << row.typedOn << "\n" << history;
        EXPECT_THAT(history, HasSubstr(row.history)) << row.typedOn;
        EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ") << row.typedOn;
    }
}

TEST_F(KeyRouting, UpAndDownRecallTheLinesTypedBefore)
{
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    std::vector<std::function<void()>> keys{[this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_F12); }};
    for (auto& key : typed("line 0,0 4,0  "))
        keys.push_back(std::move(key));
    std::vector<QString> recalled;
    const auto line = [this] { return qobject_cast<QLineEdit*>(window.GetFocusWidget()); };
    for (const Qt::Key arrow : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
        keys.emplace_back([this, arrow] { QTest::keyClick(window.GetFocusWidget(), arrow); });
        keys.emplace_back([&recalled, line] { recalled.push_back(line() ? line()->text() : "no line"); });
    }
    typeAfterAnother(keys);
    EXPECT_THAT(recalled, ElementsAre("4,0", "0,0", "line", "0,0")) << "an empty line is not kept";
}

TEST_F(KeyRouting, WithObjectsSelectedALetterStartsALineAndOnlyDeleteErasesThem)
{
    TestDrawing drawing(ACTIVE_DOCUMENT()->GetDatabase());
    drawing.addLine({0, 0}, {3, 4});
    drawing.addLine({0, 1}, {3, 5});
    ACTIVE_DOCUMENT()->GetSelectionSet()->AddIds(drawing.entityIds());
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    std::size_t afterALetter = 0;
    typeAfterAnother({[this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_F12); },
                      [this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_X, {}); },
                      [&] { afterALetter = entities().size(); },
                      // The name that the suggestion list offers after the letter, when it has come, goes first.
                      [this] {
                          auto* line = qobject_cast<QLineEdit*>(window.GetFocusWidget());
                          ASSERT_TRUE(line);
                          while (!line->text().isEmpty())
                              QTest::keyClick(line, Qt::Key_Backspace);
                      },
                      [this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_Delete); }});
    QApplication::processEvents();
    EXPECT_EQ(afterALetter, 2u);
    EXPECT_THAT(entities(), IsEmpty());
}

/// The prompt of a text edited in place says which keys end the edit, and the texts begun beside the first by a press
/// are kept with it.
TEST_F(KeyRouting, ASingleLineTextEditedInPlaceSaysHowItEndsAndKeepsTheTextsBegunBesideIt)
{
    odSetVar(OdVar::DYNMODE, short(-3));
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document->GetViewWidget();
    const QPoint aside = view->rect().center() + QPoint(60, 40);
    QTest::mouseMove(view, view->rect().center());
    QString noteAsked;
    QString textAsked;
    std::vector<std::function<void()>> keys = openingANoteAtTwoCorners();
    const auto post = [this](const QString& text) {
        return [this, text] { postKeys(*window.windowHandle(), text, Qt::Key_Return); };
    };
    const auto rounds = [&keys] { keys.insert(keys.end(), 20, [] {}); };
    keys.emplace_back([&] { noteAsked = document->GetCommandLine()->GetPrompt(); });
    keys.emplace_back(keyAtFocus(Qt::Key_Escape));
    rounds();
    keys.push_back(post("text"));
    keys.push_back(post("0,0"));
    keys.push_back(post("1"));
    keys.push_back(post("0"));
    rounds();
    keys.emplace_back([&] { textAsked = document->GetCommandLine()->GetPrompt(); });
    keys.emplace_back([this] { QTest::keyClicks(focus(), "a"); });
    keys.emplace_back([=] { QTest::mouseMove(view, aside); });
    keys.emplace_back([=] { QTest::mouseClick(view, Qt::LeftButton, {}, aside); });
    keys.emplace_back([this] { QTest::keyClicks(focus(), "b"); });
    keys.emplace_back(keyAtFocus(Qt::Key_Return));
    keys.emplace_back(keyAtFocus(Qt::Key_Return));
    rounds();
    QTimer giveUp;
    cancelWhatIsLeftOpenAfter(giveUp, 10000);
    typeAfterAnother(keys);
    QApplication::processEvents();

    EXPECT_EQ(noteAsked.toStdString(), "Type the text; Ctrl+Enter accepts, Escape cancels");
    EXPECT_EQ(textAsked.toStdString(), "Type the text; Enter on an empty line ends it, Escape keeps what is typed");
    std::vector<std::string> texts;
    for (const OdDbEntityPtr& entity : entities()) {
        if (const OdDbTextPtr text = OdDbText::cast(entity))
            texts.push_back(text->textString().toStdString());
    }
    EXPECT_THAT(texts, UnorderedElementsAre("a", "b"));
    EXPECT_EQ(document->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

namespace {

/// Where the caret stands when a text opens for editing: the next letter typed shows it.
class CaretAtOpening : public KeyRouting {
protected:
    static constexpr const char* kWords = "Alpha Beta Gamma";

    CaretAtOpening()
    {
        odSetVar(OdVar::DYNMODE, short(-3));
        view = ACTIVE_DOCUMENT()->GetViewWidget();
        QTest::mouseMove(view, view->rect().center());
    }

    /// A note of three words on one line, the last entity of the drawing.
    OdDbObjectId addNote() const
    {
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setDatabaseDefaults(ACTIVE_DOCUMENT()->GetDatabase());
        made->setLocation({-15, 5, 0});
        made->setAttachment(OdDbMText::kTopLeft);
        made->setWidth(30);
        made->setTextHeight(2);
        made->setContents(kWords);
        return TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).add(made);
    }

    /// The middle of the note's laid-out text, which lies in its middle word.
    static OdGePoint3d middleOf(const OdDbMText& note)
    {
        return note.location() + OdGeVector3d(note.actualWidth() / 2, -note.actualHeight() / 2, 0);
    }

    QPoint pixelOf(const OdGePoint3d& point) const
    {
        return ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen(point).toPoint();
    }

    /// A double click as the window system hands it over: the second press comes before the double click.
    std::vector<std::function<void()>> doubleClickAt(const OdGePoint3d& point) const
    {
        const QPoint pixel = pixelOf(point);
        return {[this, pixel] { QTest::mouseMove(view, pixel); },
                [this, pixel] { QTest::mouseClick(view, Qt::LeftButton, {}, pixel); },
                // Posted: the edit of a cell waits for the next keys in a loop of its own.
                [this, pixel] {
                    const auto post = [&](QEvent::Type type, Qt::MouseButtons buttons) {
                        QCoreApplication::postEvent(
                            view, new QMouseEvent(type, pixel, Qt::LeftButton, buttons, Qt::NoModifier));
                    };
                    post(QEvent::MouseButtonPress, Qt::LeftButton);
                    post(QEvent::MouseButtonDblClick, Qt::LeftButton);
                    post(QEvent::MouseButtonRelease, Qt::NoButton);
                }};
    }

    /// The keys, then "x" and Ctrl+Enter, which ends the edit; an edit still waiting after them is cancelled, so that a
    /// failure does not wait for ever.
    void typeAndEndAfter(std::vector<std::function<void()>> keys)
    {
        keys.emplace_back([this] { QTest::keyClick(view, 'x'); });
        keys.emplace_back([this] { QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier); });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        giveUp.callOnTimeout([] { ACTIVE_DOCUMENT()->GetCommandState()->CancelAll(); });
        giveUp.start(3000);
        typeAfterAnother(keys);
        QApplication::processEvents();
    }

    static std::string withoutGroups(const OdString& contents)
    {
        return QString(contents).remove('{').remove('}').toStdString();
    }

    QWidget* view = nullptr;
};

/// A note opened at a point, by a double click or at EDITNOTE's prompt, is edited from the word at the point; one
/// chosen without a point, from its start.
TEST_F(CaretAtOpening, ANoteIsEditedFromTheWordItWasPickedAtElseFromItsStart)
{
    enum class Opening { kDoubleClick, kPointTyped, kLast };
    for (const Opening opening : {Opening::kDoubleClick, Opening::kPointTyped, Opening::kLast}) {
        const char* what = opening == Opening::kDoubleClick  ? "double click"
                           : opening == Opening::kPointTyped ? "EDITNOTE, a point"
                                                             : "EDITNOTE, Last";
        workbench::newDrawing()->GetActiveView()->ZoomWindow({-20, -10, 0}, {20, 10, 0});
        view = ACTIVE_DOCUMENT()->GetViewWidget();
        const OdDbObjectId noteId = addNote();
        const OdGePoint3d middle = middleOf(*noteId.openAs<OdDbMText>());
        std::vector<std::function<void()>> keys;
        if (opening == Opening::kDoubleClick)
            keys = doubleClickAt(middle);
        else if (opening == Opening::kPointTyped)
            keys = typed(QString("editnote %1,%2 ").arg(middle.x).arg(middle.y).toStdString());
        else
            keys = typed("editnote L ");
        typeAndEndAfter(keys);

        const std::string contents = withoutGroups(noteId.openAs<OdDbMText>()->contents());
        const std::size_t at = contents.find('x');
        ASSERT_NE(at, std::string::npos) << what << ": " << contents;
        EXPECT_EQ(contents.substr(0, at) + contents.substr(at + 1), kWords) << what;
        if (opening == Opening::kLast) {
            EXPECT_EQ(at, 0u) << what << ": " << contents;
        } else {
            // Within "Beta", or at one of its ends.
            EXPECT_GE(at, 6u) << what << ": " << contents;
            EXPECT_LE(at, 10u) << what << ": " << contents;
        }
        EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ") << what;
    }
}

/// A double-clicked cell is edited from the word at the point; a cell reached by Tab goes on after its text.
TEST_F(CaretAtOpening, ACellIsEditedFromTheWordDoubleClickedAndAfterItsTextWhenReachedByTab)
{
    const OdDbObjectId tableId = addTable(4);
    const auto table = [&] { return tableId.openAs<OdDbTable>(); };
    {
        const OdDbTablePtr cells = tableId.openAs<OdDbTable>(OdDb::kForWrite);
        for (int column = 0; column < 2; ++column) {
            cells->setTextString(1, column, 0, kWords);
            cells->setAlignment(1, column, OdDb::kMiddleCenter);
        }
    }
    typeAndEndAfter(doubleClickAt(KeyRouting::middleOf(*table(), 1, 0)));
    const std::string first = table()->textString(1, 0).toStdString();
    const std::size_t at = first.find('x');
    ASSERT_NE(at, std::string::npos) << first;
    EXPECT_EQ(first.substr(0, at) + first.substr(at + 1), kWords);
    EXPECT_GE(at, 6u) << first;
    EXPECT_LE(at, 10u) << first;

    // Typed at the point, the edit of the first cell goes on to the next by Tab.
    const OdGePoint3d start = KeyRouting::middleOf(*table(), 0, 0);
    std::vector<std::function<void()>> keys = openingTheCellAt(start);
    keys.emplace_back([this] { QTest::keyClick(view, Qt::Key_Tab); });
    keys.emplace_back([this] { QTest::keyClick(view, Qt::Key_Tab); });
    keys.emplace_back([this] { QTest::keyClick(view, Qt::Key_Tab); });
    keys.emplace_back([this] { QTest::keyClick(view, Qt::Key_Tab); });
    typeAndEndAfter(keys);
    EXPECT_EQ(table()->textString(1, 1).toStdString(), std::string(kWords) + "x");
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(), "Command: ");
}

} // namespace

// The Escape that ends the table's edit once a cell's text is accepted is the table's: when keys typed on meanwhile
// have already ended that edit, as an Escape of the user's own does, it does not cancel the command they then begin.
TEST_F(KeyRouting, AnEscapeTypedOnAfterACellsTextEndsTheTablesEditAndTheCommandTypedNextGoesOn)
{
    QWindow& window = *ACTIVE_DOCUMENT()->GetViewWidget()->window()->windowHandle();
    // Looked at while the command typed on waits, which it does inside the wait for the keys to have their effect.
    QString running;
    QString asked;
    bool tableEdited = true;
    QTimer lookAndEnd;
    lookAndEnd.setSingleShot(true);
    lookAndEnd.callOnTimeout([&] {
        running = ACTIVE_DOCUMENT()->GetCommandState()->GetCommandName();
        asked = ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt();
        tableEdited = CLuTableEditTracker::GetEditor(ACTIVE_DOCUMENT(), {}, {}, false) != nullptr;
        ACTIVE_DOCUMENT()->GetCommandState()->CancelAll();
    });
    const OdDbObjectId tableId = typeOnAChosenCell("q", [&] {
        postKeys(window, {}, Qt::Key_Escape);
        postKeys(window, "line", Qt::Key_Return);
        lookAndEnd.start(200);
    });

    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 1), "q");
    EXPECT_FALSE(tableEdited);
    EXPECT_EQ(running, "_LINE");
    EXPECT_EQ(asked, "Specify start point: ");
}

// The text typed on a chosen cell and accepted with Ctrl+Return ends the table's edit too: the Escape that the table
// posts for it is its own, and a command typed next runs at the command line rather than typing into a cell.
TEST_F(KeyRouting, TheTextAcceptedOnAChosenCellEndsTheTablesEditAndACommandTypedNextRuns)
{
    const OdDbObjectId tableId = typeOnAChosenCell("q", [] {});
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 1), "q");
    EXPECT_EQ(CLuTableEditTracker::GetEditor(ACTIVE_DOCUMENT(), {}, {}, false), nullptr);

    QString running;
    QTimer look;
    look.setSingleShot(true);
    look.callOnTimeout([&] {
        running = ACTIVE_DOCUMENT()->GetCommandState()->GetCommandName();
        ACTIVE_DOCUMENT()->GetCommandState()->CancelAll();
    });
    look.start(300);
    postKeys(*ACTIVE_DOCUMENT()->GetViewWidget()->window()->windowHandle(), "line", Qt::Key_Return);
    QTest::qWait(500);
    EXPECT_EQ(running, "_LINE");
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 1), "q");
}

// Keys typed on at once after the text of a chosen cell is accepted come after the end of the table's edit, as they
// were typed: they start the command at the command line and leave the accepted text in its cell.
TEST_F(KeyRouting, ACommandTypedOnAtOnceAfterACellsTextRunsAndTheCellKeepsTheText)
{
    QWindow& window = *ACTIVE_DOCUMENT()->GetViewWidget()->window()->windowHandle();
    QString running;
    QString asked;
    QTimer lookAndEnd;
    lookAndEnd.setSingleShot(true);
    lookAndEnd.callOnTimeout([&] {
        running = ACTIVE_DOCUMENT()->GetCommandState()->GetCommandName();
        asked = ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt();
        ACTIVE_DOCUMENT()->GetCommandState()->CancelAll();
    });
    const OdDbObjectId tableId = typeOnAChosenCell("q", [&] {
        postKeys(window, "line", Qt::Key_Return);
        lookAndEnd.start(200);
    });

    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 1), "q");
    EXPECT_EQ(CLuTableEditTracker::GetEditor(ACTIVE_DOCUMENT(), {}, {}, false), nullptr);
    EXPECT_EQ(running, "_LINE");
    EXPECT_EQ(asked, "Specify start point: ");
}
