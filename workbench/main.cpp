/*
 * Starts the program from its command line, either unattended or with a window for the user. The
 * arguments are read into a Job before anything else, because the Job decides about the display,
 * and that must be settled before the QApplication is built. It also decides whether the
 * preferences get a lasting store and which of the two runs gives the exit code. Arguments that
 * cannot be understood and a missing display end the process before the application object exists.
 */
#include "kernel/services/LuApplicationFlags.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/host/PrintStyleTables.h"
#include "workbench/host/RememberedVariables.h"
#include "workbench/host/UpdateFeed.h"
#include "workbench/unattended/Transcript.h"
#include "workbench/unattended/UnattendedRun.h"
#include "workbench/window/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>

#include <iostream>

using namespace workbench;

namespace {

constexpr const char* kUsage = R"(Usage: workbench [DRAWING] [--script FILE] [--save OUT.dxf] [--screenshot OUT.png]
       workbench [DRAWING] [--echo]

With any of the three options it needs no display: it opens the drawing (or a new one), runs the script, saves, takes
the picture, and exits. A script has one answer a line; an empty line is Enter and ^C is Escape.
Otherwise it shows its window; --echo copies the command line to standard output as well.
)";

/// Ends the program after --help, and after arguments that make no sense.
Job readArguments(int argc, char** argv)
{
    // The list is built by hand because no application object exists yet from which Qt could give
    // the arguments.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromUtf8(argv[index]));

    QCommandLineParser parser;
    parser.addOptions({QCommandLineOption(QStringList{"h", "help"}),
                       {"script", {}, "file"},
                       {"save", {}, "file"},
                       {"screenshot", {}, "file"},
                       {"echo", {}}});
    // Unlike process(), parse() only reports a mistake, which leaves the message, the usage text
    // and the exit code to the lines below.
    const bool understood = parser.parse(arguments);
    const QStringList drawings = parser.positionalArguments();
    if (!understood || drawings.size() > 1) {
        std::cerr << "workbench: " << (understood ? "One drawing at most." : parser.errorText().toStdString()) << '\n'
                  << kUsage;
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet("help")) {
        std::cout << kUsage;
        std::exit(EXIT_SUCCESS);
    }

    // An option that was not given stays apart from one given with an empty value: the first is
    // nullopt, the second an empty text.
    const auto valueOf = [&](const char* name) {
        return parser.isSet(name) ? std::optional(parser.value(name)) : std::nullopt;
    };
    return {drawings.isEmpty() ? std::nullopt : std::optional(drawings.first()), valueOf("script"), valueOf("save"),
            valueOf("screenshot"), parser.isSet("echo")};
}

void needNoDisplay()
{
    // Qt reads the platform when the QApplication is constructed, so this has no effect if it is
    // set later.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    // The off-screen platform warns of each thing that it has no window manager for.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith("This plugin does not support") && !message.contains("XDG_RUNTIME_DIR"))
            std::cerr << message.toStdString() << '\n';
    });
}

/// Qt would end the program with a crash.
void needDisplay()
{
    const auto names = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    // One variable that is not empty is enough. QT_QPA_PLATFORM counts too, since it may name a
    // platform that needs no display server.
    if (std::ranges::all_of(names, qEnvironmentVariableIsEmpty)) {
        std::cerr << "workbench: There is no display.\n" << kUsage;
        std::exit(EXIT_FAILURE);
    }
}

void openFirstDrawing(const Job& job)
{
    try {
        if (job.drawing)
            openDrawing(*job.drawing);
    } catch (const OdError& error) {
        CLuMessageBox::critical(nullptr, GetLuResources()->GetProductName(), error.description());
    }
    // This also covers a drawing that failed to open: after the message the user gets a new
    // drawing instead of an empty window.
    if (!ACTIVE_DOCUMENT())
        newDrawing();
}

/// On a small screen the status bar would otherwise lie below the edge.
void showWithinScreen(QWidget& window)
{
    constexpr QSize kRoomForFrame(20, 60);
    // A window that already fits keeps its size. On an available area of 1366 by 728 it is cut to
    // at most 1346 by 668, which leaves room for the frame.
    window.resize(window.size().boundedTo(window.screen()->availableSize() - kRoomForFrame));
    window.show();
}

int runForUser(const Job& job)
{
    // The variables and the transcript are declared before the window, so they are destroyed after
    // it and outlast whatever it does while closing.
    const RememberedVariables variables(*GetLuSystemServices()->GetPreferences());
    const std::optional<Transcript> transcript = job.echo ? std::optional<Transcript>(std::in_place) : std::nullopt;
    MainWindow window;
    showWithinScreen(window);
    openFirstDrawing(job);
    startUpdateFeed();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    const Job job = readArguments(argc, argv);
    if (job.isUnattended())
        needNoDisplay();
    else
        needDisplay();
    // Both attributes must be set before the QApplication is constructed.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    const QApplication application(argc, argv);

    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    if (!job.isUnattended())
        preferences.SetStore(std::make_unique<QSettings>("LUCommandsBase", "workbench"));
    // Declared before the host, so it runs after the host and everything in the chosen run are
    // destroyed, but while the application still exists. Preferences changed during that ending
    // are set before the store is taken away.
    const auto writePreferences = qScopeGuard([&] { preferences.SetStore(nullptr); });

    const Host host;
    GetLuSystemServices()->SetDarkTheme(true);
    // The workbench is a product of its own, of none of the editions that some features tell apart.
    GetLuApplicationFlags()->Set(CLuApplicationFlags::kNoEdition);
    installPrintStyleTables();
    return job.isUnattended() ? runUnattended(job) : runForUser(job);
}
