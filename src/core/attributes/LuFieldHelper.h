#pragma once

#include "sdk/database/fields/OdDbField.h"

/// The fields in the texts of attributes and of their definitions.
class CLuFieldHelper {
public:
    /// The key of the field that holds an object's text.
    static constexpr const char* kTextKey = "TEXT";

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
};
