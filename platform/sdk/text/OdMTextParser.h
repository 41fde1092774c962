#pragma once

#include "sdk/database/values/OdCmColor.h"
#include "sdk/text/OdGiTextStyle.h"
#include "sdk/text/OdLineSpacingStyle.h"

#include <optional>
#include <vector>

/// What the character codes of formatted text decide.
struct OdMTextFormat {
    OdGiTextStyle style;
    /// None for the entity's own.
    std::optional<OdCmColor> color;
    /// Where it sits in a taller line: from 0 at the bottom to 1 at the top.
    double rise = 0;
};

/// A stretch of a paragraph in one format.
struct OdMTextRun {
    enum Kind { kText, kTab, kFraction, kDiagonalFraction, kTolerance, kDecimalTolerance };

    Kind kind = kText;
    /// Decoded. Of a stack, the upper part.
    QString text;
    QString lowerText;
    OdMTextFormat format;
};

/// What the paragraph code decides. Lengths are in drawing units.
struct OdMTextParagraphFormat {
    enum Alignment { kByAttachment, kLeft, kCenter, kRight, kJustified, kDistributed };

    struct TabStop {
        enum Kind { kLeftStop, kCenterStop, kRightStop, kDecimalStop };

        double position = 0;
        Kind kind = kLeftStop;
        QChar separator;
    };
    struct Spacing {
        OdDb::LineSpacingStyle style = OdDb::kAtLeast;
        double factor = 1;
    };

    /// Of the first line, from the left margin.
    double indent = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    double spaceBefore = 0;
    double spaceAfter = 0;
    Alignment alignment = kByAttachment;
    /// None for the entity's own.
    std::optional<Spacing> spacing;
    /// From left to right.
    OdArray<TabStop> tabStops;
};

struct OdMTextParagraph {
    std::vector<OdMTextRun> runs;
    OdMTextParagraphFormat format;
    /// The text height where it ends, which is the height of an empty paragraph.
    double finalHeight = 0;
    bool beginsColumn = false;
    /// Its text begins with a list's label and the tab after it, read as the note's editor reads one.
    bool labelled = false;
};

/// Whether the argument of a font code names a shape font's file rather than a typeface. "\F" names a file and "\f" a
/// typeface, but programs mix the two up: only a typeface has a weight ("b" and a number that is not negative), and
/// only a file the extension ".shx".
bool fontCodeNamesFile(QStringView argument, bool byFileCode);

/// Reads the format codes of an MText. Any string will do: unknown codes and unusable values are passed over. There
/// is always at least one paragraph.
std::vector<OdMTextParagraph> parseMText(const OdString& contents, const OdGiTextStyle& style);

/// The text without its formatting. Paragraphs are joined by line feeds, and the parts of a stack by a slash.
OdString plainMText(const OdString& contents);

/// The contents for a text that is scaled: the heights and paragraph lengths that its codes give in drawing units are
/// multiplied by the factor.
OdString scaledMText(const OdString& contents, double factor);
