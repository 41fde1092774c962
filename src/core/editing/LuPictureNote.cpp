/*
 * Reads and writes the extended data of a picture note, and equips a copied note with a picture of
 * its own. Read walks the chain of items in a fixed order, which Write must keep for a record to
 * be readable again. The copy step reads the record, files a new definition in the image
 * dictionary, appends an image for it to the owner block and writes the changed record back, with
 * the captions carried over.
 */
#include "core/editing/LuPictureNote.h"

#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

constexpr const char* kPictureLayer = "COLLABORATION";

/// The picture's name and the time, with a number when that is taken.
OdString unusedKey(const OdDbDictionary& dictionary, const OdDbRasterImageDef& source)
{
    QString path = source.activeFileName();
    // Without an active file the stored path has to do. Its backslashes are turned because Qt
    // takes them for separators on Windows only: elsewhere "pics\roof.png" would give the base
    // name "pics\roof" instead of "roof".
    if (path.isEmpty())
        path = QString(source.sourceFileName()).replace('\\', '/');
    const QDateTime now = QDateTime::currentDateTime();
    const QString stem =
        QFileInfo(path).baseName() + '_' + now.date().toString(Qt::ISODate) + '_' + now.time().toString("hh:mm:ss.zzz");

    // A stem that is taken is tried again as stem_2, then stem_3, until the dictionary has no such
    // key.
    QString key = stem;
    for (int number = 2; dictionary.has(key); ++number)
        key = stem + '_' + QString::number(number);
    return key;
}

/// The source knows the picture's size and resolution, so the file need not be read, nor even be there.
OdDbRasterImageDefPtr unloadedCopyOf(const OdDbRasterImageDef& source)
{
    const OdDbRasterImageDefPtr definition = source.clone();
    definition->setSourceFileName(source.sourceFileName());
    definition->unload();
    return definition;
}

OdDbRasterImagePtr imageOfSameSize(const OdDbRasterImage& source, OdDbObjectId definition, const OdGePoint3d& origin,
                                   const OdGePlane& plane)
{
    OdGePoint3d unused;
    OdGeVector3d width, height, xAxis, yAxis;
    source.getOrientation(unused, width, height);
    plane.getCoordSystem(unused, xAxis, yAxis);

    const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setDatabaseDefaults(definition.database(), true);
    image->setImageDefId(definition);
    // The plane gives the directions and the source only the lengths: on the world XY plane a
    // width vector of (3, 4, 0) becomes (5, 0, 0).
    image->setOrientation(origin, xAxis.normal() * width.length(), yAxis.normal() * height.length());
    for (const auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip})
        image->setDisplayOpt(option, true);
    // In a drawing without this layer the image stays on the one that the database defaults gave
    // it.
    if (const OdDbObjectId layer = definition.database()->findRecord(OdDb::Table::Layer, kPictureLayer))
        odCheck(image->setLayer(layer));
    return image;
}

} // namespace

std::optional<CLuPictureNoteRecord> CLuPictureNoteRecord::Read(const OdDbObject* note)
{
    // An object of another kind gets a null chain, so the first take fails and the result is
    // empty.
    OdResBufPtr item = note->isKindOf(OdDbBlockReference::desc()) ? note->xData(kApplication) : nullptr;
    // Hands out the current item and steps on only if its code matches. On a mismatch, or at the
    // end of the chain, it gives null and stays where it is, which is also what ends the caption
    // loop at the closing brace.
    const auto take = [&](int code) {
        return item && item->restype() == code ? std::exchange(item, item->next()) : nullptr;
    };
    if (!take(OdResBuf::kDxfRegAppName) || !take(OdResBuf::kDxfXdControlString))
        return std::nullopt;
    const OdResBufPtr key = take(OdResBuf::kDxfXdAsciiString);
    const OdResBufPtr definition = take(OdResBuf::kDxfXdHandle);
    // Two handles in a row are told apart by position alone: the definition comes first, the image
    // second.
    const OdResBufPtr image = take(OdResBuf::kDxfXdHandle);
    if (!key || !definition || !image)
        return std::nullopt;

    const OdDbDatabase* database = note->database();
    CLuPictureNoteRecord record{key->getString(), definition->getObjectId(database), image->getObjectId(database), {}};
    while (const OdResBufPtr caption = take(OdResBuf::kDxfXdAsciiString))
        record.captions.append(caption->getString());
    return record;
}

void CLuPictureNoteRecord::Write(OdDbObject* note) const
{
    OdResBufBuilder items;
    items.add(OdResBuf::kDxfRegAppName, kApplication).add(OdResBuf::kDxfXdControlString, "{");
    items.add(OdResBuf::kDxfXdAsciiString, key);
    items.add(OdResBuf::kDxfXdHandle, definition).add(OdResBuf::kDxfXdHandle, image);
    for (const OdString& caption : captions)
        items.add(OdResBuf::kDxfXdAsciiString, caption);
    note->setXData(items.add(OdResBuf::kDxfXdControlString, "}").first());
}

void updateXdataForPnote(OdDbObjectPtr copy, CLuDatabasePtr db, const OdGePlane& plane, OdDbBlockTableRecordPtr owner,
                         const OdGeMatrix3d&)
{
    std::optional<CLuPictureNoteRecord> record = CLuPictureNoteRecord::Read(copy);
    if (!record)
        return;
    const auto sourceDefinition = record->definition.openAs<OdDbRasterImageDef>();
    const auto sourceImage = record->image.openAs<OdDbRasterImage>();
    const auto dictionary = OdDbRasterImageDef::imageDictionary(db).openAs<OdDbDictionary>(OdDb::kForWrite);
    // Nothing has been created up to here, so a note whose picture cannot be found keeps its
    // copied record unchanged.
    if (!sourceDefinition || !sourceImage || !dictionary)
        return;

    // The key must be a free one, because setAt under a taken name would replace the definition
    // that another picture uses.
    record->key = unusedKey(*dictionary, *sourceDefinition);
    record->definition = dictionary->setAt(record->key, unloadedCopyOf(*sourceDefinition));
    const OdGePoint3d position = OdDbBlockReferencePtr(copy)->position();
    const OdDbBlockTableRecordPtr block = owner->objectId().safeOpenObject(OdDb::kForWrite);
    // The definition had to be filed first, since the image refers to it by the id that setAt
    // returned.
    record->image = block->appendOdDbEntity(imageOfSameSize(*sourceImage, record->definition, position, plane));
    record->Write(copy);
}
