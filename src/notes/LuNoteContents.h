#pragma once

#include "sdk/database/fields/OdDbField.h"

#include <QString>

#include <optional>

class CLuNoteEditor;

/// The string that the editor reads for its entity, and how.
struct CLuNoteContentsSource {
    QString contents;
    /// It is the evaluated text of a field, in which each child stands as "%<" value ">%".
    bool fieldPlaceholders = false;
    /// It was kept without its braces, so the group of a stack ends with the stack.
    bool stacksCloseTheirGroup = false;
};

/// The list label at the front of a paragraph's text: digits, letters of one case or one bullet, then "." (not after
/// a bullet) and a tab.
struct CLuListPrefix {
    int listType = 0;
    /// The label without its ".".
    QString counter;
    /// Of the label, its "." and the tab.
    qsizetype length = 0;
};
std::optional<CLuListPrefix> listPrefixOf(const QString& text);

/// The "TEXT" field of an object, unless it has none or that was erased.
OdDbFieldPtr liveTextField(const OdDbObject* object, OdDb::OpenMode mode = OdDb::kForRead);

/// The contents as the editor writes them back.
struct CLuWrittenContents {
    /// With the fields' values.
    QString contents;
    /// With "%<\_FldIdx n>%" for the fields; empty when there are none.
    QString fieldCode;
    /// The fields in their order in the text, the children of the "TEXT" field.
    OdDbFieldArray fields;
    /// Of the lines written.
    double height = 0;
};

/// Writes the editor's lines as contents, by difference against the default style and paragraph. The empty lines at
/// the end are dropped from the editor as they are from the contents.
CLuWrittenContents composeContents(CLuNoteEditor& editor);

/// The text without its group braces, as the xdata of an attribute definition keeps it; escaped braces stay.
QString withoutGroupBraces(const QString& contents);
