// Whole runs of the workbench on generated drawings of lines, circles, arcs, polylines, texts, hatches and block
// references. A run's steps are timed by when its command line says that the next one begins, as the lines come out of
// the program, and are set against yardsticks measured here on the same file.

#include "kernel/MixedDrawing.h"
#include "kernel/Yardsticks.h"

#include <QCoreApplication>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

/// What a run wrote, a line at a time, with the seconds from its start at which each line came.
struct Transcript {
    std::vector<std::pair<double, std::string>> lines;
    /// At the beginning of the first command.
    double peakBytes = 0;

    /// The seconds from the beginning of the `occurrence`-th command of the name to that of the command after it.
    double secondsOf(const std::string& command, int occurrence = 1) const
    {
        const std::string begins = "Command: ";
        std::optional<double> start;
        for (const auto& [time, line] : lines) {
            if (!line.starts_with(begins))
                continue;
            if (start)
                return time - *start;
            if (line == begins + command && --occurrence == 0)
                start = time;
        }
        throw std::runtime_error("The run has no command " + command + " with one after it.");
    }

    double secondsUntilFirstCommand() const
    {
        for (const auto& [time, line] : lines) {
            if (line.starts_with("Command: "))
                return time;
        }
        throw std::runtime_error("The run gave no command.");
    }
};

/// The most that a running program has held. The usage that waiting for it gives would not do: it counts what this
/// process held when it started the program.
double peakBytesOf(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) * 1024;
    }
    return 0;
}

/// Starts the program on the drawing, or a new one, plays the script and waits for its end. The peak is taken as
/// the first command begins, after opening.
Transcript runWorkbench(const std::optional<QString>& drawing, const QByteArray& script)
{
    QTemporaryFile answers;
    answers.open();
    answers.write(script);
    answers.flush();

    std::vector<std::string> arguments{(QCoreApplication::applicationDirPath() + "/workbench").toStdString()};
    if (drawing)
        arguments.push_back(drawing->toStdString());
    arguments.insert(arguments.end(), {"--script", answers.fileName().toStdString()});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("No pipe.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (failure != 0) {
        close(output[0]);
        throw std::runtime_error("The workbench did not start.");
    }

    Transcript transcript;
    std::string pending;
    char buffer[1 << 16];
    for (ssize_t read = 0; (read = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        pending.append(buffer, static_cast<std::size_t>(read));
        for (std::size_t end = 0; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            transcript.lines.emplace_back(seconds, pending.substr(0, end));
            if (transcript.peakBytes == 0 && transcript.lines.back().second.starts_with("Command: "))
                transcript.peakBytes = peakBytesOf(child);
        }
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("The workbench failed on " + (drawing ? drawing->toStdString() : "a new drawing") +
                                 ", with the status " + std::to_string(status) + ".");
    if (transcript.peakBytes == 0)
        throw std::runtime_error("The workbench ended before its peak could be read.");
    return transcript;
}

constexpr int kRunsOfOpening = 3;
/// The first command ends the opening and its first paint; it costs nothing itself.
constexpr const char* kMark = "SETVAR\nVIEWSIZE\n";
/// Zooming out and back in keeps every list, which is then only painted again: the second paints the view of the
/// first paint.
constexpr const char* kRepaint = "ZOOM\nOut\nZOOM\nIn\n";
/// A repaint varies by more than a small drawing takes to paint, so the best of a few is taken.
constexpr int kRepaints = 3;

void WholeRunsOfMixedDrawings(benchmark::State& state)
{
    const auto entities = static_cast<double>(state.range(0));
    const QString& path = mixedDrawingFile(static_cast<int>(state.range(0)));
    const QByteArray repaints = QByteArray(kRepaint).repeated(kRepaints);
    const QByteArray everything =
        kMark + repaints + "PSELECT\nW\n-1,-1\n1e7,1e7\n\n" + repaints + "MOVE\n0,0\n10,0\nU\nREDO\n" + kMark;
    for (auto _ : state) {
        try {
            // A start of the program varies by more than opening a small drawing takes, so the best of a few is used.
            double starting = std::numeric_limits<double>::infinity();
            double startingAndOpening = starting;
            double peakOfStart = 0;
            double peakOfOpening = 0;
            for (int run = 0; run < kRunsOfOpening; ++run) {
                const Transcript empty = runWorkbench(std::nullopt, kMark);
                const Transcript opened = runWorkbench(path, kMark);
                starting = std::min(starting, empty.secondsUntilFirstCommand());
                startingAndOpening = std::min(startingAndOpening, opened.secondsUntilFirstCommand());
                peakOfStart = std::max(peakOfStart, empty.peakBytes);
                peakOfOpening = std::max(peakOfOpening, opened.peakBytes);
            }
            const Transcript steps = runWorkbench(path, everything);

            const double opening = startingAndOpening - starting;
            state.counters["openToTokenizer"] = opening / bestSecondsOf(3, [&] { tokenize(path); });
            state.counters["openToDxflib"] = opening / secondsOfDxflibParse(path);
            state.counters["openPeakBytesPerEntity"] = (peakOfOpening - peakOfStart) / entities;

            // Each zoom back in, the first after the first paint, the others with everything selected.
            const auto bestRepaint = [&](int firstZoom) {
                double best = std::numeric_limits<double>::infinity();
                for (int repaint = 0; repaint < kRepaints; ++repaint)
                    best = std::min(best, steps.secondsOf("ZOOM", firstZoom + 2 * repaint));
                return best;
            };
            const double repaint = bestRepaint(2);
            state.counters["repaintToBarePainter"] = repaint / secondsOfBarePainting(path);
            state.counters["highlightedToPlainRepaint"] = bestRepaint(2 + 2 * kRepaints) / repaint;
            state.counters["selectUsPerEntity"] = steps.secondsOf("PSELECT") * 1e6 / entities;
            state.counters["moveUsPerEntity"] = steps.secondsOf("MOVE") * 1e6 / entities;
            state.counters["undoUsPerEntity"] = steps.secondsOf("U") * 1e6 / entities;
            state.counters["redoUsPerEntity"] = steps.secondsOf("REDO") * 1e6 / entities;
            state.counters["openSeconds"] = opening;
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}

} // namespace

/// Targets: opening in at most 6 times the tokenizer and 0.6 of dxflib, at a peak of at most 600 bytes an entity; a
/// repaint at most 1.15 times the bare loop, and 1.5 times that with everything highlighted; selecting by a window at
/// most 3 us an entity, and moving, undoing and redoing at most 5.
BENCHMARK(WholeRunsOfMixedDrawings)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kSecond);
