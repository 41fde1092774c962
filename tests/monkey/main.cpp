#include "Monkey.h"

#include "kernel/services/LuSystemServices.h"
#include "support/sdk/SourceTree.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>

#include <pthread.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LU_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LU_SANITIZED 1
#endif

#ifdef LU_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif
// Where an exception was thrown is kept where the walk's own throw can stand in front of the runtime's: not under
// GCC, whose runtime header declares it otherwise. The address sanitizer takes the throw for itself under a weak
// name, so there the walk's throw stands in front of the sanitizer's.
#if defined(__clang__)
#define LU_KEEPS_THROWS 1
#include <dlfcn.h>
#include <execinfo.h>
#endif

#ifdef LU_KEEPS_THROWS
namespace {
// Where the last exception on a thread was thrown, for when one goes out of an event handler: by then nothing of its
// throw is left on the stack.
constexpr int kThrowFrames = 48;
thread_local void* t_thrownAt[kThrowFrames];
thread_local int t_thrownFrames = 0;
} // namespace

#ifdef LU_SANITIZED
extern "C" void __interceptor___cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*));
#endif

extern "C" void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*))
{
    t_thrownFrames = backtrace(t_thrownAt, kThrowFrames);
#ifdef LU_SANITIZED
    __interceptor___cxa_throw(thrown, type, destroy);
#else
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    static const auto next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    next(thrown, type, destroy);
#endif
    std::abort();
}
#endif

// The watchdog ends a hang with SIGABRT, and the sanitizers are to show where the main thread stood.
extern "C" const char* __asan_default_options()
{
    return "handle_abort=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

namespace {

constexpr const char* kUsage =
    R"(Usage: monkey [--seed N] [--steps N] [--check-every N] [--patience SECONDS] [--verbose]

Works the workbench's window with N random steps chosen from the seed, and checks that undo leads back to the start
of each drawing and that every saved file opens again as it was saved. A fault, a crash or a step that takes longer
than the patience prints the seed and the step, which replay it.
)";

struct Arguments {
    monkey::Options options;
    int patienceSeconds = 120;
};

Arguments readArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({QCommandLineOption(QStringList{"h", "help"}),
                       {"seed", {}, "N"},
                       {"steps", {}, "N"},
                       {"check-every", {}, "N"},
                       {"patience", {}, "SECONDS"},
                       QCommandLineOption("verbose")});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        std::cerr << "monkey: " << parser.errorText().toStdString() << '\n' << kUsage;
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet("help")) {
        std::cout << kUsage;
        std::exit(EXIT_SUCCESS);
    }
    Arguments read;
    const auto number = [&](const char* name, auto& value) {
        if (!parser.isSet(name))
            return;
        bool valid = false;
        value = static_cast<std::remove_reference_t<decltype(value)>>(parser.value(name).toULongLong(&valid));
        if (!valid || value <= 0) {
            std::cerr << "monkey: --" << name << " wants a positive whole number.\n" << kUsage;
            std::exit(EXIT_FAILURE);
        }
    };
    number("seed", read.options.seed);
    number("steps", read.options.steps);
    number("check-every", read.options.checkEvery);
    number("patience", read.patienceSeconds);
    read.options.verbose = parser.isSet("verbose");
    return read;
}

/// Ends the program when the steps stop moving: a hang, or a dialog that nothing answers.
class Watchdog {
public:
    Watchdog(const monkey::Monkey& monkey, int patienceSeconds)
        : m_thread([this, &monkey, patienceSeconds, main = pthread_self()] {
              std::unique_lock lock(m_lock);
              while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_ended; })) {
                  const std::int64_t still = QDateTime::currentMSecsSinceEpoch() - monkey.lastProgressMs();
                  if (still < patienceSeconds * 1000)
                      continue;
                  std::cerr << "\nmonkey: HANG: step " << monkey::currentStep() << " has not ended in "
                            << patienceSeconds << " s\n";
                  monkey::printWhereItStands();
                  pthread_kill(main, SIGABRT);
                  std::this_thread::sleep_for(std::chrono::seconds(10));
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {}

    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_lock);
            m_ended = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_ended = false;
    std::thread m_thread;
};

void reportOnDeath()
{
#ifdef LU_SANITIZED
    __sanitizer_set_death_callback(monkey::printWhereItStands);
#else
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::signal(signal, [](int caught) {
            monkey::printWhereItStands();
            // Of the thread that crashed, or of the main thread that the watchdog stopped at a hang.
            monkey::printTheStack();
            std::signal(caught, SIG_DFL);
            std::raise(caught);
        });
    }
#endif
}

/// An exception that an event handler lets out leaves Qt's state undefined, however it is caught later. The walk
/// ends where it passes the application on its way out, which can still tell what was thrown; where it was thrown,
/// a replay under a debugger that stops at each throw tells. (Qt's own warning of it comes as the exception unwinds
/// its event loop, when nothing is known of it any more.)
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Taken before the event is handled, which may destroy its receiver on the way to the throw.
        const Handler handler{receiver->metaObject(), receiver->objectName(), event->type()};
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            fail(handler.described() + ": " + nameOf(typeid(error)) + " \"" + error.what() + '"');
        } catch (...) {
            fail(handler.described() + ", of a type that is no std::exception");
        }
    }

private:
    /// Where the exception came out: nested event loops pass it on through each notify, so the first to catch it is
    /// the innermost handler.
    struct Handler {
        const QMetaObject* receiver;
        QString name;
        QEvent::Type event;

        std::string described() const
        {
            const QMetaEnum types =
                QEvent::staticMetaObject.enumerator(QEvent::staticMetaObject.indexOfEnumerator("Type"));
            const char* const type = types.valueToKey(event);
            std::string text = " at " + (type ? std::string(type) : "event " + std::to_string(int(event))) + " to " +
                               receiver->className();
            if (!name.isEmpty())
                text += " \"" + name.toStdString() + '"';
            return text;
        }
    };

    static std::string nameOf(const std::type_info& type)
    {
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> readable(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
        return status == 0 ? readable.get() : type.name();
    }

    [[noreturn]] static void fail(const std::string& what)
    {
        std::cerr << "\nmonkey: FAULT: an exception went out of an event handler" << what << '\n';
#ifdef LU_KEEPS_THROWS
        std::cerr << "It was thrown at:\n" << std::flush;
        backtrace_symbols_fd(t_thrownAt, t_thrownFrames, 2);
#endif
        monkey::printWhereItStands();
        // Last, since asking the window may itself fail after what was thrown.
        monkey::printWhereTheWindowStands();
        std::_Exit(EXIT_FAILURE);
    }
};

/// The drawings in the repository are there to be opened, changed and saved again.
void copySamples(const QDir& folder)
{
    const QDir samples(sourcePath("samples"));
    for (const QFileInfo& sample : samples.entryInfoList({"*.dxf"}, QDir::Files))
        QFile::copy(sample.absoluteFilePath(), folder.filePath(sample.fileName()));
}

} // namespace

int main(int argc, char** argv)
{
    // No display is needed, and the settings of whoever runs it are neither read nor changed.
    const QTemporaryDir home;
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(folder, home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("LU_TEST_ON_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith("This plugin does not support"))
            std::cerr << message.toStdString() << '\n';
    });

    Application application(argc, argv);
    const Arguments arguments = readArguments(QApplication::arguments());
    reportOnDeath();

    // Files are saved and opened here, and so is whatever a command writes in the current folder.
    const QTemporaryDir work;
    const QDir folder(work.path());
    copySamples(folder);
    QDir::setCurrent(folder.path());

    bool passed = false;
    {
        const workbench::Host host;
        workbench::MainWindow window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::cerr << "monkey: The window does not show.\n";
            return EXIT_FAILURE;
        }
        monkey::Monkey monkey(window, arguments.options, folder);
        workbench::newDrawing();
        const Watchdog watchdog(monkey, arguments.patienceSeconds);
        passed = monkey.run();
    }
    QDir::setCurrent(home.path());
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
