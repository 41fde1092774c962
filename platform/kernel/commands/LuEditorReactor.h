#pragma once

#include "sdk/runtime/commands/OdEditorReactor.h"

class CLuDatabase;
class CLuString;

/// Hears of commands, system variables and modeless operations once it is added to `odedEditor()`.
class CLuEditorReactor : public OdEditorReactor {
public:
    /// A drawing is about to be saved to a file, as a `CLuFileData::FileType` in a version (`OdDb::DwgVersion` for
    /// DWG and DXF). `saveComplete` or `abortSave` follows.
    virtual void beginSaveEx(CLuDatabase*, const CLuString& /*fileName*/, int /*fileType*/, int /*version*/) {}
};
