#include "kernel/views/LuBandPainter.h"

#include "kernel/views/LuParallel.h"

#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>

namespace {

/// Fewer lists than this are painted faster on one thread than shared out.
constexpr std::size_t kLeastListsShared = 2000;
/// Lists for each band at least, so that a band's painter is worth making.
constexpr std::size_t kLeastListsInBand = 500;
/// A band is never thinner, so that few lists cross into the next.
constexpr int kThinnestBand = 16;
/// Bands for each thread: a thread that the machine lets start late then finds the others' bands taken, instead of
/// holding back the picture with its own.
constexpr int kBandsForThread = 2;
/// What painting a list costs besides its points, in points.
constexpr std::size_t kWorkOfList = 8;
/// Lists that a band's thread gathers before it paints them, so that no band holds a list of all of its own.
constexpr std::size_t kBatchOfLists = 4096;

} // namespace

CLuBandPainter::CLuBandPainter(QImage& image, const OdGiProjection& projection, const OdGiPainter::Options& options,
                               std::function<void(QPainter&)> prepare)
    : m_image(image), m_projection(projection), m_options(options), m_prepare(std::move(prepare))
{
    const double ratio = image.devicePixelRatio();
    if (ratio >= 1 && ratio == std::round(ratio)) {
        m_width = image.width() / static_cast<int>(ratio);
        m_height = image.height() / static_cast<int>(ratio);
    }
}

int CLuBandPainter::CountThreads()
{
    return std::max(QThreadPool::globalInstance()->maxThreadCount(), 1);
}

int CLuBandPainter::CountBands() const
{
    return std::clamp(m_height / kThinnestBand, 1, CountThreads() * kBandsForThread);
}

bool CLuBandPainter::Pays(std::size_t lists) const
{
    return lists >= kLeastListsShared && CountThreads() > 1 && CountBands() > 1 && !m_image.isNull();
}

void CLuBandPainter::Paint(std::span<const OdGiDisplayList* const> lists)
{
    if (m_image.isNull() || lists.empty())
        return;
    // Taken here, before any band is painted: writing access may copy an image that is shared.
    m_bits = m_image.bits();
    const int bands = std::min(static_cast<int>(lists.size() / kLeastListsInBand), CountBands());
    if (bands < 2 || CountThreads() < 2) {
        PaintBand(INT_MIN, INT_MAX, lists);
        return;
    }

    std::vector<Rows> rows(lists.size());
    std::vector<std::int64_t> workOfRows(static_cast<std::size_t>(m_height), 0);
    std::mutex mutex;
    LuForEachPart(lists.size(), kLeastListsShared, [&](std::size_t begin, std::size_t end) {
        std::vector<std::int64_t> work(workOfRows.size(), 0);
        for (std::size_t index = begin; index < end; ++index) {
            rows[index] = RowsOf(*lists[index]);
            AddWork(rows[index], *lists[index], work);
        }
        const std::lock_guard lock(mutex);
        for (std::size_t row = 0; row < work.size(); ++row)
            workOfRows[row] += work[row];
    });
    const std::vector<int> tops = CutIntoBands(workOfRows, bands);
    // Each thread takes the next band left until none is.
    std::atomic<std::size_t> next = 0;
    LuForEachPart(static_cast<std::size_t>(CountThreads()), 1, [&](std::size_t, std::size_t) {
        for (std::size_t band = next++; band + 1 < tops.size(); band = next++)
            PaintBand(tops[band], tops[band + 1], lists, rows);
    });
}

CLuBandPainter::Rows CLuBandPainter::RowsOf(const OdGiDisplayList& list) const
{
    const auto bounds = OdGiPainter::boundsOf(list, m_projection, m_options);
    if (!bounds)
        return {INT_MIN, INT_MAX};
    if (bounds->isEmpty())
        return {};
    const auto row = [](double y) { return static_cast<int>(std::clamp(y, double(INT_MIN / 2), double(INT_MAX / 2))); };
    return {row(std::floor(bounds->top())), row(std::ceil(bounds->bottom()))};
}

void CLuBandPainter::AddWork(const Rows& rows, const OdGiDisplayList& list, std::span<std::int64_t> workOfRows) const
{
    // A list's work falls on its middle row. One that paints nothing, or that may paint anywhere, costs every band
    // alike.
    if (rows.first > rows.last || rows.first == INT_MIN)
        return;
    const int middle = std::clamp(rows.first / 2 + rows.last / 2, 0, m_height - 1);
    workOfRows[static_cast<std::size_t>(middle)] +=
        static_cast<int>(std::min<std::size_t>(list.pointCount() + kWorkOfList, INT_MAX));
}

std::vector<int> CLuBandPainter::CutIntoBands(std::span<const std::int64_t> work, int bands) const
{
    std::int64_t total = 0;
    for (const std::int64_t share : work)
        total += share;

    std::vector<int> tops{INT_MIN};
    std::int64_t done = 0;
    for (int row = 0; row < m_height && static_cast<int>(tops.size()) < bands; ++row) {
        done += work[static_cast<std::size_t>(row)];
        const int next = row + 1;
        const bool thickEnough = next - std::max(tops.back(), 0) >= kThinnestBand;
        if (thickEnough && done * bands >= total * static_cast<std::int64_t>(tops.size()) &&
            m_height - next >= kThinnestBand)
            tops.push_back(next);
    }
    tops.push_back(INT_MAX);
    return tops;
}

void CLuBandPainter::PaintBand(int top, int bottom, std::span<const OdGiDisplayList* const> lists,
                               std::span<const Rows> rows)
{
    // A painter of its own over the same pixels, which clips to the band's rows.
    QImage canvas(m_bits, m_image.width(), m_image.height(), m_image.bytesPerLine(), m_image.format());
    canvas.setDevicePixelRatio(m_image.devicePixelRatio());
    QPainter painter(&canvas);
    {
        OdGiPainter listPainter(painter, m_projection, m_options);
        if (top != INT_MIN || bottom != INT_MAX) {
            const int from = std::max(top, 0);
            painter.setClipRect(QRect(0, from, m_width, std::min(bottom, m_height) - from), Qt::IntersectClip);
        }
        if (m_prepare)
            m_prepare(painter);
        if (rows.empty()) {
            listPainter.paint(lists);
        } else {
            std::vector<const OdGiDisplayList*> batch;
            batch.reserve(std::min(kBatchOfLists, lists.size()));
            for (std::size_t index = 0; index < lists.size(); ++index) {
                if (rows[index].first >= bottom || rows[index].last < top)
                    continue;
                batch.push_back(lists[index]);
                if (batch.size() == kBatchOfLists) {
                    listPainter.paint(batch);
                    batch.clear();
                }
            }
            if (!batch.empty())
                listPainter.paint(batch);
        }
    }
    painter.end();
}
