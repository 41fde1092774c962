/*
 * Asks for a colour until an answer can be read, and turns colours into the text shown for them.
 * GetColor tries an answer as a number or name through indexOf and passes requests for a true
 * colour on to askTrueColor. ConvertColorToName supplies the default text, which has to survive
 * being read back as an answer. The caller's colour is written only once an answer has been
 * accepted.
 */
#include "core/prompts/LuColorPrompt.h"

#include "kernel/core/LuColor.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdCmColor.h"

#include <QCoreApplication>

#include <cwchar>
#include <optional>

namespace {

// Gives the free functions here a `tr` that looks texts up in the same context as the marked table
// entries below.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CLuCommand)
};

struct StandardColor {
    const char* name;
    const char* label;
};

/// By number, from 1.
constexpr StandardColor kStandardColors[] = {
    {QT_TRANSLATE_NOOP("CLuCommand", "RED"), QT_TRANSLATE_NOOP("CLuCommand", "%1 (red)")},
    {QT_TRANSLATE_NOOP("CLuCommand", "YELLOW"), QT_TRANSLATE_NOOP("CLuCommand", "%1 (yellow)")},
    {QT_TRANSLATE_NOOP("CLuCommand", "GREEN"), QT_TRANSLATE_NOOP("CLuCommand", "%1 (green)")},
    {QT_TRANSLATE_NOOP("CLuCommand", "CYAN"), QT_TRANSLATE_NOOP("CLuCommand", "%1 (cyan)")},
    {QT_TRANSLATE_NOOP("CLuCommand", "BLUE"), QT_TRANSLATE_NOOP("CLuCommand", "%1 (blue)")},
    {QT_TRANSLATE_NOOP("CLuCommand", "MAGENTA"), QT_TRANSLATE_NOOP("CLuCommand", "%1 (magenta)")},
    {QT_TRANSLATE_NOOP("CLuCommand", "WHITE"), QT_TRANSLATE_NOOP("CLuCommand", "%1 (white)")},
};
constexpr int kStandardCount = std::size(kStandardColors);
constexpr const char* kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";

// Which answers beyond the plain colour numbers and names the caller accepts. `black` admits the
// name only; a typed 0 still needs `byBlock`.
struct Allowed {
    bool byBlock = false;
    bool byLayer = false;
    bool black = false;
};

/// What follows the digits is ignored, so that a default such as "1 (red)" reads as its number.
std::optional<long> leadingNumber(const QString& answer)
{
    const std::wstring text = answer.toStdWString();
    wchar_t* end = nullptr;
    const long number = std::wcstol(text.c_str(), &end, 10);
    // An end that has not moved means there were no digits, which tells "red" from a real 0.
    return end == text.c_str() ? std::nullopt : std::optional(number);
}

// Expects upper case. Full translated names go before English abbreviations, and the standard
// colours before the special ones: "B" gives blue, "BY" gives ByBlock if allowed, and "BYL" gives
// ByLayer if allowed.
std::optional<int> indexNamed(QString name, const Allowed& allowed)
{
    if (name.startsWith('_'))
        name.remove(0, 1);
    // Every name starts with the empty text, so without this test an empty answer would mean red.
    if (name.isEmpty())
        return std::nullopt;

    for (int index = 1; index <= kStandardCount; ++index) {
        if (name == Text::tr(kStandardColors[index - 1].name))
            return index;
    }
    if (allowed.black && name == Text::tr("BLACK"))
        return OdCmColor::kIndexByBlock;
    for (int index = 1; index <= kStandardCount; ++index) {
        if (QString(kStandardColors[index - 1].name).startsWith(name))
            return index;
    }
    if (allowed.byBlock && QString("BYBLOCK").startsWith(name))
        return OdCmColor::kIndexByBlock;
    if (allowed.byLayer && QString("BYLAYER").startsWith(name))
        return OdCmColor::kIndexByLayer;
    return std::nullopt;
}

std::optional<int> indexOf(const QString& answer, const Allowed& allowed)
{
    const std::optional<long> number = leadingNumber(answer);
    if (!number)
        return indexNamed(answer.toUpper(), allowed);
    // ByBlock and ByLayer sit at the two ends of the index range, so allowing one moves that limit
    // outwards.
    const int lowest = allowed.byBlock ? OdCmColor::kIndexByBlock : OdCmColor::kIndexRed;
    const int highest = allowed.byLayer ? OdCmColor::kIndexByLayer : OdCmColor::kIndexMaximum;
    return *number >= lowest && *number <= highest ? std::optional<int>(*number) : std::nullopt;
}

bool asksForTrueColor(const QString& answer)
{
    return QStringList{"_RGB", "_RG", Text::tr("RGB"), Text::tr("RG")}.contains(answer.toUpper());
}

std::optional<OdCmColor> parseTrueColor(const QString& answer)
{
    std::vector<std::uint8_t> channels;
    // Empty parts are kept by the split and fail as numbers, so "1,2,3," is refused, as are "1,2"
    // for its count and "256,0,0" for its range.
    for (const QString& part : answer.split(',')) {
        bool isNumber = false;
        const int value = part.toInt(&isNumber);
        if (!isNumber || !std::in_range<std::uint8_t>(value))
            return std::nullopt;
        channels.push_back(static_cast<std::uint8_t>(value));
    }
    return channels.size() == 3 ? std::optional(OdCmColor(channels[0], channels[1], channels[2])) : std::nullopt;
}

int askTrueColor(CLuUserIO& io, OdCmColor& color)
{
    // Only cancelling or a valid value ends the loop; an empty answer fails to parse and is asked
    // for again.
    for (;;) {
        CLuString answer;
        io.SetKeywords(0, {});
        if (io.GetString(false, io.FormatPrompt(Text::tr("RGB value")), {}, &answer) == LuResult::kCancel)
            return LuResult::kCancel;
        if (const std::optional<OdCmColor> typed = parseTrueColor(answer)) {
            color = *typed;
            return LuResult::kNormal;
        }
        GetLuSystemServices()->WriteMessage(
            Text::tr("\nInvalid color. Type three comma separated values from 0 to 255."));
    }
}

void setKeyword(CLuUserIO& io, const CLuString& global, const CLuString& local)
{
    CLuKeywordArray keywords;
    keywords.push_back(global, local);
    io.SetKeywords(0, keywords);
}

} // namespace

int GetColor(CLuUserIO* io, OdCmColor& color, bool allowByBlock, bool allowByLayer, CLuString prompt, bool showDefault,
             bool blackIsZero)
{
    // Taken once before the loop, as the colour does not change until the function returns.
    const CLuString defaultText = showDefault ? ConvertColorToName(color) : CLuString();
    for (;;) {
        // The keyword that is shown arrives as a text, so that "R" stays free for red.
        setKeyword(*io, "_RGB", Text::tr("RGB value", kOptionComment));
        const CLuString shownPrompt = io->FormatPromptWithDefault(prompt, defaultText);
        setKeyword(*io, "_Truecolor", Text::tr("Truecolor", kOptionComment));

        CLuString answer = defaultText;
        const int result = io->GetString(false, shownPrompt, defaultText, &answer);
        if (result == LuResult::kCancel)
            return result;
        // A keyword result without a keyword is treated as cancelling.
        if (result == LuResult::kKeyword)
            return io->GetEnteredKeyword().isEmpty() ? LuResult::kCancel : askTrueColor(*io, color);
        if (result != LuResult::kNormal)
            continue;

        // Read as a number, the text of a true colour would give its red as an index.
        if (showDefault && color.isByColor() && answer == defaultText)
            return LuResult::kNormal;
        // A default accepted with Enter passes through here like typed text: "1 (red)" reads as 1,
        // but "ByLayer" is turned down and asked for again unless `allowByLayer` is set.
        if (const std::optional<int> index = indexOf(answer, {allowByBlock, allowByLayer, blackIsZero})) {
            color.setColorIndex(*index);
            return LuResult::kNormal;
        }
        // By now "R" has been taken as red. "RG" and "RGB" begin no colour name, so they get this
        // far.
        if (asksForTrueColor(answer))
            return askTrueColor(*io, color);
        GetLuSystemServices()->WriteMessage(Text::tr("\nA color number or standard color name is required."));
    }
}

CLuString ConvertColorToName(const OdCmColor& color)
{
    switch (color.colorMethod()) {
    case OdCmColor::kByLayer:
        return "ByLayer";
    case OdCmColor::kByBlock:
        return "ByBlock";
    case OdCmColor::kByColor:
        return QString::asprintf("%d,%d,%d", color.red(), color.green(), color.blue());
    case OdCmColor::kByACI:
    // The foreground colour is named by its index, like any numbered colour: 3 gives "3 (green)"
    // and 42 just "42".
    case OdCmColor::kForeground: {
        const int index = color.colorIndex();
        const bool isStandard = index >= 1 && index <= kStandardCount;
        return isStandard ? Text::tr(kStandardColors[index - 1].label).arg(index) : QString::number(index);
    }
    case OdCmColor::kNone:
        return Text::tr("None");
    default:
        return {};
    }
}

// Red moves from the lowest byte to the third: 0x000000FF becomes 0xFFFF0000.
unsigned int toQRgb(unsigned int color)
{
    return LuColor::unpack(color).rgb();
}
