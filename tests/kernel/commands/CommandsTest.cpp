#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandAliases.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

using namespace testing;

namespace {

class Command : public CLuCommand {
public:
    Command(const char* name, int flags, std::function<int()> body) : CLuCommand(name, flags), m_body(std::move(body))
    {}
    OdString groupName() const override { return "TESTS"; }
    int Execute(CLuCommandContext*) override { return m_body(); }

private:
    std::function<int()> m_body;
};

class Commands : public DocumentTest {
protected:
    Commands()
    {
        define("_DOTS", 0, [this] {
            for (OdGePoint3d center; io()->GetPoint("Centre", nullptr, nullptr, &center) == LuResult::kNormal;) {
                database()->startUndoRecord();
                drawing.add(makeCircle(center, 1));
            }
            return LuResult::kNormal;
        });
    }
    ~Commands() override { odedRegCmds()->removeGroup("TESTS"); }

    void define(const char* name, int flags, std::function<int()> body)
    {
        odedRegCmds()->addCommand(odNew<Command>(name, flags, std::move(body)));
    }
};

} // namespace

TEST_F(Commands, AreOneUndoStepEachAndEnterRepeatsTheLast)
{
    type("dots", "0,0", "1,0", "", "", "2,0", "");
    EXPECT_THAT(drawing.entities(), SizeIs(3));
    EXPECT_EQ(database()->undoHistory().undoNames(), (OdStringArray{"DOTS", "DOTS"}));
    database()->undo();
    EXPECT_THAT(drawing.entities(), SizeIs(2));
}

TEST_F(Commands, AreRolledBackWhenTheyThrowAndTheirArgumentsDropped)
{
    define("_BREAKS", 0, [this]() -> int {
        database()->startTransaction();
        drawing.addLine({0, 0}, {1, 1});
        throw OdError(eDegenerateGeometry);
    });
    const auto before = drawing.snapshot();

    type([] { GetLuSystemServices()->ExecuteCommand("^C^C._BREAKS _DOTS 1,1 ;"); });
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_FALSE(database()->hasUndo());
    EXPECT_EQ(database()->numActiveTransactions(), 0) << "none left open, which would keep later steps from undo";
    EXPECT_THAT(history(), HasSubstr("BREAKS failed: Degenerate geometry"));
}

TEST_F(Commands, RunInsideARequestOnlyWhenTransparent)
{
    std::string running;
    int active = 0;
    define("_PEEK", OdEdCommand::kTransparent, [&] {
        running = database()->get(OdVar::CMDNAMES).toStdString();
        active = database()->get(OdVar::CMDACTIVE);
        int number = 0;
        return io()->GetInt("Number", nullptr, &number);
    });

    type(
        "DOTS", "'peek", "7",
        [&] {
            EXPECT_EQ(prompt(), "Centre: ");
            EXPECT_EQ(database()->get(OdVar::CMDACTIVE), 1) << "the ordinary one alone";
        },
        "'DOTS", "3,3", "");
    EXPECT_EQ(running, "DOTS'PEEK");
    EXPECT_EQ(active, 3) << "an ordinary command and a transparent one";
    EXPECT_EQ(database()->get(OdVar::CMDACTIVE), 0) << "none once both have ended";
    EXPECT_THAT(history(), HasSubstr("DOTS cannot be used inside another command."));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({3, 3}, 1)));
}

// A transparent command that fails ends alone: what was typed ahead for the command it interrupted is still that
// command's.
TEST_F(Commands, KeepTheAnswersTypedAheadForTheCommandThatATransparentOneFailedIn)
{
    define("_SLIPS", OdEdCommand::kTransparent, []() -> int { throw OdError(eDegenerateGeometry); });

    type([] { GetLuSystemServices()->ExecuteCommand("_DOTS 'SLIPS 3,3 ;"); });
    EXPECT_THAT(history(), HasSubstr("SLIPS failed: Degenerate geometry"));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({3, 3}, 1)));
    EXPECT_TRUE(document->GetCommandState()->IsQuiescent());
}

TEST_F(Commands, TakeTypedArgumentsLiterallyAndLeaveNoneBehind)
{
    CLuString text;
    define("_SAY", 0, [&] { return io()->GetString(false, "Text", {}, &text); });
    const OdResBufPtr call = OdResBufBuilder()
                                 .add(OdResBuf::kRtString, "_SAY")
                                 .add(OdResBuf::kRtString, "a b\n_DOTS 1,1")
                                 .add(OdResBuf::kRtString, "_DOTS")
                                 .add(OdResBuf::kRtPoint3d, OdGePoint3d())
                                 .first();

    EXPECT_EQ(GetLuSystemServices()->InvokeCommand(document, call), LuResult::kNormal);
    type();
    EXPECT_EQ(text, "a b\n_DOTS 1,1");
    EXPECT_THAT(drawing.entities(), IsEmpty());
}

TEST_F(Commands, ShowOnlyWhatTheUserAnsweredWhenACommandRunsAnotherWithItsAnswers)
{
    // As the table editor does: the cell asked for is handed on to the command that edits it.
    define("_CELL", 0, [&] {
        OdGePoint3d point;
        EXPECT_EQ(io()->GetPoint("Cell", nullptr, nullptr, &point), LuResult::kNormal);
        return GetLuSystemServices()->InvokeCommand(
            document, OdResBufBuilder().add(OdResBuf::kRtString, "_DOTS").add(OdResBuf::kRtPoint3d, point).first());
    });
    type("CELL", "2,3", "");

    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({2, 3}, 1)));
    EXPECT_THAT(history(), EndsWith("Cell: 2,3\nCentre: \n"));
}

TEST_F(Commands, HearWhatAnEditInPlaceHandsOnAndNeverStartFromIt)
{
    // An edit hands on the key or press that ended it; the command's next request takes it as the user's answer: Enter
    // without a default is the empty keyword.
    const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    const struct {
        const QKeyEvent* key;
        bool handedOn;
        int result;
    } cases[] = {{&escape, true, LuResult::kCancel}, {&enter, true, LuResult::kKeyword}, {&letter, false, -1}};
    for (const auto& handing : cases) {
        int result = -1;
        CLuString text;
        define("_ENDSEDIT", 0, [&] {
            EXPECT_EQ(document->GetInputContext()->HandOn(*handing.key), handing.handedOn);
            if (handing.handedOn)
                result = io()->GetString(false, "Next", {}, &text);
            return LuResult::kNormal;
        });
        type("endsedit");
        EXPECT_EQ(result, handing.result) << handing.key->key();
        odedRegCmds()->removeCmd("TESTS", "_ENDSEDIT");
    }

    OdGePoint3d point;
    const QMouseEvent press(QEvent::MouseButtonPress, pixelOf({3, 4}), Qt::LeftButton, Qt::LeftButton, {});
    define("_CLICKED", 0, [&] {
        document->GetInputContext()->HandOn(press, pixelOf({3, 4}));
        return io()->GetPoint("Point", nullptr, nullptr, &point);
    });
    type("clicked");
    EXPECT_THAT(point, IsNear({3, 4}, 1e-6));

    // Once the command has ended, what it was handed goes: Enter would have run it again.
    int runs = 0;
    define("_LASTEDIT", 0, [&] {
        if (++runs > 1)
            return LuResult::kNormal;
        document->GetInputContext()->HandOn(enter);
        document->GetInputContext()->HandOn(press, pixelOf({0, 0}));
        return LuResult::kNormal;
    });
    drawing.addLine({-5, 0}, {5, 0});
    type("lastedit");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);
    EXPECT_TRUE(document->GetSelectionSet()->IsEmpty()) << "nor does a handed-on press select";
}

TEST_F(Commands, AreCancelledWhenAnotherDocumentIsActivated)
{
    type("DOTS", "1,1", [] { GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()); });
    EXPECT_TRUE(document->GetCommandState()->IsQuiescent());
    EXPECT_THAT(history(), HasSubstr("*Cancel*"));
    EXPECT_THAT(drawing.entities(), SizeIs(1));
}

// A drawing closed while its command runs stays until the command has ended, and is shown meanwhile only when no other
// drawing is left to show.
TEST_F(Commands, CloseTheirDrawingOnlyOnceTheyHaveEnded)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* first = document.get();
    CLuDocument* closing = documents.AddDocument(CLuDatabase::Create());
    CLuDocument* last = documents.AddDocument(CLuDatabase::Create());
    define("_CLOSES", 0, [&] {
        documents.CloseDocument(closing);
        EXPECT_EQ(documents.GetDocumentCount(), 3);
        documents.CloseDocument(last);
        EXPECT_EQ(ACTIVE_DOCUMENT(), first) << "rather than the one that closes";
        documents.CloseDocument(first);
        EXPECT_EQ(ACTIVE_DOCUMENT(), closing) << "the only one left";
        return LuResult::kNormal;
    });
    closing->GetCommandState()->Run("CLOSES");
    EXPECT_EQ(documents.GetDocumentCount(), 0);
}

// What was typed ahead in a drawing that closes goes with it, though something still holds the drawing.
TEST_F(Commands, TypedAheadInADrawingThatClosesIsNeverRun)
{
    int notes = 0;
    define("_NOTE", 0, [&] {
        ++notes;
        return LuResult::kNormal;
    });
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);
    queue.Push(CLuAnswer::Typed("NOTE"));
    GetLuSystemServices()->GetDocuments()->CloseDocument(document.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(notes, 0);
}

// Typed ahead in this drawing and not yet begun as the user goes to another, a command waits for this drawing to be
// the active one again. Begun behind the other, it would wait for its answers beneath that drawing's requests, and what
// follows commands (the dynamic input, the palettes) would take it for the shown drawing's.
TEST_F(Commands, TypedAheadWaitUntilTheirDrawingIsActiveAgainWhenAnotherIsActivatedFirst)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    std::vector<const CLuDocument*> activeAtStart;
    define("_NOTE", 0, [&] {
        activeAtStart.push_back(ACTIVE_DOCUMENT());
        return LuResult::kNormal;
    });
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);
    queue.Push(CLuAnswer::Typed("NOTE"));
    queue.Push(CLuAnswer::Typed("NOTE"));
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    QCoreApplication::processEvents();
    EXPECT_TRUE(activeAtStart.empty());
    EXPECT_EQ(queue.GetSize(), 2) << "kept for when the user comes back";

    // Answers sent to this drawing on purpose while it is not shown are taken in turn, behind those it holds.
    queue.Push(CLuAnswer::Typed("NOTE"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(activeAtStart.empty());

    documents.ActivateDocument(document);
    QCoreApplication::processEvents();
    EXPECT_THAT(activeAtStart, ElementsAre(document.get(), document.get(), document.get()));

    // What is sent to a drawing behind the shown one when it held nothing is its own, and is taken there.
    documents.ActivateDocument(other);
    queue.Push(CLuAnswer::Typed("NOTE"));
    QCoreApplication::processEvents();
    EXPECT_THAT(activeAtStart, ElementsAre(document.get(), document.get(), document.get(), other));
    documents.CloseDocument(other);
}

// A command that goes on to another drawing and there takes all that was typed ahead for it leaves nothing to wait:
// what is sent to its drawing afterwards is taken at once, as in any drawing behind the shown one that holds nothing.
TEST_F(Commands, ADrawingLeftByItsOwnCommandHoldsOnlyWhatTheCommandLeft)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = nullptr;
    std::vector<QString> answers;
    std::vector<const CLuDocument*> activeAtStart;
    define("_GOES", 0, [&] {
        other = documents.AddDocument(CLuDatabase::Create());
        CLuString text;
        const int result = io()->GetString(false, "Text", {}, &text);
        answers.push_back(text);
        return result;
    });
    define("_NOTE", 0, [&] {
        activeAtStart.push_back(ACTIVE_DOCUMENT());
        return LuResult::kNormal;
    });
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);
    queue.Push({CLuAnswer::Typed("GOES"), CLuAnswer::Typed("left")});
    QCoreApplication::processEvents();
    ASSERT_TRUE(other);
    EXPECT_THAT(answers, ElementsAre("left"));

    queue.Push(CLuAnswer::Typed("NOTE"));
    QCoreApplication::processEvents();
    EXPECT_THAT(activeAtStart, ElementsAre(other));
    documents.CloseDocument(other);
}

// A line typed while the drawing is idle, or while a command that does not ask for it runs, begins a command once the
// event loop turns again after it, or after that command.
TEST_F(Commands, TypedWhileIdleOrBehindAnotherBeginOnceTheEventLoopTurns)
{
    int notes = 0;
    define("_NOTE", 0, [&] {
        ++notes;
        return LuResult::kNormal;
    });
    CLuInputQueue& queue = *document->GetInputQueue();
    define("_LONG", 0, [&] {
        queue.Push(CLuAnswer::Typed("NOTE"));
        return LuResult::kNormal;
    });
    queue.SetDriver(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);

    queue.Push(CLuAnswer::Typed("NOTE"));
    EXPECT_EQ(notes, 0) << "not inside the handler that queued it";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(notes, 1);

    document->GetCommandState()->Run("LONG");
    EXPECT_EQ(notes, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(notes, 2);
    EXPECT_EQ(queue.GetSize(), 0);
}

// A line typed ahead while a modal dialog is open, such as the question a closing drawing asks and the one its file
// dialog asks in turn, begins a command only once the last of them has closed: begun inside a dialog's loop, the
// command would lie above the dialog, which could not return until the command had ended.
TEST_F(Commands, TypedAheadWaitUntilEveryModalDialogHasClosed)
{
    std::vector<bool> dialogOpenAtStart;
    define("_NOTE", 0, [&] {
        dialogOpenAtStart.push_back(QApplication::activeModalWidget() != nullptr);
        return LuResult::kNormal;
    });
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);

    QDialog outer;
    QDialog inner(&outer);
    bool runWhileOuterOpen = false;
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, [&] {
            queue.Push(CLuAnswer::Typed("NOTE"));
            QTimer::singleShot(10, &inner, &QDialog::accept);
        });
        inner.exec();
        QTimer::singleShot(10, &outer, [&] {
            runWhileOuterOpen = !dialogOpenAtStart.empty();
            outer.accept();
        });
    });
    outer.exec();
    for (int turn = 0; turn < 20 && dialogOpenAtStart.empty(); ++turn)
        QCoreApplication::processEvents();

    EXPECT_FALSE(runWhileOuterOpen);
    EXPECT_THAT(dialogOpenAtStart, ElementsAre(false));
    EXPECT_EQ(queue.GetSize(), 0);
}

// A dialog that is shown again, as a file dialog or a question may be, is waited for each time it is open.
TEST_F(Commands, TypedAheadWaitForADialogEachTimeItIsShown)
{
    std::vector<bool> dialogOpenAtStart;
    define("_NOTE", 0, [&] {
        dialogOpenAtStart.push_back(QApplication::activeModalWidget() != nullptr);
        return LuResult::kNormal;
    });
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);

    QDialog question;
    for (std::size_t shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        QTimer::singleShot(0, &question, [&] {
            queue.Push(CLuAnswer::Typed("NOTE"));
            QTimer::singleShot(10, &question, &QDialog::accept);
        });
        question.exec();
        for (int turn = 0; turn < 20 && dialogOpenAtStart.size() < shown; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(dialogOpenAtStart.size(), shown) << "begun once the dialog has closed";
        EXPECT_THAT(dialogOpenAtStart, Each(false));
    }
}

// A drawing left with a line typed ahead is shown again as its tab is closed, and the question about its changes
// opens at once: the line waits for the question, and begins in its own drawing once the question has closed.
TEST_F(Commands, TypedAheadInADrawingShownAgainUnderAModalDialogWaitForTheDialog)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    std::vector<std::pair<const CLuDocument*, bool>> starts;
    define("_NOTE", 0, [&] {
        starts.emplace_back(ACTIVE_DOCUMENT(), QApplication::activeModalWidget() != nullptr);
        return LuResult::kNormal;
    });
    CLuInputQueue& queue = *document->GetInputQueue();
    queue.SetDriver(nullptr);
    queue.Push(CLuAnswer::Typed("NOTE"));
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    QCoreApplication::processEvents();
    EXPECT_TRUE(starts.empty()) << "a line typed ahead alone waits for its drawing as well";

    QDialog question;
    QTimer::singleShot(0, &question, [&] {
        documents.ActivateDocument(document);
        QTimer::singleShot(10, &question, &QDialog::accept);
    });
    question.exec();
    for (int turn = 0; turn < 20 && starts.empty(); ++turn)
        QCoreApplication::processEvents();

    EXPECT_THAT(starts, ElementsAre(Pair(document.get(), false)));
    documents.CloseDocument(other);
}

// What is selected as a command starts is its first selection where it says that it uses one and PICKFIRST allows
// it, and stays through it where it says so; a command that clears nothing leaves what it selected itself.
TEST_F(Commands, ClearTheSelectionAsTheirFlagsAndPickfirstSay)
{
    const OdDbObjectId before = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId own = drawing.addLine({0, 1}, {1, 1});
    const struct {
        const char* what;
        int flags;
        bool pickfirst;
        bool keptAtStart;
        bool keptAtEnd;
    } rows[] = {
        {"plain", 0, true, false, true},
        {"uses the selection", CLuCommand::kUsesSelection, true, true, false},
        {"uses the selection, PICKFIRST off", CLuCommand::kUsesSelection, false, false, false},
        {"keeps the selection", CLuCommand::kKeepsSelection, false, true, true},
        {"uses and keeps the selection", CLuCommand::kUsesSelection | CLuCommand::kKeepsSelection, false, true, true},
    };
    CLuSelectionSet& selection = *document->GetSelectionSet();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        odSetVar(OdVar::PICKFIRST, row.pickfirst);
        bool keptAtStart = false;
        define("_PICKS", row.flags, [&] {
            keptAtStart = selection.IsMember(before);
            selection.AddIds({own});
            return LuResult::kNormal;
        });
        selection.Clear();
        selection.AddIds({before});
        type("PICKS");
        EXPECT_EQ(keptAtStart, row.keptAtStart);
        EXPECT_EQ(selection.IsMember(own), row.keptAtEnd);
        odedRegCmds()->removeCmd("TESTS", "_PICKS");
    }
}

// Ending all that is under way, as leaving a drawing or a tool bar's button does, leaves the drawing listening: the
// next command typed takes its answers.
TEST_F(Commands, TakeTheirAnswersAgainOnceAllUnderWayWasEnded)
{
    type("DOTS", "1,1", [this] { document->GetCommandState()->CancelAll(); });
    type("DOTS", "2,2", "");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({1, 1}, 1), IsCircle({2, 2}, 1)));
}

// A command that another runs for the user, as a grip or a palette does, is under way until it has ended, also once a
// transparent command inside it has: what waits for the drawing to settle, such as a command that the tool bar asked
// for meanwhile, is not let in before then.
TEST_F(Commands, RunForTheUserSettleOnlyWhenTheyEndAlsoAfterATransparentOneInside)
{
    define("_PEEK", OdEdCommand::kTransparent, [] { return LuResult::kNormal; });
    const QObject listening;
    int settled = 0;
    QObject::connect(document->GetCommandState(), &CLuCommandState::settled, &listening, [&settled] { ++settled; });
    int settledAfterPeek = -1;
    ask(
        [this] {
            OdGePoint3d centre;
            return io()->GetPoint("Centre", nullptr, nullptr, &centre);
        },
        "'PEEK", [&] { settledAfterPeek = settled; }, "1,1");
    EXPECT_EQ(settledAfterPeek, 0) << history();
    EXPECT_EQ(settled, 1);
}

TEST_F(Commands, LeaveNoTransactionOpenWhenCancelled)
{
    define("_TRIES", 0, [this] {
        database()->startTransaction();
        drawing.addLine({0, 0}, {1, 1});
        OdGePoint3d point;
        return io()->GetPoint("Point", nullptr, nullptr, &point);
    });
    type("DOTS", "1,1", "", "TRIES", "^C");
    EXPECT_EQ(database()->numActiveTransactions(), 0);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({1, 1}, 1)));
}

/// The support folder's alias file for the length of a test.
class Aliases : public Commands {
protected:
    Aliases() : m_paths(GetLuSystemServices()->GetSearchPaths())
    {
        QFile file(m_folder.filePath("alias.xml"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0"?>
<aliases>
  <record alias="d" command="_dots"/>
  <record alias="pk" command="peek"/>
  <record alias="dd" command="d"/>
  <record command="_dots"/>
</aliases>
)");
        file.close();
        GetLuSystemServices()->SetSearchPaths({m_folder.path()});
    }
    ~Aliases() override { GetLuSystemServices()->SetSearchPaths(m_paths); }

private:
    QTemporaryDir m_folder;
    QStringList m_paths;
};

TEST_F(Aliases, RunTheirCommandTypedInAnyCaseFromAScriptAndTransparently)
{
    int number = 0;
    define("_PEEK", OdEdCommand::kTransparent, [&] { return io()->GetInt("Number", nullptr, &number); });

    type("d", "0,0", "", "D", "1,0", "'pk", "7", "", [] { GetLuSystemServices()->ExecuteCommand("_d 2,0 ;"); });
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({0, 0}, 1), IsCircle({1, 0}, 1), IsCircle({2, 0}, 1)));
    EXPECT_EQ(number, 7);
}

TEST_F(Aliases, NameCommandsOnlyAndAreUnknownWithoutTheirFile)
{
    type("dd", "_");
    EXPECT_THAT(history(), HasSubstr("Unknown command \"dd\"."));
    EXPECT_THAT(history(), HasSubstr("Unknown command \"_\".")) << "a record without an alias names nothing";

    GetLuSystemServices()->SetSearchPaths({});
    type("d");
    EXPECT_THAT(history(), HasSubstr("Unknown command \"d\"."));
    EXPECT_THAT(drawing.entities(), IsEmpty());
}

TEST(AliasFile, GivesItsRecordsAsWrittenAndNothingWhenMalformed)
{
    const QTemporaryDir folder;
    const auto write = [&](const QByteArray& text) {
        QFile file(folder.filePath("alias.xml"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    using Record = CLuCommandAliases::Record;
    const auto isRecord = [](const char* alias, const char* command) {
        return AllOf(Field(&Record::alias, QString(alias)), Field(&Record::command, QString(command)));
    };
    EXPECT_THAT(CLuCommandAliases::Read(write(R"(<a><record alias="l" command="_line"/><other alias="x"/>)"
                                              R"(<record command="_circle"/><record alias="e"/></a>)")),
                ElementsAre(isRecord("l", "_line"), isRecord("", "_circle"), isRecord("e", "")));
    EXPECT_THAT(CLuCommandAliases::Read(write(R"(<a><record alias="l" command="_line"/>)")), IsEmpty());
    EXPECT_THAT(CLuCommandAliases::Read(folder.filePath("missing.xml")), IsEmpty());
}
