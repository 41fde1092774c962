#pragma once

#include "sdk/text/OdGiTextShape.h"

#include <optional>
#include <span>
#include <vector>

/// The rules by which lines of formatted text are set, shared by everything that lays out a note so that it stands
/// in the same place wherever it is shown or edited. Lengths are in drawing units.
namespace OdTextLineRules {

/// Between one line of single spacing and the next, the room below a line is this share of its height.
inline constexpr double kLeading = 2.0 / 3;

/// Without a stop of their own, tabs stop at every multiple of this many text heights.
inline constexpr double kDefaultTabDistance = 4;

/// The parts of a stacked fraction or tolerance are this share of their height apart, one above the other, and a
/// stack is wider than its parts by this share: half of it before them and half after, or all of it between the two
/// parts of a diagonal fraction.
inline constexpr double kStackGap = 1.0 / 3;
inline constexpr double kStackMargin = 1.0 / 6;

/// Overlined text on a line that follows the spacing of the note stands lower, so that its line has room: as if it
/// reached this share of its height above its baseline. The lines after it do not move.
inline constexpr double kOverlineRoom = 1.2;

/// Whether a line may break before and after the character whatever stands next to it, as between ideographs: the
/// characters of the Han, Hiragana and Katakana scripts.
bool isIdeograph(char32_t character);

/// How far text of that height reaches above its baseline on a line: its height, or more where its ink rises above
/// the capitals, as accents over capitals do.
double ascentOf(const OdGiTextExtents& extents, double textHeight);

/// Whether the first glyph of a line in that style is moved back by its left bearing: not when it leans by more than
/// 85 degrees either way, a slant of 350 degrees being one of -10.
bool shiftsByLeftBearing(const OdGiTextStyle& style);

/// How far the first glyph of a line is moved back so that its ink begins where the line begins.
double leftBearingOf(const OdGiTextExtents& extents, const OdGiTextStyle& style);

/// How far a word reaches when lines are wrapped: each of its glyphs as wide as its ink, from where it begins. A
/// glyph without ink reaches only to where it begins.
double wrapEndOf(const OdGiTextStyle& style, QStringView text);

/// From the baseline of a line of that height to the next one's, at a spacing factor, when no paragraph has a
/// spacing of its own. Below a line whose tallest thing is a stack there is only a third of the text height, widened
/// by the factor.
double baselineDistance(double previousHeight, double height, double factor, std::optional<double> belowStackOf = {});

/// What the text before the first tab of a paragraph makes the paragraph, as a note's editor reads it: a list, when
/// it is one bullet (U+2022 or U+00B7), or digits or letters of one case followed by ".". Any other text is text. The
/// line never breaks between such a label and its tab, which the editor holds as one.
enum class ListLabel { kNone, kBullet, kNumbers, kUpperLetters, kLowerLetters };
ListLabel listLabelOf(QStringView label);

/// What a thing on a line is to the sharing out of the room that is left on it.
struct SpreadItem {
    bool isBlank = false;
    bool isTab = false;
    /// It stands after a blank, or is a character that needs no blank to be broken at.
    bool beginsWord = false;
};

/// How far each thing on a justified or distributed line moves when the room left on it is shared out: among the
/// words after its last tab, or among all their characters. What lies before the first of them stays.
std::vector<double> spreadShifts(std::span<const SpreadItem> items, double room, bool amongCharacters);

} // namespace OdTextLineRules
