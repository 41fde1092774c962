/*
 * Works out the measures by which lines of text are set, from classifying characters and labels to
 * the reach of ink, the step between baselines and the sharing out of spare room. No state is kept
 * between calls. Extents may come without a valid ink box, so each function that reads one tests
 * it before using its corners.
 */
#include "sdk/text/OdTextLineRules.h"

#include "sdk/geometry/OdGeConstants.h"
#include "sdk/text/OdTextCodes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSteepestShiftedSlant = OdGe::toRadians(85);
/// How far a slant may miss the steepest by rounding and still be taken for it: an angle of several turns, or one
/// given a turn the other way, ends a few of its last bits from where it would be within one turn.
constexpr double kSlantRounding = 1e-9;

} // namespace

bool OdTextLineRules::isIdeograph(char32_t character)
{
    const QChar::Script script = QChar::script(character);
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana;
}

OdTextLineRules::ListLabel OdTextLineRules::listLabelOf(QStringView label)
{
    constexpr char16_t kBullet = 0x2022;
    constexpr char16_t kMiddleDot = 0x00B7;
    if (label.size() == 1 && (label[0] == kBullet || label[0] == kMiddleDot))
        return ListLabel::kBullet;
    // A lone "." ends here, so the counter below has at least one character and all_of cannot pass
    // on an empty one.
    if (label.size() < 2 || label.back() != '.')
        return ListLabel::kNone;
    const QStringView counter = label.chopped(1);
    const auto all = [&](auto test) { return std::all_of(counter.begin(), counter.end(), test); };
    if (all([](QChar each) { return each >= '0' && each <= '9'; }))
        return ListLabel::kNumbers;
    if (all([](QChar each) { return each.isLetter() && each.isUpper(); }))
        return ListLabel::kUpperLetters;
    if (all([](QChar each) { return each.isLetter() && each.isLower(); }))
        return ListLabel::kLowerLetters;
    return ListLabel::kNone;
}

double OdTextLineRules::ascentOf(const OdGiTextExtents& extents, double textHeight)
{
    return extents.ink.isValidExtents() ? std::max(textHeight, extents.ink.maxPoint().y) : textHeight;
}

bool OdTextLineRules::shiftsByLeftBearing(const OdGiTextStyle& style)
{
    // The remainder by half a turn lies between -90 and 90 degrees: 350 becomes -10 and is
    // shifted, while 88 stays 88 and is not.
    return std::abs(std::remainder(style.obliquingAngle(), kPi)) <= kSteepestShiftedSlant + kSlantRounding;
}

double OdTextLineRules::leftBearingOf(const OdGiTextExtents& extents, const OdGiTextStyle& style)
{
    if (!extents.ink.isValidExtents() || !shiftsByLeftBearing(style))
        return 0;
    return extents.ink.minPoint().x;
}

double OdTextLineRules::wrapEndOf(const OdGiTextStyle& style, QStringView text)
{
    double start = 0;
    double end = 0;
    for (QStringView rest = text; !rest.isEmpty();) {
        const char32_t character = OdTextCodes::takeCharacter(rest);
        const OdGiTextExtents extents = textExtentsBox(style, QString::fromUcs4(&character, 1), true);
        // A glyph without ink leaves the end alone but still moves the start on, so trailing
        // blanks add nothing. With advances of 5 and ink 4 wide, two glyphs end at 5 + 4 = 9.
        if (extents.ink.isValidExtents())
            end = std::max(end, start + extents.ink.maxPoint().x - extents.ink.minPoint().x);
        start += extents.advance.length();
    }
    return end;
}

double OdTextLineRules::baselineDistance(double previousHeight, double height, double factor,
                                         std::optional<double> belowStackOf)
{
    // A line takes its own height and the room below it, both widened by the factor; the next line's height then
    // stands in for this one's.
    if (belowStackOf)
        return *belowStackOf / 3 * factor + height;
    return (1 + kLeading) * factor * previousHeight - previousHeight + height;
}

std::vector<double> OdTextLineRules::spreadShifts(std::span<const SpreadItem> items, double room, bool amongCharacters)
{
    std::vector<double> shifts(items.size(), 0.0);
    // The base of a reverse iterator is the item after the tab it found, or the start of the line
    // when there is none.
    const auto lastTab = std::ranges::find_if(items.rbegin(), items.rend(), &SpreadItem::isTab);
    const auto first =
        std::find_if_not(lastTab.base(), items.end(), [](const SpreadItem& item) { return item.isBlank; });
    if (first == items.end())
        return shifts;
    const auto widens = [amongCharacters](const SpreadItem& item) {
        return !item.isBlank && (amongCharacters || item.beginsWord);
    };
    // The loop below applies the same test, so with no gaps it never divides by them. Three words
    // with 6 of room have two gaps and move by 0, 3 and 6; a blank moves with the word before it.
    const auto gaps = std::count_if(first + 1, items.end(), widens);
    double shift = 0;
    for (auto item = first + 1; item != items.end(); ++item) {
        if (widens(*item))
            shift += room / static_cast<double>(gaps);
        shifts[static_cast<std::size_t>(item - items.begin())] = shift;
    }
    return shifts;
}
