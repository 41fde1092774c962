#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbEnums.h"

#include <memory>

class QLockFile;

/// A drawing's file: where it is, in which format and version it is written, and a lock against other runs of the
/// application. The lock ends with the object.
class CLuFileData {
public:
    /// The formats a drawing can be saved in. -1 stands for any, or no particular, type.
    enum FileType : std::int32_t {
        kUnknown = -1,
        kDwg = 0,
        kDxf = 1, ///< ASCII DXF.
        kDxb = 2, ///< Binary DXF.
        kQrb = 3, ///< The product's own format.
        kDwf = 4,
        kDwt = 5,
        kShp = 6,
        kDws = 7,
        kDae = 8,
        kMechanicalDwg = 12, ///< DWG of the mechanical edition.
    };
    /// Versions of the product's own format.
    enum NativeVersion : std::int32_t { kNative4 = 4, kNative5 = 9, kNative6 = 11, kNative7 = 14, kNative8 = 15 };

    explicit CLuFileData(CLuString path = {});
    virtual ~CLuFileData();
    static std::shared_ptr<CLuFileData> Create(const CLuString& path) { return std::make_shared<CLuFileData>(path); }

    virtual const CLuString& GetFilePath() const { return m_path; }
    /// A lock that is held stays on the file it was taken for until `Lock` moves it: a new name is no file yet.
    virtual void SetFilePath(const CLuString& path);
    virtual FileType GetFileType() const { return m_type; }
    virtual void SetFileType(FileType type) { m_type = type; }
    /// Counts for DWG and DXF.
    virtual OdDb::DwgVersion GetDwgVersion() const { return m_dwgVersion; }
    virtual void SetDwgVersion(OdDb::DwgVersion version) { m_dwgVersion = version; }
    /// Counts for the product's own format.
    virtual int GetNativeVersion() const { return m_nativeVersion; }
    virtual void SetNativeVersion(int version) { m_nativeVersion = version; }
    /// A read-only record takes no row of the Save As formats: the Save As dialog leaves it a DWG of the drawing's own
    /// version, whatever kind of file was chosen, while a keyword typed on the command line sets its format as for any
    /// record. A save does not compare its path with the new name.
    virtual bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    /// Locking fails while somebody else holds the lock, which `IsLocked` tells. Locking after the path has changed
    /// takes the lock of the new file and, once that succeeds, lets go of the old one.
    void Lock(bool lock);
    bool IsLocked() const;

private:
    CLuString m_path;
    std::unique_ptr<QLockFile> m_lock;
    /// The path whose lock `m_lock` is.
    CLuString m_lockPath;
    FileType m_type = kDwg;
    OdDb::DwgVersion m_dwgVersion = OdDb::kDwgR2018;
    int m_nativeVersion = kNative7;
    bool m_readOnly = false;
};
