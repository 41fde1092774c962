/*
 * Checks how a history of dimensions follows what happens in a drawing. The fixture ties a history
 * to its database, and the tests then add, erase or undo rotated dimensions, mostly inside a
 * command whose global name they choose. Nothing is pushed onto that history by hand, so its depth
 * and top show what it picked up from the database itself. Only the last test pushes entries
 * directly, on a history without a database.
 */
#include "dimensions/LuDimensionHistory.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "support/kernel/DocumentTest.h"

#include <functional>

namespace {

using namespace testing;

/// A command of a given global name that runs a body.
class NamedCommand : public CLuCommand {
public:
    NamedCommand(const OdString& name, std::function<void()> body) : CLuCommand(name), m_body(std::move(body)) {}

    int Execute(CLuCommandContext*) override
    {
        m_body();
        return LuResult::kNormal;
    }

private:
    std::function<void()> m_body;
};

class DimensionHistory : public DocumentTest {
protected:
    OdDbObjectId addLinear(TestDrawing& into)
    {
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({10, 0, 0});
        dimension->setDimLinePoint({5, 5, 0});
        return into.add(dimension);
    }
    OdDbObjectId addLinear() { return addLinear(drawing); }

    void runAs(const OdString& name, const std::function<void()>& body)
    {
        NamedCommand command(name, body);
        document->GetCommandState()->Run(&command);
    }

    // The cast is unchecked and Top() gives null for an empty history, so call this only when an
    // entry is expected.
    OdDbObjectId top() { return static_cast<const CLuHistoryId*>(history.Top())->GetId(); }

    // Built along with the fixture, so it is already in place when a test adds its first
    // dimension.
    CLuDimensionHistory history{database()};
};

TEST_F(DimensionHistory, GrowsDuringBaselineAndContinueCommandsAndStartsAnewOutsideThem)
{
    std::vector<OdDbObjectId> made;
    runAs("_BASELINEDIMENSION", [&] {
        for (int count = 0; count < 3; ++count)
            made.push_back(addLinear());
        // Neither recorded nor clearing the history.
        drawing.add(OdDbRadialDimension::createObject());
    });
    EXPECT_EQ(history.GetStackDepth(), 3);
    EXPECT_EQ(top(), made.back());

    // Order matters: the first name adds to the three baseline entries and gives 4, while the
    // lower-case one does not count as a continue command and starts again at 1.
    for (const char* name : {"_GRIPCONTINUEDIMENSION", "_continuedimension"}) {
        runAs(name, [&] { made.push_back(addLinear()); });
        EXPECT_EQ(history.GetStackDepth(), name[1] == 'G' ? 4 : 1) << name;
    }
    addLinear();
    EXPECT_EQ(history.GetStackDepth(), 1);
}

TEST_F(DimensionHistory, LetsGoOfTheTopWhenItIsUndoneOrErasedButOfNoOther)
{
    OdDbObjectId first;
    OdDbObjectId second;
    runAs("_CONTINUEDIMENSION", [&] {
        first = addLinear();
        second = addLinear();
    });
    OdDbObjectPtr(first.safeOpenObject(OdDb::kForWrite))->erase();
    EXPECT_EQ(history.GetStackDepth(), 2);
    // Erasing the top removes its entry and leaves the one for the first dimension, although that
    // object is already erased.
    OdDbObjectPtr(second.safeOpenObject(OdDb::kForWrite))->erase();
    EXPECT_EQ(history.GetStackDepth(), 1);
    // The true opens an erased object; bringing it back does not restore its entry.
    OdDbObjectPtr(second.openObject(OdDb::kForWrite, true))->erase(false);
    EXPECT_EQ(history.GetStackDepth(), 1);

    history.Clear();
    const OdDbObjectId last = addLinear();
    EXPECT_EQ(top(), last);
    database()->undo();
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(history.Top(), nullptr);
    // Popping an empty history must do nothing.
    history.Pop();
    EXPECT_TRUE(history.IsEmpty());
}

TEST_F(DimensionHistory, StartsAnewForADrawingThatTheActiveDocumentDoesNotShow)
{
    const CLuDatabasePtr scratch = CLuDatabase::Create();
    TestDrawing elsewhere(scratch);
    CLuDimensionHistory its(scratch);
    runAs("_BASELINEDIMENSION", [&] {
        addLinear(elsewhere);
        addLinear(elsewhere);
    });
    // Two were added under a baseline command, yet the second replaced the first.
    EXPECT_EQ(its.GetStackDepth(), 1);
    EXPECT_FALSE(its.IsDimHistoryCommandOn(scratch));
}

TEST_F(DimensionHistory, TakesCopiesOfEntriesOnly)
{
    const OdDbObjectId id = drawing.addLine({0, 0}, {1, 1});
    CLuDimensionHistory plain(nullptr);
    plain.Push(nullptr);
    CLuHistoryItem other;
    plain.Push(&other);
    EXPECT_TRUE(plain.IsEmpty());
    {
        // The entry dies with this block, so the reads below hold only if Push stored a copy.
        const CLuHistoryId entry(id);
        plain.Push(&entry);
    }
    ASSERT_EQ(plain.GetStackDepth(), 1);
    EXPECT_EQ(static_cast<const CLuHistoryId*>(plain.Top())->GetId(), id);
}

} // namespace
