/*
 * Checks the stack of flags that records whether the active drawing has changed. A history listens
 * to its database and marks the stack registered there under the history's name, which need not be
 * the history itself. The tests set the stack to known flags, edit the drawing, and read the flags
 * back. Equal neighbours are merged, so a stack alternates between true and false.
 */
#include "files/LuAutoSaveHistory.h"
#include "files/LuHigherVersionDWGHistory.h"
#include "support/kernel/DocumentTest.h"

#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAreArray;

template <class T>
OdSmartPtr<T> read(OdDbObjectId id)
{
    return id.safeOpenObject();
}
template <class T>
OdSmartPtr<T> write(OdDbObjectId id)
{
    return id.safeOpenObject(OdDb::kForWrite);
}

/// The active drawing with its autosave history registered under its name, as the host does it.
class AutoSaveHistory : public DocumentTest {
protected:
    // The database owns the history from here on. The raw pointer stays good until another stack,
    // or null, is registered under the same name, and tests that do so clear it.
    AutoSaveHistory()
    {
        auto owned = std::make_unique<CLuAutoSaveHistory>(database());
        history = owned.get();
        database()->RegisterHistoryStack(CLuAutoSaveHistory::kStackName, std::move(owned));
    }

    /// Bottom to top.
    void setFlags(const std::vector<bool>& flags) const
    {
        while (!history->IsEmpty())
            history->Pop();
        // Push drops an item equal to the top, so a list with equal neighbours would come out
        // shorter than it was given.
        for (bool changed : flags) {
            const CLuAutoSaveInfo info(changed);
            history->Push(&info);
        }
    }
    // The stack shows just its top, so reading it means popping everything and pushing it back.
    // Inserting at the front turns the popping order into bottom to top.
    std::vector<bool> flags() const
    {
        std::vector<bool> bottomUp;
        while (!history->IsEmpty()) {
            bottomUp.insert(bottomUp.begin(), history->Top()->IsChanged());
            history->Pop();
        }
        for (bool changed : bottomUp) {
            const CLuAutoSaveInfo info(changed);
            history->Push(&info);
        }
        return bottomUp;
    }
    void change() { drawing.addLine({0, 0}, {1, 1}); }

    CLuAutoSaveHistory* history = nullptr;
};

TEST_F(AutoSaveHistory, AChangeSetsTheTopFlagAndDropsItIntoAnEqualOneBelow)
{
    const struct {
        std::vector<bool> before;
        std::vector<bool> after;
    } cases[] = {
        {{}, {true}},
        {{true}, {true}},
        {{false}, {true}},
        {{true, false}, {true}},
        {{false, true, false}, {false, true}},
    };
    // In the last case the top false becomes true, equals the true below it and is dropped, which
    // leaves false, true. An empty stack gets a new true.
    for (const auto& [before, after] : cases) {
        setFlags(before);
        change();
        EXPECT_THAT(flags(), ElementsAreArray(after)) << before.size() << " items before";
        change();
        EXPECT_THAT(flags(), ElementsAreArray(after)) << "a second change";
    }
}

TEST_F(AutoSaveHistory, ModifyingErasingAndUnerasingMark)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    const auto modify = [&] { write<OdDbLine>(line)->setEndPoint({2, 0, 0}); };
    const auto erase = [&] { write<OdDbLine>(line)->erase(true); };
    // An erased object opens only when asked for with the second argument, so this step must come
    // after the erasing one.
    const auto unerase = [&] { line.safeOpenObject(OdDb::kForWrite, true)->erase(false); };
    for (const std::function<void()>& step : std::vector<std::function<void()>>{modify, erase, unerase}) {
        // Resetting before each step shows that this step alone set the flag.
        setFlags({false});
        step();
        EXPECT_THAT(flags(), ElementsAreArray({true}));
    }
}

TEST_F(AutoSaveHistory, ModifyingAViewRecordMarksNothingButAddingOneDoes)
{
    setFlags({true, false});
    const OdDbObjectId active = read<OdDbViewportTable>(database()->getViewportTableId())->getActiveViewportId();
    write<OdDbViewportTableRecord>(active)->setViewSize(30, 20);
    // A mark would have turned the top to true and merged it, leaving a single item.
    EXPECT_THAT(flags(), ElementsAreArray({true, false}));

    const OdDbViewportTableRecordPtr saved = OdDbViewportTableRecord::createObject();
    saved->setName("Saved");
    write<OdDbViewportTable>(database()->getViewportTableId())->add(saved);
    // Adding the record sets the top to true, which merges with the true below: two items become
    // one.
    EXPECT_EQ(history->GetStackDepth(), 1);
    EXPECT_TRUE(history->Top()->IsChanged());
}

TEST_F(AutoSaveHistory, OnlyChangesOfTheActiveDrawingMark)
{
    // Another drawing with a history of its own, registered as the host registers it: it is not the active one.
    const CLuDatabasePtr other = CLuDatabase::Create();
    auto owned = std::make_unique<CLuAutoSaveHistory>(other.get());
    CLuAutoSaveHistory* otherHistory = owned.get();
    other->RegisterHistoryStack(CLuAutoSaveHistory::kStackName, std::move(owned));
    setFlags({false});

    const OdDbObjectId line = TestDrawing(other.get()).addLine({0, 0}, {1, 0});
    write<OdDbLine>(line)->erase(true);
    // The other history is registered properly, so it is empty because its drawing is not the
    // active one.
    EXPECT_TRUE(otherHistory->IsEmpty());
    EXPECT_THAT(flags(), ElementsAreArray({false}));
}

TEST_F(AutoSaveHistory, WithoutARegisteredStackChangesDoNothingUntilOneIsRegistered)
{
    CLuAutoSaveHistory unregistered(database());
    // Registering null removes the fixture's history, so the pointer to it must not be used
    // afterwards.
    database()->RegisterHistoryStack(CLuAutoSaveHistory::kStackName, nullptr);
    history = nullptr;
    change();
    EXPECT_EQ(unregistered.EvaluateCache(), nullptr);
    EXPECT_TRUE(unregistered.IsEmpty());

    // Registered later, and registered again: the stack that is registered now is the one marked.
    for (int round = 0; round < 2; ++round) {
        auto owned = std::make_unique<CLuAutoSaveHistory>(database());
        CLuAutoSaveHistory* registered = owned.get();
        database()->RegisterHistoryStack(CLuAutoSaveHistory::kStackName, std::move(owned));
        // The lookup goes by name and has to follow each new registration, not hold on to the
        // stack of the round before.
        EXPECT_EQ(unregistered.EvaluateCache(), registered);
        change();
        // Several histories may react to one change, but a repeated mark finds the top already
        // true, so the depth stays 1.
        EXPECT_EQ(registered->GetStackDepth(), 1) << round;
    }
    EXPECT_TRUE(unregistered.IsEmpty());
}

TEST_F(AutoSaveHistory, AStackOfAnotherKindRegisteredUnderTheNameIsLeftAlone)
{
    // Registering the foreign stack destroys the fixture's history: this one is the reactor that marks.
    CLuAutoSaveHistory reactor(database());
    auto owned = std::make_unique<CLuHigherVersionDWGHistory>(database());
    CLuHigherVersionDWGHistory* foreign = owned.get();
    const CLuHigherVersionInfo marker(7);
    foreign->Push(&marker);
    database()->RegisterHistoryStack(CLuAutoSaveHistory::kStackName, std::move(owned));
    history = nullptr;
    ASSERT_EQ(reactor.EvaluateCache(), foreign);

    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    write<OdDbLine>(line)->setEndPoint({2, 0, 0});
    write<OdDbLine>(line)->erase(true);
    // Adding, modifying and erasing the line would each have marked a stack of the right kind; the
    // foreign item keeps its value 7.
    ASSERT_EQ(foreign->GetStackDepth(), 1);
    EXPECT_EQ(foreign->Top()->GetValue(), 7);
    EXPECT_TRUE(reactor.IsEmpty());
}

TEST_F(AutoSaveHistory, PushDropsOnlyAnItemEqualToTheTop)
{
    setFlags({});
    const CLuAutoSaveInfo changed(true);
    CLuAutoSaveInfo unchanged(true);
    // Init puts the flag back to false, which is why the next pushes alternate and reach a depth
    // of 3.
    unchanged.Init();
    history->Push(&changed);
    history->Push(&changed);
    EXPECT_EQ(history->GetStackDepth(), 1);
    history->Push(&unchanged);
    history->Push(&changed);
    EXPECT_EQ(history->GetStackDepth(), 3);
    EXPECT_THROW(history->Push(std::make_unique<CLuHistoryItem>().get()), std::bad_cast);
}

} // namespace
