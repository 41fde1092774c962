/*
 * Exercises the kernel's shared services: preferences, text encoding detection, support file
 * lookup, application flags, running tasks on the main thread, and the stack of evaluation
 * contexts. The thread tests start workers with std::async while the test itself plays the main
 * thread. It has to keep processing events until the workers finish, because their tasks run from
 * its event loop. Tests that alter the global services save the old values first and restore them
 * last.
 */
#include "kernel/services/LuApplicationFlags.h"
#include "kernel/services/LuCharFormat.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/services/LuExecutionContext.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

using testing::Each;

// Writes through one object and reads through another that shares nothing with it but the INI
// file, as two runs of a program would. The kind of a value must survive too: 70 returns as an
// integer, 0.1 as a double.
TEST(Preferences, KeepTheirKindsAcrossRuns)
{
    const QTemporaryDir folder;
    const auto store = [&] { return std::make_unique<QSettings>(folder.filePath("p.ini"), QSettings::IniFormat); };
    {
        CLuPreferences first;
        first.SetStore(store());
        first.Write("editor/Stack", "size", OdResBuf::newRb(OdResBuf::kRtInt16, 70));
        first.Write("editor/Stack", "scale", OdResBuf::newRb(OdResBuf::kRtDouble, 0.1));
        // In an INI value an unquoted comma separates list items, so this text shows that a string
        // comes back whole.
        first.Write("editor", "font", OdResBuf::newRb(OdResBuf::kRtString, "7, 8: 9"));
        first.Write("gone", "key", OdResBuf::newRb(OdResBuf::kRtInt16, 1));
        // Writing null removes the key, and the group goes with its last key.
        first.Write("gone", "key", nullptr);
    }
    CLuPreferences second;
    second.SetStore(store());
    // The trailing slash makes no difference: the group was written without it.
    EXPECT_EQ(second.ReadInt("editor/Stack/", "size"), 70);
    EXPECT_EQ(second.Read("editor/Stack", "scale")->getDouble(), 0.1);
    EXPECT_EQ(second.ReadString("editor", "font"), "7, 8: 9");
    // A string is not converted to a number; the caller's default of -1 comes back instead.
    EXPECT_EQ(second.ReadInt("editor", "font", -1), -1);
    EXPECT_EQ(second.Read("gone", "key"), nullptr);
    EXPECT_TRUE(second.HasGroup("editor/Stack"));
    EXPECT_TRUE(second.HasGroup("editor")) << "by a nested group";
    EXPECT_FALSE(second.HasGroup("edit")) << "a group whose name another begins with";
    EXPECT_FALSE(second.HasGroup("gone")) << "its only key was removed";
}

TEST(CharFormat, IsToldByAByteOrderMarkOrByValidUtf8)
{
    const QTemporaryDir folder;
    const struct {
        QByteArray bytes;
        QString codec;
    } cases[] = {
        {"\xff\xfe*\0A\0", "UTF-16LE"},
        {"\xef\xbb\xbf*A,\xc3\xa9", "UTF-8"},
        {"*A,\xc3\xa9t\xc3\xa9", "UTF-8"},
        {"*A,plain", "UTF-8"},
        // Latin-1 is no valid UTF-8: the reader takes the locale's codec.
        {"*A,\xe9t\xe9", ""},
    };
    for (const auto& [bytes, codec] : cases) {
        QFile file(folder.filePath("some.lin"));
        // The cases share one file name, so Truncate is needed to drop the bytes of the case
        // before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(CLuUtils::DetermineCharFormat(&file), codec) << bytes.toHex().toStdString();
        // Detection has to read ahead, yet it must leave the position at the start, or the reader
        // that follows would lose the first bytes.
        EXPECT_EQ(file.pos(), 0);
    }
    EXPECT_EQ(CLuUtils::DetermineCharFormat(nullptr), "");
}

TEST(SystemServices, FindTheShippedSupportFiles)
{
    EXPECT_TRUE(QFile::exists(GetLuSystemServices()->FindFile("mm.lin")));
    // A name that is not found gives an empty path rather than an exception, and so does an empty
    // name.
    EXPECT_TRUE(GetLuSystemServices()->FindFile("none.lin").isEmpty());
    EXPECT_TRUE(GetLuSystemServices()->FindFile({}).isEmpty());
}

// The dark-theme flag follows the theme; the other flags are the host's.
TEST(ApplicationFlags, ReportTheThemeAsItIsAndTheHostsOwnFlagsAsSet)
{
    CLuSystemServices& services = *GetLuSystemServices();
    CLuApplicationFlags& flags = *GetLuApplicationFlags();
    const bool dark = services.IsDarkTheme();
    const std::uint32_t word = flags.Get();
    // The dark bit passed here has no effect: once the theme is set to light below, Get returns
    // kNoEdition alone.
    flags.Set(CLuApplicationFlags::kNoEdition | CLuApplicationFlags::kDarkTheme);
    services.SetDarkTheme(false);
    EXPECT_EQ(flags.Get(), CLuApplicationFlags::kNoEdition);
    services.SetDarkTheme(true);
    EXPECT_EQ(flags.Get(), CLuApplicationFlags::kNoEdition | CLuApplicationFlags::kDarkTheme);
    EXPECT_TRUE(flags.Has(CLuApplicationFlags::kNoEdition | CLuApplicationFlags::kDarkTheme));
    flags.Set(0);
    EXPECT_FALSE(flags.Has(CLuApplicationFlags::kNoEdition));
    services.SetDarkTheme(dark);
    flags.Set(word);
}

TEST(MainThread, RunsAWorkersTaskAndHandsBackItsException)
{
    const QThread* ranOn = nullptr;
    auto worker = std::async(std::launch::async, [&] {
        CLuDbExtension::StaticExecuteInMainThread([&] {
            ranOn = QThread::currentThread();
            throw OdError(eInvalidInput);
        });
    });
    // Blocking in get() here would deadlock, since the worker waits for a task that needs this
    // thread's event loop. The wait of 1 ms merely keeps the loop from spinning.
    while (worker.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    // The exception is thrown on the main thread, passes back out of the worker's call, is stored
    // in the future and is thrown once more here.
    EXPECT_THROW(worker.get(), OdError);
    EXPECT_EQ(ranOn, QThread::currentThread());
}

TEST(MainThread, RunsItsOwnTaskAtOnce)
{
    const QThread* ranOn = nullptr;
    // No events are processed before the check below, so the task must have run inside the call
    // and not from the queue.
    CLuDbExtension::StaticExecuteInMainThread([&] { ranOn = QThread::currentThread(); });
    EXPECT_EQ(ranOn, QThread::currentThread());
}

// Each worker goes on only once its own task has run, however many wait at once.
TEST(MainThread, RunsTheTasksOfManyWorkersEachBeforeItsWorkerGoesOn)
{
    constexpr int kWorkers = 6;
    constexpr int kRounds = 20;
    // The main thread writes the slots and each worker reads its own, which is sound only because
    // the call returns after the task has finished.
    std::array<int, kWorkers> lastRound{};
    std::vector<std::future<bool>> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        workers.push_back(std::async(std::launch::async, [&, worker] {
            bool sawEach = true;
            for (int round = 1; round <= kRounds; ++round) {
                // The task captures the loop variable by reference, which also relies on the call
                // not returning early.
                CLuDbExtension::StaticExecuteInMainThread([&] { lastRound[worker] = round; });
                // In round 7 the slot must already hold 7; a call that returned too soon would
                // still find 6.
                sawEach = sawEach && lastRound[worker] == round;
            }
            return sawEach;
        }));
    }
    const auto running = [&] {
        return std::ranges::any_of(workers, [](const std::future<bool>& worker) {
            // A wait of zero seconds just polls the future, so the loop below can go on processing
            // events.
            return worker.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        });
    };
    while (running())
        QCoreApplication::processEvents();
    for (std::future<bool>& worker : workers)
        EXPECT_TRUE(worker.get());
    EXPECT_THAT(lastRound, Each(kRounds));
}

// A task that waits in an event loop of its own, as a message box does, lets the tasks of other workers run inside it.
TEST(MainThread, RunsAnotherWorkersTaskWhileATaskWaitsInItsOwnLoop)
{
    std::atomic<bool> secondRan = false;
    std::atomic<bool> secondStarted = false;
    bool firstSawSecond = false;
    auto first = std::async(std::launch::async, [&] {
        CLuDbExtension::StaticExecuteInMainThread([&] {
            secondStarted = true;
            QElapsedTimer waited;
            waited.start();
            // The limit of 10 seconds turns a missing nested run into a failed expectation instead
            // of an endless loop.
            while (!secondRan && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            firstSawSecond = secondRan;
        });
    });
    auto second = std::async(std::launch::async, [&] {
        // Waiting for the flag makes sure that the second task is posted while the first is
        // already inside its own loop.
        while (!secondStarted)
            std::this_thread::yield();
        CLuDbExtension::StaticExecuteInMainThread([&] { secondRan = true; });
    });
    while (first.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    first.get();
    second.get();
    EXPECT_TRUE(firstSawSecond);
}

// Constructing a context makes it the active one and destroying it brings back the one around it,
// so the objects must end in reverse order, as scopes ensure. An inner context without a parser
// reports null and does not borrow the outer one's.
TEST(ExecutionContext, IsTheInnermostEvaluationWithItsParser)
{
    EXPECT_EQ(CLuExecutionContext::GetActiveLuExecutionContext(), nullptr);
    CLuExpressionParser spacious;
    spacious.SetWhiteSpaceIgnored(true);
    {
        const CLuExecutionContext outer(&spacious);
        {
            const CLuExecutionContext inner;
            EXPECT_EQ(CLuExecutionContext::GetActiveLuExecutionContext(), &inner);
            EXPECT_EQ(inner.GetExpressionParser(), nullptr);
        }
        ASSERT_EQ(CLuExecutionContext::GetActiveLuExecutionContext(), &outer);
        EXPECT_TRUE(outer.GetExpressionParser()->IsWhiteSpaceIgnored());
        EXPECT_FALSE(outer.GetExpressionParser()->IsLISPIgnored());
    }
    EXPECT_EQ(CLuExecutionContext::GetActiveLuExecutionContext(), nullptr);
}

} // namespace
