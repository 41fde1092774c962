#include "workbench/window/MainWindow.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/TestDrawing.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/CommandActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

class MainWindow : public testing::Test {
protected:
    MainWindow() { window.show(); }

    /// A new drawing with a change that closing it asks about.
    static CLuDocument* changedDrawing()
    {
        CLuDocument* made = workbench::newDrawing();
        TestDrawing(made->GetDatabase()).addLine({0, 0}, {10, 0});
        return made;
    }

    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;
};

/// The drawing as a file of every digit, without the stamps of the time of writing.
QByteArrayList writtenInFull(OdDbDatabase& database)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    database.writeFile(buffer, OdDb::kDxf, database.version(), {}, OdDbDatabase::kFullDxfPrecision);
    QByteArrayList lines = buffer.data().split('\n');
    for (qsizetype index = 0; index + 2 < lines.size(); ++index) {
        if (const QByteArray name = lines[index].trimmed();
            name == "$TDUPDATE" || name == "$TDUUPDATE" || name == "$VERSIONGUID")
            lines[index + 2] = "(stamped)";
    }
    return lines;
}

TEST_F(MainWindow, ClosingAsksAboutEachDrawingStillOpenThoughOneClosedDuringAnothersQuestion)
{
    const std::vector<CLuDocument*> changed = {changedDrawing(), changedDrawing()};
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    QStringList asked;
    // During the first question a CLOSE typed meanwhile closes the other drawing, whose own question says Discard.
    dialogs.operate<QMessageBox>([&](QMessageBox& question) {
        asked.append(question.text());
        CLuDocument* other = question.text().contains(changed[0]->GetTitle()) ? changed[1] : changed[0];
        {
            const CLuModalResponder discarding([&](QDialog& again) {
                auto* box = qobject_cast<QMessageBox*>(&again);
                ASSERT_TRUE(box);
                asked.append(box->text());
                box->button(QMessageBox::Discard)->click();
            });
            EXPECT_TRUE(workbench::closeDrawing(*other));
        }
        EXPECT_EQ(std::ranges::count(documents.GetAll(), other), 0);
        question.button(QMessageBox::Discard)->click();
    });

    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked.size(), 2) << asked.join("; ").toStdString();
}

// Quit chosen from the menu while the questions of a quit are up joins that quit, whether it ends in closing the
// window or is cancelled. It waited for the first quit's command to end and then quit again: it asked once more about
// the drawings whose changes had been discarded, behind the closed window, or about those of a quit cancelled.
// The list of blocks shows the whole history beside the window, and the command line's panel keeps its size; the
// keyboard stays with the command line, which asks for the name again. F2 hides the history again.
TEST_F(MainWindow, AListingShowsTheWholeHistoryInAWindowOfItsOwnAndLeavesThePanelAsItWas)
{
    CLuDocument* document = workbench::newDrawing();
    const QWidget* panel = window.findChild<QSplitter*>("panes")->widget(1);
    const int panelHeight = panel->height();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_FALSE(window.IsHistoryShown());

    for (int line = 0; line < 80; ++line)
        document->GetCommandLine()->Write(QString("\nline %1").arg(line));
    workbench::startAfresh({CLuAnswer::Typed("_INSERT"), CLuAnswer::Typed("?"), CLuAnswer::Cancel()});
    const CLuCommandLine& commandLine = *document->GetCommandLine();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return commandLine.GetHistory().contains("User Blocks") && !document->GetCommandState()->IsBusy(); }));
    EXPECT_TRUE(window.IsHistoryShown());
    EXPECT_EQ(QString(document->GetCommandLine()->GetHistory()).count("Specify block name"), 2);

    const auto* whole = window.findChild<QPlainTextEdit*>("wholeHistory");
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->toPlainText().contains("line 0\n"));
    EXPECT_TRUE(whole->toPlainText().contains("User Blocks 0"));
    EXPECT_EQ(panel->height(), panelHeight);
    const QRect beside = whole->window()->geometry();
    EXPECT_TRUE(window.geometry().contains(beside.topRight())) << "at the window's upper right, in sight";
    EXPECT_GT(beside.left(), window.geometry().left());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window.GetFocusWidget(); }, 1000))
        << "the keyboard stays with the command line";
    const QScrollBar* scrolling = whole->verticalScrollBar();
    EXPECT_GT(scrolling->maximum(), 0);
    EXPECT_EQ(scrolling->value(), scrolling->maximum()) << "the newest lines are in sight";

    // What is typed in the history's window is meant for the command line.
    QTest::keyClicks(whole->window(), "zoom");
    EXPECT_EQ(static_cast<QLineEdit*>(window.GetFocusWidget())->text(), "zoom");
    static_cast<QLineEdit*>(window.GetFocusWidget())->clear();

    QTest::keyClick(window.GetFocusWidget(), Qt::Key_F2);
    EXPECT_FALSE(window.IsHistoryShown());
}

TEST_F(MainWindow, QuitChosenWhileAQuitAsksJoinsIt)
{
    changedDrawing();
    changedDrawing();
    for (const auto& [first, closes] : {std::pair(QMessageBox::Cancel, false), {QMessageBox::Discard, true}}) {
        const int before = static_cast<int>(dialogs.messages().size());
        dialogs.operate<QMessageBox>([&, first = first](QMessageBox& question) {
            window.findChild<QAction*>("QUIT")->trigger();
            question.button(first)->click();
        });
        if (closes)
            dialogs.press(QMessageBox::Discard);
        // As EXIT or QUIT typed begins it, in a command.
        workbench::startAfresh({CLuAnswer::Typed("_QUIT")});
        const CLuCommandState& commands = *ACTIVE_DOCUMENT()->GetCommandState();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.messages().size() > before && !commands.IsBusy(); }));
        QTest::qWait(50);

        EXPECT_EQ(dialogs.messages().size(), before + (closes ? 2 : 1)) << dialogs.messages().join("; ").toStdString();
        EXPECT_EQ(window.isVisible(), !closes);
    }
}

// Quit chosen twice while a command runs is one quit: both waited for the command to end, and the second asked again
// after the first had been cancelled.
TEST_F(MainWindow, QuitChosenTwiceDuringACommandQuitsOnce)
{
    changedDrawing();
    changedDrawing();
    for (const auto& [first, closes] : {std::pair(QMessageBox::Cancel, false), {QMessageBox::Discard, true}}) {
        const int before = static_cast<int>(dialogs.messages().size());
        dialogs.press(first);
        if (closes)
            dialogs.press(QMessageBox::Discard);
        CLuDocument& document = *ACTIVE_DOCUMENT();
        // While LINE asks for its first point.
        bool chosen = false;
        document.GetInputQueue()->SetDriver([&] {
            if (std::exchange(chosen, true))
                return false;
            window.findChild<QAction*>("QUIT")->trigger();
            window.findChild<QAction*>("QUIT")->trigger();
            return true;
        });
        const auto driven = qScopeGuard([&] { document.GetInputQueue()->SetDriver(nullptr); });
        workbench::startAfresh({CLuAnswer::Typed("_LINE")});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return dialogs.messages().size() > before && !document.GetCommandState()->IsBusy(); }));
        QTest::qWait(50);

        EXPECT_EQ(dialogs.messages().size(), before + (closes ? 2 : 1)) << dialogs.messages().join("; ").toStdString();
        EXPECT_EQ(window.isVisible(), !closes);
    }
}

// A menu's command chosen while a command that goes on to another drawing runs begins in the drawing shown once that
// command has ended. It was given to the drawing it was chosen in, which by then lay behind the shown one, and began
// there, where commands that work in the drawing shown put their objects into the wrong one.
TEST_F(MainWindow, AMenusCommandChosenWhileAnotherDrawingComesUpBeginsInTheDrawingShown)
{
    CLuDocument& chosenIn = *workbench::newDrawing();
    CLuDocument* shown = nullptr;
    bool chosen = false;
    chosenIn.GetInputQueue()->SetDriver([&] {
        if (std::exchange(chosen, true))
            return false;
        workbench::startAfresh({CLuAnswer::Typed("_CIRCLE")});
        shown = workbench::newDrawing();
        shown->GetInputQueue()->SetDriver([] { return false; });
        return false;
    });
    const auto driven = qScopeGuard([&] { chosenIn.GetInputQueue()->SetDriver(nullptr); });
    workbench::startAfresh({CLuAnswer::Typed("_LINE")});
    const auto begunIn = [](const CLuDocument* document) {
        return document && document->GetCommandLine()->GetHistory().contains("Specify center point");
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return begunIn(shown) || begunIn(&chosenIn); }));

    EXPECT_EQ(ACTIVE_DOCUMENT(), shown);
    EXPECT_TRUE(begunIn(shown));
    EXPECT_FALSE(begunIn(&chosenIn));
    shown->GetInputQueue()->SetDriver(nullptr);
}

// A menu's command chosen while another asks for a point ends that one first: the point given after it goes to no line.
TEST_F(MainWindow, AMenusCommandChosenWhileAnotherAsksEndsItFirst)
{
    CLuDocument& document = *workbench::newDrawing();
    int asked = 0;
    document.GetInputQueue()->SetDriver([&] {
        switch (++asked) {
        case 1:
            document.GetInputQueue()->Push(CLuAnswer::Typed("0,0"));
            return true;
        case 2:
            workbench::startAfresh({CLuAnswer::Typed("_CIRCLE")});
            document.GetInputQueue()->Push(CLuAnswer::Typed("5,5"));
            return true;
        default:
            return false;
        }
    });
    const auto driven = qScopeGuard([&] { document.GetInputQueue()->SetDriver(nullptr); });
    workbench::startAfresh({CLuAnswer::Typed("_LINE")});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return document.GetCommandLine()->GetHistory().contains("Specify center point"); }));

    const OdDbBlockTableRecordPtr model = document.GetDatabase()->getModelSpaceId().safeOpenObject();
    EXPECT_TRUE(model->newIterator()->done()) << "no line was drawn to the point given after the choice";
}

// A command chosen from a menu or the tool bar while the Open dialog is up begins, once OPEN has ended, in the drawing
// that it shows: one read from the file, or the drawing of that file already open in another tab.
TEST_F(MainWindow, ACommandChosenWhileTheOpenDialogIsUpBeginsInTheDrawingThatOpens)
{
    QTemporaryDir folder;
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument& alreadyOpen = *workbench::newDrawing();
    workbench::saveDrawing(alreadyOpen, folder.filePath("open.dxf"));
    {
        CLuDocument& closed = *workbench::newDrawing();
        workbench::saveDrawing(closed, folder.filePath("closed.dxf"));
        documents.CloseDocument(&closed);
    }
    QAction* regen = window.findChild<QAction*>("REGEN");
    ASSERT_TRUE(regen);
    auto* button = qobject_cast<QAbstractButton*>(window.findChild<QToolBar*>("commands")->widgetForAction(regen));
    ASSERT_TRUE(button);
    const std::vector<std::function<void()>> choices = {[&] { regen->trigger(); }, [&] { button->click(); }};
    for (const char* file : {"closed.dxf", "open.dxf"}) {
        for (std::size_t choice = 0; choice < choices.size(); ++choice) {
            SCOPED_TRACE(std::string(file) + (choice == 0 ? ", from the menu" : ", from the tool bar"));
            // Read again in each row.
            if (CLuDocument* read = documents.GetDocumentOfFile(folder.filePath("closed.dxf")))
                documents.CloseDocument(read);
            CLuDocument& chosenIn = *workbench::newDrawing();
            const auto regenerations = [](const CLuDocument* document) {
                return document ? QString(document->GetCommandLine()->GetHistory()).count("Command: _REGEN") : 0;
            };
            const int before = regenerations(documents.GetDocumentOfFile(folder.filePath(file)));
            dialogs.operate<QFileDialog>([&](QFileDialog& dialog) {
                choices[choice]();
                dialog.selectFile(folder.filePath(file));
                static_cast<QDialog&>(dialog).accept();
            });
            chosenIn.GetInputQueue()->Push(CLuAnswer::Typed("_OPEN"));
            CLuDocument* opened = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                opened = documents.GetDocumentOfFile(folder.filePath(file));
                return opened && !chosenIn.GetCommandState()->IsBusy() && !opened->GetCommandState()->IsBusy() &&
                       regenerations(opened) > before;
            }));
            EXPECT_EQ(ACTIVE_DOCUMENT(), opened);
            EXPECT_EQ(regenerations(&chosenIn), 0);
        }
    }
}

// A transparent command chosen from a menu while a command asks for a point runs inside it, and the command goes on;
// while one asks for a text, the command is cancelled first, as the text would take the command's name.
TEST_F(MainWindow, AMenusTransparentCommandRunsInsideARequestForAPointButNotForAText)
{
    CLuDocument& document = *workbench::newDrawing();
    QAction* zoom = window.findChild<QAction*>("ZOOM");
    ASSERT_TRUE(zoom);
    const auto answer = [&](const char* text) {
        document.GetInputQueue()->Push(CLuAnswer::Typed(text));
        return true;
    };
    int asked = 0;
    const auto driven = qScopeGuard([&] { document.GetInputQueue()->SetDriver(nullptr); });

    document.GetInputQueue()->SetDriver([&] {
        switch (++asked) {
        case 1:
            return answer("0,0");
        case 2:
            zoom->trigger();
            return true;
        case 3:
            return answer("_E");
        case 4:
            return answer("10,0");
        case 5:
            return answer("");
        default:
            return false;
        }
    });
    workbench::startAfresh({CLuAnswer::Typed("_LINE")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked >= 5 && !document.GetCommandState()->IsBusy(); }));
    EXPECT_TRUE(QString(document.GetCommandLine()->GetHistory()).contains("Specify next point: '_ZOOM"));
    const OdDbBlockTableRecordPtr model = document.GetDatabase()->getModelSpaceId().safeOpenObject();
    const OdDbObjectIteratorPtr drawn = model->newIterator();
    ASSERT_FALSE(drawn->done()) << "the line goes on after the zoom";
    const OdDbLinePtr line = OdDbLine::cast(drawn->objectId().safeOpenObject());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->endPoint(), OdGePoint3d(10, 0, 0));

    asked = 0;
    document.GetInputQueue()->SetDriver([&] {
        switch (++asked) {
        case 1:
            return answer("_NAmed");
        case 2:
            return answer("_Save");
        case 3:
            zoom->trigger();
            return true;
        case 4:
            return answer("_E");
        default:
            return false;
        }
    });
    workbench::startAfresh({CLuAnswer::Typed("_CCS")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked >= 4 && !document.GetCommandState()->IsBusy(); }));
    EXPECT_TRUE(QString(document.GetCommandLine()->GetHistory()).contains("Command: _ZOOM"));
    const OdDbSymbolTablePtr systems = document.GetDatabase()->getUCSTableId().safeOpenObject();
    EXPECT_TRUE(systems->newIterator()->done()) << "no coordinate system is saved under the command's name";
}

// Each title of the command groups makes one menu, which holds the commands of that title; the status bar tells what
// the one pointed at does.
TEST_F(MainWindow, EachTitleOfTheCommandsHasOneMenuHoldingItsCommandsEachWithItsLineOfHelp)
{
    QStringList titles;
    for (const QAction* entry : window.menuBar()->actions())
        titles.append(entry->text());
    for (const workbench::CommandGroup* group : workbench::CommandGroup::all()) {
        const QString title = QString('&') + group->title();
        EXPECT_EQ(titles.count(title), 1) << title.toStdString();
        for (const workbench::Command& command : group->commands()) {
            if (!*command.label)
                continue;
            const auto* action = window.findChild<QAction*>(command.name);
            ASSERT_TRUE(action) << command.name;
            const auto* menu = qobject_cast<const QMenu*>(action->parent());
            ASSERT_TRUE(menu) << command.name;
            EXPECT_EQ(menu->title(), title) << command.name;
            EXPECT_EQ(action->statusTip(), QString(command.help)) << command.name;
        }
    }
}

// A quit that leaves the program running says so to whatever ran it. A QUIT run while the close of the window's title
// bar asked its questions was told by Qt that the window had closed, and reported success though the questions were
// still to be answered.
TEST_F(MainWindow, AQuitThatLeavesTheWindowOpenFails)
{
    changedDrawing();
    const auto runQuit = [] { return ACTIVE_DOCUMENT()->GetCommandState()->Run("_QUIT"); };
    const struct {
        const char* how;
        std::function<int()> quit;
        int result;
        const char* said;
    } cases[] = {
        {"cancelled by the user",
         [&] {
             dialogs.press(QMessageBox::Cancel);
             return runQuit();
         },
         LuResult::kCancel, nullptr},
        {"while the window closes",
         [&] {
             int result = LuResult::kNormal;
             dialogs.operate<QMessageBox>([&](QMessageBox& question) {
                 result = runQuit();
                 question.button(QMessageBox::Cancel)->click();
             });
             EXPECT_FALSE(window.close());
             return result;
         },
         LuResult::kError, "The window is closing already"},
    };
    for (const auto& [how, quit, result, said] : cases) {
        const CLuCommandLine& line = *ACTIVE_DOCUMENT()->GetCommandLine();
        const int lines = line.GetLineCount();
        EXPECT_EQ(quit(), result) << how;
        EXPECT_TRUE(window.isVisible()) << how;
        const QString written = line.GetLines(lines, line.GetLineCount()).join('\n');
        if (said) {
            EXPECT_TRUE(written.contains(said)) << how << ": " << written.toStdString();
        }
    }
}

// Opening a drawing and showing it in the window, in the model or on a sheet, resized and regenerated, changes nothing
// that its file holds. On a sheet the view that it was saved with gave way to the extents, unmarked, so that the
// drawing wrote another sheet view than it had read.
TEST_F(MainWindow, ADrawingOpenedAndShownHoldsWhatItsFileHolds)
{
    const QTemporaryDir folder;
    const struct {
        const char* name;
        std::function<void(CLuDocument&)> setUp;
    } cases[] = {
        {"model",
         [](CLuDocument& made) {
             made.GetViewManager()->GetOverallView()->ZoomWindow({0, 0, 0}, {30, 20, 0});
         }},
        {"sheet",
         [](CLuDocument& made) {
             OdDbDatabase& database = *made.GetDatabase();
             database.setCurrentLayout(database.getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt("Layout1"));
             const OdDbViewportPtr sheet = database.activeViewportId().safeOpenObject(OdDb::kForWrite);
             ASSERT_TRUE(sheet->isOverall());
             TestDrawing(&database).addLine({1, 1}, {3, 2}, database.getPaperSpaceId());
             sheet->setCenterPoint({6, 4.500000000000001, 0});
             sheet->setWidth(26.880000000000006);
             sheet->setHeight(9.450000000000003);
             sheet->setViewCenter({6, 4.500000000000001});
             sheet->setViewHeight(9.450000000000003);
         }},
    };
    for (const auto& [name, setUp] : cases) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QString(name) + ".dxf");
        CLuDocument* made = workbench::newDrawing();
        TestDrawing(made->GetDatabase()).addLine({0, 0}, {100, 50});
        setUp(*made);
        workbench::saveDrawing(*made, path);
        ASSERT_TRUE(workbench::closeDrawing(*made));
        const auto read = odNew<OdDbDatabase>();
        read->readFile(path);

        CLuDocument* opened = workbench::openDrawing(path);
        ASSERT_TRUE(opened);
        QTest::qWait(50);
        window.resize(window.size() + QSize(37, -23));
        QTest::qWait(50);
        opened->GetViewManager()->Regen();
        QTest::qWait(50);

        EXPECT_FALSE(opened->GetDatabase()->IsModified());
        const QByteArrayList shown = writtenInFull(*opened->GetDatabase());
        const QByteArrayList asRead = writtenInFull(*read);
        ASSERT_EQ(shown.size(), asRead.size());
        for (qsizetype line = 0; line < shown.size(); ++line)
            ASSERT_EQ(shown[line].toStdString(), asRead[line].toStdString())
                << "line " << line + 1 << " of what the file reads as";
        ASSERT_TRUE(workbench::closeDrawing(*opened));
    }
}

} // namespace
