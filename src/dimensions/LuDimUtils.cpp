/*
 * Turns a dimension's measurement into text and hands it to an MText as contents plus an xdata
 * chain. SetMtextContents formats the measurement twice through formatDimString, as primary and as
 * alternate text, and wraps each in its prefix and post text before storing it. The helpers above
 * it settle unit numbering, angle marks and placement. RemoveXData later strips the chain again
 * and leaves the contents as they are.
 */
#include "dimensions/LuDimUtils.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/text/OdDbMText.h"

namespace {

/// DIMLUNIT and DIMALTU number the desktop's own format 6 and 8; here it is decimal.
constexpr int kDesktopUnits = 6;

// Each FormatDistance call here passes its unit through this, so the formatter never receives 6; 4
// stays 4.
int distanceUnits(int units)
{
    return units == kDesktopUnits ? OdUnitsFormatter::kDecimal : units;
}

/// The DIMALTU formats that DIMLUNIT numbers otherwise; 1 to 5 are the same in both.
constexpr int kAlternateArchitectural = 6;
constexpr int kAlternateFractional = 7;
constexpr int kAlternateDesktop = 8;

/// The linear format that an alternate unit format stands for, as DIMLUNIT numbers them.
int alternateUnits(int alternate, int primary)
{
    switch (alternate) {
    case OdUnitsFormatter::kDecimal:
        return primary == kDesktopUnits ? kDesktopUnits : OdUnitsFormatter::kDecimal;
    // An alternate 6 has to be translated here: passed on unchanged it would equal kDesktopUnits
    // and distanceUnits would turn it into decimal.
    case kAlternateArchitectural:
        return OdUnitsFormatter::kArchitectural;
    case kAlternateFractional:
        return OdUnitsFormatter::kFractional;
    case kAlternateDesktop:
        return kDesktopUnits;
    default:
        return alternate;
    }
}

bool measuresAngle(const OdDbDimension& dimension)
{
    return OdDb2LineAngularDimension::cast(&dimension) || OdDb3PointAngularDimension::cast(&dimension);
}

CLuString angleText(const OdDbDimension& dimension, const CLuUnitsFormatter& formatter, double radians)
{
    const int units = dimension.dimaunit();
    // A negative DIMADEC means that the angle takes the linear precision: -1 with a DIMDEC of 2
    // gives two decimals.
    const int decimals = dimension.dimadec() < 0 ? dimension.dimdec() : dimension.dimadec();
    CLuString text;
    formatter.FormatAngle(text, units, std::max(decimals, 0), dimension.dimazin(), true, radians);
    // As the dimension's picture shows it.
    if (units == OdUnitsFormatter::kDegrees)
        text += QChar(0x00B0);
    else if (units == OdUnitsFormatter::kDegMinSec)
        text.replace('d', QChar(0x00B0));
    return text;
}

/// "R" or "%%C" before the measurement of a radius or a diameter.
CLuString sizePrefix(const OdDbDimension& dimension)
{
    if (OdDbRadialDimension::cast(&dimension) || OdDbRadialDimensionLarge::cast(&dimension))
        return "R";
    if (OdDbDiametricDimension::cast(&dimension))
        return "%%C";
    return {};
}

/// The measurement between the prefix and the suffix of a DIMPOST or DIMAPOST: at its "[]", else at its "<>", else
/// with all of it after.
CLuString withPost(const CLuString& measured, const CLuString& post)
{
    // "[]" wins when both markers occur, and a "<>" beside it then stays in the text. The marker's
    // two characters are dropped: "12.5" with "<> mm" gives "12.5 mm". An empty post text leaves
    // the measurement unchanged.
    int at = post.indexOf("[]");
    if (at < 0)
        at = post.indexOf("<>");
    if (at < 0)
        return measured + post;
    return post.left(at) + measured + post.mid(at + 2);
}

bool showsAlternateUnits(const OdDbDimension& dimension)
{
    // The flag is read from the style record, so a DIMALT override on the dimension itself has no
    // effect here. A dimension without a style counts as showing none.
    const OdDbObjectId style = dimension.dimensionStyle();
    if (!style)
        return false;
    const OdDbDimStyleTableRecordPtr record = style.safeOpenObject();
    return record->dimalt();
}

} // namespace

// Dereferences both the dimension and the user input, so neither may be null. Angles return first
// and ignore `alternate`, since a length factor has no meaning for them. For lengths the alternate
// value is the measurement times DIMALTF: 10 with a factor of 25.4 is formatted as 254.
CLuString CLuDimUtils::formatDimString(OdSmartPtr<OdDbDimension> dimension, CLuUserIO* io, bool alternate)
{
    const CLuUnitsFormatter& formatter = *io->GetUnitsFormatter();
    const double measured = dimension->measurement();
    if (measuresAngle(*dimension))
        return angleText(*dimension, formatter, measured);

    CLuString text;
    if (alternate) {
        const int units = alternateUnits(dimension->dimaltu(), dimension->dimlunit());
        formatter.FormatDistance(text, distanceUnits(units), dimension->dimaltd(), dimension->dimaltz(),
                                 measured * dimension->dimaltf());
        return text;
    }
    const int units = dimension->dimlunit();
    // A local copy, so the dimension keeps its DIMZIN. Engineering and architectural units force
    // the lowest bit on, turning 0 into 1 and 8 into 9.
    int zeroSuppression = dimension->dimzin();
    if (units == OdUnitsFormatter::kEngineering || units == OdUnitsFormatter::kArchitectural)
        zeroSuppression |= 1;
    formatter.FormatDistance(text, distanceUnits(units), dimension->dimdec(), zeroSuppression, measured);
    return text;
}

void CLuDimUtils::SetMtextContents(OdSmartPtr<OdDbDimension> dimension, CLuCommandContext* context,
                                   OdSmartPtr<OdDbMText> text)
{
    CLuUserIO* io = context ? GetLuUserIO(context) : nullptr;
    if (!io)
        return;
    const CLuString prefix = sizePrefix(*dimension);

    CLuString primary = prefix + formatDimString(dimension, io, false);
    if (dimension->dimtol()) {
        CLuString upper;
        io->GetUnitsFormatter()->FormatDistance(upper, distanceUnits(dimension->dimlunit()), dimension->dimtdec(),
                                                dimension->dimtzin(), dimension->dimtp());
        primary += "%%p" + upper;
    }
    // The tolerance too, as the dimension shows it.
    if (const int separator = dimension->dimdsep(); separator > 0)
        primary.replace('.', QChar(separator));
    // The post text joins after the separator was replaced, so its own periods survive: "12.5"
    // with a comma separator and "<> approx." becomes "12,5 approx.".
    primary = withPost(primary, dimension->dimpost());

    // An empty text stands for the bare measurement, so the placeholder is written out to give the
    // editor something to replace. A text of one space is not empty and passes through.
    CLuString ownText = dimension->dimensionText();
    if (ownText.isEmpty())
        ownText = "<>";
    const bool alternateShown = showsAlternateUnits(*dimension);
    const CLuString alternate = withPost(prefix + formatDimString(dimension, io, true), dimension->dimapost());

    // For "12.5\Xmm" the stored measurement is "12.5" and the flag is 1; what follows the break is
    // not stored.
    const int lineBreak = primary.indexOf("\\X");
    const CLuString measurement = lineBreak >= 0 ? primary.left(lineBreak) : primary;

    // The application name must be registered in the drawing before xdata can be attached under
    // it.
    context->GetDatabase()->newRegApp(kMeasurementApp);
    const OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(kMeasurementApp));
    OdResBufPtr last = chain;
    // `last` follows the tail while `chain` keeps the head, so the order of these calls is the
    // order in the xdata. Each name must stay directly before its value.
    const auto add = [&](int code, const auto& value) { last = last->setNext(OdResBuf::newRb(code, value)); };
    add(OdResBuf::kDxfXdAsciiString, OdString("hasAlternateDimension"));
    add(OdResBuf::kDxfXdInteger32, std::int32_t(alternateShown ? 1 : 0));
    add(OdResBuf::kDxfXdAsciiString, OdString("DualDiffLineStr"));
    add(OdResBuf::kDxfXdInteger32, std::int32_t(lineBreak >= 0 ? 1 : 0));
    add(OdResBuf::kDxfXdAsciiString, OdString("MeasurementStr"));
    add(OdResBuf::kDxfXdAsciiString, OdString(measurement));
    add(OdResBuf::kDxfXdAsciiString, OdString("AltMeasurementStr"));
    add(OdResBuf::kDxfXdAsciiString, OdString(alternate));
    text->setXData(chain);
    text->setContents(ownText);
}

void CLuDimUtils::RemoveXData(OdSmartPtr<OdDbMText> text)
{
    if (!text || !text->isWriteEnabled() || !text->xData(kMeasurementApp))
        return;
    // A chain holding nothing but the application name deletes that application's xdata and leaves
    // that of others alone.
    text->setXData(OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(kMeasurementApp)));
}
