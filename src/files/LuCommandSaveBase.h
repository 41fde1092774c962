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

    /// Asks for the format and the file, in the file dialog when `useDialog` (the format is its filter) or on the
    /// command line, checks the target and leaves the answer in `fileData` (type, versions and, on kNormal, the path)
    /// and in `fileName`. An existing file is replaced only when the user says so, or without a question when EXPERT
    /// is 2 or more; "No" asks again. "select Entities" among the DXF options replaces `database` by a new drawing
    /// that holds copies of the selected entities. Nothing is written here, and the lock of the drawing's previous
    /// file stays: that is for whoever writes the drawing. Returns kNormal, kCancel, kError, or what a request
    /// answered.
    static int GetSaveAsFileName(CLuString& fileName, OdSmartPtr<CLuDatabase>& database, CLuUserIO* io,
                                 CLuCommandContext* context, CLuFileData& fileData, bool useDialog,
                                 CLuFileData::FileType fileType);
    /// The file-name request of the command line: appends the format's extension, resolves a relative name in
    /// `folder` and asks again for an empty name or a missing folder. `formatIndex` follows the record.
    static int GetFileName(CLuFileData& fileData, CLuString& folder, CLuString& fileName, CLuString& previousName,
                           CLuString& extension, int& formatIndex, CLuUserIO* io, bool& useDialog, CLuString& filter,
                           bool& accepted, const CLuSaveFormats& formats);

    /// Asks as GetSaveAsFileName does and saves the drawing there in the chosen format and version; the drawing takes
    /// the new path as its own. Only DXF, ASCII or binary, can be written: any other format is refused with a
    /// message. Returns kNormal when the drawing was written, kError when it was not, or what the questions answered.
    static int saveAs(OdSmartPtr<CLuDatabase> database, CLuUserIO* io, CLuCommandContext* context,
                      CLuFileData& fileData, bool useDialog, bool, CLuFileData::FileType fileType);
    /// Asks in the same way and writes a DXF copy there: binary unless the record asks for ASCII, the reals of
    /// ASCII with DXFPREC decimal places. The drawing, its path and its modified state stay as they were. Returns
    /// kNormal when the copy was written, kError when it was not (the file there is as it was), or what the questions
    /// answered.
    static int exportDxf(OdSmartPtr<CLuDatabase> database, CLuUserIO* io, CLuCommandContext* context,
                         CLuFileData& fileData, bool useDialog, bool, CLuFileData::FileType fileType);

    /// True to go on saving. A drawing with architectural objects saved in another version warns that they are lost:
    /// asks whether to go on when `interactive`, else only says so.
    static bool ShowAECWarning(OdSmartPtr<CLuDatabase> database, CLuUserIO* io, bool interactive,
                               const CLuFileData& fileData);
    static bool HasAECObjects(OdSmartPtr<CLuDatabase> database);
    static void ShowMechanicalDXFErrorMessage();
    /// False, after saying why, when the mechanical edition is asked for DXF.
    static bool CanSaveMechanicalDXF(CLuFileData& fileData);

    /// Set by the host while a drawing template is being saved.
    static bool m_bSavingTemplateFile;
};
