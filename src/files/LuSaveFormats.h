#pragma once

#include "kernel/core/LuString.h"
#include "kernel/documents/LuFileData.h"

#include <QString>

#include <vector>

/// One format that Save As offers.
struct CLuSaveFileFormat {
    /// As the file dialog shows it: "R2018 Drawing (*.dwg)".
    QString m_description;
    /// "R32 DWG"
    CLuString m_name;
    /// What the command line takes: "R32".
    CLuString m_keyword;
    /// Without the dot.
    QString m_extension;
    CLuFileData::FileType m_fileType = CLuFileData::kDwg;
    /// Counts for the product's own format; every other row carries that of version 7.0.
    std::int32_t m_nativeVersion = CLuFileData::kNative7;
    /// Counts for DWG and DXF; unknown in every other row.
    OdDb::DwgVersion m_dwgVersion = OdDb::kDwgUnknown;
};

/// The formats that Save As offers, in the order the file dialog lists them: DWG from the newest version down, ASCII
/// and binary DXF, DWF, DWS, DWT, shape files, the product's own format and DAE. Built once from the product and the
/// settings; it never changes afterwards. Row indices count from 0.
class CLuSaveFormats {
public:
    enum Exclusion { kNoDwf = 1, kNoDwt = 2, kNoDws = 4 };

    /// `exclusions` leaves out rows (Exclusion bits; others are ignored). A `fileType` other than -1 keeps only the
    /// rows of that type; kDxf keeps the ASCII and the binary DXF rows.
    CLuSaveFormats(int exclusions, CLuFileData::FileType fileType);

    int size() const { return static_cast<int>(m_formats.size()); }

    /// Whether `filter` lets rows of `type` through: -1 lets every type through.
    bool ShowExtension(CLuFileData::FileType filter, CLuFileData::FileType type) const;
    /// Copies of the rows of the given types, in table order.
    std::vector<CLuSaveFileFormat> FilterfileFormats(std::vector<CLuFileData::FileType> types) const;
    /// Each row's description and, when asked, its pattern "*.dwg". Returns the number of rows.
    int GetSaveOptions(std::vector<CLuString>& descriptions, std::vector<CLuString>* patterns) const;
    /// Descriptions (and patterns) separated by "&", closed by "&&".
    CLuString GetFilter(bool withPatterns) const;
    /// The row that the dialog preselects: the one stored, or the template row while a template is saved; row 0
    /// for a stored index out of range. The stored index numbers the rows of the whole table, so a table of fewer
    /// rows, such as the DXF rows of an export, preselects the same format, or its first row where it lacks that one.
    /// `extension` receives the row's extension; it stays empty for an empty table.
    int GetSaveOptionIndex(CLuString& extension) const;
    /// Copies a row's type and version into a record that is not read-only. Does nothing for an index out of range.
    void GetFileData(int index, CLuFileData& data) const;
    /// For an index out of range, an empty row of type -1.
    CLuSaveFileFormat GetSaveFileFormat(int index) const;
    /// The row's name, or its extension in capitals; for an index out of range the default keyword "R32" ("RM32" in
    /// the mechanical edition).
    CLuString GetDefaultFormat(int index, bool name) const;
    CLuString GetDefaultDXFFormat(int) const { return "R32"; }
    CLuString GetDefaultQRBFormat(int) const { return "R7"; }
    /// The first row with exactly this description; 0 when there is none.
    int GetIndexFromFormatName(QString description) const;
    /// The first row of the record's type and version. `index` is left alone when none matches.
    void GetIndexFromFormat(const CLuFileData& data, int& index) const;
    /// The same for a type and DWG version; rows of the product's own format never match.
    void GetIndexFromVersion(const CLuFileData::FileType& type, const OdDb::DwgVersion& version, int& index) const;

private:
    /// The row of this table that holds the format at the stored index of the whole table; 0 for none.
    int StoredRow() const;
    void FindRow(CLuFileData::FileType type, OdDb::DwgVersion version, const int* nativeVersion, int& index) const;

    std::vector<CLuSaveFileFormat> m_formats;
};
