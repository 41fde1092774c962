#pragma once

#include "sdk/database/variables/OdSetVarInfo.h"
#include "sdk/database/variables/OdSysVarInfo.h"
#include "sdk/runtime/OdRxDictionary.h"

/// What the SDK's two dictionaries hold about one system variable.
struct LuVariableEntry {
    /// Null when there is no such variable.
    OdSysVarInfoPtr access;
    /// Null unless it has a prompt or a format of its own.
    OdSetVarInfoPtr presentation;

    // Both are null when the system registry lacks them.

    static OdRxDictionaryPtr accessDictionary();
    static OdRxDictionaryPtr presentationDictionary();

    static LuVariableEntry find(const OdString& name);

    /// In the stored form; null when it cannot be read.
    OdResBufPtr read(const OdDbDatabase* database) const;
    void convert(OdDbDatabase* database, OdResBuf* value, OdSysVarInfo::MapDirection direction) const;
};
