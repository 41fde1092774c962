#pragma once

#include "sdk/graphics/OdGiPainter.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <span>

class QPainter;

/// Paints display lists into an image on several threads, pixel for pixel as one `OdGiPainter` over a painter of the
/// whole image would paint them in turn.
///
/// The image's rows are cut into bands of about equal work, two for each thread of Qt's pool. Each band is painted by
/// one thread, with every list that may leave a mark in it, in the order given, through a painter of its own over the
/// whole image, clipped to the band's rows. So Qt's rasteriser meets every shape at the same coordinates, in the same
/// device, as the one painter would, and only writes the rows of its band: no pixel is painted by two threads, and
/// none is left out. Rows are whole, so that each span that Qt fills is the one it would have filled.
///
/// Only images whose device pixel ratio is whole can be cut so; others, and a printer, are painted on one thread.
class CLuBandPainter {
public:
    /// `prepare` gives each band's painter what the one painter would have had besides, such as the clip of a
    /// viewport, after the `OdGiPainter` has been made on it.
    CLuBandPainter(QImage& image, const OdGiProjection& projection, const OdGiPainter::Options& options,
                   std::function<void(QPainter&)> prepare = nullptr);

    /// Whether painting so many lists on several threads takes less time than on one.
    bool Pays(std::size_t lists) const;
    /// Paints them, on one thread where there are not enough threads, rows or lists to share.
    void Paint(std::span<const OdGiDisplayList* const> lists);

private:
    /// The rows that a list may leave a mark in, whole and in the image's logical pixels; none when `first > last`.
    /// There is one for each list, so what painting the list costs is added up apart.
    struct Rows {
        int first = 0;
        int last = -1;
    };

    static int CountThreads();
    int CountBands() const;
    Rows RowsOf(const OdGiDisplayList& list) const;
    /// Adds what painting the list costs, in points, to the row it falls on.
    void AddWork(const Rows& rows, const OdGiDisplayList& list, std::span<std::int64_t> workOfRows) const;
    /// The first row of each band, and the end of the last, from the work of each row.
    std::vector<int> CutIntoBands(std::span<const std::int64_t> workOfRows, int bands) const;
    /// The rows from `top` to before `bottom`, all of them from INT_MIN to INT_MAX. Where `rows` holds those of each
    /// list, it paints only the lists that reach the band, a batch at a time.
    void PaintBand(int top, int bottom, std::span<const OdGiDisplayList* const> lists, std::span<const Rows> rows = {});

    QImage& m_image;
    const OdGiProjection& m_projection;
    OdGiPainter::Options m_options;
    std::function<void(QPainter&)> m_prepare;
    uchar* m_bits = nullptr;
    /// In logical pixels.
    int m_width = 0;
    int m_height = 0;
};
