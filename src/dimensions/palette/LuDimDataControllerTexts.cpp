/*
 * Splits the DIMPOST of the selected dimensions into the texts above, before, after and below the
 * measurement, and puts it together again when one of them changes. The setters go through the
 * selection with forEachForWrite and rebuild each dimension from its own parts, while the getters
 * show the one dimension that lastForRead returns. The blanks that the setters add are taken off
 * again on reading, so both sides must change together. An explicit dimension text is kept apart
 * from DIMPOST and goes before it wherever the overall text or its parentheses are concerned.
 */
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimDataControllerAccess.h"
#include "dimensions/palette/LuDimItem.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"

#include <array>
#include <optional>

using namespace LuDimDataAccess;

// DIMPOST holds the four texts as  above\Pbefore<>after\Xbelow,  all in parentheses when they are asked for. The
// prefix is stored with a blank after it and the suffix with one before it, so that they stand apart from the value.

namespace {

const QString kMeasurement = QStringLiteral("<>");
const QString kLineBreak = QStringLiteral("\\P");
const QString kBelowBreak = QStringLiteral("\\X");
const QChar kDiameterSign = QChar(0x00D8);
// Of the overrides, addSymbol looks at items with this restype and passes over the values between
// them.
constexpr int kStringItem = 1000;

bool isRadial(const OdDbDimension& dimension)
{
    return OdDbRadialDimension::cast(&dimension) || OdDbRadialDimensionLarge::cast(&dimension);
}

bool isDiametric(const OdDbDimension& dimension)
{
    return OdDbDiametricDimension::cast(&dimension);
}

// Looks at the outer characters alone, so the shortest match is "()" and withoutEnclosure can
// count on two characters to cut.
bool isEnclosed(const QString& text)
{
    return !text.isEmpty() && text.startsWith(u'(') && text.endsWith(u')');
}

QString withoutEnclosure(const QString& text)
{
    return text.mid(1, text.size() - 2);
}

/// "R" for a radial dimension, the diameter sign for a diametric one, unless its overrides say that its DIMPOST gives
/// a prefix of its own.
void addSymbol(const OdDbDimension& dimension, CLuString& text)
{
    if (const OdResBufPtr overrides = dimension.xData("ACAD")) {
        if (!text.isEmpty())
            return;
        // The overrides are a list of strings and values; when the last string holds the place of the measurement,
        // it is a text around it, and the dimension needs no symbol.
        std::optional<bool> lastLacksMeasurement;
        for (const OdResBuf* item = overrides.get(); item; item = item->next().get()) {
            if (item->restype() == kStringItem)
                lastLacksMeasurement = !item->getString().contains(kMeasurement);
        }
        // A last string "A <>" holds the measurement and ends the matter here, as does a list
        // without any string. A last string without "<>" lets the symbol through.
        if (!lastLacksMeasurement.value_or(false))
            return;
    }
    // With overrides the text is known to be empty at this point, so the result is the bare
    // symbol.
    if (isRadial(dimension))
        text = CLuString(QStringLiteral("R"));
    else if (isDiametric(dimension))
        text += kDiameterSign;
}

/// The four texts around the place of the measurement, without parentheses.
QString joined(const QString& above, const QString& before, const QString& after, const QString& below)
{
    // A break is written just for a text that exists: above "A", before "B " and after " C" give
    // "A\PB <> C", with no "\X" at the end.
    QString whole;
    if (!above.isEmpty())
        whole += above + kLineBreak;
    whole += before + kMeasurement + after;
    if (!below.isEmpty())
        whole += kBelowBreak + below;
    return whole;
}

// The index is the value of a TextPart, so the order of the addresses below and of the kept texts
// in addTextPart must both follow that enumeration.
struct DimPostParts {
    CLuString above;
    CLuString before;
    CLuString after;
    CLuString below;
    // The default counts: breakDimPost returns early on an empty DIMPOST without touching the
    // flag.
    bool parentheses = false;

    // The array is a temporary, but it holds addresses of the members, so the reference stays
    // valid as long as the struct does. The index is not checked.
    CLuString& operator[](int part) { return *std::array{&above, &before, &after, &below}[part]; }
};

} // namespace

// Cuts at the measurement first and looks for the breaks in the two halves afterwards. "(A\PB <>
// C\XD)" becomes "(A", "B ", " C" and "D)", and the last step takes the parentheses off "A" and
// "D".
void CLuDimDataController::breakDimPost(const CLuString& dimpost, CLuString& above, CLuString& before, CLuString& after,
                                        CLuString& below, bool& parentheses) const
{
    above.clear();
    before.clear();
    after.clear();
    below.clear();
    if (dimpost.isEmpty())
        return;

    const int measurement = dimpost.indexOf(kMeasurement);
    const QString head = measurement < 0 ? QString() : dimpost.left(measurement);
    // Without a "<>" the whole string counts as what follows the measurement: "mm" gives an empty
    // prefix and the suffix "mm".
    const QString tail = measurement < 0 ? QString(dimpost) : dimpost.mid(measurement + kMeasurement.size());

    if (const int lineBreak = head.indexOf(kLineBreak); lineBreak >= 0) {
        above = head.left(lineBreak);
        before = head.mid(lineBreak + kLineBreak.size());
    } else {
        before = head;
    }
    if (const int belowBreak = tail.indexOf(kBelowBreak); belowBreak >= 0) {
        after = tail.left(belowBreak);
        below = tail.mid(belowBreak + kBelowBreak.size());
    } else {
        after = tail;
    }
    // Has to come after the split, as the parentheses sit on whichever texts turn out to be the
    // outermost.
    parentheses = deleteParenthesis(above, before, after, below);
}

// Removes the parentheses as a pair or not at all; when one of them is missing, the four texts
// stay as they were. For "(<>)" the prefix "(" and the suffix ")" both become empty, and the
// result is true.
bool CLuDimDataController::deleteParenthesis(CLuString& above, CLuString& before, CLuString& after,
                                             CLuString& below) const
{
    // The text above stands before the prefix, and the text below after the suffix, so these two
    // carry the parentheses whenever they are present.
    CLuString& opening = above.isEmpty() ? before : above;
    CLuString& closing = below.isEmpty() ? after : below;
    if (opening.isEmpty() || !opening.startsWith(u'(') || closing.isEmpty() || !closing.endsWith(u')'))
        return false;
    opening.remove(0, 1);
    closing.chop(1);
    return true;
}

CLuString CLuDimDataController::recomputDimpost(CLuString above, CLuString before, CLuString after, CLuString below,
                                                bool parentheses)
{
    QString result = joined(above, before, after, below);
    // A bare "<>" adds nothing to the measurement and is stored as an empty DIMPOST. This comes
    // before the parentheses, so four empty texts give an empty result even when parentheses are
    // asked for.
    if (result == kMeasurement)
        result.clear();
    if (parentheses && !result.isEmpty())
        result = u'(' + result + u')';
    return CLuString(result);
}

bool CLuDimDataController::hasParenthesis(const CLuString& text) const
{
    return isEnclosed(text);
}

// With an empty selection the flag is left as the caller set it, so callers must give it a value
// first.
CLuString CLuDimDataController::getOverallDimensionText(bool& isOverride) const
{
    if (m_dimensionIds.empty())
        return {};
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!dimension) {
        isOverride = false;
        return {};
    }
    isOverride = !dimension->dimensionText().isEmpty();
    return isOverride ? CLuString(dimension->dimensionText()) : CLuString(dimension->dimpost());
}

bool CLuDimDataController::getParenthesis() const
{
    bool isOverride = false;
    return isEnclosed(getOverallDimensionText(isOverride));
}

void CLuDimDataController::setParanthesis(const bool& on)
{
    // Leaves a text alone that is already in the wanted state, so switching on twice does not
    // double the parentheses.
    const auto enclosedAs = [on](QString text) {
        if (on && !isEnclosed(text))
            return u'(' + text + u')';
        if (!on && isEnclosed(text))
            return withoutEnclosure(text);
        return text;
    };
    forEachForWrite(m_dimensionIds, [&](OdDbDimension& dimension) {
        // A dimension with its own text takes the parentheses there, and its DIMPOST stays
        // untouched.
        if (!dimension.dimensionText().isEmpty()) {
            dimension.setDimensionText(enclosedAs(dimension.dimensionText()));
            return;
        }
        // Otherwise a dimension without a DIMPOST would be given the text "<>" just for switching
        // off what it does not have.
        if (dimension.dimpost().isEmpty() && !on)
            return;
        DimPostParts parts;
        // Splitting and joining also puts in a missing measurement: "mm" is written back as
        // "(<>mm)" when switched on.
        breakDimPost(dimension.dimpost(), parts.above, parts.before, parts.after, parts.below, parts.parentheses);
        // Unlike a composed DIMPOST, the measurement alone stays: "(<>)" loses its parentheses as "<>".
        dimension.setDimpost(enclosedAs(joined(parts.above, parts.before, parts.after, parts.below)));
    });
}

// The map is keyed by the handle's text. Callers must expect null for a dimension without a
// record.
const CLuDimItem* CLuDimDataController::mapRecordOf(const OdDbDimension& dimension) const
{
    return m_dimensionMap.value(dimension.getDbHandle().ascii(), nullptr);
}

// For a single dimension the marker is taken as ordinary text, since nothing can vary there.
bool CLuDimDataController::isVaries(const CLuString& text) const
{
    return m_dimensionIds.size() > 1 && !text.isEmpty() && text == variesMarker();
}

// Replaces one of the four texts and keeps the other three, as well as the parentheses, of each
// dimension.
void CLuDimDataController::addTextPart(TextPart part, const CLuString& text)
{
    const int index = static_cast<int>(part);
    forEachForWrite(m_dimensionIds, [&](OdDbDimension& dimension) {
        DimPostParts parts;
        breakDimPost(dimension.dimpost(), parts.above, parts.before, parts.after, parts.below, parts.parentheses);

        // A copy per dimension, because the marker for varying texts stands for a different value
        // in each of them.
        CLuString value = text;
        if (isVaries(text)) {
            if (const CLuDimItem* own = mapRecordOf(dimension)) {
                const QString kept[] = {own->getTextAbove(), own->getTextBefore(), own->getTextAfter(),
                                        own->getTextBelow()};
                value = kept[index];
            } else {
                // Without a record, the dimension keeps what it holds, as the palette would have shown it.
                value = parts[index];
                // The blank is added again further down; left in place, it would grow by one with
                // every such call.
                if (part == TextPart::Before && value.endsWith(u' '))
                    value.chop(1);
                if (part == TextPart::After && value.startsWith(u' '))
                    value.remove(0, 1);
            }
        }
        if (part == TextPart::Before && !value.isEmpty()) {
            // A prefix that ends in the dimension's own symbol stands directly at the value: "2R"
            // stays "2R" on a radial dimension, but becomes "2R " on a diametric one.
            const bool symbolEnds = (isRadial(dimension) && text.endsWith(u'R')) ||
                                    (isDiametric(dimension) && text.endsWith(kDiameterSign));
            if (!symbolEnds)
                value += u' ';
        }
        // The suffix "mm" is stored as " mm" and gives "<> mm"; an empty suffix gets no blank, so
        // that it can really be cleared.
        if (part == TextPart::After && !value.isEmpty())
            value.prepend(u' ');
        parts[index] = value;
        dimension.setDimpost(recomputDimpost(parts.above, parts.before, parts.after, parts.below, parts.parentheses));
    });
}

void CLuDimDataController::addTextAbove(const CLuString& text, bool)
{
    addTextPart(TextPart::Above, text);
}

void CLuDimDataController::addTextBefore(const CLuString& text, bool)
{
    addTextPart(TextPart::Before, text);
}

void CLuDimDataController::addTextAfter(const CLuString& text, bool)
{
    addTextPart(TextPart::After, text);
}

void CLuDimDataController::addTextBelow(const CLuString& text, bool)
{
    addTextPart(TextPart::Below, text);
}

CLuString CLuDimDataController::textPart(TextPart part) const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!dimension)
        return {};
    DimPostParts parts;
    breakDimPost(dimension->dimpost(), parts.above, parts.before, parts.after, parts.below, parts.parentheses);
    CLuString value = parts[static_cast<int>(part)];
    if (part == TextPart::After && value.startsWith(u' '))
        value.remove(0, 1);
    if (part == TextPart::Before) {
        // The symbol goes in before the blank is cut. On a diametric dimension without overrides
        // the prefix "2x " thus gets the sign after its blank; cutting first would join the two.
        addSymbol(*dimension, value);
        if (value.endsWith(u' '))
            value.chop(1);
    }
    return value;
}

CLuString CLuDimDataController::getTextAbove() const
{
    return textPart(TextPart::Above);
}

CLuString CLuDimDataController::getTextBefore() const
{
    return textPart(TextPart::Before);
}

CLuString CLuDimDataController::getTextAfter() const
{
    return textPart(TextPart::After);
}

CLuString CLuDimDataController::getTextBelow() const
{
    return textPart(TextPart::Below);
}

void CLuDimDataController::calculateRadialDiametricSymbols(OdSmartPtr<OdDbDimension> dimension, CLuString& text) const
{
    if (dimension)
        addSymbol(*dimension, text);
}

void CLuDimDataController::setOverideText(const CLuString& text, bool parentheses)
{
    forEachForWrite(m_dimensionIds, [&](OdDbDimension& dimension) {
        QString wanted = text;
        if (isVaries(text)) {
            const CLuDimItem* own = mapRecordOf(dimension);
            // Without a record the dimension's present text is used again, without its
            // parentheses, as these are put back below.
            wanted = own ? own->getOverideText() : QString(dimension.dimensionText());
            if (!own && isEnclosed(wanted))
                wanted = withoutEnclosure(wanted);
        }
        const QString current = dimension.dimensionText();
        // Parentheses already there survive: "(12)" changed to "15" becomes "(15)" even with the
        // flag off, and setParanthesis is the way to remove them. An empty text gets none, so that
        // it clears the override.
        const bool enclose = !wanted.isEmpty() && (parentheses || isEnclosed(current));
        dimension.setDimensionText(enclose ? u'(' + wanted + u')' : wanted);
    });
}

CLuString CLuDimDataController::getOverideText() const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!dimension)
        return {};
    const QString text = dimension->dimensionText();
    // An override of just "<>" shows the plain measurement, so it is reported as no override.
    if (text == kMeasurement)
        return {};
    return CLuString(isEnclosed(text) ? withoutEnclosure(text) : text);
}

bool CLuDimDataController::isTextPartSame(TextPart part) const
{
    return differs<QString>(m_dimensionIds, [&](const OdDbDimension& dimension) {
        DimPostParts parts;
        breakDimPost(dimension.dimpost(), parts.above, parts.before, parts.after, parts.below, parts.parentheses);
        CLuString value = parts[static_cast<int>(part)];
        // Compares the prefix with its symbol, so a radial dimension with an empty DIMPOST and no
        // overrides counts as "R". The blanks of prefix and suffix are left in for the comparison.
        if (part == TextPart::Before)
            addSymbol(dimension, value);
        return std::optional<QString>(value);
    });
}

bool CLuDimDataController::isAboveTextSame()
{
    return isTextPartSame(TextPart::Above);
}

bool CLuDimDataController::isPrefixTextSame()
{
    return isTextPartSame(TextPart::Before);
}

bool CLuDimDataController::isSuffixTextSame()
{
    return isTextPartSame(TextPart::After);
}

bool CLuDimDataController::isBelowTextSame()
{
    return isTextPartSame(TextPart::Below);
}
