/*
 * Holds the name of a picture file with the size and resolution last taken from it, and reads the
 * pixels when they are first asked for. m_wanted says whether there should be a picture, while
 * m_picture is a cache that is not filed: without a value the file has not been tried, and a null
 * QImage records a failed read. load and setImage fill it, unload and replaced data empty it, and
 * a mutex guards it.
 */
#include "sdk/entities/images/OdDbRasterImageDef.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

#include <QDir>
#include <QFileInfo>

ODRX_DEFINE_STORED_MEMBERS(OdDbRasterImageDef, OdDbObject, "AcDbRasterImageDef", "IMAGEDEF");

namespace {

constexpr char kDictionaryKey[] = "ACAD_IMAGE_DICT";
constexpr double kMillimetresPerMetre = 1000;

QImage readPicture(const QString& path)
{
    return QFileInfo(path).isFile() ? QImage(path) : QImage();
}

/// Qt gives a picture whose file has no resolution that of the screen.
bool hasOwnResolution(const QImage& picture)
{
    // A picture that Qt has just made carries the default resolution, so a file with those same
    // figures in both directions counts as having none.
    const QImage blank(1, 1, QImage::Format_Mono);
    return picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0 &&
           (picture.dotsPerMeterX() != blank.dotsPerMeterX() || picture.dotsPerMeterY() != blank.dotsPerMeterY());
}

} // namespace

OdDbObjectId OdDbRasterImageDef::imageDictionary(const OdDbDatabase* database)
{
    return database->getDictionaryId(kDictionaryKey, false);
}

OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* database)
{
    return database->getDictionaryId(kDictionaryKey, true);
}

void OdDbRasterImageDef::setSourceFileName(const OdString& name)
{
    assertWriteEnabled();
    m_sourceFile = name;
    // An earlier active file would hide the new name, since activeFileName tries it first.
    m_activeFile.clear();
}

OdString OdDbRasterImageDef::activeFileName() const
{
    if (!m_activeFile.isEmpty())
        return m_activeFile;

    const QString source = QString(m_sourceFile).replace('\\', '/');
    const QDir folder = QFileInfo(database() ? database()->getFilename() : OdString()).dir();
    // For ../pics/a.png and a drawing in /plans, this tries /plans/../pics/a.png, then the path as
    // it stands, then /plans/a.png. The first that is a file wins.
    for (const QString& path : {folder.filePath(source), source, folder.filePath(QFileInfo(source).fileName())}) {
        if (const QFileInfo file(path); file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

void OdDbRasterImageDef::setActiveFileName(const OdString& name)
{
    assertWriteEnabled();
    m_activeFile = name;
}

OdResult OdDbRasterImageDef::load()
{
    const QImage picture = readPicture(activeFileName());
    if (picture.isNull())
        return eCannotOpenFile;
    setImage(picture);
    return eOk;
}

void OdDbRasterImageDef::setImage(const QImage& picture)
{
    assertWriteEnabled();
    m_wanted = true;
    m_size.set(picture.width(), picture.height());
    m_units = hasOwnResolution(picture) ? kCentimeter : kNone;
    // At 4000 dots per metre a pixel measures 1000 / 4000 = 0.25 mm. hasOwnResolution has already
    // ruled out a division by zero.
    if (m_units == kNone)
        m_pixelSize.set(1, 1);
    else
        m_pixelSize.set(kMillimetresPerMetre / picture.dotsPerMeterX(), kMillimetresPerMetre / picture.dotsPerMeterY());
    keepPicture(picture);
}

void OdDbRasterImageDef::unload()
{
    assertWriteEnabled();
    m_wanted = false;
    keepPicture(std::nullopt);
}

QImage OdDbRasterImageDef::image() const
{
    if (!m_wanted)
        return {};
    // Held during the read, so that a second thread waits for the picture instead of reading the
    // file again.
    const std::lock_guard lock(m_pictureMutex);
    if (!m_picture)
        m_picture = readPicture(activeFileName());
    return *m_picture;
}

void OdDbRasterImageDef::keepPicture(std::optional<QImage> picture)
{
    const std::lock_guard lock(m_pictureMutex);
    m_picture = std::move(picture);
}

void OdDbRasterImageDef::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    int classVersion = 0;
    filer.subclass("AcDbRasterImageDef");
    filer.field(90, classVersion);
    filer.field(1, m_sourceFile);
    filer.field(OdDbFiler::kUnstored, m_activeFile);
    filer.field(10, m_size);
    filer.field(11, m_pixelSize);
    filer.field(280, m_wanted);
    filer.field(281, m_units);
}

void OdDbRasterImageDef::subDataReplaced()
{
    keepPicture(std::nullopt);
}
