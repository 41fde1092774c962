#pragma once

#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/text/OdMTextParser.h"

/// The room that formatted text is set in.
struct OdMTextFrame {
    struct Columns {
        double gutter = 0;
        /// Text goes on in the next column at these heights, the last serving for all that follow; 0 is no limit.
        std::vector<double> heights;
        /// The last takes all that is left. With 0 there are as many as are needed.
        int count = 0;
        bool rightToLeft = false;

        /// Whether a line whose baseline lies that deep below the top of the last of the `used` columns goes on in
        /// the next one.
        bool overflows(std::size_t used, double depth) const;

        bool operator==(const Columns&) const = default;
    };

    OdGiTextStyle style;
    /// Of each column; 0 for lines that do not wrap.
    double width = 0;
    /// The point that comes to lie at the origin, in shares of the size: (0, 0) is top left and (1, 1) bottom right.
    OdGePoint2d attachment;
    OdDb::LineSpacingStyle spacingStyle = OdDb::kAtLeast;
    double spacingFactor = 1;
    std::optional<Columns> columns;

    bool operator==(const OdMTextFrame&) const = default;
};

/// Formatted text as it is drawn, with the attachment point at the origin and y up.
struct OdMTextLayout {
    /// Characters of one look on one line. The text is decoded already, so it is drawn raw.
    struct Fragment {
        OdString text;
        OdGiTextStyle style;
        std::optional<OdCmColor> color;
        OdGePoint2d position;
    };
    /// The stroke of a fraction.
    struct Bar {
        OdGePoint2d from;
        OdGePoint2d to;
        std::optional<OdCmColor> color;
    };

    std::vector<Fragment> fragments;
    std::vector<Bar> bars;
    /// From the top of the first line's capitals to the last baseline, and as wide as the ink of the lines.
    OdGeExtents2d box;
    /// The same for each column, but at least as wide as the frame.
    std::vector<OdGeExtents2d> columns;
    /// Round the glyphs; invalid for blank text.
    OdGeExtents2d ink;
};

/// Lines break at blanks and tabs and between ideographs. A word that is wider than the frame sticks out.
OdMTextLayout layOutMText(const OdString& contents, const OdMTextFrame& frame);
