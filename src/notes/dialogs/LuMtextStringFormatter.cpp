/*
 * Turns the contents of a note or attribute into plain text in two steps: first it picks the
 * source string, then it walks the tokens of that string. The source is either the entity's own
 * text or the evaluated code of its text field, and in the second case the field travels along so
 * that its markers can be resolved. Markers are matched to child fields purely by their order in
 * the text. Reading a value from a stream is a separate helper that this path does not use.
 */
#include "notes/dialogs/LuMtextStringFormatter.h"

#include "kernel/core/LuResult.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/text/OdMTextTokenizer.h"

#include <QTextStream>

namespace {

using Kind = OdMTextTokenizer::Kind;

const QLatin1String kTextFieldKey("TEXT");
const QLatin1String kEmptyValue("----");
const QLatin1String kFormulaWithoutValue("%<>%");

struct Source {
    QString text;
    OdDbFieldPtr textField; ///< Null unless the fields of the text are shown from it.
};

QString ownTextOf(const OdDbMText* mtext, const OdDbEntity* entity)
{
    if (const auto definition = OdDbAttributeDefinition::cast(entity))
        return definition->textString();
    if (const auto attribute = OdDbAttribute::cast(entity)) {
        if (attribute->isMTextAttribute()) {
            // An attribute flagged as MText whose MText object is null falls through to its plain
            // string.
            if (const OdDbMTextPtr text = attribute->getMTextAttribute())
                return text->contents();
        }
        return attribute->textString();
    }
    return mtext ? QString(mtext->contents()) : QString();
}

Source sourceOf(const OdDbMText* mtext, const OdDbEntity* entity)
{
    const OdDbFieldPtr field = entity ? entity->getField(kTextFieldKey) : nullptr;
    // A field without an object id cannot be opened through that id below, so the entity's own
    // text is used.
    if (!field || field->objectId().isNull())
        return {ownTextOf(mtext, entity), nullptr};
    const OdDbFieldPtr writable = field->objectId().openObject(OdDb::kForWrite);
    const QString text = writable->getFieldCode(OdDbField::kEvaluatedText | OdDbField::kAddMarkers);
    // A field that is all one formula without a value shows the formula.
    if (text.compare(kFormulaWithoutValue, Qt::CaseInsensitive) == 0)
        return {"=" + writable->getFieldCode(OdDbField::kStripOptions), nullptr};
    // The markers in this text mean something only together with the field, so both are returned
    // as a pair.
    return {text, writable};
}

QString valueOfChild(const OdDbField& textField, int index)
{
    if (index >= textField.childCount())
        return {};
    const OdDbFieldPtr child = textField.getChild(index, OdDb::kForWrite);
    if (!child)
        return {};
    const QString value = child->getFieldCode(OdDbField::kEvaluatedText);
    // A child that evaluates to nothing still shows as dashes, while one that is out of range or
    // null shows nothing at all.
    return value.isEmpty() ? QString(kEmptyValue) : value;
}

QString shownText(const Source& source)
{
    static const std::map<char16_t, QChar> kSymbols = {{'c', 0x00D8}, {'p', 0x00B1}, {'d', 0x00B0}};
    QString shown;
    int child = 0;
    // Placeholders are requested only when there is a field to resolve them, because the kField
    // case dereferences it unchecked.
    forEachMTextToken(source.text, {.fieldPlaceholders = bool(source.textField)}, [&](const auto& token) {
        switch (token.kind) {
        case Kind::kText:
            shown += token.text.toString();
            break;
        case Kind::kControl:
        case Kind::kEscape:
            shown += QChar(token.character);
            break;
        case Kind::kUnicode:
            // A faulty code adds nothing. A character above U+FFFF becomes two units of the
            // string.
            if (token.fault == OdMTextTokenizer::Fault::kNone)
                shown += QString::fromUcs4(&token.character, 1);
            break;
        case Kind::kPercentCode:
            // The size test admits just the two percent signs and one letter, so "%%c20" gives the
            // diameter sign and then "20"; other percent codes stay as written.
            if (const auto symbol = kSymbols.find(token.code); symbol != kSymbols.end() && token.raw.size() == 3)
                shown += symbol->second;
            else
                shown += token.raw.toString();
            break;
        case Kind::kField:
            // The value between the markers may be stale: the field itself says what it is now.
            shown += valueOfChild(*source.textField, child++);
            break;
        case Kind::kCode:
        case Kind::kArgumentCode:
            // A column break shows as the line break that it is in a one-column view.
            if (token.code == 'P' || token.code == 'X' || token.code == 'N')
                shown += '\n';
            else if (token.code == 'S')
                shown += token.text.toString();
            break;
        case Kind::kGroupOpen:
        case Kind::kGroupClose:
            break;
        }
    });
    return shown;
}

} // namespace

int CLuMtextStringFormatter::FormatMtextString(OdSmartPtr<OdDbMText> mtext, OdSmartPtr<OdDbEntity> entity,
                                               CLuString& result)
{
    const Source source = sourceOf(mtext, entity ? entity.get() : mtext.get());
    // The test is on the source, not on what is shown: contents made up of format codes alone
    // append nothing and still count as success.
    if (source.text.isEmpty())
        return LuResult::kError;
    result += shownText(source);
    return LuResult::kNormal;
}

QString CLuMtextStringFormatter::getTagValue(QTextStream& stream, QChar end)
{
    // With "abc;def" and ';' this returns "abc" and leaves the stream at "def". If the end
    // character is missing, the rest of the stream is returned, which looks the same to the
    // caller.
    QString value;
    QChar character;
    while (!stream.atEnd()) {
        stream >> character;
        if (character == end)
            break;
        value += character;
    }
    return value;
}
