/*
 * Provides reference times for judging how fast drawings are opened and painted: a bare pass over
 * the file's lines, a parse by dxflib, and a plain `QPainter` loop. The last two share a helper
 * that repeats the work and keeps the shortest run, since other load on the machine can only
 * lengthen a run.
 */
#include "kernel/Yardsticks.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// Lines alternate between group code and value. A code adds its number and a value its length, so
// "  8" followed by "Walls" adds 8 + 5 = 13; the sum gives the caller a result that depends on
// every line read. A file that can't be opened gives 0.
std::int64_t tokenize(const QString& path)
{
    constexpr std::size_t kBlock = 1 << 20;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "rb"),
                                                     std::fclose);
    if (!file)
        return 0;
    // The second block is room for the unfinished line carried over in front of the next read.
    std::vector<char> buffer(2 * kBlock);
    std::size_t kept = 0;
    std::int64_t sum = 0;
    // Kept outside the read loop, because a block may end between a code and its value.
    bool isCode = true;
    while (const std::size_t read = std::fread(buffer.data() + kept, 1, kBlock, file.get())) {
        const char* cursor = buffer.data();
        const char* end = buffer.data() + kept + read;
        while (const auto* stop = static_cast<const char*>(std::memchr(cursor, '\n', end - cursor))) {
            if (isCode) {
                const char* first = cursor;
                // `std::from_chars` does not skip leading spaces itself. The newline at `stop`
                // ends this loop even on a blank line.
                while (*first == ' ')
                    ++first;
                int code = 0;
                std::from_chars(first, stop, code);
                sum += code;
            } else {
                sum += stop - cursor;
            }
            isCode = !isCode;
            cursor = stop + 1;
        }
        // If a block ends after four bytes of a line, those four move to the front and the next
        // read continues at offset 4. The two ranges may overlap, hence `memmove`.
        kept = static_cast<std::size_t>(end - cursor);
        std::memmove(buffer.data(), cursor, kept);
    }
    return sum;
}

double bestSecondsOf(int times, const std::function<void()>& work)
{
    // Any real time is below infinity, which is also what comes back if `times` is 0.
    double best = std::numeric_limits<double>::infinity();
    for (int time = 0; time < times; ++time) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

double secondsOfDxflibParse(const QString& path)
{
    return bestSecondsOf(2, [&] {
        DL_CreationAdapter ignoresAll;
        DL_Dxf().in(path.toStdString(), &ignoresAll);
    });
}

// Loading, flattening and projecting to pixels happen once, before the clock starts; only filling
// the image and drawing the lines are timed.
double secondsOfBarePainting(const QString& path)
{
    const CLuDatabasePtr database = CLuDatabase::LoadFile(path, nullptr, {});
    CLuViewManager views(database.get());
    views.SetSize(kWorkbenchViewSize);
    CLuView& view = *views.GetActiveView();
    view.ZoomExtents();
    const OdGiDisplayList list = views.Record(view, database->getModelSpaceId().openObject());
    std::vector<QPolygonF> lines;
    for (const OdGiDisplayList::Primitive& primitive : list.primitives())
        lines.push_back(view.GetProjection().toPixels(list.pointsOf(primitive)));

    QImage image(kWorkbenchViewSize, QImage::Format_ARGB32_Premultiplied);
    return bestSecondsOf(3, [&] {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen of width 0 is cosmetic: one pixel wide under any transformation.
        painter.setPen(QPen(Qt::white, 0));
        for (const QPolygonF& line : lines)
            painter.drawPolyline(line);
        // Ends painting before the pixels are looked at; the destructor would do so only after
        // that.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    });
}
