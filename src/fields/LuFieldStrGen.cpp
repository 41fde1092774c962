/*
 * Turns a name and a list text into a field code. The text is looked up among the translated list
 * texts, its row becomes an enum value, and that value picks the format code from a parallel
 * table; the overloads that take an enum enter at the second step. Enum, text table and code table
 * must therefore keep one order. A text that is not found is kept apart from "(none)", which is
 * row 0 and for text cases, units and angles gives a code without a format part.
 */
#include "fields/LuFieldStrGen.h"

#include <QCoreApplication>

#include <array>
#include <optional>

namespace {

QString tr(const char* text)
{
    // QT_TRANSLATE_NOOP only marks the texts, so the tables hold the source words and each lookup
    // translates them anew. The context here must be the one in the marks, or no translation is
    // found.
    return QCoreApplication::translate("CLuDlgField", text);
}

// The list texts in the order of their values; a row without a text is no list entry.
constexpr std::array kTextCases = {
    QT_TRANSLATE_NOOP("CLuDlgField", "(none)"), QT_TRANSLATE_NOOP("CLuDlgField", "Upper case"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Lower case"), QT_TRANSLATE_NOOP("CLuDlgField", "First capital"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Title case")};
// The row is the ENumber value: "Architectural" is row 3, as eArchitectural is 3. A new row in the
// middle would shift the later texts onto the wrong codes. ePoint has no text here, so it is
// reached only by passing the enum value.
constexpr std::array kUnits = {
    QT_TRANSLATE_NOOP("CLuDlgField", "(none)"),      QT_TRANSLATE_NOOP("CLuDlgField", "Current units"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Decimal"),     QT_TRANSLATE_NOOP("CLuDlgField", "Architectural"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Engineering"), QT_TRANSLATE_NOOP("CLuDlgField", "Fractional"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Scientific")};
constexpr std::array kAngles = {
    QT_TRANSLATE_NOOP("CLuDlgField", "(none)"),          QT_TRANSLATE_NOOP("CLuDlgField", "Current units"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Decimal degrees"), QT_TRANSLATE_NOOP("CLuDlgField", "Deg/min/sec"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Grads"),           QT_TRANSLATE_NOOP("CLuDlgField", "Radians"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Surveyor's units")};
// No "(none)" row: row 0 is a real unit, which is why getFileSize() calls rowOf() with hasNone
// off.
constexpr std::array kFileSizes = {QT_TRANSLATE_NOOP("CLuDlgField", "Bytes"),
                                   QT_TRANSLATE_NOOP("CLuDlgField", "KBytes"),
                                   QT_TRANSLATE_NOOP("CLuDlgField", "MBytes")};
// The row plus eObjScaleNone (22) is the EObject value, so these seven rows stand for 22 to 28.
constexpr std::array kScales = {
    QT_TRANSLATE_NOOP("CLuDlgField", "(none)"),        QT_TRANSLATE_NOOP("CLuDlgField", "#:1"),
    QT_TRANSLATE_NOOP("CLuDlgField", "1:#"),           QT_TRANSLATE_NOOP("CLuDlgField", "1\" = #'"),
    QT_TRANSLATE_NOOP("CLuDlgField", "#\" = 1'"),      QT_TRANSLATE_NOOP("CLuDlgField", "#\" = 1'-0\""),
    QT_TRANSLATE_NOOP("CLuDlgField", "Use scale name")};

// The codes by value: text cases, linear units (with the point last), angles, file sizes.
constexpr std::array kTextCaseCodes = {"", "%tc1", "%tc2", "%tc3", "%tc4"};
// The digits do not follow the enum: eArchitectural is 3 and gives %lu4, eEngineering is 4 and
// gives %lu3.
constexpr std::array kNumberCodes = {"", "%lu6", "%lu2", "%lu4", "%lu3", "%lu5", "%lu1", "%pt3"};
// Here too the position is the enum value, not the digit: eAngleCurrent, 1, gives %au5 and
// eDecimalDegrees, 2, gives %au0.
constexpr std::array kAngleCodes = {"", "%au5", "%au0", "%au1", "%au2", "%au3", "%au4"};
constexpr std::array kFileSizeCodes = {"%ld%by1", "%.2f%by2", "%.2f%by3"};

// The format parts of the value formats, as stored: the inch marks of the scales escaped, that of the lineweight not.
constexpr std::array<const char*, 29> kObjectFormats = {
    "",
    R"( \f "%tc1")",
    R"( \f "%tc2")",
    R"( \f "%tc3")",
    R"( \f "%tc4")",
    "",
    R"( \f "%lu6")",
    R"( \f "%lu2")",
    R"( \f "%lu4")",
    R"( \f "%lu3")",
    R"( \f "%lu5")",
    R"( \f "%lu1")",
    R"( \f "%pt3")",
    "",
    R"( \f "%au5")",
    R"( \f "%au0")",
    R"( \f "%au1")",
    R"( \f "%au2")",
    R"( \f "%au3")",
    R"( \f "%au4")",
    R"( \f "%.2f mm%lw1")",
    R"( \f "%.3f"%lw2")",
    R"( \f "%lu2%qf2816")",
    R"( \f "%lu2%qf2816:1")",
    R"( \f "1:%lu2%ct1%qf2816")",
    R"( \f "1\" = %lu2%zs12%ct9[0.0833333333333333]'")",
    R"( \f "%lu4%pr8%ct2%qf2816 = 1'")",
    R"( \f "%lu4%pr8%ct2%qf2816 = 1'-0\"")",
    R"( \f "%sn")",
};

/// The position of the text among the list texts; "(none)" and the empty text are 0 where the list has "(none)".
template <std::size_t N>
std::optional<int> rowOf(const QString& text, const std::array<const char*, N>& list, bool hasNone = true)
{
    // Without hasNone an empty text falls through to the loop, so that it is not taken for the
    // first real entry.
    if (hasNone && (text.isEmpty() || text == tr(list[0])))
        return 0;
    for (std::size_t row = 0; row < N; ++row) {
        if (text == tr(list[row]))
            return static_cast<int>(row);
    }
    return std::nullopt;
}

template <std::size_t N>
OdString formatPart(int value, const std::array<const char*, N>& codes)
{
    // The range tests must come before the table is indexed. With kNumberCodes, 3 gives \f "%lu4"
    // after a blank, while 0 gives an empty string and the field code ends after the name.
    if (value <= 0 || value >= static_cast<int>(N) || !*codes[value])
        return {};
    return QStringLiteral(" \\f \"%1\"").arg(QLatin1String(codes[value]));
}

template <std::size_t N>
QStringList translated(const std::array<const char*, N>& list)
{
    QStringList texts;
    for (const char* text : list)
        texts.append(tr(text));
    return texts;
}

} // namespace

QStringList CLuFieldStrGen::textCaseFormats()
{
    return translated(kTextCases);
}

QStringList CLuFieldStrGen::unitFormats()
{
    return translated(kUnits);
}

QStringList CLuFieldStrGen::angleFormats()
{
    return translated(kAngles);
}

QStringList CLuFieldStrGen::scaleFormats()
{
    return translated(kScales);
}

QStringList CLuFieldStrGen::fileSizeFormats()
{
    return translated(kFileSizes);
}

OdString CLuFieldStrGen::getText(const OdString& name, const QString& format, bool sheetSet)
{
    const std::optional<int> row = rowOf(format, kTextCases);
    return row ? getText(name, static_cast<ETextType>(*row), sheetSet) : OdString();
}

OdString CLuFieldStrGen::getText(const OdString& name, const ETextType& type, bool sheetSet)
{
    // The name "Author" with eUpperCase and no sheet set gives \AcVar Author \f "%tc1". No blank
    // is put after \AcSm.
    return (sheetSet ? "\\AcSm" + name : "\\AcVar " + name) + formatPart(type, kTextCaseCodes);
}

OdString CLuFieldStrGen::getCustomField(const OdString& name, const QString& format)
{
    return getText("CustomDP." + name, format, false);
}

OdString CLuFieldStrGen::getDate(const OdString& name, const OdString& pattern)
{
    return "\\AcVar " + name + " \\f \"" + pattern + "\"";
}

OdString CLuFieldStrGen::getFileSize(const QString& unit)
{
    const std::optional<int> row = rowOf(unit, kFileSizes, false);
    return row ? getFileSize(static_cast<EFileSize>(*row)) : OdString();
}

OdString CLuFieldStrGen::getFileSize(const EFileSize& unit)
{
    const OdString prefix = "\\AcVar Filesize \\f ";
    // Keeps a value outside the enum from indexing the table. eKBytes, 1, gives \AcVar Filesize \f
    // "%.2f%by2".
    if (unit < eBytes || unit > eMBytes)
        return prefix;
    return prefix + '"' + QLatin1String(kFileSizeCodes[unit]) + '"';
}

OdString CLuFieldStrGen::getFieldFormat(const EObject& kind)
{
    // The EObject value is the position in kObjectFormats. Entries 0, 5 and 13, the plain "none"
    // values, are empty; the scale's "none", 22, has a format of its own. The lower bound also
    // catches the -1 that getScaleText() passes for an unknown text.
    return kind >= 0 && kind < static_cast<int>(kObjectFormats.size()) ? OdString(kObjectFormats[kind]) : OdString();
}

OdString CLuFieldStrGen::getNumber(OdString& name, const QString& format)
{
    const std::optional<int> row = rowOf(format, kUnits);
    // For an unknown text the name keeps its case, since the lowering happens in the other
    // overload.
    return row ? getNumber(name, static_cast<ENumber>(*row)) : OdString();
}

OdString CLuFieldStrGen::getNumber(OdString& name, const ENumber& kind)
{
    name = name.toLower();
    return "\\AcVar " + name + formatPart(kind, kNumberCodes);
}

OdString CLuFieldStrGen::getAngle(OdString& name, const QString& format)
{
    const std::optional<int> row = rowOf(format, kAngles);
    return row ? getAngle(name, static_cast<EAngle>(*row)) : OdString();
}

OdString CLuFieldStrGen::getAngle(OdString& name, const EAngle& kind)
{
    name = name.toLower();
    return "\\AcVar " + name + formatPart(kind, kAngleCodes);
}

OdString CLuFieldStrGen::getHyperlink(const QString& address, const QString& second)
{
    OdString code = "\\AcVar";
    if (address.isEmpty())
        return code;
    code += " \\href \"" + address;
    // Both branches make the same frame around the shown text: a.htm with "Plan" ends in
    // a.htm##Plan#1", and with no text the three marks run together as a.htm###1".
    return code + (second.isEmpty() ? QStringLiteral("###1\"") : "##" + second + "#1\"");
}

OdString CLuFieldStrGen::getScaleText(const OdString& path, const QString& format)
{
    const int row = rowOf(format, kScales).value_or(-1);
    // "1:#" is row 2, so the kind is 22 + 2 = 24, eObjScaleOneToUnits, with the short prefix. The
    // row after it gives 25, eObjScaleInchToFeet, which takes the long one.
    const auto kind = static_cast<EObject>(row < 0 ? -1 : eObjScaleNone + row);
    const bool longForm = kind == eObjScaleInchToFeet || kind == eObjScaleName;
    return OdString(longForm ? "\\AcSm.16.2" : "\\AcSm") + path + getFieldFormat(kind);
}
