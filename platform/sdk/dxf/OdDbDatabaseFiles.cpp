// The members of OdDbDatabase that read and write files, and what the loader tells of the file it read.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbLoader.h"
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/dxf/groups/OdDxfVersion.h"
#include "sdk/dxf/reading/OdDxfReader.h"
#include "sdk/dxf/writing/OdDxfWriter.h"
#include "sdk/runtime/OdSaveFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OdDbDatabase", text);
}

// Both forms of writeFile call this. The one with a path does so before it opens anything, so a
// refused format or version leaves the target alone.
void checkWritable(OdDb::SaveType type, OdDb::DwgVersion version)
{
    if (type != OdDb::kDxf && type != OdDb::kDxb)
        throw OdError(eUnsupportedFileFormat, tr("DWG files cannot be written. Save the drawing as DXF."));
    if (OdDxf::versionName(version).empty())
        throw OdError(eUnsupportedFileFormat, tr("This version of DXF cannot be written; R12 to R2018 can."));
}

/// The file is read, not mapped: a mapped file that another program shortens meanwhile would end the process.
void openToRead(QFile& file)
{
    constexpr qint64 kLargestFile = 2'000'000'000;
    const QString path = file.fileName();
    const auto failure = [&](const QString& reason) {
        return OdError(eCannotOpenFile, tr("%1 cannot be opened: %2").arg(path, reason));
    };

    // A folder gets a message of its own. A path where nothing exists passes this test, and the
    // failing open below supplies the reason.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        throw failure(tr("It is not a file."));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw failure(file.errorString());
    if (file.size() > kLargestFile)
        throw failure(tr("It is too large."));
}

OdStringArray readDrawing(OdDbDatabase& database, QIODevice& file, const OdString& path, const OdProgress& progress,
                          std::shared_ptr<const OdDxfSource>& kept)
{
    // A single object is enough to refuse, so the database must not have been filled or read into
    // before.
    if (!database.allObjectIds().empty())
        throw OdError(eNotApplicable, tr("A file can be read only into an empty drawing."));
    const auto source = std::make_shared<OdDxfSource>();
    source->path = path;
    // Kept before reading starts: the reader fills the same object through `source`, so the
    // database's members can already see it during the read. It also stays in place if the reader
    // throws.
    kept = source;
    OdStringArray warnings = OdDxfReader(database, file, *source, progress).read();
    // These two look at the loaded database, so they must follow the read.
    warnings.append(OdDbLayerStateManager(&database).problems());
    warnings.append(odlyGetLayerFilterManager(&database)->problems());
    return warnings;
}

// Lets the getters below work for a drawing that was never read from a file: they return the
// defaults of OdDxfSource instead of following a null pointer.
const OdDxfSource& orNone(const std::shared_ptr<const OdDxfSource>& source)
{
    static const OdDxfSource none;
    return source ? *source : none;
}

} // namespace

OdStringArray OdDbDatabase::readFile(const OdString& path, const OdProgress& progress)
{
    QFile file(path);
    openToRead(file);
    return readDrawing(*this, file, path, progress, m_source);
}

OdStringArray OdDbDatabase::readFile(const QByteArray& contents, const OdString& path, const OdProgress& progress)
{
    QBuffer buffer;
    // The contents must be set before the buffer is opened, because QBuffer ignores setData while
    // it is open. The path is only recorded; nothing is opened there.
    buffer.setData(contents);
    buffer.open(QIODevice::ReadOnly);
    return readDrawing(*this, buffer, path, progress, m_source);
}

OdStringArray OdDbDatabase::writeFile(const OdString& path, OdDb::SaveType type, OdDb::DwgVersion version,
                                      const OdProgress& progress, int dxfPrecision)
{
    checkWritable(type, version);
    // QSaveFile writes to a temporary file and replaces the target only on commit. An exception
    // before that leaves an existing drawing as it was.
    QSaveFile file(path);
    const auto failure = [&](const QString& reason) {
        return OdError(eCannotWriteFile, tr("%1 cannot be written: %2").arg(path, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failure(file.errorString());
    OdStringArray leftOut;
    try {
        leftOut = writeFile(file, type, version, progress, dxfPrecision);
    } catch (const OdError& error) {
        // The device form knows no path, so its write errors get one here. Others, such as
        // eInvalidInput for the precision, pass on unchanged.
        if (error.code() == eCannotWriteFile)
            throw failure(error.description());
        throw;
    }
    // The list of what was left out is returned only once the file is in place; a refused commit
    // throws instead.
    if (const std::optional<QString> refused = odCommitSaved(file))
        throw failure(*refused);
    return leftOut;
}

OdStringArray OdDbDatabase::writeFile(QIODevice& device, OdDb::SaveType type, OdDb::DwgVersion version,
                                      const OdProgress& progress, int dxfPrecision)
{
    checkWritable(type, version);
    if (dxfPrecision < 0 || dxfPrecision > kFullDxfPrecision)
        throw OdError(eInvalidInput, tr("The precision of a DXF file lies between 0 and 16 decimal places."));
    if (!getModelSpaceId() || !getPaperSpaceId())
        throw OdError(eNotApplicable, tr("A drawing that was never initialized cannot be written."));
    // Comes after the checks, so a refused call does not reach the variables, and before the
    // writer runs. A write that fails later has already passed this point.
    variables().noteSave();
    return OdDxfWriter(*this, orNone(m_source), device, type, version, progress, dxfPrecision).write();
}

OdString OdDbDatabase::getFilename() const
{
    return orNone(m_source).path;
}

OdDb::DwgVersion OdDbDatabase::version() const
{
    return orNone(m_source).version;
}

OdDb::SaveType OdDbDatabase::originalFileType() const
{
    return orNone(m_source).type;
}

OdDbObjectIdArray OdDbLoader::objectsWithExtensions(const OdDbDatabase& database)
{
    const std::vector<OdDbObjectId>& read = orNone(database.m_source).withExtensions;
    // Sorts a copy by handle, so the order in the kept source is untouched.
    OdDbObjectIdArray ids(read.begin(), read.end());
    std::ranges::sort(ids, {}, &OdDbObjectId::getHandle);
    return ids;
}

void OdDbLoader::adoptFile(OdDbDatabase& database, const OdString& path)
{
    // The kept source is const and may be shared, so a changed copy replaces it. The version, the
    // type and the other details carry over; only the path differs.
    auto source = std::make_shared<OdDxfSource>(orNone(database.m_source));
    source->path = path;
    database.m_source = std::move(source);
}
