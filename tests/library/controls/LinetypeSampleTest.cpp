#include "controls/linetypes/LuLinetypeSample.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"

#include <QImage>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace {

constexpr int kHeight = 20;
constexpr int kLineRow = 10;

/// A linetype in no database; a dash with a text takes the text that follows its length.
OdDbLinetypeTableRecordPtr linetype(const std::vector<double>& lengths, const OdString& text = {})
{
    std::vector<OdDbLinetypeDash> dashes;
    for (const double length : lengths) {
        OdDbLinetypeDash dash;
        dash.length = length;
        dashes.push_back(dash);
    }
    if (!text.isEmpty())
        dashes.front().text = text;
    const OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setDashes(dashes);
    return record;
}

/// One row of the picture as it is seen: '#' for a column with ink in it, '.' for a white one.
std::string seen(const QImage& picture, int row)
{
    std::string columns;
    for (int x = 0; x < picture.width(); ++x)
        columns += picture.pixelColor(x, row) == QColor(Qt::white) ? '.' : '#';
    return columns;
}

/// The columns with ink below the line, where the texts stand.
std::string seenBelowTheLine(const QImage& picture)
{
    std::string columns(picture.width(), '.');
    for (int row = kLineRow + 1; row < picture.height(); ++row) {
        const std::string inRow = seen(picture, row);
        for (std::size_t x = 0; x < columns.size(); ++x)
            columns[x] = inRow[x] == '#' ? '#' : columns[x];
    }
    return columns;
}

/// Ends the test program when what it watches has not come back in time, so that a hang fails at once, by name.
class Deadline {
public:
    Deadline(std::chrono::seconds limit, std::string what)
        : m_watch([limit, what = std::move(what)](std::stop_token stop) {
              std::mutex mutex;
              std::condition_variable_any woken;
              std::unique_lock lock(mutex);
              if (!woken.wait_for(lock, stop, limit, [&] { return stop.stop_requested(); })) {
                  std::fprintf(stderr, "%s did not come back in %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {}

private:
    std::jthread m_watch;
};

} // namespace

TEST(LinetypeSample, DrawsPassAfterPassOfThePatternOnePixelToAUnit)
{
    const struct {
        std::vector<double> lengths;
        const char* line;
    } cases[] = {
        {{}, "##################################################"},
        // Each dash from the column where it starts to the one where it ends.
        {{12.7, -6.35}, "#############......#############......############"},
        {{0, -6.35}, "#.....#.....#......#.....#.....#......#.....#....."},
        {{6.35, -3.175, 0, -3.175}, "#######..#..########..#..#######..#...#######..#.."},
        // Dots alone never get anywhere: one pass.
        {{0, 0}, "#................................................."},
        {{-5}, ".................................................."},
        // A pattern shorter than a pixel leaves no column out.
        {{0.5, -0.25}, "##################################################"},
        {{0, -0.125}, "##################################################"},
        // A dash longer than a whole pixel can count runs across the picture.
        {{1e300, -1}, "##################################################"},
    };
    for (const auto& [lengths, line] : cases) {
        const QImage picture = LuLinetypeSample::picture(linetype(lengths).get(), kHeight).toImage();
        ASSERT_EQ(picture.size(), QSize(LuLinetypeSample::kWidth, kHeight));
        EXPECT_EQ(seen(picture, kLineRow), line) << testing::PrintToString(lengths);
        EXPECT_EQ(seen(picture, kLineRow - 1), std::string(LuLinetypeSample::kWidth, '.'));
    }
    EXPECT_EQ(seen(LuLinetypeSample::picture(nullptr, kHeight).toImage(), kLineRow),
              std::string(LuLinetypeSample::kWidth, '.'));

    // A text stands below the line where its dash begins, in each pass.
    const std::string texts =
        seenBelowTheLine(LuLinetypeSample::picture(linetype({-25}, "X").get(), kHeight).toImage());
    EXPECT_NE(texts.substr(0, 2).find('#'), std::string::npos) << texts;
    EXPECT_EQ(texts.substr(16, 9), ".........") << texts;
    EXPECT_NE(texts.substr(25, 2).find('#'), std::string::npos) << texts;
}

TEST(LinetypeSample, APatternFinerThanAPixelComesAtOnceAsItLooksAtThatSize)
{
    const Deadline deadline(std::chrono::seconds(10), "The sample of a pattern a billionth of a pixel long");
    const std::string line(LuLinetypeSample::kWidth, '#');
    const std::string blank(LuLinetypeSample::kWidth, '.');
    const struct {
        std::vector<double> lengths;
        const std::string& seen;
    } cases[] = {{{1e-9, -1e-9}, line}, {{0, -1e-9}, line}, {{-1e-9}, blank}, {{1e-300, -1e-300}, line}};
    for (const auto& [lengths, expected] : cases) {
        const QImage picture = LuLinetypeSample::picture(linetype(lengths).get(), kHeight).toImage();
        EXPECT_EQ(seen(picture, kLineRow), expected) << testing::PrintToString(lengths);
    }
    const QImage text = LuLinetypeSample::picture(linetype({-1e-9}, "GAS").get(), kHeight).toImage();
    EXPECT_EQ(seen(text, 0), blank);
    // From the second column on: a glyph's ink begins a little after the place where it is drawn.
    EXPECT_EQ(seenBelowTheLine(text).substr(1), line.substr(1));
}
