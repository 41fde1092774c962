/*
 * Builds the property rows through which the settings of a dimension are shown and edited. Most
 * rows come from tables of Plain entries, whose Kind decides how readPlain turns a dimension
 * variable into a variant and how writePlain checks a variant and stores it. Settings that share
 * one variable, such as a prefix and its suffix or the suppressed zeros, have rows of their own
 * that change their part and keep the rest. A write function returns an empty text when it has
 * stored the value, and otherwise a translated refusal with the dimension left unchanged.
 * DimensionPropertyRows puts the rows in order, and a hasIt test marks those that suit only some
 * dimensions.
 */
#include "workbench/properties/DimensionPropertyRows.h"

#include "controls/dimensions/LuQtArrowheadComboBox.h"
#include "kernel/properties/LuVariantCollection.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/runtime/OdError.h"
#include "workbench/properties/PropertyValues.h"

#include <QCoreApplication>

#include <cmath>

namespace workbench {
namespace {

using D = OdDbDimension;

// The macro only marks these names for the translators and leaves the text as it is, so the rows
// carry the source text of their category.
const char* const kLinesAndArrows = QT_TRANSLATE_NOOP("property_groups", "Lines & Arrows");
const char* const kText = QT_TRANSLATE_NOOP("property_groups", "Text");
const char* const kFit = QT_TRANSLATE_NOOP("property_groups", "Fit");
const char* const kPrimaryUnits = QT_TRANSLATE_NOOP("property_groups", "Primary Units");
const char* const kAlternateUnits = QT_TRANSLATE_NOOP("property_groups", "Alternate Units");
const char* const kTolerances = QT_TRANSLATE_NOOP("property_groups", "Tolerances");

// Translates the refusals that the write functions return. It is a free function, so its context
// is the one named here and not that of a class.
QString tr(const char* text)
{
    return QCoreApplication::translate("HostProperties", text);
}

// The context must be the same as in the QT_TRANSLATE_NOOP marks of the lists below; under another
// one the lookup would fall back to the source text.
QString valueText(const char* text)
{
    return QCoreApplication::translate("property_values", text);
}

// The cast is unchecked. The rows name D::desc() as their class, and their functions must be given
// objects of that class only.
const D& dimensionOf(const OdDbObject& object)
{
    return static_cast<const D&>(object);
}

D& dimensionOf(OdDbObject& object)
{
    return static_cast<D&>(object);
}

// Type must be exactly the alternative that the variable holds, since std::get throws
// std::bad_variant_access for another one. Asking for a double where an int is kept does not
// convert it.
template <class Type>
Type variable(const OdDbObject& object, OdDimVar key)
{
    return std::get<Type>(dimensionOf(object).dimVariable(key));
}

// Type is deduced from the argument and names the alternative outright, so nothing is converted on
// the way. A caller must pass the held type itself: 0.0 and not 0 for a variable that is a double.
template <class Type>
void setVariable(OdDbObject& object, OdDimVar key, const Type& value)
{
    dimensionOf(object).setDimVariable(key, OdDimValue(std::in_place_type<Type>, value));
}

// One entry of a list whose keys are the codes that a variable holds.
struct Choice {
    // The code is both what the variable stores and the key of the entry; the text is kept
    // untranslated until choiceOf builds the list.
    int code;
    const char* text;
};

// clang-format off
const Choice kVerticalPositions[] = {
    {0, QT_TRANSLATE_NOOP("property_values", "Centered")}, {1, QT_TRANSLATE_NOOP("property_values", "Above")},
    {2, QT_TRANSLATE_NOOP("property_values", "Outside")}, {3, QT_TRANSLATE_NOOP("property_values", "JIS")},
    {4, QT_TRANSLATE_NOOP("property_values", "Below")}};
const Choice kHorizontalPositions[] = {
    {0, QT_TRANSLATE_NOOP("property_values", "Centered")},
    {1, QT_TRANSLATE_NOOP("property_values", "At Ext Line 1")},
    {2, QT_TRANSLATE_NOOP("property_values", "At Ext Line 2")},
    {3, QT_TRANSLATE_NOOP("property_values", "Over Ext Line 1")},
    {4, QT_TRANSLATE_NOOP("property_values", "Over Ext Line 2")}};
const Choice kTextFills[] = {
    {0, QT_TRANSLATE_NOOP("property_values", "None")}, {1, QT_TRANSLATE_NOOP("property_values", "Background")},
    {2, QT_TRANSLATE_NOOP("property_values", "Color")}};
const Choice kTextMovements[] = {
    {0, QT_TRANSLATE_NOOP("property_values", "Move dim line with text")},
    {1, QT_TRANSLATE_NOOP("property_values", "Move text, add leader")},
    {2, QT_TRANSLATE_NOOP("property_values", "Move text, no leader")}};
const Choice kFits[] = {
    {0, QT_TRANSLATE_NOOP("property_values", "Keep text and arrows together")},
    {1, QT_TRANSLATE_NOOP("property_values", "Move arrows first")},
    {2, QT_TRANSLATE_NOOP("property_values", "Move text first")},
    {3, QT_TRANSLATE_NOOP("property_values", "Best fit")}};
// These codes begin at 1, so a stored 0 matches no entry and choiceOf shows it as a number.
const Choice kUnitFormats[] = {
    {1, QT_TRANSLATE_NOOP("property_values", "Scientific")}, {2, QT_TRANSLATE_NOOP("property_values", "Decimal")},
    {3, QT_TRANSLATE_NOOP("property_values", "Engineering")},
    {4, QT_TRANSLATE_NOOP("property_values", "Architectural")},
    {5, QT_TRANSLATE_NOOP("property_values", "Fractional")},
    {6, QT_TRANSLATE_NOOP("property_values", "Windows desktop")}};
// The codes part from those of the primary units after 3: 6 is Windows desktop there but
// Architectural here. The two lists cannot stand in for each other.
const Choice kAlternateUnitFormats[] = {
    {1, QT_TRANSLATE_NOOP("property_values", "Scientific")}, {2, QT_TRANSLATE_NOOP("property_values", "Decimal")},
    {3, QT_TRANSLATE_NOOP("property_values", "Engineering")},
    {4, QT_TRANSLATE_NOOP("property_values", "Architectural stacked")},
    {5, QT_TRANSLATE_NOOP("property_values", "Fractional stacked")},
    {6, QT_TRANSLATE_NOOP("property_values", "Architectural")},
    {7, QT_TRANSLATE_NOOP("property_values", "Fractional")},
    {8, QT_TRANSLATE_NOOP("property_values", "Windows desktop")}};
const Choice kFractionFormats[] = {
    {0, QT_TRANSLATE_NOOP("property_values", "Horizontal")}, {1, QT_TRANSLATE_NOOP("property_values", "Diagonal")},
    {2, QT_TRANSLATE_NOOP("property_values", "Not stacked")}};
const Choice kAngleFormats[] = {
    {0, QT_TRANSLATE_NOOP("property_values", "Decimal degrees")},
    {1, QT_TRANSLATE_NOOP("property_values", "Degrees Minutes Seconds")},
    {2, QT_TRANSLATE_NOOP("property_values", "Gradians")}, {3, QT_TRANSLATE_NOOP("property_values", "Radians")}};
const Choice kToleranceJustifications[] = {
    {0, QT_TRANSLATE_NOOP("property_values", "Bottom")}, {1, QT_TRANSLATE_NOOP("property_values", "Middle")},
    {2, QT_TRANSLATE_NOOP("property_values", "Top")}};
// The code is the number of decimal places, and the text shows a zero with that many. The texts
// carry no mark for translation.
const Choice kPrecisions[] = {
    {0, "0"}, {1, "0.0"}, {2, "0.00"}, {3, "0.000"}, {4, "0.0000"}, {5, "0.00000"}, {6, "0.000000"},
    {7, "0.0000000"}, {8, "0.00000000"}};
// clang-format on

CLuVariant choiceOf(std::span<const Choice> choices, int code)
{
    // The list holds the entries in the order of the table, and the active index is a position in
    // it, not a code. For the unit formats, code 2 is therefore active at index 1.
    CLuVariantCollection list;
    int active = -1;
    for (const Choice& choice : choices) {
        // The count before the entry is added is the index that the entry is about to get.
        if (choice.code == code)
            active = list.GetCount();
        list.Add({choice.code, valueText(choice.text)});
    }
    // A code that no entry names, as a damaged file may hold, is shown by its number and chosen by no entry.
    if (active < 0) {
        active = list.GetCount();
        list.Add({code, QString::number(code)});
    }
    list.SetActiveIndex(active);
    return list;
}

// Takes either a list, whose chosen element's key counts, or a bare number. A fraction is cut off,
// so 2.7 is read as 2. Only codes of the table are accepted: the extra entry that choiceOf adds
// for an unknown code can be shown but not written back.
std::optional<int> codeIn(std::span<const Choice> choices, const CLuVariant& value)
{
    const CLuVariantCollectionElement* element = value.GetElement();
    const std::optional<double> key = element ? numberIn(element->GetKey()) : numberIn(value);
    if (!key)
        return std::nullopt;
    const auto chosen = std::ranges::find(choices, int(*key), &Choice::code);
    return chosen == choices.end() ? std::nullopt : std::optional(chosen->code);
}

// The records of a table that a dimension may name, ByBlock and ByLayer of the linetypes first. A null id, which the
// style holds for "as the dimension", stands first.
CLuVariant recordChoice(const OdDbObject& object, OdDb::Table table, OdDbObjectId current)
{
    CLuVariantCollection list;
    const OdDbDatabase* drawing = object.database();
    // An object that is in no drawing has no tables to list, so the list stays empty.
    if (!drawing)
        return list;
    OdDbObjectIdArray ids = drawing->getTableId(table).openAs<OdDbSymbolTable>()->recordIds();
    int active = -1;
    for (const OdDbObjectId& id : ids) {
        if (id == current)
            active = list.GetCount();
        list.Add({CLuVariant(id), CLuString(OdDbSymUtil::getSymbolName(id))});
    }
    // A null linetype matches no record. It is shown as ByBlock, whose place has to be searched
    // for because it depends on the order of the record ids. With other tables a null id leaves
    // nothing chosen, which is why readPlain replaces a null text style beforehand.
    if (active < 0 && table == OdDb::Table::Linetype && current.isNull()) {
        const OdDbObjectId byBlock = drawing->getLinetypeByBlockId();
        for (int at = 0; at < list.GetCount(); ++at)
            if (list.GetElement(at).GetKey().GetId() == byBlock)
                active = at;
    }
    list.SetActiveIndex(active);
    return list;
}

// Finds the record that a value means, first by its id and then by its name. The value may be a
// list made by recordChoice, with the id as key and the name as text, or a bare id or name.
// Without a drawing, or when neither way finds a record, the result is nullopt.
std::optional<OdDbObjectId> recordIn(const OdDbObject& object, OdDb::Table table, const CLuVariant& value)
{
    const OdDbDatabase* drawing = object.database();
    if (!drawing)
        return std::nullopt;
    const CLuVariantCollectionElement* element = value.GetElement();
    const CLuVariant& named = element ? element->GetKey() : value;
    if (named.GetType() == CLuVariant::kObjectId) {
        const auto record = named.GetId().openAs<OdDbSymbolTableRecord>();
        // The owner must be this table of this drawing. An id from another drawing or another
        // table is not taken over, and the lookup goes on by name.
        if (record && record->ownerId() == drawing->getTableId(table))
            return named.GetId();
    }
    // Typed text comes here directly, as it has neither an element nor an id.
    const CLuString name = element ? element->GetValue().GetString() : value.GetString();
    const OdDbObjectId found = drawing->findRecord(table, name);
    return found.isNull() ? std::nullopt : std::optional(found);
}

// The order here is the order of the list in the palette. A weight that is missing here is neither
// marked as chosen by weightChoice nor accepted by weightIn.
const OdDb::LineWeight kLineWeights[] = {
    OdDb::kLnWtByLayer,    OdDb::kLnWtByBlock,    OdDb::kLnWtByLwDefault, OdDb::LineWeight(0),   OdDb::LineWeight(5),
    OdDb::LineWeight(9),   OdDb::LineWeight(13),  OdDb::LineWeight(15),   OdDb::LineWeight(18),  OdDb::LineWeight(20),
    OdDb::LineWeight(25),  OdDb::LineWeight(30),  OdDb::LineWeight(35),   OdDb::LineWeight(40),  OdDb::LineWeight(50),
    OdDb::LineWeight(53),  OdDb::LineWeight(60),  OdDb::LineWeight(70),   OdDb::LineWeight(80),  OdDb::LineWeight(90),
    OdDb::LineWeight(100), OdDb::LineWeight(106), OdDb::LineWeight(120),  OdDb::LineWeight(140), OdDb::LineWeight(158),
    OdDb::LineWeight(200), OdDb::LineWeight(211)};

// Unlike choiceOf, this adds no entry for an unknown weight: the active index then stays at -1 and
// nothing is chosen.
CLuVariant weightChoice(OdDb::LineWeight current)
{
    CLuVariantCollection list;
    int active = -1;
    for (const OdDb::LineWeight weight : kLineWeights) {
        if (weight == current)
            active = list.GetCount();
        list.Add({int(weight), CLuVariant(weight)});
    }
    list.SetActiveIndex(active);
    return list;
}

// Reverses weightChoice, whose keys are the weights as whole numbers. A bare number works too, if
// it is one of the listed weights once its fraction is cut off.
std::optional<OdDb::LineWeight> weightIn(const CLuVariant& value)
{
    const CLuVariantCollectionElement* element = value.GetElement();
    const std::optional<double> key = element ? numberIn(element->GetKey()) : numberIn(value);
    if (!key)
        return std::nullopt;
    const auto chosen = std::ranges::find(kLineWeights, OdDb::LineWeight(int(*key)));
    return chosen == std::end(kLineWeights) ? std::nullopt : std::optional(*chosen);
}

// What a plain variable holds, and how the palette shows and takes it.
enum class Kind { kColor, kLineWeight, kLinetype, kTextStyle, kFlag, kChoice, kLength, kFactor };
// What a number written must keep to.
enum class Limit { kAny, kPositive, kNotNegative };

// Describes a setting that has a dimension variable to itself. The kind must fit the type that the
// variable holds: bool for kFlag, int for kChoice, double for kLength and kFactor, an object id
// for kLinetype and kTextStyle. With a wrong pair, std::get throws when the row is read.
struct Plain {
    const char* category;
    const char* name;
    OdDimVar key;
    Kind kind;
    // Used by kChoice alone. A span does not own its entries, so it must refer to an array that
    // lives as long as the rows, such as the constants above.
    std::span<const Choice> choices = {};
    // Checked for kLength and kFactor only.
    Limit limit = Limit::kAny;
};

// An empty result means that the number is accepted. The number is also set when only the limit
// refuses it, so a caller must look at the result before using it. A value that is no number
// leaves it untouched.
QString numberRefusal(const CLuVariant& value, Limit limit, double& number)
{
    const std::optional<double> read = numberIn(value);
    // Infinity and NaN are refused whatever the limit, even with kAny.
    if (!read || !std::isfinite(*read))
        return tr("The value must be a number.");
    number = *read;
    if (limit == Limit::kPositive && !(number > 0))
        return tr("The value must be greater than 0.");
    if (limit == Limit::kNotNegative && number < 0)
        return tr("The value must not be negative.");
    return {};
}

// The type must agree with what readPlain returns for the same kind. Everything but colours and
// numbers is offered as a list, flags included, as they are a choice of Yes and No.
CLuVariant::_Type kindOfValue(Kind kind)
{
    switch (kind) {
    case Kind::kColor:
        return CLuVariant::kColor;
    case Kind::kLength:
    case Kind::kFactor:
        return CLuVariant::kDouble;
    default:
        return CLuVariant::kCollection;
    }
}

// Each case asks for the type that its kind promises, and turns it into a single value or into a
// list with the current entry active.
CLuVariant readPlain(const Plain& plain, const OdDbObject& object)
{
    switch (plain.kind) {
    case Kind::kColor:
        return CLuVariant(variable<OdCmColor>(object, plain.key));
    case Kind::kLineWeight:
        return weightChoice(variable<OdDb::LineWeight>(object, plain.key));
    case Kind::kLinetype:
        return recordChoice(object, OdDb::Table::Linetype, variable<OdDbObjectId>(object, plain.key));
    case Kind::kTextStyle: {
        // No style of its own is the drawing's standard style.
        OdDbObjectId style = variable<OdDbObjectId>(object, plain.key);
        if (style.isNull() && object.database())
            style = object.database()->getTextStyleStandardId();
        return recordChoice(object, OdDb::Table::TextStyle, style);
    }
    case Kind::kFlag:
        return yesNo(variable<bool>(object, plain.key));
    case Kind::kChoice:
        return choiceOf(plain.choices, variable<int>(object, plain.key));
    case Kind::kLength:
        // Lengths and factors are both doubles in the variable. The second argument is the one
        // thing that tells them apart once they are read.
        return CLuVariant(variable<double>(object, plain.key), true);
    case Kind::kFactor:
        return CLuVariant(variable<double>(object, plain.key), false);
    }
    // Reached only by a value outside the enumeration, as every kind returns above.
    return {};
}

// The counterpart of readPlain. Each case first turns the value into the held type and returns a
// refusal if that fails, so setVariable runs only with a checked value.
QString writePlain(const Plain& plain, OdDbObject& object, const CLuVariant& value)
{
    switch (plain.kind) {
    case Kind::kColor:
        // A colour must come as one; text and numbers are not converted.
        if (value.GetType() != CLuVariant::kColor)
            return tr("The value must be a colour.");
        setVariable(object, plain.key, value.GetColor());
        return {};
    case Kind::kLineWeight: {
        const std::optional<OdDb::LineWeight> weight = weightIn(value);
        if (!weight)
            return tr("The value must be a lineweight.");
        setVariable(object, plain.key, *weight);
        return {};
    }
    case Kind::kLinetype:
    case Kind::kTextStyle: {
        const OdDb::Table table = plain.kind == Kind::kLinetype ? OdDb::Table::Linetype : OdDb::Table::TextStyle;
        const std::optional<OdDbObjectId> record = recordIn(object, table, value);
        if (!record) {
            const CLuVariantCollectionElement* element = value.GetElement();
            // The refusal names what the user chose or typed, taken from the same places as the
            // name that recordIn looked up.
            const QString name = element ? element->GetValue().GetString() : value.GetString();
            return plain.kind == Kind::kLinetype ? tr("There is no linetype \"%1\".").arg(name)
                                                 : tr("There is no text style \"%1\".").arg(name);
        }
        setVariable(object, plain.key, *record);
        return {};
    }
    case Kind::kFlag: {
        const std::optional<bool> yes = yesNoIn(value);
        if (!yes)
            return tr("Choose Yes or No.");
        setVariable(object, plain.key, *yes);
        return {};
    }
    case Kind::kChoice: {
        const std::optional<int> code = codeIn(plain.choices, value);
        if (!code)
            return tr("Choose one of the list.");
        setVariable(object, plain.key, *code);
        return {};
    }
    case Kind::kLength:
    case Kind::kFactor: {
        double number = 0;
        // The declaration inside the condition limits the refusal to this check; number is filled
        // in by the call and stored below only if there was none.
        if (QString why = numberRefusal(value, plain.limit, number); !why.isEmpty())
            return why;
        setVariable(object, plain.key, number);
        return {};
    }
    }
    return tr("The value cannot be written.");
}

// Both functions keep a copy of the entry, because the entry itself usually sits in a temporary
// vector that is gone once the rows are built. The span in the copy still refers to the constant
// lists.
PropertyRow plainRow(const Plain& plain)
{
    return {D::desc(),
            plain.category,
            plain.name,
            kindOfValue(plain.kind),
            nullptr,
            [plain](const OdDbObject& object, const CLuVariant&) { return readPlain(plain, object); },
            [plain](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                return writePlain(plain, object, value);
            }};
}

// Decides for which dimensions centreRows offers its rows: radial, diametric and large radial
// ones.
bool isRound(const OdDbObject& object)
{
    return object.isKindOf(OdDbRadialDimension::desc()) || object.isKindOf(OdDbDiametricDimension::desc()) ||
           object.isKindOf(OdDbRadialDimensionLarge::desc());
}

// The two ends' arrowheads. Until they are told apart, both are the dimension's one arrowhead.
CLuVariant arrowChoice(const OdDbObject& object, bool first)
{
    // dimsah tells whether the ends have arrowheads of their own. While it is off, dimblk1 and
    // dimblk2 are not looked at, whatever they hold.
    const OdDbObjectId block = variable<bool>(object, OdDimVar::dimsah)
                                   ? variable<OdDbObjectId>(object, first ? OdDimVar::dimblk1 : OdDimVar::dimblk2)
                                   : variable<OdDbObjectId>(object, OdDimVar::dimblk);
    // A null id stands for the closed filled arrowhead, which has no block whose name could be
    // asked for.
    const QString name = block.isNull() ? QStringLiteral("ClosedFilled") : QString(OdDmUtil::arrowName(block));
    CLuVariantCollection list;
    int active = -1;
    for (const CLuQtArrowheadComboBox::Entry& entry : CLuQtArrowheadComboBox::entries()) {
        if (QString(entry.arrow).compare(name, Qt::CaseInsensitive) == 0)
            active = list.GetCount();
        // The key is only the position in the list. writeArrow therefore goes by the text of the
        // chosen entry and not by its key.
        list.Add({list.GetCount(), entry.text});
    }
    // A block of the user's is listed by its name.
    if (active < 0) {
        active = list.GetCount();
        list.Add({list.GetCount(), name});
    }
    list.SetActiveIndex(active);
    return list;
}

// Sets the arrowhead of one end and leaves the other end looking as it did. The value may be an
// element of the list from arrowChoice or typed text.
QString writeArrow(OdDbObject& object, const CLuVariant& value, bool first)
{
    const CLuVariantCollectionElement* element = value.GetElement();
    const QString chosen = element ? QString(element->GetValue().GetString()) : QString(value.GetString());
    // Text that matches no entry is kept as it is and taken for the name of a block, which is how
    // a user's own arrowhead is chosen.
    QString arrow = chosen;
    for (const CLuQtArrowheadComboBox::Entry& entry : CLuQtArrowheadComboBox::entries())
        if (entry.text.compare(chosen, Qt::CaseInsensitive) == 0)
            arrow = entry.arrow;
    const OdDbObjectId block = OdDmUtil::getArrowId(arrow, object.database());
    // The closed filled arrowhead has a null id too, so a null id means a missing block only under
    // another name.
    const bool usual = arrow.compare(QStringLiteral("ClosedFilled"), Qt::CaseInsensitive) == 0;
    if (block.isNull() && !usual)
        return tr("There is no block \"%1\" for an arrowhead.").arg(chosen);
    // The ends are told apart at the first change. If both show A and the first is to become B, A
    // is copied to both ends before dimsah is set, and then B goes to dimblk1. Without the copy
    // the second end would jump to whatever dimblk2 held before.
    if (!variable<bool>(object, OdDimVar::dimsah)) {
        const OdDbObjectId both = variable<OdDbObjectId>(object, OdDimVar::dimblk);
        setVariable(object, OdDimVar::dimblk1, both);
        setVariable(object, OdDimVar::dimblk2, both);
        setVariable(object, OdDimVar::dimsah, true);
    }
    setVariable(object, first ? OdDimVar::dimblk1 : OdDimVar::dimblk2, block);
    return {};
}

// The flag tells the two rows apart: true works on dimblk1, false on dimblk2.
PropertyRow arrowRow(const char* name, bool first)
{
    return {D::desc(),
            kLinesAndArrows,
            name,
            CLuVariant::kCollection,
            nullptr,
            [first](const OdDbObject& object, const CLuVariant&) { return arrowChoice(object, first); },
            [first](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                return writeArrow(object, value, first);
            }};
}

// A prefix and a suffix share one variable, with a mark where the measurement goes: "<>" for the primary value,
// "[]" for the alternate one. Without the mark the whole text is the suffix.
struct Affixes {
    QString prefix;
    QString suffix;
};

// Splits at the first mark. With "<>", the text "R<> mm" gives the prefix "R" and the suffix "
// mm", while " mm" alone is all suffix. A second mark would stay in the suffix.
Affixes affixesOf(const QString& text, const QString& mark)
{
    const int at = text.indexOf(mark);
    if (at < 0)
        return {{}, text};
    return {text.left(at), text.mid(at + mark.size())};
}

// The prefix row and the suffix row of one variable must be made with the same key and the same
// mark, since each reads and joins the text that the other has written.
PropertyRow affixRow(const char* category, const char* name, OdDimVar key, const QString& mark, bool prefix)
{
    const auto read = [key, mark, prefix](const OdDbObject& object, const CLuVariant&) {
        const Affixes affixes = affixesOf(variable<OdString>(object, key), mark);
        return CLuVariant(prefix ? affixes.prefix : affixes.suffix);
    };
    const auto write = [key, mark, prefix](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
        if (value.GetType() != CLuVariant::kString)
            return tr("The value must be a text.");
        // Read again at each write, so that replacing one half keeps the other half as it is now.
        Affixes affixes = affixesOf(variable<OdString>(object, key), mark);
        (prefix ? affixes.prefix : affixes.suffix) = value.GetString();
        // The mark is written only when there is a prefix. The prefix "R" without a suffix becomes
        // "R<>", because a bare "R" would be read back as a suffix. With both halves empty the
        // variable is emptied as well.
        const QString joined =
            affixes.prefix.isEmpty() && affixes.suffix.isEmpty()
                ? QString()
                : (affixes.prefix.isEmpty() ? affixes.suffix : affixes.prefix + mark + affixes.suffix);
        setVariable(object, key, OdString(joined));
        return QString();
    };
    return {D::desc(), category, name, CLuVariant::kString, nullptr, read, write};
}

// The zeros that a value leaves out: the leading and trailing ones as bits 4 and 8, and in the two low bits whether
// feet and inches that are zero are shown: 0 leaves out both, 1 shows both, 2 shows zero feet and 3 zero inches.
enum class Zeros { kLeading, kTrailing, kFeet, kInches };

// Reads one of the four settings out of the shared code. Code 12 has both bits set and 0 in its
// low part, so it leaves out leading and trailing zeros as well as zero feet and zero inches.
bool suppresses(int code, Zeros zeros)
{
    const int low = code & 3;
    switch (zeros) {
    case Zeros::kLeading:
        return code & 4;
    case Zeros::kTrailing:
        return code & 8;
    case Zeros::kFeet:
        // 3 shows zero inches only, so it leaves out the feet; 0 leaves out both.
        return low == 0 || low == 3;
    case Zeros::kInches:
        // 2 shows zero feet only, so it leaves out the inches.
        return low == 0 || low == 2;
    }
    return false;
}

// Returns the code with one setting changed and the other three kept. The leading and trailing
// zeros are bits that can be set alone, whereas feet and inches share one number that has to be
// worked out anew from both.
int withSuppressed(int code, Zeros zeros, bool suppress)
{
    if (zeros == Zeros::kLeading || zeros == Zeros::kTrailing) {
        const int bit = zeros == Zeros::kLeading ? 4 : 8;
        return suppress ? code | bit : code & ~bit;
    }
    // The one of the pair that is not being changed is taken from the present code.
    const bool feet = zeros == Zeros::kFeet ? suppress : suppresses(code, Zeros::kFeet);
    const bool inches = zeros == Zeros::kInches ? suppress : suppresses(code, Zeros::kInches);
    // Turns the table of suppresses round. If zero inches are to be shown in code 8, feet stay
    // left out and inches do not, so the low part becomes 3 and the code 11.
    const int low = feet && inches ? 0 : feet ? 3 : inches ? 2 : 1;
    return (code & ~3) | low;
}

// Four such rows may share one variable. Each write starts from the code as it is at that moment,
// so the rows do not undo one another.
PropertyRow zerosRow(const char* category, const char* name, OdDimVar key, Zeros zeros)
{
    return {D::desc(),
            category,
            name,
            CLuVariant::kCollection,
            nullptr,
            [key, zeros](const OdDbObject& object, const CLuVariant&) {
                return yesNo(suppresses(variable<int>(object, key), zeros));
            },
            [key, zeros](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                const std::optional<bool> yes = yesNoIn(value);
                if (!yes)
                    return tr("Choose Yes or No.");
                setVariable(object, key, withSuppressed(variable<int>(object, key), zeros, *yes));
                return QString();
            }};
}

// An angle's leading and trailing zeros, which DIMAZIN leaves out by its first two bits.
PropertyRow angleZerosRow(const char* name, Zeros zeros)
{
    // The bits differ from the 4 and 8 of the other values, so suppresses and withSuppressed
    // cannot be used here. Only kLeading and kTrailing make sense as arguments: another kind would
    // be handled as trailing.
    const int bit = zeros == Zeros::kLeading ? 1 : 2;
    return {D::desc(),
            kPrimaryUnits,
            name,
            CLuVariant::kCollection,
            nullptr,
            [bit](const OdDbObject& object, const CLuVariant&) {
                return yesNo(variable<int>(object, OdDimVar::dimazin) & bit);
            },
            [bit](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                const std::optional<bool> yes = yesNoIn(value);
                if (!yes)
                    return tr("Choose Yes or No.");
                const int code = variable<int>(object, OdDimVar::dimazin);
                // Only this row's bit changes; the other one keeps its state.
                setVariable(object, OdDimVar::dimazin, *yes ? code | bit : code & ~bit);
                return QString();
            }};
}

// How tolerances are shown: none, one value either way, two deviations, the limits in place of the measurement, or a
// basic value in a box (which a gap below 0 draws).
enum class Tolerance { kNone, kSymmetrical, kDeviation, kLimits, kBasic };

// clang-format off
const Choice kToleranceDisplays[] = {
    {int(Tolerance::kNone), QT_TRANSLATE_NOOP("property_values", "None")},
    {int(Tolerance::kSymmetrical), QT_TRANSLATE_NOOP("property_values", "Symmetrical")},
    {int(Tolerance::kDeviation), QT_TRANSLATE_NOOP("property_values", "Deviation")},
    {int(Tolerance::kLimits), QT_TRANSLATE_NOOP("property_values", "Limits")},
    {int(Tolerance::kBasic), QT_TRANSLATE_NOOP("property_values", "Basic")}};
// clang-format on

Tolerance toleranceOf(const OdDbObject& object)
{
    // The limits come first, so they win if both flags are set.
    if (variable<bool>(object, OdDimVar::dimlim))
        return Tolerance::kLimits;
    if (variable<bool>(object, OdDimVar::dimtol))
        return variable<double>(object, OdDimVar::dimtp) == variable<double>(object, OdDimVar::dimtm)
                   ? Tolerance::kSymmetrical
                   : Tolerance::kDeviation;
    // The sign of the gap counts only when neither flag is set.
    return variable<double>(object, OdDimVar::dimgap) < 0 ? Tolerance::kBasic : Tolerance::kNone;
}

// Writes a choice into the variables from which toleranceOf reads it back. Both flags are written
// every time, so that no flag of the former choice remains and at most one of them is set.
void setTolerance(OdDbObject& object, Tolerance tolerance)
{
    const bool withValues = tolerance == Tolerance::kSymmetrical || tolerance == Tolerance::kDeviation;
    setVariable(object, OdDimVar::dimtol, withValues);
    setVariable(object, OdDimVar::dimlim, tolerance == Tolerance::kLimits);
    const double gap = variable<double>(object, OdDimVar::dimgap);
    // The sign is turned only when it disagrees with the choice, and the size of the gap is kept.
    // A gap of 0.09 becomes -0.09 for Basic and returns to 0.09 for another choice; choosing Basic
    // again leaves it alone.
    if ((tolerance == Tolerance::kBasic) != (gap < 0))
        setVariable(object, OdDimVar::dimgap, -gap);
    // The lower value takes over the upper one, since toleranceOf knows a symmetrical tolerance by
    // their being equal.
    if (tolerance == Tolerance::kSymmetrical)
        setVariable(object, OdDimVar::dimtm, variable<double>(object, OdDimVar::dimtp));
}

// The one row for a setting that is spread over dimtol, dimlim, dimgap and the two tolerance
// values; the keys of its list are the numbers of the Tolerance enumeration.
PropertyRow toleranceRow()
{
    return {D::desc(),
            kTolerances,
            QT_TRANSLATE_NOOP("property_types", "Tolerance display"),
            CLuVariant::kCollection,
            nullptr,
            [](const OdDbObject& object, const CLuVariant&) {
                return choiceOf(kToleranceDisplays, int(toleranceOf(object)));
            },
            [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                const std::optional<int> code = codeIn(kToleranceDisplays, value);
                if (!code)
                    return tr("Choose one of the list.");
                setTolerance(object, Tolerance(*code));
                return QString();
            }};
}

// The decimal separator is one character, kept as its code.
PropertyRow separatorRow()
{
    return {D::desc(),
            kPrimaryUnits,
            QT_TRANSLATE_NOOP("property_types", "Decimal separator"),
            CLuVariant::kString,
            nullptr,
            [](const OdDbObject& object, const CLuVariant&) {
                const int code = variable<int>(object, OdDimVar::dimdsep);
                // A code of 0 or below is no character and is shown as an empty text.
                return CLuVariant(code > 0 ? QString(QChar(code)) : QString());
            },
            [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                const QString text = value.GetString();
                // A digit could not be told from the digits of the number around it. The size
                // counts UTF-16 units, so a character that needs two of them is refused as well,
                // and the code always fits one QChar.
                if (value.GetType() != CLuVariant::kString || text.size() != 1 || text.at(0).isDigit())
                    return tr("The separator must be one character that is no digit.");
                // A comma is stored as 44, a point as 46.
                setVariable(object, OdDimVar::dimdsep, int(text.at(0).unicode()));
                return QString();
            }};
}

// A centre mark's size and kind share one variable: a mark above 0, lines below 0, none at 0. A size chosen keeps the
// kind, and a kind chosen keeps the size.
enum class Centre { kNone, kMark, kLine };

// clang-format off
const Choice kCentres[] = {
    {int(Centre::kNone), QT_TRANSLATE_NOOP("property_values", "None")},
    {int(Centre::kMark), QT_TRANSLATE_NOOP("property_values", "Mark")},
    {int(Centre::kLine), QT_TRANSLATE_NOOP("property_values", "Line")}};
// clang-format on

std::vector<PropertyRow> centreRows()
{
    // The size that a centre mark takes when it is given one again.
    constexpr double kSizeOfNone = 0;
    PropertyRow type{
        D::desc(),
        kLinesAndArrows,
        QT_TRANSLATE_NOOP("property_types", "Center type"),
        CLuVariant::kCollection,
        nullptr,
        [](const OdDbObject& object, const CLuVariant&) {
            const double size = variable<double>(object, OdDimVar::dimcen);
            // Only the sign matters for the kind: 2.5 is a mark, -2.5 lines and 0 none.
            return choiceOf(kCentres, int(size > 0 ? Centre::kMark : size < 0 ? Centre::kLine : Centre::kNone));
        },
        [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
            const std::optional<int> code = codeIn(kCentres, value);
            if (!code)
                return tr("Choose one of the list.");
            // The size without its sign is carried over to the new kind, so going from lines at
            // -2.5 to a mark gives 2.5.
            double size = std::abs(variable<double>(object, OdDimVar::dimcen));
            // After None there is no size left to keep. The metric default from the table of
            // dimension variables takes its place, as a size of 0 would remain None whatever was
            // chosen.
            if (size == kSizeOfNone)
                size = std::get<double>(odDimVariables()[int(OdDimVar::dimcen)].metric);
            setVariable(object, OdDimVar::dimcen,
                        Centre(*code) == Centre::kNone   ? 0.0
                        : Centre(*code) == Centre::kLine ? -size
                                                         : size);
            return QString();
        }};
    PropertyRow size{D::desc(),
                     kLinesAndArrows,
                     QT_TRANSLATE_NOOP("property_types", "Center mark size"),
                     CLuVariant::kDouble,
                     nullptr,
                     [](const OdDbObject& object, const CLuVariant&) {
                         // The sign belongs to the type row, so the size is shown without it.
                         return CLuVariant(std::abs(variable<double>(object, OdDimVar::dimcen)), true);
                     },
                     [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                         double number = 0;
                         // 0 would turn the mark off and a negative number would change its kind,
                         // so this row accepts neither.
                         if (QString why = numberRefusal(value, Limit::kPositive, number); !why.isEmpty())
                             return why;
                         // Lines stay lines: 4 written over -2.5 is stored as -4. If there was no
                         // mark before, the new size makes one of the plain kind.
                         const bool lines = variable<double>(object, OdDimVar::dimcen) < 0;
                         setVariable(object, OdDimVar::dimcen, lines ? -number : number);
                         return QString();
                     }};
    // Both rows are left to the round dimensions, which are the ones with a centre to mark.
    type.hasIt = isRound;
    size.hasIt = isRound;
    return {std::move(type), std::move(size)};
}

// The order of the entries is the order of the rows in the palette. An entry that needs a limit
// but no list gives {} for its choices, because the limit comes after them; the entries that end
// at their kind take any value of its type.
std::vector<Plain> linesAndArrows()
{
    return {
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Dimension line color"), OdDimVar::dimclrd, Kind::kColor},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Dimension line weight"), OdDimVar::dimlwd,
         Kind::kLineWeight},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "DimLine LStyle"), OdDimVar::dimltype, Kind::kLinetype},
        {kLinesAndArrows,
         QT_TRANSLATE_NOOP("property_types", "Dimension line extend"),
         OdDimVar::dimdle,
         Kind::kLength,
         {},
         Limit::kNotNegative},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Dim line 1 suppress"), OdDimVar::dimsd1, Kind::kFlag},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Dim line 2 suppress"), OdDimVar::dimsd2, Kind::kFlag},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Extension line color"), OdDimVar::dimclre, Kind::kColor},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Extension line weight"), OdDimVar::dimlwe,
         Kind::kLineWeight},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "ExtLine 1 LStyle"), OdDimVar::dimltex1, Kind::kLinetype},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "ExtLine 2 LStyle"), OdDimVar::dimltex2, Kind::kLinetype},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Ext line 1 suppress"), OdDimVar::dimse1, Kind::kFlag},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Ext line 2 suppress"), OdDimVar::dimse2, Kind::kFlag},
        {kLinesAndArrows,
         QT_TRANSLATE_NOOP("property_types", "Extension line extend"),
         OdDimVar::dimexe,
         Kind::kLength,
         {},
         Limit::kNotNegative},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Extension line offset"), OdDimVar::dimexo,
         Kind::kLength},
        {kLinesAndArrows, QT_TRANSLATE_NOOP("property_types", "Ext line fixed len suppress"), OdDimVar::dimfxlon,
         Kind::kFlag},
        {kLinesAndArrows,
         QT_TRANSLATE_NOOP("property_types", "Ext line fixed len"),
         OdDimVar::dimfxl,
         Kind::kLength,
         {},
         Limit::kNotNegative},
        {kLinesAndArrows,
         QT_TRANSLATE_NOOP("property_types", "Arrowhead size"),
         OdDimVar::dimasz,
         Kind::kLength,
         {},
         Limit::kNotNegative},
    };
}

// The text height must be above 0, but the text gap has no limit: its sign is also where
// setTolerance keeps the basic tolerance, so a negative gap written here can turn the tolerance
// display to Basic.
std::vector<Plain> textAndFit()
{
    return {
        {kText, QT_TRANSLATE_NOOP("property_types", "Text color"), OdDimVar::dimclrt, Kind::kColor},
        {kText, QT_TRANSLATE_NOOP("property_types", "Text style"), OdDimVar::dimtxsty, Kind::kTextStyle},
        {kText,
         QT_TRANSLATE_NOOP("property_types", "Text height"),
         OdDimVar::dimtxt,
         Kind::kLength,
         {},
         Limit::kPositive},
        {kText, QT_TRANSLATE_NOOP("property_types", "Text gap"), OdDimVar::dimgap, Kind::kLength},
        {kText, QT_TRANSLATE_NOOP("property_types", "Text fill"), OdDimVar::dimtfill, Kind::kChoice, kTextFills},
        {kText, QT_TRANSLATE_NOOP("property_types", "Text fill color"), OdDimVar::dimtfillclr, Kind::kColor},
        {kText, QT_TRANSLATE_NOOP("property_types", "Vertical text position"), OdDimVar::dimtad, Kind::kChoice,
         kVerticalPositions},
        {kText, QT_TRANSLATE_NOOP("property_types", "Horizontal text position"), OdDimVar::dimjust, Kind::kChoice,
         kHorizontalPositions},
        {kText, QT_TRANSLATE_NOOP("property_types", "Text inside align"), OdDimVar::dimtih, Kind::kFlag},
        {kText, QT_TRANSLATE_NOOP("property_types", "Text outside align"), OdDimVar::dimtoh, Kind::kFlag},
        {kFit, QT_TRANSLATE_NOOP("property_types", "Fit"), OdDimVar::dimatfit, Kind::kChoice, kFits},
        {kFit, QT_TRANSLATE_NOOP("property_types", "Text movement"), OdDimVar::dimtmove, Kind::kChoice, kTextMovements},
        {kFit, QT_TRANSLATE_NOOP("property_types", "Text inside"), OdDimVar::dimtix, Kind::kFlag},
        {kFit, QT_TRANSLATE_NOOP("property_types", "Dim line inside"), OdDimVar::dimsoxd, Kind::kFlag},
        {kFit, QT_TRANSLATE_NOOP("property_types", "Force line inside"), OdDimVar::dimtofl, Kind::kFlag},
    };
}

// Rounding distances may be 0, while the scale factors must be above 0. The two unit formats have
// lists of their own because their codes differ, whereas both precisions share one. The settings
// of angles are not here, since DimensionPropertyRows adds them with a test of their own.
std::vector<Plain> units()
{
    return {
        {kPrimaryUnits, QT_TRANSLATE_NOOP("property_types", "Units format"), OdDimVar::dimlunit, Kind::kChoice,
         kUnitFormats},
        {kPrimaryUnits, QT_TRANSLATE_NOOP("property_types", "Primary units precision"), OdDimVar::dimdec, Kind::kChoice,
         kPrecisions},
        {kPrimaryUnits, QT_TRANSLATE_NOOP("property_types", "Fraction format"), OdDimVar::dimfrac, Kind::kChoice,
         kFractionFormats},
        {kPrimaryUnits,
         QT_TRANSLATE_NOOP("property_types", "Round distance"),
         OdDimVar::dimrnd,
         Kind::kLength,
         {},
         Limit::kNotNegative},
        {kPrimaryUnits,
         QT_TRANSLATE_NOOP("property_types", "Linear scale factor"),
         OdDimVar::dimlfac,
         Kind::kFactor,
         {},
         Limit::kPositive},
        {kAlternateUnits, QT_TRANSLATE_NOOP("property_types", "Alt units"), OdDimVar::dimalt, Kind::kFlag},
        {kAlternateUnits, QT_TRANSLATE_NOOP("property_types", "Alt units format"), OdDimVar::dimaltu, Kind::kChoice,
         kAlternateUnitFormats},
        {kAlternateUnits, QT_TRANSLATE_NOOP("property_types", "Alt units precision"), OdDimVar::dimaltd, Kind::kChoice,
         kPrecisions},
        {kAlternateUnits,
         QT_TRANSLATE_NOOP("property_types", "Alt units scale"),
         OdDimVar::dimaltf,
         Kind::kFactor,
         {},
         Limit::kPositive},
        {kAlternateUnits,
         QT_TRANSLATE_NOOP("property_types", "Alt round distance"),
         OdDimVar::dimaltrnd,
         Kind::kLength,
         {},
         Limit::kNotNegative},
    };
}

// The upper and lower values may have either sign. They also decide what the row for the tolerance
// display shows: with both at 0.1 it reads Symmetrical, and writing 0.2 to one of them alone makes
// it Deviation.
std::vector<Plain> tolerances()
{
    return {
        {kTolerances, QT_TRANSLATE_NOOP("property_types", "Tolerance upper limit"), OdDimVar::dimtp, Kind::kLength},
        {kTolerances, QT_TRANSLATE_NOOP("property_types", "Tolerance lower limit"), OdDimVar::dimtm, Kind::kLength},
        {kTolerances, QT_TRANSLATE_NOOP("property_types", "Tolerance precision"), OdDimVar::dimtdec, Kind::kChoice,
         kPrecisions},
        {kTolerances,
         QT_TRANSLATE_NOOP("property_types", "Tolerance height scale"),
         OdDimVar::dimtfac,
         Kind::kFactor,
         {},
         Limit::kPositive},
        {kTolerances, QT_TRANSLATE_NOOP("property_types", "Tolerance justification"), OdDimVar::dimtolj, Kind::kChoice,
         kToleranceJustifications},
        {kTolerances, QT_TRANSLATE_NOOP("property_types", "Alt tolerance precision"), OdDimVar::dimalttd, Kind::kChoice,
         kPrecisions},
    };
}

// The four kinds of zeros that a value leaves out, for the primary, alternate and both tolerance values.
void addZeroRows(std::vector<PropertyRow>& rows)
{
    // One variable that holds zeros, with the names of the four rows that it is shown by.
    struct Names {
        const char* category;
        OdDimVar key;
        // In the order of the kinds array below, as one index picks both the name and the kind.
        // Moving a name here without its kind would label a row with another row's setting.
        const char* names[4];
    };
    const Names sets[] = {
        {kPrimaryUnits,
         OdDimVar::dimzin,
         {QT_TRANSLATE_NOOP("property_types", "Suppress leading zeros"),
          QT_TRANSLATE_NOOP("property_types", "Suppress trailing zeros"),
          QT_TRANSLATE_NOOP("property_types", "Suppress zero feet"),
          QT_TRANSLATE_NOOP("property_types", "Suppress zero inches")}},
        {kAlternateUnits,
         OdDimVar::dimaltz,
         {QT_TRANSLATE_NOOP("property_types", "Alt suppress leading zeros"),
          QT_TRANSLATE_NOOP("property_types", "Alt suppress trailing zeros"),
          QT_TRANSLATE_NOOP("property_types", "Alt suppress zero feet"),
          QT_TRANSLATE_NOOP("property_types", "Alt suppress zero inches")}},
        {kTolerances,
         OdDimVar::dimtzin,
         {QT_TRANSLATE_NOOP("property_types", "Tolerance suppress leading zeros"),
          QT_TRANSLATE_NOOP("property_types", "Tolerance suppress trailing zeros"),
          QT_TRANSLATE_NOOP("property_types", "Tolerance suppress zero feet"),
          QT_TRANSLATE_NOOP("property_types", "Tolerance suppress zero inches")}},
        {kTolerances,
         OdDimVar::dimalttz,
         {QT_TRANSLATE_NOOP("property_types", "Alt tolerance suppress leading zeros"),
          QT_TRANSLATE_NOOP("property_types", "Alt tolerance suppress trailing zeros"),
          QT_TRANSLATE_NOOP("property_types", "Alt tolerance suppress zero feet"),
          QT_TRANSLATE_NOOP("property_types", "Alt tolerance suppress zero inches")}},
    };
    const Zeros kinds[] = {Zeros::kLeading, Zeros::kTrailing, Zeros::kFeet, Zeros::kInches};
    // Four variables with four kinds each make 16 rows, and the angle's own leading and trailing
    // rows bring them to 18.
    for (const Names& set : sets)
        for (int kind = 0; kind < 4; ++kind) {
            PropertyRow row = zerosRow(set.category, set.names[kind], set.key, kinds[kind]);
            // The text of an angle leaves out the zeros of its own setting, and has no feet or inches.
            if (set.key == OdDimVar::dimzin) {
                // This goes for all four rows of the primary value, so an angular dimension shows
                // none of them.
                row.hasIt = measuresADistance;
                if (kinds[kind] == Zeros::kLeading || kinds[kind] == Zeros::kTrailing) {
                    // The row for the angle has the same name as the one for the distance. Their
                    // two tests are opposites, so a dimension shows exactly one of the pair.
                    PropertyRow angle = angleZerosRow(set.names[kind], kinds[kind]);
                    angle.hasIt = measuresAnAngle;
                    rows.push_back(std::move(angle));
                }
            }
            rows.push_back(std::move(row));
        }
}

// Appends the rows in the order of their entries. The entries may be temporary, as plainRow copies
// what it needs.
void addPlain(std::vector<PropertyRow>& rows, const std::vector<Plain>& plains)
{
    for (const Plain& plain : plains)
        rows.push_back(plainRow(plain));
}

} // namespace

// Builds a fresh list at each call. The order in which the rows are added is their order in the
// result, which is why some groups are put together from several pieces: a table of plain entries,
// then the rows that need code of their own.
std::vector<PropertyRow> DimensionPropertyRows()
{
    std::vector<PropertyRow> rows;
    addPlain(rows, linesAndArrows());
    // True stands for the first end and false for the second, matching dimblk1 and dimblk2.
    rows.push_back(arrowRow(QT_TRANSLATE_NOOP("property_types", "Arrow 1"), true));
    rows.push_back(arrowRow(QT_TRANSLATE_NOOP("property_types", "Arrow 2"), false));
    for (PropertyRow& row : centreRows())
        rows.push_back(std::move(row));
    addPlain(rows, textAndFit());
    // The rotation is a property of the dimension itself and not one of its variables, so the row
    // calls the dimension directly instead of going through a Plain entry.
    rows.push_back(PropertyRow{D::desc(), kText, QT_TRANSLATE_NOOP("property_types", "Text rotation"),
                               CLuVariant::kDouble, &CLuPropertyType::kAngleGUID,
                               [](const OdDbObject& object, const CLuVariant&) {
                                   return CLuVariant(dimensionOf(object).textRotation(), true);
                               },
                               [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                                   double angle = 0;
                                   // Any finite angle is accepted, negative ones included.
                                   if (QString why = numberRefusal(value, Limit::kAny, angle); !why.isEmpty())
                                       return why;
                                   dimensionOf(object).setTextRotation(angle);
                                   return QString();
                               }});
    // The text placed by hand stays where it is put when the dimension is drawn anew.
    const char* positionNames[] = {QT_TRANSLATE_NOOP("property_types", "Text position X"),
                                   QT_TRANSLATE_NOOP("property_types", "Text position Y"),
                                   QT_TRANSLATE_NOOP("property_types", "Text position Z")};
    // One row for each coordinate. The functions capture the axis by value, because they are
    // called long after the loop variable is gone.
    for (int axis = 0; axis < 3; ++axis)
        rows.push_back(PropertyRow{D::desc(), kText, positionNames[axis], CLuVariant::kDouble, nullptr,
                                   [axis](const OdDbObject& object, const CLuVariant&) {
                                       return CLuVariant(dimensionOf(object).textPosition()[axis], true);
                                   },
                                   [axis](OdDbObject& object, const CLuVariant& value, const CLuVariant&) {
                                       double coordinate = 0;
                                       if (QString why = numberRefusal(value, Limit::kAny, coordinate); !why.isEmpty())
                                           return why;
                                       D& dimension = dimensionOf(object);
                                       // The position can only be set as a whole, so the two other
                                       // coordinates are read first and written back unchanged.
                                       OdGePoint3d moved = dimension.textPosition();
                                       moved[axis] = coordinate;
                                       dimension.setTextPosition(moved);
                                       dimension.useSetTextPosition();
                                       return QString();
                                   }});
    addPlain(rows, units());
    // The prefix and the suffix are two rows over dimpost, both with the mark "<>"; the alternate
    // pair below does the same over dimapost with "[]".
    rows.push_back(affixRow(kPrimaryUnits, QT_TRANSLATE_NOOP("property_types", "Text prefix"), OdDimVar::dimpost,
                            QStringLiteral("<>"), true));
    rows.push_back(affixRow(kPrimaryUnits, QT_TRANSLATE_NOOP("property_types", "Text suffix"), OdDimVar::dimpost,
                            QStringLiteral("<>"), false));
    rows.push_back(separatorRow());
    // Built outside the table of units because a Plain entry has no place for a test: hasIt has to
    // be set on the finished row before it is moved into the list.
    PropertyRow angles = plainRow({kPrimaryUnits, QT_TRANSLATE_NOOP("property_types", "Angle format"),
                                   OdDimVar::dimaunit, Kind::kChoice, kAngleFormats});
    angles.hasIt = measuresAnAngle;
    rows.push_back(std::move(angles));
    // The precision of angles is kept in dimadec, apart from dimdec, which holds that of the
    // primary units.
    PropertyRow anglePlaces = plainRow({kPrimaryUnits, QT_TRANSLATE_NOOP("property_types", "Text precision"),
                                        OdDimVar::dimadec, Kind::kChoice, kPrecisions});
    anglePlaces.hasIt = measuresAnAngle;
    rows.push_back(std::move(anglePlaces));
    rows.push_back(affixRow(kAlternateUnits, QT_TRANSLATE_NOOP("property_types", "Alt text prefix"), OdDimVar::dimapost,
                            QStringLiteral("[]"), true));
    rows.push_back(affixRow(kAlternateUnits, QT_TRANSLATE_NOOP("property_types", "Alt text suffix"), OdDimVar::dimapost,
                            QStringLiteral("[]"), false));
    rows.push_back(toleranceRow());
    // The tolerance values follow the row that chooses how they are shown, and the rows for the
    // zeros come last although they belong to three different categories.
    addPlain(rows, tolerances());
    addZeroRows(rows);
    return rows;
}

// Only the two angular classes named here count as angles.
bool measuresAnAngle(const OdDbObject& dimension)
{
    return dimension.isKindOf(OdDb2LineAngularDimension::desc()) ||
           dimension.isKindOf(OdDb3PointAngularDimension::desc());
}

// Defined as the opposite of measuresAnAngle, so radial and diametric dimensions count as
// distances. The paired rows of addZeroRows rely on exactly one of the two tests being true.
bool measuresADistance(const OdDbObject& dimension)
{
    return !measuresAnAngle(dimension);
}

} // namespace workbench
