#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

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
    EXPECT_THAT(history(), HasSubstr("BREAKS failed: Degenerate geometry"));
}

TEST_F(Commands, RunInsideARequestOnlyWhenTransparent)
{
    std::string running;
    define("_PEEK", OdEdCommand::kTransparent, [&] {
        running = database()->get(OdVar::CMDNAMES).toStdString();
        int number = 0;
        return io()->GetInt("Number", nullptr, &number);
    });

    type(
        "DOTS", "'peek", "7", [&] { EXPECT_EQ(prompt(), "Centre: "); }, "'DOTS", "3,3", "");
    EXPECT_EQ(running, "DOTS'PEEK");
    EXPECT_THAT(history(), HasSubstr("DOTS cannot be used inside another command."));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({3, 3}, 1)));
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

TEST_F(Commands, AreCancelledWhenAnotherDocumentIsActivated)
{
    type("DOTS", "1,1", [] { GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()); });
    EXPECT_TRUE(document->GetCommandState()->IsQuiescent());
    EXPECT_THAT(history(), HasSubstr("*Cancel*"));
    EXPECT_THAT(drawing.entities(), SizeIs(1));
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
