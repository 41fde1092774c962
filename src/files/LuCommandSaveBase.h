#pragma once

#include "kernel/documents/LuFileData.h"
#include "sdk/runtime/OdSmartPtr.h"

class CLuCommandContext;
class CLuDatabase;
class CLuSaveFormats;
class CLuUserIO;

/// What the commands that save or export a drawing share: asking where and in which format to save.
class CLuCommandSaveBase {
public:
    virtual ~CLuCommandSaveBase() = default;

    virtual int GetHelpId() const { return 1703; }

    /// Asks for the format and the file on the command line, checks the target and leaves the answer in `fileData`
    /// (type, versions and, on kNormal, the path) and in `fileName`. An existing file is replaced only when the user
    /// says so, or without a question when EXPERT is 2 or more; "No" asks again. Nothing is written here, and the
    /// lock of the drawing's previous file stays: that is for whoever writes the drawing. Returns kNormal, kCancel,
    /// kError, or what a request answered.
    static int GetSaveAsFileName(CLuString& fileName, OdSmartPtr<CLuDatabase>& database, CLuUserIO* io,
                                 CLuCommandContext* context, CLuFileData& fileData, bool useDialog,
                                 CLuFileData::FileType fileType);
    /// The file-name request of the command line: appends the format's extension, resolves a relative name in
    /// `folder` and asks again for an empty name or a missing folder. `formatIndex` follows the record.
    static int GetFileName(CLuFileData& fileData, CLuString& folder, CLuString& fileName, CLuString& previousName,
                           CLuString& extension, int& formatIndex, CLuUserIO* io, bool& useDialog, CLuString& filter,
                           bool& accepted, const CLuSaveFormats& formats);

    /// Set by the host while a drawing template is being saved.
    static bool m_bSavingTemplateFile;
};
