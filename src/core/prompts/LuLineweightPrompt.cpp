/*
 * Asks for a lineweight on the command line and converts between typed widths, table values and
 * display names. A typed number goes through double2lineWeight, which snaps it to an entry of the
 * width table, counted in hundredths of a millimetre. A keyword is either the list request,
 * answered by writePossibleLWeights, or one of the special lineweights that are no width.
 * lw2string does the reverse conversion for messages and listings. The unit is read from LWUNITS
 * once per prompt and passed on, so that input, rounding message and list agree.
 */
#include "core/prompts/LuLineweightPrompt.h"

#include "core/prompts/LuListing.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/database/OdDbLineWeights.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeLengthUnits.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(CLuCommandLWeight)
};

constexpr const auto& kWidths = OdDb::kLineWeightWidths;
constexpr double kHundredths = 100;
constexpr int kWidthsPerLine = 6;

// Maps the global keyword names that GetLineweight registers. With an empty result the prompt
// hands kKeyword to its caller, who then deals with the keyword.
std::optional<OdDb::LineWeight> lineweightOfKeyword(const CLuString& keyword)
{
    if (keyword.iCompare("_BYLAYER") == 0)
        return OdDb::kLnWtByLayer;
    if (keyword.iCompare("_BYBLOCK") == 0)
        return OdDb::kLnWtByBlock;
    if (keyword.iCompare("_DEFAULT") == 0)
        return OdDb::kLnWtByLwDefault;
    return std::nullopt;
}

} // namespace

int GetLineweight(CLuUserIO* io, bool allowByLayerByBlock, CLuString prompt, OdDb::LineWeight& lineweight, bool& chosen)
{
    // Only the list keyword is shown; the list then names the others.
    CLuKeywordArray keywords = LuListing::keywords("CLuCommandLWeight");
    io->SetKeywords(0, keywords);
    prompt = io->FormatPrompt(prompt);
    if (allowByLayerByBlock) {
        keywords.push_back("_BYLAYER", "ByLayer");
        keywords.push_back("_BYBLOCK", "ByBlock");
    }
    keywords.push_back("_DEFAULT", Text::tr("DEFAULT", "Command Option: Upper- and Lowercase letters are relevant."));
    // Set again after the prompt was formatted, so that input accepts the added keywords although
    // the prompt does not show them.
    io->SetKeywords(0, keywords);

    const bool millimetres = odGetVar(OdVar::LWUNITS) != 0;
    double width = 0;
    const int result = io->GetDouble(prompt, nullptr, &width);
    if (result == LuResult::kNormal) {
        bool exact = false;
        lineweight = double2lineWeight(width, millimetres, exact);
        chosen = true;
        if (!exact) {
            io->PrintMessage(
                Text::tr("LineWeight rounded to nearest valid value of %1.").arg(lw2string(lineweight, millimetres)));
        }
    }
    if (result != LuResult::kKeyword)
        return result;

    if (LuListing::isListKeyword(io->GetEnteredKeyword())) {
        writePossibleLWeights(millimetres, io, allowByLayerByBlock);
        return LuResult::kNormal;
    }
    const std::optional<OdDb::LineWeight> named = lineweightOfKeyword(io->GetEnteredKeyword());
    if (!named)
        return LuResult::kKeyword;
    lineweight = *named;
    chosen = true;
    return LuResult::kNormal;
}

OdDb::LineWeight double2lineWeight(double width, bool millimetres, bool& exact)
{
    // In hundredths of a millimetre, rounded half up: 0.25 mm gives 25, and 0.01 inch is 0.254 mm,
    // 25.4 hundredths, and also gives 25.
    const double typed = std::floor((millimetres ? width : width * kMillimetresPerInch) * kHundredths + 0.5);
    // Clamped, since a huge width is equally far from all of them.
    const double wanted = std::clamp<double>(typed, kWidths.front(), kWidths.back());
    // The first of two equally near widths wins, which is the thinner one as long as the table
    // ascends.
    const int nearest = std::ranges::min(kWidths, {}, [wanted](int valid) { return std::abs(valid - wanted); });
    // Compared with the unclamped value, so that a width beyond the ends of the table counts as
    // rounded.
    exact = nearest == typed;
    return static_cast<OdDb::LineWeight>(nearest);
}

CLuString lw2string(OdDb::LineWeight lineweight, bool millimetres)
{
    switch (lineweight) {
    case OdDb::kLnWtByLwDefault:
        return Text::tr("Default");
    case OdDb::kLnWtByBlock:
        return "ByBlock";
    case OdDb::kLnWtByLayer:
        return "ByLayer";
    default:
        // 25 becomes "0.25 mm", or 0.25 / 25.4 = 0.0098, shown as 0.010 with an inch mark.
        const double width = static_cast<int>(lineweight) / kHundredths;
        return millimetres ? QString::number(width, 'f', 2) + " mm"
                           : QString::number(width / kMillimetresPerInch, 'f', 3) + '"';
    }
}

void writePossibleLWeights(bool millimetres, CLuUserIO* io, bool withByLayerByBlock)
{
    io->PrintMessage(withByLayerByBlock ? Text::tr("%1 %2 Default").arg("ByLayer", "ByBlock") : Text::tr("Default"));
    QStringList line;
    for (const int width : kWidths) {
        line << lw2string(static_cast<OdDb::LineWeight>(width), millimetres);
        // A line is printed when it holds six widths, so the list is complete as long as the
        // table's size is a multiple of six.
        if (line.size() == kWidthsPerLine)
            io->PrintMessage(std::exchange(line, {}).join(' '));
    }
}

CLuString ConvertLineweightToName(OdDb::LineWeight lineweight)
{
    if (lineweight == OdDb::kLnWtByLwDefault)
        return QCoreApplication::translate("CLuCommand", "Default");
    return OdDb::isValidLineWeight(lineweight) ? lw2string(lineweight, true) : CLuString();
}
