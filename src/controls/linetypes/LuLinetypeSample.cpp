#include "controls/linetypes/LuLinetypeSample.h"

#include "sdk/database/tables/OdDbLinetypeTableRecord.h"

#include <QPainter>

#include <algorithm>
#include <vector>

using LuLinetypeSample::kWidth;

namespace {

/// Beyond this many passes across the picture, a pattern repeats within a fraction of a pixel.
constexpr double kMostPasses = 1000;

struct Rows {
    int line = 0;
    int text = 0;
};

/// A dash from a drawing may run farther than a whole pixel can count; what lies past the picture is not seen.
int column(double at)
{
    return at < kWidth ? static_cast<int>(at) : kWidth;
}

/// Pass after pass from the left edge, each dash from the column where it starts to the one where it ends.
void drawPasses(QPainter& painter, const std::vector<OdDbLinetypeDash>& dashes, Rows rows)
{
    double x = 0;
    while (x < kWidth) {
        const double passStart = x;
        for (const OdDbLinetypeDash& dash : dashes) {
            if (!dash.text.isEmpty())
                painter.drawText(column(x), rows.text, dash.text);
            if (dash.length == 0) {
                painter.drawPoint(column(x), rows.line);
            } else if (dash.length > 0) {
                painter.drawLine(column(x), rows.line, column(x + dash.length), rows.line);
                x += dash.length;
            } else {
                x -= dash.length;
            }
        }
        // A pattern of dots alone never gets anywhere.
        if (x == passStart)
            break;
    }
}

/// A pattern that repeats within a pixel starts a pass in every column, so each of its dots and dashes touches every
/// column, and each text stands at every one: what its passes would draw, without as many passes as it fits into the
/// picture.
void drawFinePattern(QPainter& painter, const std::vector<OdDbLinetypeDash>& dashes, Rows rows)
{
    if (std::ranges::any_of(dashes, [](const OdDbLinetypeDash& dash) { return dash.length >= 0; }))
        painter.drawLine(0, rows.line, kWidth, rows.line);
    for (const OdDbLinetypeDash& dash : dashes) {
        if (dash.text.isEmpty())
            continue;
        for (int x = 0; x < kWidth; ++x)
            painter.drawText(x, rows.text, dash.text);
    }
}

} // namespace

QPixmap LuLinetypeSample::picture(const OdDbLinetypeTableRecord* record, int height)
{
    height = std::max(1, height);
    QPixmap picture(kWidth, height);
    picture.fill(Qt::white);
    if (!record)
        return picture;
    QPainter painter(&picture);
    const double middle = height * 0.5;
    const Rows rows{static_cast<int>(middle), static_cast<int>(middle * 1.5)};
    const std::vector<OdDbLinetypeDash>& dashes = record->dashes();
    const double pass = record->patternLength();
    if (dashes.empty())
        painter.drawLine(0, rows.line, kWidth, rows.line);
    else if (pass > 0 && pass * kMostPasses < kWidth)
        drawFinePattern(painter, dashes, rows);
    else
        drawPasses(painter, dashes, rows);
    return picture;
}
