/*
 * Converts the value of a system variable to and from result buffer items and text, led by the
 * type that the table gives the variable. Text is the common ground: items without a code of their
 * own are made from it, and ids are checked by going through their names. Numbers from either
 * source meet in one function, which checks that they are finite and fit the type. Input that does
 * not fit is refused with an exception, so callers never get a half-read value.
 */
#include "sdk/database/variables/OdVariableForms.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/values/OdUnitsParser.h"

#include <QLocale>

#include <cmath>

namespace {

using enum OdVariableInfo::Type;

/// What the user types for "none", since an empty answer keeps the present value.
const QLatin1String kNoName(".");

// A type not listed travels as text. That covers most names of objects, characters and
// transparencies, and also Color, whereas ColorValue goes as a color.
int itemCode(OdVariableInfo::Type type)
{
    constexpr std::pair<OdVariableInfo::Type, int> kCodes[] = {
        {Bool, OdResBuf::kDxfBool},
        {Int8, OdResBuf::kDxfInt8},
        {Int16, OdResBuf::kRtInt16},
        {Int32, OdResBuf::kRtInt32},
        {Real, OdResBuf::kRtDouble},
        {Orientation, OdResBuf::kRtOrient},
        {Point2d, OdResBuf::kRtPoint2d},
        {Point3d, OdResBuf::kRtPoint3d},
        {Vector, OdResBuf::kRtPoint3d},
        {ColorValue, OdResBuf::kRtColor},
        {LinetypeId, OdResBuf::kDxfSoftPointerId},
    };
    for (const auto& [candidate, code] : kCodes) {
        if (candidate == type)
            return code;
    }
    return OdResBuf::kRtString;
}

// Being marked as not returning lets callers end a branch with it, without a value to return.
[[noreturn]] void refuse(const OdVariableInfo& variable)
{
    throw OdError(eInvalidInput, QStringLiteral("Invalid value for %1").arg(variable.name));
}

OdString nameOf(const OdVariableInfo& variable, OdDbObjectId id)
{
    // A null or erased id shows as the default's name, and idOf turns the name of a missing
    // default back into a null id.
    if (!id.isValid())
        return variable.defaultText;
    if (variable.type == Arrow)
        return OdDmUtil::arrowName(id);
    if (variable.type != Entry && variable.type != Layout)
        return OdDbSymUtil::getSymbolName(id);
    // Layouts and dictionary entries carry no symbol name, so theirs is the key under which the
    // owning dictionary has them.
    const auto dictionary = id.safeOpenObject()->ownerId().openAs<OdDbDictionary>();
    return dictionary ? dictionary->nameAt(id) : OdString();
}

OdDbObjectId entryOf(OdDbObjectId dictionaryId, const OdString& name)
{
    const auto dictionary = dictionaryId.openAs<OdDbDictionary>();
    // A missing dictionary and a missing name both give a null id, and the caller decides whether
    // that is an error.
    return dictionary && dictionary->has(name) ? dictionary->getAt(name) : OdDbObjectId();
}

OdDbObjectId lookUp(const OdVariableInfo& variable, const OdString& name, OdDbDatabase& database)
{
    switch (variable.type) {
    case Layer:
        return database.findRecord(OdDb::Table::Layer, name);
    case TextStyle:
        return database.findRecord(OdDb::Table::TextStyle, name);
    case DimStyle:
        return database.findRecord(OdDb::Table::DimStyle, name);
    case Ucs:
        return database.findRecord(OdDb::Table::Ucs, name);
    case Arrow:
        return OdDmUtil::getArrowId(name, &database);
    case Layout:
        // Both dictionaries are asked for without creating them, so looking up a name leaves the
        // drawing unchanged.
        return entryOf(database.getLayoutDictionaryId(false), name);
    case Entry:
        return entryOf(database.getDictionaryId(variable.details.dictionary, false), name);
    // Takes in Linetype and LinetypeId, which differ only in the form of their items.
    default:
        return database.findRecord(OdDb::Table::Linetype, name);
    }
}

OdDbObjectId idOf(const OdVariableInfo& variable, const OdString& given, OdDbDatabase* database)
{
    if (!database)
        throw OdError(eNoDatabase);
    // An empty text and "." both mean the default, whose own text may be empty too; then nothing
    // is looked up and the id is null.
    const OdString name = given.isEmpty() || given == kNoName ? variable.defaultText : given;
    const OdDbObjectId id = name.isEmpty() ? OdDbObjectId() : lookUp(variable, name, *database);
    // A null id stands for the default, also in a drawing that has no such object.
    if (!id && (name.iCompare(variable.defaultText) != 0 || variable.type == Layout) &&
        !(variable.type == Arrow && OdDmUtil::isBuiltInArrow(name)))
        throw OdError(eKeyNotFound, QStringLiteral("%1: \"%2\" was not found").arg(variable.name, given));
    return id;
}

OdString transparencyText(OdCmTransparency transparency)
{
    if (transparency.isByAlpha())
        return QString::number(transparency.percent());
    return transparency.isByBlock() ? OdDbSymUtil::kByBlockName : OdDbSymUtil::kByLayerName;
}

OdCmTransparency transparencyOf(const OdVariableInfo& variable, const OdString& text)
{
    constexpr int kByLayerPercent = -1;
    constexpr int kByBlockPercent = -2;
    constexpr int kHighestPercent = 90;

    bool isNumber = false;
    // A text that is no number reads as 0, so the flag has to be checked before 0 is taken for a
    // percentage. "45" gives 45 percent; "91" and "abc" are refused.
    const int percent = text.toInt(&isNumber);
    if (percent == kByLayerPercent || text.iCompare(OdDbSymUtil::kByLayerName) == 0)
        return OdCmTransparency::kByLayer;
    if (percent == kByBlockPercent || text.iCompare(OdDbSymUtil::kByBlockName) == 0)
        return OdCmTransparency::kByBlock;
    if (!isNumber || percent < 0 || percent > kHighestPercent)
        refuse(variable);
    return OdCmTransparency::fromPercent(percent);
}

/// Any whole number that the variable's width can hold.
int integerOf(const OdVariableInfo& variable, double number)
{
    // For Int8 the limit is 128, so -128 to 127 pass and 127.5 or 128 do not. Types other than
    // Int8 and Int16, such as the index of a color, get 32 bits. The test is made in doubles, so
    // the cast below cannot overflow.
    const int bits = variable.type == Int8 ? 8 : variable.type == Int16 ? 16 : 32;
    const double limit = std::ldexp(1, bits - 1);
    if (number != std::trunc(number) || number < -limit || number >= limit)
        refuse(variable);
    return static_cast<int>(number);
}

/// The value of a numeric variable or a point from its one to three numbers; a missing one is 0.
OdVariableValue fromNumbers(const OdVariableInfo& variable, double x, double y = 0, double z = 0)
{
    // Checked before the type, since a NaN differs from 0 and would otherwise make a Bool true.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        refuse(variable);
    switch (variable.type) {
    case Bool:
        // Any number but 0 counts as true, so 2 is stored as true.
        return x != 0;
    case Int8:
    case Int16:
    case Int32:
    case Character:
        return integerOf(variable, x);
    case Real:
    case Orientation:
        return x;
    case Point2d:
        return OdGePoint2d(x, y);
    case Point3d:
        return OdGePoint3d(x, y, z);
    case Vector:
        return OdGeVector3d(x, y, z);
    case Color:
    case ColorValue:
        return OdCmColor::fromIndex(integerOf(variable, x));
    // Reached when a number is given for a type without a numeric form, such as a string or a
    // transparency.
    default:
        throw OdError(eWrongValueType);
    }
}

bool isPoint(const OdVariableInfo& variable)
{
    return variable.type == Point2d || variable.type == Point3d || variable.type == Vector;
}

OdString numbersText(std::initializer_list<double> numbers)
{
    QStringList parts;
    // Writes the fewest digits that read back as the same double, so 0.1 stays "0.1" and a value
    // survives being saved as text. The decimal sign is a point whatever the locale, which leaves
    // the comma free as separator.
    for (const double number : numbers)
        parts << QString::number(number, 'g', QLocale::FloatingPointShortest);
    return parts.join(u',');
}

// Joins lambdas into one object, so that std::visit picks the one that fits the type held.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace

namespace OdVariableForms {

OdResBufPtr toItem(const OdVariableInfo& variable, const OdVariableValue& value)
{
    const int code = itemCode(variable.type);
    // An empty name would read as no answer, so a layer without one is shown as ".", which idOf
    // takes for the default again.
    if (variable.type == Layer && toText(variable, value).isEmpty())
        return OdResBuf::newRb(code, OdString(kNoName));
    const auto asText = [&] { return OdResBuf::newRb(OdResBuf::kRtString, toText(variable, value)); };
    if (code == OdResBuf::kRtString)
        return asText();
    // The remaining types go out as they are held, under the code for their type; a vector uses
    // that of a 3d point.
    return std::visit(Overloaded{[&](OdCmTransparency) { return asText(); },
                                 [&](const auto& held) { return OdResBuf::newRb(code, held); }},
                      value);
}

OdVariableValue fromItem(const OdVariableInfo& variable, const OdResBuf& item, OdDbDatabase* database)
{
    const OdDxfCode::Type given = item.valueType();
    // Text is accepted where it is the usual form and for any id, so a LinetypeId may also be
    // given by name.
    if (given == OdDxfCode::Type::String && (itemCode(variable.type) == OdResBuf::kRtString || variable.holdsId()))
        return fromText(variable, item.getString(), database);

    if (variable.holdsId()) {
        // By way of its name, an id is checked to be of the right table and drawing.
        const OdDbObjectId id = item.getObjectId(database);
        // An id from another table or drawing leads by its name to a different object or to none,
        // and is refused either way. A null id skips the check and is returned as it is.
        if (id && idOf(variable, nameOf(variable, id), database) != id)
            refuse(variable);
        return id;
    }
    if (isPoint(variable)) {
        const OdGePoint3d point = item.getPoint3d();
        // For a 2d variable the third number is dropped, though it must still be finite.
        return fromNumbers(variable, point.x, point.y, point.z);
    }
    if (given == OdDxfCode::Type::Color && (variable.type == Color || variable.type == ColorValue))
        return item.getColor();
    // Integers are read at full width and narrowed only after the range check, so 70000 for an
    // Int16 is refused and not wrapped. A color given as an integer ends up here as an index.
    return fromNumbers(variable, OdDxfCode::isInteger(given) ? double(item.getInt64()) : item.getDouble());
}

OdString toText(const OdVariableInfo& variable, const OdVariableValue& value)
{
    // Handled ahead of the visit, because a character is held as an int: 65 has to show as "A",
    // not "65".
    if (variable.type == Character)
        return QString(QChar(static_cast<char16_t>(std::get<int>(value))));
    // A bool shows as 0 or 1, which fromText reads back as a number.
    return std::visit(Overloaded{
                          [](bool flag) -> OdString { return QString::number(flag); },
                          [](int number) -> OdString { return QString::number(number); },
                          [](double number) { return numbersText({number}); },
                          [](const OdString& text) { return text; },
                          [](const OdGePoint2d& point) {
                              return numbersText({point.x, point.y});
                          },
                          [](const OdGePoint3d& point) {
                              return numbersText({point.x, point.y, point.z});
                          },
                          [](const OdGeVector3d& vector) {
                              return numbersText({vector.x, vector.y, vector.z});
                          },
                          [&](OdDbObjectId id) { return nameOf(variable, id); },
                          [](const OdCmColor& color) { return OdUnitsFormatter::formatColor(color); },
                          [](OdCmTransparency transparency) { return transparencyText(transparency); },
                      },
                      value);
}

OdVariableValue fromText(const OdVariableInfo& variable, const OdString& text, OdDbDatabase* database)
{
    // Only ids need the database; the other types can be read with a null one.
    if (variable.holdsId())
        return idOf(variable, text, database);

    switch (variable.type) {
    case String:
        return text;
    case Character:
        // Exactly one UTF-16 unit, so an empty text and a character made of a surrogate pair are
        // refused.
        if (text.size() != 1)
            refuse(variable);
        return int(text[0].unicode());
    case Transparency:
        return transparencyOf(variable, text);
    case Color:
    case ColorValue:
        // As with names, "." stands for the default here; a numeric variable refuses it.
        if (const auto color = OdUnitsParser::color(text == kNoName ? variable.defaultText : text))
            return *color;
        refuse(variable);
    default:
        break;
    }

    // For a point, empty parts are skipped, so an empty text gives 0,0,0 and "1,,2" reads as 1,2.
    // For a single number the empty part is kept and then refused as no number.
    const QStringList parts = text.split(u',', isPoint(variable) ? Qt::SkipEmptyParts : Qt::KeepEmptyParts);
    // A decimal comma is caught here: "3,5" for a Real makes two parts and is refused, not read as
    // 3.
    if (parts.size() > (isPoint(variable) ? 3 : 1))
        refuse(variable);
    const auto number = [&](int place) {
        bool isNumber = false;
        // A part that is not there reads as "0", so "1,2" for a 3d point gives 1,2,0, and a single
        // number passes zeros for the other two.
        const double read = parts.value(place, QStringLiteral("0")).toDouble(&isNumber);
        if (!isNumber)
            refuse(variable);
        return read;
    };
    return fromNumbers(variable, number(0), number(1), number(2));
}

} // namespace OdVariableForms
