#pragma once

#include "kernel/core/LuString.h"
#include "sdk/runtime/OdSmartPtr.h"

#include <QMap>
#include <QSet>
#include <QString>

class CLuDatabase;
class OdDbDatabase;
class OdResBuf;
class OdSetVarInfo;

/// The system variables that a field may show, with the text of each value in a drawing; and the two sets of names
/// that restrict a listing. All members are static; the host fills the sets once.
class CLuDBVariables {
public:
    CLuDBVariables() = delete;

    /// Clears `variables`, then enters every registered variable with its value's text. With `bACOnly` only names of
    /// `m_ACSet` are entered; with `bFieldOnly` only names of both sets. Without a drawing the map stays empty, and a
    /// variable without a getter or a value is left out.
    static void GetDBVariables(OdSmartPtr<CLuDatabase> database, QMap<QString, QString>& variables, bool bACOnly,
                               bool bFieldOnly);
    /// A string as it is; any other value by the variable's own formatter, or else by AutoFormat.
    static CLuString Format(OdSmartPtr<CLuDatabase> database, OdResBuf* value, OdSetVarInfo* info);
    /// A value by its type in the drawing's units; empty for a type that has no text.
    static OdString AutoFormat(OdDbDatabase* database, const OdResBuf* value);

    /// Fill the sets unless they hold a name already.
    static void initACSet();
    static void initFieldSet();

    static QSet<QString> m_ACSet;
    static QSet<QString> m_FieldSet;
};
