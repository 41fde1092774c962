#pragma once

/// One run of a line: consecutive glyphs of one character set and one writing direction. The layout of the line
/// builds its runs anew on every pass.
struct CLuHebrewData {
    /// The first glyph, and one past the last.
    int start = 0;
    int end = 0;
    /// The sum of the glyphs' advances.
    double width = 0;
    bool rightToLeft = false;
    /// The font's character set is one of those written from right to left.
    bool hebrewCharset = false;
};
