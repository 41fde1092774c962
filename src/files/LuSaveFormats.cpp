/*
 * Builds the list of Save As rows in the constructor and answers later questions by searching it.
 * Fixed rows and the version list pass through Translated, VersionRow and NativeRow, and a row's
 * place in m_formats becomes its index. The order in which rows are pushed is therefore a contract
 * with the dialog, the filter string and the stored index. FindRow leads from a type and version
 * back to an index, and StoredRow uses it to carry an index of the whole table over to a shorter
 * one. A table can be empty, so row access by index is checked first.
 */
#include "files/LuSaveFormats.h"

#include "files/LuCommandSaveBase.h"
#include "files/LuFileSettings.h"
#include "kernel/services/LuResources.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using Type = CLuFileData::FileType;

struct Row {
    const char* description;
    const char* name;
    const char* keyword;
    const char* extension;
    Type type;
    OdDb::DwgVersion version;
};

// The mechanical rows share their DWG version with the plain rows. Their own file type is what
// keeps a search for kDwg from landing on them.
constexpr Row kMechanical2018 = {"R2018 Mechanical Drawing (*.dwg)", "R32 Mech DWG", "RM32", "dwg",
                                 CLuFileData::kMechanicalDwg,        OdDb::kDwgR2018};
constexpr Row kMechanical2013 = {"R2013 Mechanical Drawing (*.dwg)", "R27 Mech DWG", "RM27", "dwg",
                                 CLuFileData::kMechanicalDwg,        OdDb::kDwgR2013};

// One entry serves three sections: it yields a DWG row, an ASCII DXF row and a binary DXF row.
struct Version {
    const char* release;
    const char* keyword;
    OdDb::DwgVersion version;
};

/// Newest first, as every section lists them.
constexpr Version kVersions[] = {
    {"R2018", "R32", OdDb::kDwgR2018},      {"R2013", "R27", OdDb::kDwgR2013},
    {"R2010", "R24", OdDb::kDwgR2010},      {"R2007-2009", "R21", OdDb::kDwgR2007},
    {"R2004-2006", "R18", OdDb::kDwgR2004}, {"R2000-2002", "R15", OdDb::kDwgR2000},
    {"R14", "R14", OdDb::kDwgR14},          {"R13", "R13", OdDb::kDwgR13},
    {"R12", "R12", OdDb::kDwgR12},
};

constexpr Row kDwf = {"Design Web Format (*.dwf)", "DWF", "DWF", "dwf", CLuFileData::kDwf, OdDb::kDwgUnknown};
constexpr Row kDws = {"Drawing Standards (*.dws)", "DWS", "DWS", "dws", CLuFileData::kDws, OdDb::kDwgUnknown};
constexpr Row kDwt = {"Drawing Template (*.dwt)", "DWT", "DWT", "dwt", CLuFileData::kDwt, OdDb::kDwgUnknown};
// The name and keyword are "SPH" although the extension is "shp": stored indexes and scripts know the row by them.
constexpr Row kShp = {"ESRI Shape file (*.shp)", "SPH", "SPH", "shp", CLuFileData::kShp, OdDb::kDwgUnknown};
constexpr Row kDae = {"DAE (*.dae)", "DAE", "DAE", "dae", CLuFileData::kDae, OdDb::kDwgUnknown};

// The description is translated while the table is built, so a later change of language does not
// reach an existing table. Name and keyword stay untranslated, and m_nativeVersion keeps its
// default.
CLuSaveFileFormat Translated(const Row& row)
{
    CLuSaveFileFormat format;
    format.m_description = QCoreApplication::translate("CLuSaveFormats", row.description);
    format.m_name = row.name;
    format.m_keyword = row.keyword;
    format.m_extension = row.extension;
    format.m_fileType = row.type;
    format.m_dwgVersion = row.version;
    return format;
}

/// "R2018 Drawing (*.dwg)", "R2018 ASCII Drawing (*.dxf)", "R2018 Binary Drawing (*.dxf)".
CLuSaveFileFormat VersionRow(const Version& version, Type type)
{
    CLuSaveFileFormat format;
    // A type other than kDwg and kDxf falls through to the binary texts, so callers pass nothing
    // but kDwg, kDxf or kDxb.
    const char* kind = type == CLuFileData::kDwg   ? "%1 Drawing (*.dwg)"
                       : type == CLuFileData::kDxf ? "%1 ASCII Drawing (*.dxf)"
                                                   : "%1 Binary Drawing (*.dxf)";
    const char* suffix = type == CLuFileData::kDwg ? " DWG" : type == CLuFileData::kDxf ? " DXF" : " DXF( Binary )";
    // The release goes in before the lookup, so the translation key is the finished text "R2018
    // Drawing (*.dwg)" and not the pattern with "%1". A new release needs a catalogue entry for
    // each kind.
    format.m_description =
        QCoreApplication::translate("CLuSaveFormats", QString(kind).arg(version.release).toUtf8().constData());
    format.m_name = QString(version.keyword) + suffix;
    // The three kinds of one version share the keyword: "R32" alone does not tell DWG from DXF.
    format.m_keyword = version.keyword;
    format.m_extension = type == CLuFileData::kDwg ? "dwg" : "dxf";
    format.m_fileType = type;
    format.m_dwgVersion = version.version;
    return format;
}

/// The product's own format in one version: "QRB 7.0 (*.qrb)", "QRB R7".
CLuSaveFileFormat NativeRow(const char* release, const char* keyword, int nativeVersion)
{
    // The extension is expected with its dot. From ".qrb" come the description "QRB 7.0 (*.qrb)",
    // the extension "qrb" and the name "QRB R7". remove() edits in place, hence the copy.
    const CLuResources* resources = GetLuResources();
    const QString extension = resources->GetNativeFormatExtension();
    CLuSaveFileFormat format;
    format.m_description = QString("%1 %2 (*%3)").arg(resources->GetNativeFormatName(), release, extension);
    format.m_extension = QString(extension).remove('.');
    format.m_name = QString("%1 %2").arg(format.m_extension.toUpper(), keyword);
    format.m_keyword = keyword;
    format.m_fileType = CLuFileData::kQrb;
    format.m_nativeVersion = nativeVersion;
    return format;
}

// For these types the DWG version tells rows of one type apart. FindRow compares it and
// GetFileData copies it just for them.
bool IsVersioned(Type type)
{
    return type == CLuFileData::kDwg || type == CLuFileData::kMechanicalDwg || type == CLuFileData::kDxf ||
           type == CLuFileData::kDxb;
}

/// The types that a row matches by its type alone.
bool IsUnversioned(Type type)
{
    // A versioned type must stay out of this list, and a new type without versions must join it,
    // or FindRow will not find its row.
    return type == CLuFileData::kDwf || type == CLuFileData::kDwt || type == CLuFileData::kShp ||
           type == CLuFileData::kDws || type == CLuFileData::kDae;
}

} // namespace

CLuSaveFormats::CLuSaveFormats(int exclusions, CLuFileData::FileType fileType)
{
    // With no exclusions, a plain edition that is not limited to DWG gets rows 0-8 for DWG, 9-17
    // for ASCII DXF, 18-26 for binary DXF, then DWF 27, DWS 28, DWT 29 and shape 30, followed by
    // the native rows and DAE where they are enabled.
    const CLuResources* resources = GetLuResources();
    const bool mechanical = resources->IsMechanicalEdition();
    const auto wanted = [&](Type type) { return ShowExtension(fileType, type); };

    if (wanted(CLuFileData::kDwg)) {
        for (const Version& version : kVersions) {
            // A mechanical row goes directly before the plain row of its version, so that edition
            // starts RM32, R32, RM27, R27, R24 and has eleven DWG rows instead of nine. Later rows
            // move down by two.
            if (mechanical && version.version == OdDb::kDwgR2018)
                m_formats.push_back(Translated(kMechanical2018));
            if (mechanical && version.version == OdDb::kDwgR2013)
                m_formats.push_back(Translated(kMechanical2013));
            m_formats.push_back(VersionRow(version, CLuFileData::kDwg));
        }
    }
    // Leaving here means that a filter for another type gives an empty table in a DWG-only
    // product.
    if (resources->IsDwgOnly())
        return;
    // The binary rows belong to the DXF section: a filter of kDxb selects none of them.
    if (wanted(CLuFileData::kDxf)) {
        // The type is the outer loop, so nine ASCII rows come before nine binary ones instead of
        // alternating by version.
        for (Type type : {CLuFileData::kDxf, CLuFileData::kDxb})
            for (const Version& version : kVersions)
                m_formats.push_back(VersionRow(version, type));
    }
    // Exclusions win over the filter: kDwf together with kNoDwf gives no row. The bits combine, so
    // 5 leaves out DWF and DWS.
    if (!(exclusions & kNoDwf) && wanted(CLuFileData::kDwf))
        m_formats.push_back(Translated(kDwf));
    if (!(exclusions & kNoDws) && wanted(CLuFileData::kDws))
        m_formats.push_back(Translated(kDws));
    if (!(exclusions & kNoDwt) && wanted(CLuFileData::kDwt))
        m_formats.push_back(Translated(kDwt));
    if (wanted(CLuFileData::kShp))
        m_formats.push_back(Translated(kShp));
    if (wanted(CLuFileData::kQrb) && resources->HasNativeFormat()) {
        m_formats.push_back(NativeRow("7.0", "R7", CLuFileData::kNative7));
        m_formats.push_back(NativeRow("6.0", "R6", CLuFileData::kNative6));
        m_formats.push_back(NativeRow("5.0", "R5", CLuFileData::kNative5));
    }
    // DAE comes last, so switching the feature on or off does not shift the index of another row.
    if ((CLuFileSettings::GetFeatureFlags() & CLuFileSettings::kFeatureDae) && wanted(CLuFileData::kDae))
        m_formats.push_back(Translated(kDae));
}

bool CLuSaveFormats::ShowExtension(CLuFileData::FileType filter, CLuFileData::FileType type) const
{
    return filter == type || filter == CLuFileData::kUnknown;
}

std::vector<CLuSaveFileFormat> CLuSaveFormats::FilterfileFormats(std::vector<CLuFileData::FileType> types) const
{
    std::vector<CLuSaveFileFormat> result;
    // The walk goes over the table, so a type named twice does not repeat its rows. Here kDxf
    // selects the ASCII rows alone, unlike in the constructor; the binary ones need kDxb as well.
    std::copy_if(m_formats.begin(), m_formats.end(), std::back_inserter(result), [&](const CLuSaveFileFormat& row) {
        return std::find(types.begin(), types.end(), row.m_fileType) != types.end();
    });
    return result;
}

int CLuSaveFormats::GetSaveOptions(std::vector<CLuString>& descriptions, std::vector<CLuString>* patterns) const
{
    // Both lists start empty so that entry i belongs to row i.
    descriptions.clear();
    if (patterns)
        patterns->clear();
    for (const CLuSaveFileFormat& row : m_formats) {
        descriptions.push_back(row.m_description);
        if (patterns)
            patterns->push_back(QString("*.%1").arg(row.m_extension));
    }
    return size();
}

CLuString CLuSaveFormats::GetFilter(bool withPatterns) const
{
    CLuString filter;
    for (const CLuSaveFileFormat& row : m_formats) {
        // Two rows with patterns give "A&*.dwg&B&*.dxf&&"; an empty table gives just "&&".
        if (!filter.isEmpty())
            filter += '&';
        filter += row.m_description;
        if (withPatterns)
            filter += "&*." + row.m_extension;
    }
    return filter + "&&";
}

int CLuSaveFormats::GetSaveOptionIndex(CLuString& extension) const
{
    extension.clear();
    if (m_formats.empty())
        return 0;
    // While a template is saved, the first DWT row replaces the stored choice. A table without one
    // keeps the stored row.
    int index = StoredRow();
    if (CLuCommandSaveBase::m_bSavingTemplateFile) {
        const auto row = std::find_if(m_formats.begin(), m_formats.end(),
                                      [](const CLuSaveFileFormat& f) { return f.m_fileType == CLuFileData::kDwt; });
        if (row != m_formats.end())
            index = static_cast<int>(row - m_formats.begin());
    }
    extension = m_formats.at(index).m_extension;
    return index;
}

int CLuSaveFormats::StoredRow() const
{
    // The stored number has a meaning only in the table without filter and exclusions, so that
    // table is built again here. Stored 18 is the first binary DXF row of a plain edition; in a
    // table filtered to kDxf the same format is row 9.
    const CLuSaveFormats whole(0, CLuFileData::kUnknown);
    const int stored = CLuFileSettings::GetSaveAsFormatIndex();
    if (stored < 0 || stored >= whole.size())
        return 0;
    // Checked reads: a slip in the bounds above throws here instead of reading a row that is not there.
    const CLuSaveFileFormat& format = whole.m_formats.at(stored);
    int index = 0;
    // FindRow leaves index untouched when this table lacks the format, so the 0 set above becomes
    // the answer.
    FindRow(format.m_fileType, format.m_dwgVersion, &format.m_nativeVersion, index);
    return index;
}

void CLuSaveFormats::GetFileData(int index, CLuFileData& data) const
{
    if (index < 0 || index >= size() || data.IsReadOnly())
        return;
    const CLuSaveFileFormat& row = m_formats.at(index);
    // The type is set first and read back, so the version that follows suits the type the record
    // now holds. For a type such as DWF neither version is written.
    data.SetFileType(row.m_fileType);
    const Type type = data.GetFileType();
    if (type == CLuFileData::kQrb)
        data.SetNativeVersion(row.m_nativeVersion);
    else if (IsVersioned(type))
        data.SetDwgVersion(row.m_dwgVersion);
}

CLuSaveFileFormat CLuSaveFormats::GetSaveFileFormat(int index) const
{
    if (index >= 0 && index < size())
        return m_formats.at(index);
    CLuSaveFileFormat none;
    // The default type of a row is kDwg, so the empty row has to be marked explicitly.
    none.m_fileType = CLuFileData::kUnknown;
    return none;
}

CLuString CLuSaveFormats::GetDefaultFormat(int index, bool name) const
{
    if (index < 0 || index >= size())
        return GetLuResources()->IsMechanicalEdition() ? "RM32" : "R32";
    const CLuSaveFileFormat& row = m_formats.at(index);
    return name ? row.m_name : CLuString(row.m_extension.toUpper());
}

int CLuSaveFormats::GetIndexFromFormatName(QString description) const
{
    // The comparison is with the translated text, so a description from another interface language
    // finds nothing. A result of 0 can also be a true match on the first row.
    const auto row = std::find_if(m_formats.begin(), m_formats.end(),
                                  [&](const CLuSaveFileFormat& f) { return f.m_description == description; });
    return row == m_formats.end() ? 0 : static_cast<int>(row - m_formats.begin());
}

void CLuSaveFormats::GetIndexFromFormat(const CLuFileData& data, int& index) const
{
    const Type type = data.GetFileType();
    const OdDb::DwgVersion version = data.GetDwgVersion();
    const int nativeVersion = data.GetNativeVersion();
    FindRow(type, version, &nativeVersion, index);
}

void CLuSaveFormats::GetIndexFromVersion(const CLuFileData::FileType& type, const OdDb::DwgVersion& version,
                                         int& index) const
{
    // The null pointer says that no native version is known, which rules out a match on kQrb.
    FindRow(type, version, nullptr, index);
}

void CLuSaveFormats::FindRow(CLuFileData::FileType type, OdDb::DwgVersion version, const int* nativeVersion,
                             int& index) const
{
    if (type == CLuFileData::kUnknown)
        return;
    for (int i = 0; i < size(); ++i) {
        const CLuSaveFileFormat& row = m_formats[i];
        if (row.m_fileType != type)
            continue;
        // Versioned types compare the DWG version, kQrb compares the native version, and the rest
        // match by type alone. In the plain whole table kDxf with kDwgR2010 gives row 11, the
        // third ASCII row.
        const bool match = IsVersioned(type)           ? row.m_dwgVersion == version
                           : type == CLuFileData::kQrb ? nativeVersion && row.m_nativeVersion == *nativeVersion
                                                       : IsUnversioned(type);
        if (match) {
            index = i;
            return;
        }
    }
}
