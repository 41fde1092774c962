#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/text/OdDbText.h"

#include <QMap>
#include <QStringList>

#include <vector>

class QTextDocument;

/// The fields in the texts of attributes and of their definitions.
///
/// An object's value with fields is its text field: a field under `kTextKey` whose code is the value's text with a
/// mark "%<\_FldIdx n>%" for each child field n. In a rich-text edit each field is one inline character whose format
/// holds it; these operations convert between the two.
class CLuFieldHelper {
public:
    /// The key of the field that holds an object's text.
    static constexpr const char* kTextKey = "TEXT";
    /// The format of a field's inline character in an edit: its object type, and the property that holds the field.
    static constexpr int kInlineObjectType = 0x1000 + 10000;      // QTextFormat::UserObject + 10000
    static constexpr int kInlineFieldProperty = 0x100000 + 10000; // QTextFormat::UserProperty + 10000
    /// The data that marks the text field of an attribute definition.
    static constexpr const char* kDefinitionFieldKey = "ACFD_FIELDTEXT_ATTDEF";

    /// The fields of each line of an edit, by line number from 0.
    using FieldsPerLine = QMap<int, OdDbFieldArray>;

    /// Reads a value: the text field, its children, and its code with the marks for them. Of an object without a text
    /// field it reads the plain text, and leaves the other two alone.
    template <class TextPtr>
    static void getFields(TextPtr& object, OdDbFieldArray& children, OdDbFieldPtr& textField, OdString& text,
                          OdDb::OpenMode mode)
    {
        const OdDbFieldPtr field = object->getField(kTextKey, mode);
        if (!field) {
            text = object->textString();
            return;
        }
        textField = field;
        text = field->getFieldCode(OdDbField::kRawCode);
        children.clear();
        for (int index = 0; index < field->childCount(); ++index)
            children.append(field->getChild(index, mode));
    }

    /// For each line of the document: its fields in order, its text with each field's value in its place, and its
    /// plain text, in which each field is still its inline character. Returns 5100, or -5001 for no document.
    static int getFieldsPerLine(QTextDocument* document, FieldsPerLine& fieldsPerLine,
                                std::vector<CLuString>& lineTexts, QStringList& plainLines);

    /// Writes line k into object k, as a text field when it holds fields and else as a plain text string. Writes
    /// nothing unless there are as many objects as lines.
    template <class TextPtr>
    static void setFieldsInTextObjects(FieldsPerLine& fieldsPerLine, QStringList& plainLines, OdArray<TextPtr>& objects)
    {
        if (fieldsPerLine.size() != objects.size() || plainLines.size() != objects.size())
            return;
        for (auto line = fieldsPerLine.begin(); line != fieldsPerLine.end(); ++line)
            writeLine(*objects[line.key()], line.value(), plainLines[line.key()]);
    }

    /// Sets an object's value from a plain string, keeping those of its fields whose value the string still shows.
    template <class TextPtr>
    static void setFieldsFromString(TextPtr& object, const CLuString& text)
    {
        setValueKeepingFields(*object, text);
    }

    /// Writes one line of an edit, its inline characters standing for `fields` in order.
    static void writeLine(OdDbText& object, const OdDbFieldArray& fields, const QString& plainLine);
    static void setValueKeepingFields(OdDbText& object, const CLuString& text);
    /// Takes the text field off the object, and erases it.
    static void removeTextField(OdDbText& object);
};
