#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/fields/OdDbField.h"

#include <QString>

#include <map>

class QMimeData;

/// The note editor's own clipboard record, "NOTE_CLIPBOARD_DATA": MText contents as UTF-8, next to their plain text.
///
/// A field is written as `%<\_FldIdx n>%`, n being its place in the copying editor's fields. Those numbers mean
/// nothing to another editor, so the copy keeps clones of its fields here, for the whole process, and a paste resolves
/// a number only against the clones of the very contents that it pastes.
namespace LuNoteClipboard {

/// The MIME format of the record.
extern const QLatin1String kFormat;

/// Puts the record and its plain text on the application's clipboard, with clones of the fields by number.
void publish(const QString& contents, const QString& plainText, const std::map<int, OdDbFieldPtr>& fields);
/// Keeps the contents of a drag inside an editor, whose fields stay in that editor, away from the clipboard.
void keepDragged(const QString& contents, const std::map<int, OdDbFieldPtr>& fields);

/// The contents of the record on the clipboard: its bytes up to the first zero byte, as UTF-8; empty without one.
QString contentsOf(const QMimeData& data);

/// A new clone of the field that the number stood for when `contents` were copied or dragged; null when these
/// contents are not the last that were copied or dragged, or had no field of that number.
OdDbFieldPtr fieldFor(const QString& contents, int number);

/// Forgets every kept field.
void clear();

} // namespace LuNoteClipboard
