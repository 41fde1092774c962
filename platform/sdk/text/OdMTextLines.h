#pragma once

#include "sdk/geometry/OdGeVector2d.h"
#include "sdk/text/OdMTextParser.h"

#include <span>

/// The smallest thing that is placed on a line of formatted text: a word or its part in one format, a stretch of
/// blanks, a tab or a stack. It refers to the paragraph that it was made from.
struct OdMTextCell {
    const OdMTextRun* run = nullptr;
    QStringView text;
    bool isBlank = false;
    /// Whether the line may break before it whatever stands before it (tabs and ideographs), and after it (blanks and
    /// ideographs).
    bool mayBreakBefore = false;
    bool mayBreakAfter = false;
    double x = 0;
    double width = 0;
    /// How far it reaches when the line is wrapped; stacks and blanks reach as far as they are wide.
    double wrapEnd = 0;
    double height = 0;
    /// How far it reaches above its baseline: its height, or more where its ink rises above the capitals.
    double ascent = 0;

    bool isTab() const { return run->kind == OdMTextRun::kTab; }
    bool isStack() const { return run->kind != OdMTextRun::kText && !isTab(); }
};

struct OdMTextLine {
    const OdMTextParagraph* paragraph = nullptr;
    std::vector<OdMTextCell> cells;
    bool isFirst = false;
    bool isLast = false;
    /// Where it begins, and where the last thing that is not blank ends.
    double left = 0;
    double right = 0;
    /// Where the ink of the last thing that is not blank ends, and how far the line is moved back so that its ink
    /// begins where the line begins. A centred or right-aligned line is set by its ink.
    double inkRight = 0;
    double bearing = 0;
    /// How far the tallest cell reaches above the baseline, and the size of the largest letters.
    double height = 0;
    double textHeight = 0;
    /// Of the tallest cell, leaving out ink above the capitals: cells are raised or centred within it.
    double alignedHeight = 0;
    /// No text on it is taller than its tallest stack.
    bool isStackTallest = false;
    /// How much lower its cells stand than its height puts them, to make room for the line over overlined text.
    double overlineDrop = 0;
};

/// Where the parts of a stack lie, from its lower left corner.
struct OdMTextStack {
    explicit OdMTextStack(const OdMTextRun& run);

    OdGeVector2d upper;
    OdGeVector2d lower;
    std::optional<std::pair<OdGeVector2d, OdGeVector2d>> bar;
    OdGeVector2d size;
};

/// Where a tab that begins at `x` on a line stops: at the first of the stops (in order of position) beyond it, at the
/// left margin of a hanging paragraph before that, or else at the next multiple of the default tab distance.
OdMTextParagraphFormat::TabStop nextTabStop(double x, std::span<const OdMTextParagraphFormat::TabStop> stops,
                                            double leftMargin, double textHeight);

/// How wide a tab from `x` to its stop is, when `before` of the text after it comes to stand before the stop.
double tabWidth(double x, const OdMTextParagraphFormat::TabStop& stop, double before);

/// Breaks a paragraph into lines, each set flush left. With a width of 0 it is one line.
std::vector<OdMTextLine> breakIntoLines(const OdMTextParagraph& paragraph, double width, double textHeight);

/// Moves the cells of a line to where the alignment puts them in a column of that width. A centred or right-aligned
/// line is set by its ink, moved back by its bearing, unless `byAdvance` (vertical text, whose ink is not measured).
void alignLine(OdMTextLine& line, OdMTextParagraphFormat::Alignment alignment, double width, bool byAdvance = false);
