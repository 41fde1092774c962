/*
 * Translates between text with embedded fields in a Qt editor and text objects of the drawing. In
 * the editor each field is one replacement character whose format carries the field; in the
 * drawing a text field holds a code in which numbered placeholders point to child fields.
 * getFieldsPerLine takes a document apart line by line, writeLine builds a text field from such a
 * line, and setValueKeepingFields puts a plain new value in place while saving the fields it still
 * contains. The text string is set along with the field, so both show the same.
 */
#include "core/attributes/LuFieldHelper.h"

#include "sdk/entities/text/OdDbAttributeDefinition.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>

namespace {

// The character with which QTextDocument represents an inline object in its text.
constexpr QChar kInlineField = QChar::ObjectReplacementCharacter;
constexpr int kOk = 5100;
constexpr int kNoDocument = -5001;

// These tie the values in the header to Qt's constants, so that a mismatch stops the build.
static_assert(CLuFieldHelper::kInlineObjectType == QTextFormat::UserObject + 10000);
static_assert(CLuFieldHelper::kInlineFieldProperty == QTextFormat::UserProperty + 10000);

// The index counts within the array of children handed to setFieldCode, so placeholder(0) is
// "%<\_FldIdx 0>%" and means its first element. Order in that array and numbers in the code must
// agree.
QString placeholder(int index)
{
    return QString("%<\\_FldIdx %1>%").arg(index);
}

OdString valueOf(const OdDbField& field)
{
    return field.getFieldCode(OdDbField::kEvaluatedText);
}

/// A code being built: plain runs, and the marks already put in, which later searches must not look into.
struct CodeRun {
    QString text;
    bool isMark = false;
};

} // namespace

int CLuFieldHelper::getFieldsPerLine(QTextDocument* document, FieldsPerLine& fieldsPerLine,
                                     std::vector<CLuString>& lineTexts, QStringList& plainLines)
{
    if (!document)
        return kNoDocument;
    // The replacement characters stay in these lines, which is how writeLine later finds the
    // places of the fields.
    plainLines = document->toPlainText().split('\n');
    int line = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++line) {
        QString text;
        OdDbFieldArray fields;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (!part.isValid())
                continue;
            if (!part.text().contains(kInlineField)) {
                text += part.text();
                continue;
            }
            const QVariant held = part.charFormat().property(kInlineFieldProperty);
            // A replacement character that carries no field adds nothing to the text.
            if (!held.canConvert<OdDbFieldPtr>())
                continue;
            const OdDbFieldPtr field = held.value<OdDbFieldPtr>();
            if (!field)
                continue;
            // The line's text gets the field's value, whereas plainLines keeps the character.
            text += QString(valueOf(*field));
            fields.append(field);
        }
        lineTexts.push_back(text);
        // Lines without fields get an empty array, so each line number has an entry.
        fieldsPerLine.insert(line, fields);
    }
    return kOk;
}

void CLuFieldHelper::removeTextField(OdDbText& object)
{
    if (!object.getField(kTextKey))
        return;
    // Detaching gives back the id, which is needed to erase the field itself as well; otherwise it
    // would stay in the database without an owner using it.
    const OdDbObjectId removed = object.removeField(kTextKey);
    if (const OdDbObjectPtr field = removed.openObject(OdDb::kForWrite))
        field->erase();
}

void CLuFieldHelper::writeLine(OdDbText& object, const OdDbFieldArray& fields, const QString& plainLine)
{
    if (fields.empty()) {
        removeTextField(object);
        object.setTextString(plainLine);
        return;
    }
    // An edit holds the fields of a stored value as it read them; they are evaluated and handed to a new text field
    // here, so they must be open for write meanwhile.
    std::vector<OdDbObjectPtr> writable;
    // Opening through the id makes the child writable; the vector holds these pointers until the
    // function returns, as letting go of one would close it again.
    for (const OdDbFieldPtr& child : fields) {
        if (child && !child->isWriteEnabled())
            writable.push_back(child->objectId().safeOpenObject(OdDb::kForWrite));
    }
    QString code;
    QString shown;
    int next = 0;
    for (const QChar character : plainLine) {
        if (character == kInlineField && next < fields.size()) {
            code += placeholder(next);
            // Evaluated before its value is read, so the shown text is current.
            fields[next]->evaluate(OdDbField::kAutomatic);
            shown += QString(valueOf(*fields[next]));
            ++next;
        } else {
            code += character;
            shown += character;
        }
    }
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setEvaluationOption(OdDbField::kAutomatic);
    object.setField(kTextKey, field);
    field->setFieldCode(code, OdDbField::kTextField, &fields);
    if (object.isKindOf(OdDbAttributeDefinition::desc()))
        field->setData(kDefinitionFieldKey, 1);
    // The text string is what other references are given, and what readers without fields see.
    object.setTextString(shown);
}

void CLuFieldHelper::setValueKeepingFields(OdDbText& object, const CLuString& text)
{
    const OdDbFieldPtr textField = object.getField(kTextKey, OdDb::kForWrite);
    if (!textField) {
        object.setTextString(text);
        return;
    }
    // Each child keeps its place at the first plain occurrence of its value; an empty value occurs nowhere.
    std::vector<CodeRun> runs{{text, false}};
    OdDbFieldArray kept;
    for (int index = 0; index < textField->childCount(); ++index) {
        const OdDbFieldPtr child = textField->getChild(index, OdDb::kForWrite);
        const QString value = child ? QString(valueOf(*child)) : QString();
        if (value.isEmpty())
            continue;
        // For "12 of 12" and two children of value 12, the first splits the text into "", mark 0
        // and " of 12". The second skips the mark, finds the other 12 and gives "%<\_FldIdx 0>% of
        // %<\_FldIdx 1>%".
        for (auto run = runs.begin(); run != runs.end(); ++run) {
            const int at = run->isMark ? -1 : run->text.indexOf(value);
            if (at < 0)
                continue;
            const QString before = run->text.left(at);
            const QString after = run->text.mid(at + value.size());
            kept.append(child);
            // The three parts go in from last to first, because insert returns the position of the
            // new element and the next one lands in front of it. The iterator is invalid after the
            // last insert, so the break must follow.
            run = runs.erase(run);
            run = runs.insert(run, {after, false});
            // Numbered by position in kept, not by index, because children that were not found
            // leave no gap.
            run = runs.insert(run, {placeholder(kept.size() - 1), true});
            runs.insert(run, {before, false});
            break;
        }
    }
    // No value survived the edit, so the text becomes plain and the field goes.
    if (kept.empty()) {
        removeTextField(object);
        object.setTextString(text);
        return;
    }
    QString code;
    for (const CodeRun& run : runs)
        code += run.text;
    // Replaces the old code together with its children; those whose value no longer occurs are not
    // passed on.
    textField->setFieldCode(code, OdDbField::kTextField, &kept);
    object.setTextString(text);
}
