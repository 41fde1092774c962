/*
 * Turns property values into the text shown in the palette and typed text back into values.
 * ConvertVariantToText looks first at the description's custom type, since angles and directions
 * are stored as doubles like distances, and then at the kind of the variant. The way back is
 * ConvertTextToVariant, with ConvertTextToTransparency as a separate entry. Number formats and
 * parsing come from the active document's database through formatter(), so without a drawing
 * formatted numbers come out as empty text, and distances, integers and colours do not parse. An
 * empty variant is the answer for text that is no value.
 */
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "kernel/properties/LuPropertyType.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "properties/LuPropertiesWindow.h"
#include "sdk/database/OdDbDatabase.h"

#include <numbers>

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// Built anew for each call, so it follows a change of the active document.
std::optional<CLuUnitsFormatter> formatter()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !document->GetDatabase())
        return std::nullopt;
    return CLuUnitsFormatter(document->GetDatabase());
}

CLuString angleText(double value, bool total)
{
    // The comparison is exact: a full turn gets its own text instead of going through the
    // formatter, and a value off by a rounding error does not.
    if (value == kFullTurn)
        return CLuPropertiesWindow::getOda2PIString();
    CLuString text;
    if (const auto units = formatter())
        units->FormatAngle(text, -1, -1, -1, total, value);
    return text;
}

// The colour names that the palette shows capitalised; other texts stay as they are.
CLuString colorText(const CLuString& text)
{
    static const std::pair<const char*, const char*> kShown[] = {
        {"BYBLOCK", "ByBlock"}, {"BYLAYER", "ByLayer"}, {"red", "Red"},
        {"yellow", "Yellow"},   {"green", "Green"},     {"cyan", "Cyan"},
        {"blue", "Blue"},       {"magenta", "Magenta"}, {"white", "White"},
    };
    for (const auto& [code, shown] : kShown)
        if (text == code)
            return shown;
    return text;
}

// A lineweight in millimetres, or ByLayer, ByBlock or Default, as lists name them.
CLuVariant lineWeightIn(const QString& text)
{
    const QString typed = text.trimmed();
    static const std::pair<const char*, OdDb::LineWeight> kNamed[] = {
        {"ByLayer", OdDb::kLnWtByLayer}, {"ByBlock", OdDb::kLnWtByBlock}, {"Default", OdDb::kLnWtByLwDefault}};
    for (const auto& [name, weight] : kNamed)
        if (typed.compare(name, Qt::CaseInsensitive) == 0)
            return CLuVariant(weight);
    bool ok = false;
    // Both "0.25 mm" and "0.25" give 0.25 and so the weight 25. The upper limit is 211 hundredths,
    // or 2.11 mm.
    const double millimetres = QString(typed).remove("mm", Qt::CaseInsensitive).trimmed().toDouble(&ok);
    if (!ok || millimetres < 0 || millimetres > int(OdDb::kLnWt211) / 100.0)
        return {};
    // Rounding matters because 0.29 * 100 comes out just below 29 in a double, and a plain cast
    // would give 28.
    return CLuVariant(OdDb::LineWeight(std::lround(millimetres * 100)));
}

} // namespace

CLuString CLuPropertiesWindow::getOda2PIString()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !document->GetDatabase())
        return {};
    const OdDbDatabase& database = *document->GetDatabase();
    // AUNITS picks the angle notation: decimal degrees, degrees-minutes-seconds, grads, radians or
    // surveyor's units. A value outside 0 to 4 gives empty text.
    switch (database.get(OdVar::AUNITS)) {
    case 0:
        return "360";
    case 1:
        return "360d";
    case 2:
        return "400g";
    case 3:
        // AUPREC sets the decimals: 4 gives 6.2832r.
        return QString::number(kFullTurn, 'f', database.get(OdVar::AUPREC)) + "r";
    case 4:
        return "N 90d E";
    }
    return {};
}

CLuString CLuPropertiesWindow::ConvertVariantToText(const CLuVariant& value, const CLuPropertyDescription* description)
{
    const CLuString& guid = description->GetType().GetCustomTypeGuid();
    // A variant of another kind has no number to format and is shown by its own string.
    if (guid == CLuPropertyType::kAngleGUID || guid == CLuPropertyType::kAngleTotalGUID)
        return value.GetType() == CLuVariant::kDouble
                   ? angleText(value.GetDouble(), guid == CLuPropertyType::kAngleTotalGUID)
                   : value.GetString();
    if (guid == CLuPropertyType::kOrientGUID) {
        if (value.GetDouble() == kFullTurn)
            return getOda2PIString();
        CLuString text;
        if (const auto units = formatter())
            units->FormatOrientation(text, -1, -1, -1, value.GetDouble());
        return text;
    }
    switch (value.GetType()) {
    case CLuVariant::kDouble: {
        CLuString text;
        if (const auto units = formatter())
            units->FormatDistance(text, value.UseUnitsConversion() ? -1 : 2, -1, -1, value.GetDouble());
        return text;
    }
    case CLuVariant::kTransparency:
        return ConvertTransparencyToText(value);
    case CLuVariant::kColor:
        return colorText(value.GetString());
    case CLuVariant::kLineWeight:
        // These three are spelled as lineWeightIn accepts them, so the shown text can be typed
        // back.
        switch (value.GetLineWeight()) {
        case OdDb::kLnWtByLayer:
            return "ByLayer";
        case OdDb::kLnWtByBlock:
            return "ByBlock";
        case OdDb::kLnWtByLwDefault:
            return "Default";
        default:
            return value.GetString();
        }
    default:
        return value.GetString();
    }
}

CLuString CLuPropertiesWindow::ConvertTransparencyToText(const CLuVariant& value)
{
    const OdCmTransparency transparency = value.GetTransparency();
    switch (transparency.method()) {
    case OdCmTransparency::kByLayer:
        return "ByLayer";
    case OdCmTransparency::kByBlock:
        return "ByBlock";
    case OdCmTransparency::kByAlpha: {
        CLuString text;
        // Alpha counts opacity, the text transparency: 255 gives 0, and 127 gives 50.2, cut to 50.
        if (const auto units = formatter())
            units->FormatInteger(text, static_cast<int>(100 - transparency.alpha() * 100.0 / 255));
        return text;
    }
    }
    return {};
}

CLuVariant CLuPropertiesWindow::ConvertTextToTransparency(const QString& text)
{
    if (text.compare("ByLayer", Qt::CaseInsensitive) == 0)
        return CLuVariant(OdCmTransparency(OdCmTransparency::kByLayer));
    if (text.compare("ByBlock", Qt::CaseInsensitive) == 0)
        return CLuVariant(OdCmTransparency(OdCmTransparency::kByBlock));
    const auto units = formatter();
    int percent = 0;
    if (!units || units->ParseInteger(percent, text) != LuResult::kNormal || percent < 0 || percent > 90)
        return {};
    // The division drops the fraction, so alpha is never too high and the percentage shown later
    // is the one typed: 50 gives 127, which reads back as 50, and 90 gives 25, which reads back as
    // 90.
    return CLuVariant(OdCmTransparency::fromAlpha(static_cast<std::uint8_t>((100 - percent) * 255 / 100)));
}

CLuVariant CLuPropertiesWindow::ConvertTextToVariant(const QString& text, CLuVariant::_Type kind)
{
    const auto units = formatter();
    switch (kind) {
    // A value of no known kind is read as a distance.
    case CLuVariant::kNone:
    case CLuVariant::kDouble: {
        double value = 0;
        return units && units->ParseDistance(value, text) == LuResult::kNormal ? CLuVariant(value, true) : CLuVariant();
    }
    case CLuVariant::kString:
        return CLuVariant(text);
    case CLuVariant::kInt: {
        int value = 0;
        return units && units->ParseInteger(value, text) == LuResult::kNormal ? CLuVariant(value) : CLuVariant();
    }
    case CLuVariant::kColor: {
        OdCmColor color;
        return units && units->ParseColor(color, text) == LuResult::kNormal ? CLuVariant(color) : CLuVariant();
    }
    // A record is named: the description finds it in the objects' drawing.
    case CLuVariant::kObjectId:
        return text.trimmed().isEmpty() ? CLuVariant() : CLuVariant(text.trimmed());
    case CLuVariant::kLineWeight:
        return lineWeightIn(text);
    // Transparency ends here too: its text is read by ConvertTextToTransparency.
    default:
        return {};
    }
}
