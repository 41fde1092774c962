#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/text/OdDbMText.h"

class QTextStream;

/// The text of a note, attribute or attribute definition as a dialog shows it in one plain string: without format
/// codes, with escapes and symbols decoded, paragraphs as line feeds and each field showing its current value.
/// Nothing is written back. Dialogs that list such texts derive from it.
class CLuMtextStringFormatter {
public:
    /// Appends the string to `result` and returns 5100; -5001, with `result` as it was, when there is no text. The
    /// text is that of `entity`; for an entity that is no attribute or attribute definition, that of `mtext`.
    static int FormatMtextString(OdSmartPtr<OdDbMText> mtext, OdSmartPtr<OdDbEntity> entity, CLuString& result);
    /// The characters up to `end`, which is read and not returned, or to the end of the stream.
    static QString getTagValue(QTextStream& stream, QChar end);
};
