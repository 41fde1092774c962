/*
 * Checks a value offered for a system variable against the one rule its validator was given, and
 * for UCS names and dimension arrowheads may rewrite the text into its stored form. IsValid
 * settles colours, line weights and the accept-all kinds itself, then sends numbers to
 * IsValidNumber and strings to IsValidText, which passes names on to IsValidName for lookup in the
 * drawing. A kind that the chosen branch does not list is rejected, so a number offered for a name
 * rule fails, and so does text for a range. The value type must be set before ValidateRange, which
 * reads it.
 */
#include "sysvars/validators/LuVariableValidatorImpl.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbLineWeights.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/database/values/OdUnitsParser.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sysvars/LuVariableNames.h"

#include <QDir>

#include <algorithm>
#include <cmath>

using LuVariableNames::kNoName;

namespace {

/// One of five marks, alone or in a circle (32), a square (64) or both.
constexpr int kPointModes[] = {0, 1, 2, 3, 4, 32, 33, 34, 35, 36, 64, 65, 66, 67, 68, 96, 97, 98, 99, 100};
constexpr int kSolidFileVersions[] = {15, 18, 20, 21, 30, 31, 40, 50, 60, 70};

// Compares as real numbers without rounding: 33.0 matches the entry 33, and 33.5 matches nothing.
bool isAmong(double number, std::span<const int> allowed)
{
    return std::ranges::find(allowed, number) != allowed.end();
}

// A type in neither this set nor the real one still gets whole bounds from ValidateRange, but
// neither getter reports a range for it.
bool isIntegerType(int type)
{
    return type == OdResBuf::kDxfInt8 || type == OdResBuf::kRtInt16 || type == OdResBuf::kRtInt32;
}

bool isRealType(int type)
{
    return type == OdResBuf::kRtDouble || type == OdResBuf::kRtAngle || type == OdResBuf::kRtOrient;
}

// Goes by what the buffer holds, not by its type code. An empty result sends IsValid on to the
// text rules.
std::optional<double> numberOf(const OdResBuf& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value.value()))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value.value()))
        return *real;
    return std::nullopt;
}

bool isValidColor(const OdResBuf& value)
{
    const auto isIndex = [](double index) { return index >= 0 && index <= int{OdCmColor::kIndexByLayer}; };
    // A colour that is not given by index has no index to test and passes.
    if (const auto* color = std::get_if<OdCmColor>(&value.value()))
        return !color->isByACI() || isIndex(color->colorIndex());
    // A bare number is taken as an index from 0 to kIndexByLayer; text gives no number and is
    // rejected.
    const std::optional<double> index = numberOf(value);
    return index && isIndex(*index);
}

// A scale of 2.5 passes with a plain style and fails with an annotative one; 0 passes with both, a
// negative scale with neither.
bool isValidScale(double scale, OdDbObjectId style)
{
    return CLuObjectAnnotationContext::IsAnnotative(style) ? scale == 0 : scale >= 0;
}

// An id that does not open as a dictionary counts as one without entries, so the name is rejected.
bool hasEntry(OdDbObjectId dictionaryId, const OdString& name)
{
    const auto dictionary = dictionaryId.openAs<OdDbDictionary>();
    return dictionary && dictionary->has(name);
}

/// Whether the name is an entry of the dictionary from which a variable chooses. The variable's default counts as one
/// even in a drawing that has no object for it.
bool isChoiceOf(OdVariable<OdDbObjectId> variable, const OdString& name, const CLuDatabase& database)
{
    const OdVariableInfo& info = odVariables()[variable.index];
    return name.iCompare(info.defaultText) == 0 ||
           hasEntry(database.getDictionaryId(info.details.dictionary, false), name);
}

// Not a pure check: it may add an arrowhead's block to the drawing and change the text in the
// caller's buffer.
bool isValidDimBlock(OdResBuf& value, const CLuDatabase& database)
{
    const OdString name = value.getString();
    if (name.isEmpty() || name == kNoName)
        return true;
    if (!OdDmUtil::isBuiltInArrow(name)) {
        const OdDbObjectId block = database.findRecord(OdDb::Table::Block, name);
        return block && !CLuObjectAnnotationContext::IsAnnotative(block);
    }

    // A built-in arrowhead's block is made on first use. The usual arrowhead needs none.
    const OdDbObjectId block = OdDmUtil::getArrowId(name, const_cast<CLuDatabase*>(&database));
    const OdString blockName = block ? OdDbSymUtil::getSymbolName(block) : OdString(kNoName);
    // Leaves before the text is rewritten, so a rejected value keeps what the caller put in.
    if (blockName.isEmpty())
        return false;
    value.setString(blockName);
    return true;
}

} // namespace

// The one-sided kinds pass the old m_max back in; IsValidNumber reads the upper bound for kRange
// and kBool alone.
void CLuVariableValidatorImpl::SetBounds(Kind kind, double min, double max)
{
    m_kind = kind;
    m_min = min;
    m_max = max;
}

void CLuVariableValidatorImpl::SetName(Kind kind, bool allowEmpty)
{
    m_kind = kind;
    m_allowEmpty = allowEmpty;
}

void CLuVariableValidatorImpl::ValidateRange(double min, double max)
{
    if (isRealType(m_valueType)) {
        m_realRange = {min, max};
        SetBounds(kRange, min, max);
    } else {
        // Clamping comes before the cast because converting a double outside the int range is
        // undefined. Bounds of 0.5 and 1e12 become 0 and INT_MAX.
        const auto whole = [](double bound) { return static_cast<int>(std::clamp<double>(bound, INT_MIN, INT_MAX)); };
        m_integerRange = {whole(min), whole(max)};
        // Takes the cut bounds, so that IsValidNumber tests the same limits that GetRangeInt
        // reports.
        SetBounds(kRange, m_integerRange.min, m_integerRange.max);
    }
}

// Points into this validator, so the result must not outlive it.
const CLuUserIO::CLuRange<int>* CLuVariableValidatorImpl::GetRangeInt() const
{
    return m_kind == kRange && isIntegerType(m_valueType) ? &m_integerRange : nullptr;
}

const CLuUserIO::CLuRange<double>* CLuVariableValidatorImpl::GetRangeDouble() const
{
    return m_kind == kRange && isRealType(m_valueType) ? &m_realRange : nullptr;
}

bool CLuVariableValidatorImpl::IsValid(OdResBufPtr value, const CLuDatabase* database) const
{
    if (!value)
        return false;
    switch (m_kind) {
    case kNone:
    case kAnnotativeDwg:
    case kTransparency:
    case kCmColor:
        return true;
    case kColor:
        return isValidColor(*value);
    case kLineWeight:
        return value->restype() != OdResBuf::kRtInt16 || OdDb::isValidLineWeight(value->getInt16());
    default:
        // Numbers are tried first; only a value that holds none may be judged as text.
        if (const std::optional<double> number = numberOf(*value))
            return IsValidNumber(*number, database);
        return value->restype() == OdResBuf::kRtString && IsValidText(*value, database);
    }
}

bool CLuVariableValidatorImpl::IsValidNumber(double number, const CLuDatabase* database) const
{
    // clang-format off
    switch (m_kind) {
    // Each comparison here is false for a NaN, so none of these rules lets one through.
    case kRange: case kBool: return number >= m_min && number <= m_max;
    case kEqGr:              return number >= m_min;
    case kGr:                return number > m_min;
    case kPositive:          return number >= 0;
    case kPositiveNonZero:   return number > 0;
    case kNonZero:           return std::abs(number) > 0;
    case kPdMode:            return isAmong(number, kPointModes);
    case kAcisOutVer:        return isAmong(number, kSolidFileVersions);
    case kDimScale:          return database && isValidScale(number, database->get(OdVar::DIMSTYLE));
    case kMeaderScale:       return database && isValidScale(number, database->get(OdVar::CMLEADERSTYLE));
    default:                 return false;
    }
    // clang-format on
}

bool CLuVariableValidatorImpl::IsValidText(OdResBuf& value, const CLuDatabase* database) const
{
    const OdString text = value.getString();
    switch (m_kind) {
    case kDecSep:
        // The length test is needed because the literal also contains the empty text and the pair
        // ", ".
        return text.size() == 1 && QStringLiteral("., ").contains(text);
    case kDirPath:
        // A relative path is looked up from the current directory of the process.
        return QDir(text).exists();
    case kStringColor: {
        const std::optional<OdCmColor> color = OdUnitsParser::color(text);
        // Text that parses to the colour "none" is rejected like text that does not parse.
        return color && !color->isNone();
    }
    default:
        return database && IsValidName(value, *database);
    }
}

bool CLuVariableValidatorImpl::IsValidName(OdResBuf& value, const CLuDatabase& database) const
{
    // Must run before the name is read below, so that the empty name is then accepted as ".".
    if (m_kind == kUcsRec && value.getString().isEmpty())
        value.setString(kNoName);
    const OdString name = value.getString();
    // m_allowEmpty is set for text styles and linetypes alone; for the other tables it stays false
    // and an empty name fails.
    const auto isRecordOf = [&](OdDb::Table table) {
        return name.isEmpty() ? m_allowEmpty : !database.findRecord(table, name).isNull();
    };

    // clang-format off
    switch (m_kind) {
    case kTextStyle:        return isRecordOf(OdDb::Table::TextStyle);
    case kLinetype:         return isRecordOf(OdDb::Table::Linetype);
    case kDimStyle:         return isRecordOf(OdDb::Table::DimStyle);
    case kLayer:            return name == kNoName || isRecordOf(OdDb::Table::Layer);
    case kUcsRec:           return name == kNoName || isRecordOf(OdDb::Table::Ucs);
    case kDimBlock:         return isValidDimBlock(value, database);
    // Unlike the choices below, a layout has no default that passes without an entry.
    case kLayout:           return hasEntry(database.getLayoutDictionaryId(false), name);
    case kMaterial:         return isChoiceOf(OdVar::CMATERIAL, name, database);
    case kMLStyle:          return isChoiceOf(OdVar::CMLSTYLE, name, database);
    case kPSName:           return isChoiceOf(OdVar::CEPSNID, name, database);
    case kTableStyle:       return isChoiceOf(OdVar::CTABLESTYLE, name, database);
    case kMLeaderStyle:     return isChoiceOf(OdVar::CMLEADERSTYLE, name, database);
    case kVisualStyle:      return isChoiceOf(OdVar::DRAGVS, name, database);
    case kViewDetailStyle:  return isChoiceOf(OdVar::CVIEWDETAILSTYLE, name, database);
    case kViewSectionStyle: return isChoiceOf(OdVar::CVIEWSECTIONSTYLE, name, database);
    default:                return false;
    }
    // clang-format on
}
