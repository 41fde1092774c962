#pragma once

#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdGiTextStyle.h"

#include <array>

/// The room that a line of text takes, in drawing units. The origin is the text's position, x its direction and y up.
struct OdGiTextExtents {
    /// Round the glyphs, without their under-, over- and strike lines; invalid for blank text.
    OdGeExtents2d ink;
    /// Where text that follows would begin.
    OdGeVector2d advance;
};

/// A line of text as it is drawn, in the same coordinates.
struct OdGiTextShape : OdGiTextExtents {
    struct PlacedGlyph {
        const OdGlyph* glyph = nullptr;
        /// Where the glyph's origin lies.
        OdGeVector2d offset;
    };
    using Line = std::array<OdGePoint2d, 2>;

    /// Takes the glyph's contours to their place.
    OdGeMatrix2d placementOf(const PlacedGlyph& placed) const
    {
        return OdGeMatrix2d::translation(placed.offset) * glyphToText;
    }

    /// Sizes, slants and mirrors every glyph of the line alike, so that each glyph keeps only its offset: a text
    /// kept for painting holds many.
    OdGeMatrix2d glyphToText;
    /// Blanks are left out.
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
};

/// Unless `raw`, the text's %% and \U+ codes are decoded. Any thread may call these.
OdGiTextShape shapeText(const OdGiTextStyle& style, const OdString& text, bool raw = false);
OdGiTextExtents textExtentsBox(const OdGiTextStyle& style, const OdString& text, bool raw = false);
