#include "files/LuCommandSaveBase.h"
#include "files/LuFileSettings.h"
#include "files/LuSaveFormats.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/variables/OdDbCopyScope.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/OdSystemServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>

bool CLuCommandSaveBase::m_bSavingTemplateFile = false;

namespace {

using Data = CLuFileData;

/// The access mode of `OdSystemServices::accessFile` that asks for writing.
constexpr unsigned kWriteAccess = 0x40000000;

CLuString tr(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("CLuCommandSaveBase", text, disambiguation);
}

void Warn(const CLuString& text)
{
    GetLuSystemServices()->MessageBox(text, GetLuResources()->GetProductName(), LuMessageFlag::kWarning);
}

/// A keyword whose global and local names are the same text.
void AddKeyword(CLuKeywordArray& keywords, const CLuString& name)
{
    keywords.push_back("_" + name, name);
}

/// The answer of a keyword request without the underscore of a global name, in capitals.
CLuString Answered(const CLuString& answer)
{
    return (answer.startsWith(QChar('_')) ? answer.mid(1) : QString(answer)).toUpper();
}

struct VersionKeyword {
    const char* keyword;
    OdDb::DwgVersion version;
};

constexpr VersionKeyword kVersionKeywords[] = {
    {"R12", OdDb::kDwgR12},   {"R13", OdDb::kDwgR13},   {"R14", OdDb::kDwgR14},
    {"R15", OdDb::kDwgR2000}, {"R18", OdDb::kDwgR2004}, {"R21", OdDb::kDwgR2007},
    {"R24", OdDb::kDwgR2010}, {"R27", OdDb::kDwgR2013}, {"R32", OdDb::kDwgR2018},
};

std::optional<OdDb::DwgVersion> VersionOf(const CLuString& keyword)
{
    for (const VersionKeyword& entry : kVersionKeywords)
        if (keyword == entry.keyword)
            return entry.version;
    return std::nullopt;
}

/// The native format's version that a keyword asks for, or 0 for none.
int NativeVersionOf(const CLuString& keyword)
{
    return keyword == "R7" ? Data::kNative7 : keyword == "R6" ? Data::kNative6 : keyword == "R5" ? Data::kNative5 : 0;
}

bool AnyAnswer(const CLuString&)
{
    return true;
}

/// The folder that the save requests start in: the drawing's own, else the one used last, else the current one.
CLuString StartFolder(const Data& record)
{
    if (!record.GetFilePath().isEmpty())
        return QFileInfo(record.GetFilePath()).absolutePath();
    const CLuString stored = CLuFileSettings::GetSaveFolder();
    return stored.isEmpty() ? CLuString(QDir::currentPath()) : stored;
}

/// The name that the save requests offer: that of the file, or, for a drawing that has none yet, its title.
CLuString OfferedName(const CLuString& fileName, const CLuUserIO* io)
{
    const CLuString name = QFileInfo(fileName).completeBaseName();
    if (!name.isEmpty() || !io->GetDocument())
        return name;
    return QFileInfo(io->GetDocument()->GetTitle()).completeBaseName();
}

/// Whether `answer` names a file. When it does not, says so and offers the name offered before again.
bool NamesAFile(const CLuString& answer, CLuString& fileName, const CLuString& previousName)
{
    if (!QFileInfo(answer).completeBaseName().isEmpty())
        return true;
    Warn(tr("File name \"%1\" is not valid.").arg(answer));
    fileName = previousName;
    return false;
}

/// How one run of GetSaveAsFileName ends a step: with an answer, by starting the next pass, or with a code.
constexpr int kNextPass = 1;

class SaveAsRun {
public:
    SaveAsRun(CLuString& fileName, OdSmartPtr<CLuDatabase>& database, CLuUserIO* io, Data& record, bool useDialog,
              Data::FileType fileType)
        : m_fileName(fileName), m_database(database), m_io(io), m_record(record), m_useDialog(useDialog),
          m_fileType(fileType),
          m_formats(CLuCommandSaveBase::m_bSavingTemplateFile ? CLuSaveFormats::kNoDws : 0, fileType)
    {
        m_fileName = record.GetFilePath();
        m_previous = m_fileName;
        m_folder =
            CLuCommandSaveBase::m_bSavingTemplateFile ? CLuFileSettings::GetTemplateFolder() : StartFolder(record);
        m_filter = m_formats.GetFilter(true);
        const CLuString extension = GetLuResources()->GetNativeFormatExtension();
        m_nativeKeyword = CLuString(extension.mid(1)).toUpper();
    }

    int Run()
    {
        for (;;) {
            if (const int result = Pass(); result != kNextPass)
                return result;
        }
    }

private:
    /// One pass: the format and the name, in the dialog or on the command line, then the check of the target.
    int Pass()
    {
        m_accepted = true;
        m_io->SetInputFlags(0);
        if (const int result = m_useDialog ? Dialog() : CommandLine(); result != LuResult::kNormal)
            return result;
        if (const int result = CheckTarget(); result != LuResult::kNormal)
            return result;
        m_record.SetFilePath(m_fileName);
        return LuResult::kNormal;
    }

    /// Asks for one of `keywords` until an answer that `accepts` takes is typed, and leaves that answer in `answer`
    /// in capitals, without the underscore of a global name. The prompt is made once the keywords are set, as it
    /// lists them. kNormal, or kCancel or kError as the request ended.
    int AskKeyword(const CLuKeywordArray& keywords, const std::function<CLuString()>& prompt,
                   const CLuString& defaultKeyword, const std::function<bool(const CLuString&)>& accepts,
                   CLuString& answer) const
    {
        for (;;) {
            m_io->SetKeywords(0, keywords);
            CLuString typed;
            const int result = m_io->GetKeyword(prompt(), defaultKeyword, &typed);
            if (result == LuResult::kCancel || result == LuResult::kError)
                return result;
            if (result == LuResult::kNormal && accepts(Answered(typed))) {
                answer = Answered(typed);
                return LuResult::kNormal;
            }
        }
    }

    bool Offers(Data::FileType type) const { return m_fileType == Data::kUnknown || m_fileType == type; }

    CLuKeywordArray FormatKeywords() const
    {
        const CLuResources* resources = GetLuResources();
        const bool mechanical = resources->IsMechanicalEdition();
        CLuKeywordArray keywords;
        if (Offers(Data::kQrb) && resources->HasNativeFormat())
            AddKeyword(keywords, m_nativeKeyword);
        if (Offers(Data::kDwg)) {
            for (const char* version : {"R12", "R13", "R14", "R15", "R18", "R21", "R24", "R27"})
                AddKeyword(keywords, version);
            if (mechanical)
                AddKeyword(keywords, "RM27");
            AddKeyword(keywords, "R32");
            if (mechanical)
                AddKeyword(keywords, "RM32");
        }
        if (Offers(Data::kDxf))
            AddKeyword(keywords, "DXF");
        if (Offers(Data::kDwt))
            AddKeyword(keywords, "Template");
        if (Offers(Data::kDwf))
            AddKeyword(keywords, "DWF");
        if (Offers(Data::kShp))
            AddKeyword(keywords, "SHP");
        if (Offers(Data::kDws) && !CLuCommandSaveBase::m_bSavingTemplateFile)
            AddKeyword(keywords, "DWS");
        if (Offers(Data::kDae) && (CLuFileSettings::GetFeatureFlags() & CLuFileSettings::kFeatureDae))
            AddKeyword(keywords, "DAE");
        return keywords;
    }

    /// The row of the format chosen last. The stored index numbers the rows of the whole table; a Save As of one kind
    /// offers fewer, and takes the same format there, or its first row where it lacks that one.
    int StoredFormat() const
    {
        if (m_fileType == Data::kUnknown)
            return CLuFileSettings::GetSaveAsFormatIndex();
        CLuString extension;
        return m_formats.GetSaveOptionIndex(extension);
    }

    /// The format is the filter chosen in the dialog.
    int Dialog()
    {
        m_formatIndex = m_formats.GetSaveOptionIndex(m_extension);
        const CLuString initial = m_folder + QDir::separator() + OfferedName(m_fileName, m_io) + "." + m_extension;
        CLuString answer;
        const int result = m_io->GetFileName(m_useDialog, tr("file name"), tr("Save As"), initial, &answer,
                                             CLuUserIO::kSaveFile, m_filter, m_formatIndex, m_extension);
        if (result != LuResult::kNormal)
            return result;
        if (!NamesAFile(answer, m_fileName, m_previous))
            return kNextPass;
        // A name typed with another format's extension gets the chosen kind's, as on the command line: the file is
        // never passed off as one of another format. The dialog asked about replacing the name typed, not this one.
        m_namedAnew = !m_extension.isEmpty() && !m_extension.contains('*') &&
                      QFileInfo(answer).suffix().compare(m_extension, Qt::CaseInsensitive) != 0;
        if (m_namedAnew)
            answer += "." + m_extension;
        m_fileName = QDir::toNativeSeparators(answer);
        // What a read-only record, which the chosen row does not reach, is saved as.
        m_record.SetFileType(Data::kDwg);
        if (QFileInfo(answer).suffix().compare("dws", Qt::CaseInsensitive) != 0 && m_database)
            m_record.SetDwgVersion(m_database->version());
        m_formats.GetFileData(m_formatIndex, m_record);
        return LuResult::kNormal;
    }

    int CommandLine()
    {
        m_formatIndex = StoredFormat();
        CLuString answer;
        if (CLuCommandSaveBase::m_bSavingTemplateFile) {
            answer = "TEMPLATE";
        } else if (m_fileType == Data::kDxf) {
            answer = "DXF";
        } else {
            const CLuString defaultText = m_formats.GetDefaultFormat(m_formatIndex, true);
            const int result = AskKeyword(
                FormatKeywords(), [&] { return m_io->FormatKeywordPrompt(defaultText); }, DefaultKeyword(defaultText),
                AnyAnswer, answer);
            if (result != LuResult::kNormal)
                return result;
        }

        m_extension = "dwg";
        m_record.SetFileType(Data::kDwg);
        if (const int result = Act(answer); result != LuResult::kNormal)
            return result;
        if (m_fileType == Data::kDxf)
            return LuResult::kNormal;
        return AskFileName();
    }

    /// The version of the offered row when it is one of DXF, ASCII or binary.
    std::optional<OdDb::DwgVersion> OfferedDxfVersion() const
    {
        if (m_formatIndex < 0 || m_formatIndex >= m_formats.size())
            return std::nullopt;
        CLuFileData row;
        m_formats.GetFileData(m_formatIndex, row);
        if (row.GetFileType() != Data::kDxf && row.GetFileType() != Data::kDxb)
            return std::nullopt;
        return row.GetDwgVersion();
    }

    /// Whether the offered row is a drawing of the mechanical edition.
    bool OffersMechanical() const
    {
        return m_formatIndex >= 0 && m_formatIndex < m_formats.size() &&
               m_formats.GetSaveFileFormat(m_formatIndex).m_fileType == Data::kMechanicalDwg;
    }

    /// The first word of the offered row, save for a DXF row and a mechanical one, whose first word, the version
    /// alone, would ask for a plain drawing of that version: those offer the keyword that saves that row again.
    CLuString DefaultKeyword(const CLuString& offered) const
    {
        if (OfferedDxfVersion())
            return "DXF";
        if (OffersMechanical())
            return m_formats.GetSaveFileFormat(m_formatIndex).m_keyword;
        return offered.section(' ', 0, 0);
    }

    int Act(const CLuString& answer)
    {
        const auto set = [this](const char* extension, Data::FileType type) {
            m_extension = extension;
            m_record.SetFileType(type);
        };
        if (!m_nativeKeyword.isEmpty() && answer == m_nativeKeyword)
            return NativeVersion();
        if (const auto version = VersionOf(answer))
            m_record.SetDwgVersion(*version);
        else if (answer == "RM27" || answer == "RM32") {
            m_record.SetFileType(Data::kMechanicalDwg);
            m_record.SetDwgVersion(answer == "RM27" ? OdDb::kDwgR2013 : OdDb::kDwgR2018);
        } else if (answer == "DXF")
            return DxfOptions();
        else if (answer == "TEMPLATE")
            set("dwt", Data::kDwt);
        else if (answer == "DWF")
            set("dwf", Data::kDwf);
        else if (answer == "SHP")
            set("shp", Data::kShp);
        else if (answer == "DWS")
            set("dws", Data::kDws);
        else if (answer == "DAE")
            set("dae", Data::kDae);
        return LuResult::kNormal;
    }

    int NativeVersion()
    {
        CLuKeywordArray keywords;
        for (const char* version : {"R5", "R6", "R7"})
            AddKeyword(keywords, version);
        const CLuString defaultKeyword = m_formats.GetDefaultQRBFormat(0);
        CLuString answer;
        const int result = AskKeyword(
            keywords, [&] { return m_io->FormatKeywordPrompt(defaultKeyword); }, defaultKeyword,
            [](const CLuString& typed) { return NativeVersionOf(typed) != 0; }, answer);
        if (result != LuResult::kNormal)
            return result;
        m_record.SetNativeVersion(NativeVersionOf(answer));
        m_extension = m_nativeKeyword.toLower();
        m_record.SetFileType(Data::kQrb);
        return LuResult::kNormal;
    }

    int DxfOptions()
    {
        CLuString format = "ASCII";
        CLuString version = m_formats.GetDefaultDXFFormat(0);
        m_record.SetFileType(Data::kDxf);
        m_record.SetDwgVersion(OdDb::kDwgR2018);
        // The options start in the version of the DXF row that the format prompt offered; in ASCII, whatever that
        // row's form, as the options can turn ASCII to binary, but not back.
        if (const std::optional<OdDb::DwgVersion> offered = OfferedDxfVersion()) {
            m_record.SetDwgVersion(*offered);
            version = m_formats.GetDefaultFormat(m_formatIndex, true).section(' ', 0, 0);
        }
        m_extension = "dxf";
        if (m_fileType == Data::kDxf) {
            if (const int result = AskFileName(); result != LuResult::kNormal)
                return result;
        }
        for (;;) {
            CLuKeywordArray keywords;
            keywords.push_back("_Binary", "Binary");
            keywords.push_back("_Entities", "select Entities");
            keywords.push_back("_Version", "Version");
            m_io->SetKeywords(0, keywords);
            m_io->PrintMessage(
                tr("Precision = %1, Format = %2, Version = %3").arg(odGetVar(OdVar::DXFPREC)).arg(format, version));
            const CLuString prompt =
                m_io->FormatPromptWithDefault(tr("Specify decimal places of precision (0 to 16)"), "16");
            CLuString text;
            const int result = m_io->GetString(false, prompt, "16", &text);
            if (result == LuResult::kNormal) {
                bool number = false;
                const int precision = text.trimmed().toInt(&number);
                if (number && precision >= 0 && precision <= 16) {
                    odSetVar(OdVar::DXFPREC, static_cast<std::int16_t>(precision));
                    return LuResult::kNormal;
                }
                continue;
            }
            if (result == LuResult::kCancel || result == LuResult::kError)
                return result;
            if (result != LuResult::kKeyword)
                continue;
            const CLuString keyword = Answered(m_io->GetEnteredKeyword());
            if (keyword == "BINARY") {
                m_record.SetFileType(Data::kDxb);
                return LuResult::kNormal;
            }
            if (keyword == "VERSION") {
                const int asked = DxfVersion(version);
                if (asked == LuResult::kCancel)
                    return LuResult::kNormal; // the options end with what was set so far
                if (asked == LuResult::kError)
                    return asked;
            } else if (keyword == "ENTITIES") {
                if (SelectEntities() == LuResult::kError)
                    return LuResult::kError;
            }
        }
    }

    /// Puts a new drawing with copies of the selected entities in the place of the drawing to be written. kError
    /// when the selection failed or the entities cannot be copied; then the drawing stays.
    int SelectEntities()
    {
        m_io->SetKeywords(0, {});
        CLuSelectionSet set(m_io->GetDocument());
        const int result = m_io->DoSSGet(CLuUserIO::kInteractive, &set);
        if (result == LuResult::kError)
            return result;
        if (result != LuResult::kNormal && result != LuResult::kNone)
            return result;
        try {
            const OdGePoint3d basePoint = m_database->get(OdVar::INSBASE);
            OdSmartPtr<CLuDatabase> copy = CLuDatabase::cast(m_database->wblock(set.GetIds(), basePoint).get());
            if (!copy)
                throw OdError(eNotThatKindOfClass);
            m_database = copy;
        } catch (const OdError& error) {
            Warn(error.code() == eHadProxies ? tr("Command rejected due to proxy entities.")
                                             : tr("The entities cannot be copied: %1").arg(error.description()));
            return LuResult::kError;
        }
        return LuResult::kNormal;
    }

    int DxfVersion(CLuString& version)
    {
        CLuKeywordArray keywords;
        for (const VersionKeyword& entry : kVersionKeywords)
            AddKeyword(keywords, entry.keyword);
        CLuString answer;
        const int result = AskKeyword(
            keywords, [&] { return m_io->FormatPromptWithDefault(tr("Specify version"), version); }, version,
            [](const CLuString& typed) { return VersionOf(typed).has_value(); }, answer);
        if (result != LuResult::kNormal)
            return result;
        version = answer;
        m_record.SetDwgVersion(*VersionOf(answer));
        return LuResult::kNormal;
    }

    int AskFileName()
    {
        return CLuCommandSaveBase::GetFileName(m_record, m_folder, m_fileName, m_previous, m_extension, m_formatIndex,
                                               m_io, m_useDialog, m_filter, m_accepted, m_formats);
    }

    /// kNormal to complete, kNextPass, or a code to return.
    int CheckTarget()
    {
        // That drawing would no longer be what its file holds, and its next save would undo this one; also when its
        // file is gone from the disk, as that save would write it there again.
        if (const CLuDatabase* other = OpenElsewhere(m_fileName)) {
            Warn(tr("%1 is open in another tab: close it first, or save under another name.")
                     .arg(QFileInfo(other->GetFilePath()).fileName()));
            return kNextPass;
        }
        const CLuString found = QDir::toNativeSeparators(GetLuSystemServices()->FindFile(m_fileName));
        if (found.isEmpty() || found.iCompare(m_fileName) != 0)
            return LuResult::kNormal;
        const CLuString own = m_database ? m_database->GetFilePath() : CLuString();
        if (odGetVar(OdVar::EXPERT) <= 1) {
            if (!m_useDialog) {
                const int result = AskReplace();
                if (result != LuResult::kNormal)
                    return result;
            } else if (m_namedAnew && !ReplaceAsked(found)) {
                return kNextPass;
            }
            if (!own.isEmpty() && QDir::toNativeSeparators(own) == found) {
                m_fileName = found;
                return LuResult::kNormal;
            }
        } else if (!own.isEmpty()) {
            m_fileName = found;
        }
        // The drawing keeps no file open, so there is nothing to let go of before the test.
        if (odSystemServices()->accessFile(found, kWriteAccess))
            return LuResult::kNormal;
        Warn(tr("The drawing is write protected."));
        return kNextPass;
    }

    /// The drawing of another tab whose file is the one at `path`, if there is one.
    const CLuDatabase* OpenElsewhere(const CLuString& path) const
    {
        const CLuDocument* holder = GetLuSystemServices()->GetDocuments()->GetDocumentOfFile(path);
        return holder && holder->GetDatabase() != m_database.get() ? holder->GetDatabase() : nullptr;
    }

    /// Whether the file at `path`, which the dialog did not ask about, may be replaced.
    bool ReplaceAsked(const CLuString& path) const
    {
        const int answer = GetLuSystemServices()->MessageBox(
            tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
            GetLuResources()->GetProductName(),
            LuMessageFlag::kWarning | LuMessageFlag::kYesNo | LuMessageFlag::kSecondIsDefault);
        return answer == LuMessageAnswer::kYes;
    }

    /// kNormal for "Yes", kNextPass for "No", or the request's code.
    int AskReplace()
    {
        m_io->PrintMessage(tr("A drawing with this name already exists"));
        const char* disambiguation = "Command Option: Upper- and Lowercase letters are relevant.";
        CLuKeywordArray keywords;
        keywords.push_back("_No", tr("No", disambiguation));
        keywords.push_back("_Yes", tr("Yes", disambiguation));
        m_io->SetKeywords(0, keywords);
        CLuString answer;
        const int result =
            m_io->GetKeyword(m_io->FormatPromptWithDefault(tr("Do you want to replace it?"), "No"), "_No", &answer);
        if (result != LuResult::kNormal)
            return result;
        // "No" leaves the file alone and asks again, as for a file that cannot be written.
        return answer.iCompare("_YES") == 0 ? LuResult::kNormal : kNextPass;
    }

    CLuString& m_fileName;
    OdSmartPtr<CLuDatabase>& m_database;
    CLuUserIO* m_io;
    Data& m_record;
    bool m_useDialog;
    Data::FileType m_fileType;
    CLuSaveFormats m_formats;
    CLuString m_previous;
    CLuString m_folder;
    CLuString m_extension;
    int m_formatIndex = -1;
    CLuString m_filter;
    bool m_accepted = true;
    /// Whether the name the dialog gave was completed with the chosen kind's extension.
    bool m_namedAnew = false;
    CLuString m_nativeKeyword;
};

} // namespace

int CLuCommandSaveBase::GetSaveAsFileName(CLuString& fileName, OdSmartPtr<CLuDatabase>& database, CLuUserIO* io,
                                          CLuCommandContext*, CLuFileData& fileData, bool useDialog,
                                          CLuFileData::FileType fileType)
{
    return SaveAsRun(fileName, database, io, fileData, useDialog, fileType).Run();
}

int CLuCommandSaveBase::GetFileName(CLuFileData& fileData, CLuString& folder, CLuString& fileName,
                                    CLuString& previousName, CLuString& extension, int& formatIndex, CLuUserIO* io,
                                    bool&, CLuString&, bool& accepted, const CLuSaveFormats& formats)
{
    for (;;) {
        if (fileData.GetFileType() == CLuFileData::kDwt)
            folder = CLuFileSettings::GetTemplateFolder();
        if (!folder.endsWith(QDir::separator()))
            folder += QDir::separator();
        const CLuString defaultName = OfferedName(fileName, io) + "." + extension;
        if (fileData.GetFileType() != CLuFileData::kUnknown)
            formats.GetIndexFromFormat(fileData, formatIndex);

        // The kernel's request takes one description, as its filter, and the extension.
        const CLuSaveFileFormat row = formats.GetSaveFileFormat(formatIndex);
        CLuString answer;
        const int result = io->GetFileName(tr("Specify file name"), QDir::cleanPath(folder + defaultName), &answer,
                                           CLuUserIO::kSaveFile, row.m_description, extension);
        if (result != LuResult::kNormal)
            return result;
        if (!NamesAFile(answer, fileName, previousName)) {
            accepted = false;
            continue;
        }
        // Drawings are written as DXF here, so a name of that kind after a version keyword asks for that version
        // as DXF, not for a drawing named "x.dxf.dwg", which could not be written.
        if (fileData.GetFileType() == CLuFileData::kDwg &&
            QFileInfo(answer).suffix().compare("dxf", Qt::CaseInsensitive) == 0) {
            fileData.SetFileType(CLuFileData::kDxf);
            extension = QFileInfo(answer).suffix();
            formats.GetIndexFromFormat(fileData, formatIndex);
        }
        if (QFileInfo(answer).suffix() != extension)
            answer += "." + extension;
        answer = QDir::toNativeSeparators(answer);
        if (QFileInfo(answer).isRelative())
            answer = folder + answer;
        answer = QDir::toNativeSeparators(QDir::cleanPath(answer));
        if (QFileInfo(answer).absoluteDir().exists()) {
            fileName = answer;
            accepted = true;
            return LuResult::kNormal;
        }
        io->PrintMessage(tr("Path %1 not found.").arg(answer));
    }
}

namespace {

/// The form that the SDK writes a record's type in; none for a type that cannot be written here.
std::optional<OdDb::SaveType> WrittenAs(Data::FileType type)
{
    if (type == Data::kDxf)
        return OdDb::kDxf;
    if (type == Data::kDxb)
        return OdDb::kDxb;
    return std::nullopt;
}

/// Writes the drawing, or a copy of it, and tells what was refused, failed or left out. False when nothing was
/// written; the file at the path is then as it was.
bool Write(CLuDatabase& database, const Data& record, CLuUserIO* io, bool adopt)
{
    const CLuString& path = record.GetFilePath();
    const std::optional<OdDb::SaveType> form = WrittenAs(record.GetFileType());
    if (!form) {
        io->PrintMessage(tr("%1 cannot be written: drawings are saved as DXF, ASCII or binary, only.")
                             .arg(QFileInfo(path).fileName()));
        return false;
    }
    const int precision = *form == OdDb::kDxf ? odGetVar(OdVar::DXFPREC) : OdDbDatabase::kFullDxfPrecision;
    try {
        std::optional<OdDbCopyScope> copy;
        if (!adopt)
            copy.emplace(database);
        const OdStringArray leftOut = adopt ? database.SaveFile(path, *form, record.GetDwgVersion(), {}, precision)
                                            : database.writeFile(path, *form, record.GetDwgVersion(), {}, precision);
        for (const OdString& line : leftOut)
            io->PrintMessage(line);
        return true;
    } catch (const OdError& error) {
        io->PrintMessage(error.description());
        return false;
    }
}

bool IsLockedFormat(const CLuString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "dwg" || suffix == "dwt" || suffix == "dws";
}

} // namespace

int CLuCommandSaveBase::saveAs(OdSmartPtr<CLuDatabase> database, CLuUserIO* io, CLuCommandContext* context,
                               CLuFileData& fileData, bool useDialog, bool, CLuFileData::FileType fileType)
{
    CLuString path;
    for (;;) {
        const int result = GetSaveAsFileName(path, database, io, context, fileData, useDialog, fileType);
        if (result != LuResult::kNormal)
            return result;
        if (ShowAECWarning(database, io, useDialog, fileData))
            break;
    }
    if (!CanSaveMechanicalDXF(fileData) || !Write(*database, fileData, io, true))
        return LuResult::kError;

    CLuFileSettings::SetSaveFolder(QFileInfo(fileData.GetFilePath()).absolutePath());
    // The lock of the previous file goes only once the new one is written.
    if (fileData.IsLocked() || IsLockedFormat(fileData.GetFilePath())) {
        fileData.Lock(false);
        if (IsLockedFormat(fileData.GetFilePath()))
            fileData.Lock(true);
    }
    return LuResult::kNormal;
}

int CLuCommandSaveBase::exportDxf(OdSmartPtr<CLuDatabase> database, CLuUserIO* io, CLuCommandContext* context,
                                  CLuFileData& fileData, bool useDialog, bool, CLuFileData::FileType fileType)
{
    CLuString path;
    const int result = GetSaveAsFileName(path, database, io, context, fileData, useDialog, fileType);
    if (result != LuResult::kNormal)
        return result;
    // Anything but ASCII is written as binary DXF.
    if (fileData.GetFileType() != Data::kDxf)
        fileData.SetFileType(Data::kDxb);
    if (!CanSaveMechanicalDXF(fileData) || !Write(*database, fileData, io, false))
        return LuResult::kError;
    return LuResult::kNormal;
}

bool CLuCommandSaveBase::ShowAECWarning(OdSmartPtr<CLuDatabase> database, CLuUserIO*, bool interactive,
                                        const CLuFileData& fileData)
{
    if (!database || database->version() == fileData.GetDwgVersion() || !HasAECObjects(database))
        return true;
    if (!interactive) {
        GetLuSystemServices()->WriteMessage(
            "\n" +
            tr("This drawing contains custom entities that are not supported in previous version. These entities "
               "cannot be saved to a previous version."));
        return true;
    }
    const int answer = GetLuSystemServices()->MessageBox(
        tr("This drawing contains custom entities that are not supported in previous version.\nThese entities "
           "cannot be saved to a previous version.\nDo you want to continue?"),
        GetLuResources()->GetProductName(), LuMessageFlag::kWarning | LuMessageFlag::kOkCancel);
    return answer == LuMessageAnswer::kOk || answer == LuMessageAnswer::kYes;
}

bool CLuCommandSaveBase::HasAECObjects(OdSmartPtr<CLuDatabase> database)
{
    if (!database)
        return false;
    const auto named = database->getNamedObjectsDictionaryId().openAs<OdDbDictionary>();
    const auto settings = named ? named->getAt("AEC_VARS").openAs<OdDbDictionary>() : OdDbDictionaryPtr();
    return settings && settings->getAt("AEC_VARS_DWG_SETUP").isValid();
}

void CLuCommandSaveBase::ShowMechanicalDXFErrorMessage()
{
    Warn(tr("Mechanical drawings are not supported in DXF file format."));
}

bool CLuCommandSaveBase::CanSaveMechanicalDXF(CLuFileData& fileData)
{
    if (!GetLuResources()->IsMechanicalEdition() || fileData.GetFileType() != Data::kDxf)
        return true;
    ShowMechanicalDXFErrorMessage();
    return false;
}
