/*
 * Brings picture files into the drawing, as plain images or as notes with a picture beside them,
 * and saves clipboard objects as a picture. The two interactive ways share a path: askPicture
 * loads a definition outside the drawing, the questions follow, and enter then puts it into the
 * image dictionary, whose id the new image refers to. The other two commands ask for a file name
 * and leave the rest to CLuInsertCommands.
 */
#include "core/editing/LuPictureNote.h"
#include "insertion/LuInsertCommands.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "trackers/previews/insertion/LuElasticImageFixedTracker.h"
#include "trackers/previews/insertion/LuElasticImageRotateTracker.h"
#include "trackers/previews/insertion/LuElasticImageScaleTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QFileInfo>

namespace workbench {
namespace {

constexpr const char* kImageFilter = "Images (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)";

/// A picture of the file, loaded, in no database yet; null when it cannot be read.
OdDbRasterImageDefPtr askPicture(CLuUserIO& io)
{
    // A file that fails to load is reported and asked for again, so what is returned is a loaded
    // picture.
    for (;;) {
        CLuString path;
        unlessCancelled(io.GetFileName("Select image file", {}, &path, CLuUserIO::kOpenFile, kImageFilter, "png"));
        const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
        definition->setSourceFileName(QFileInfo(path).absoluteFilePath());
        // The sides must be positive because the callers divide by the width to get the picture's
        // proportions.
        if (definition->load() == eOk && definition->size().x > 0 && definition->size().y > 0)
            return definition;
        io.PrintMessage(QString("The image \"%1\" cannot be read.").arg(QString(path).toHtmlEscaped()));
    }
}

/// Enters the picture in the drawing's image dictionary under its file's name, numbered when that is taken.
OdDbObjectId enter(CLuDatabase& database, const OdDbRasterImageDefPtr& definition)
{
    const auto dictionary =
        OdDbRasterImageDef::createImageDictionary(&database).openAs<OdDbDictionary>(OdDb::kForWrite);
    // Only the last suffix is dropped: "plan.v2.png" gives the key "plan.v2", then "plan.v2_2" and
    // "plan.v2_3" while the earlier ones are taken. Attaching the same file twice thus makes two
    // entries.
    const QString stem = QFileInfo(definition->sourceFileName()).completeBaseName();
    QString key = stem;
    for (int number = 2; dictionary->has(key); ++number)
        key = stem + '_' + QString::number(number);
    return dictionary->setAt(key, definition);
}

/// The image is placed by its lower left corner, one unit wide at scale 1, and is scaled and turned about there.
int attachImage(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDocument* document = io.GetDocument();
    CLuDatabase& database = *context.GetDatabase();
    const OdDbRasterImageDefPtr picture = askPicture(io);
    const double width = 1;
    // Height for a width of one unit: a picture of 1600 by 900 pixels gets 0.5625.
    const double height = picture->size().y / picture->size().x;

    OdGePoint3d corner;
    CLuElasticImageFixedTracker placing(nullptr, document, corner, width, height, 1, 0);
    corner = *askPointOr(io, "Specify insertion point", {}, nullptr, &placing, false);

    // Each tracker is built after the answer before it, since it needs the corner, and later the
    // scale, already filled in.
    CLuElasticImageScaleTracker scaling(nullptr, document, corner, width, height, 0);
    const double one = 1;
    double scale = 1;
    io.SetInputFlags(kPositive | CLuUserIO::kDashedRubberBand);
    // The scale is asked for as a distance from the corner. As the picture is one unit wide at
    // scale 1, a point 5 units away makes it 5 wide, and a height of 0.5625 becomes 2.8125.
    unlessCancelled(io.GetDist("Specify scale factor", &one, &corner, &scale, nullptr, &scaling));

    CLuElasticImageRotateTracker turning(nullptr, document, corner, width, height, scale, false, 0);
    const double none = 0;
    double rotation = 0;
    io.SetInputFlags(CLuUserIO::kDashedRubberBand);
    unlessCancelled(io.GetOrient("Specify rotation angle", &none, &corner, &rotation, nullptr, &turning));

    const OdGePlane plane = database.GetWorkingPlane();
    // Turns about the normal of the user's working plane, so the picture stays in that plane. Only
    // directions are transformed below, so the matrix needs no centre.
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(rotation, plane.normal());
    const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setDatabaseDefaults(&database, true);
    // The definition enters the drawing only now, after the last question, so a cancelled command
    // leaves no unused entry in the dictionary.
    image->setImageDefId(enter(database, picture));
    // The two vectors carry both direction and size: their lengths are the picture's width and
    // height in the drawing.
    image->setOrientation(corner, OdGeVector3d(plane.xAxis()).transformBy(turn) * (width * scale),
                          OdGeVector3d(plane.yAxis()).transformBy(turn) * (height * scale));
    database.AppendToActiveBlock(image);
    return LuResult::kNormal;
}

/// The mark that a picture note shows while its picture is put away: a small camera, one unit wide.
OdDbObjectId noteBlock(CLuDatabase& database)
{
    constexpr const char* kName = "PNOTE";
    // The mark is built once per drawing; a block that already has this name is used as it stands.
    if (const OdDbObjectId existing = database.findRecord(OdDb::Table::Block, kName))
        return existing;
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(kName);
    // The record joins the block table first, so the parts below are appended to a block that is
    // already in the database.
    const OdDbObjectId id =
        OdDbSymbolTablePtr(database.getTableId(OdDb::Table::Block).safeOpenObject(OdDb::kForWrite))->add(block);

    const OdDbPolylinePtr body = OdDbPolyline::createObject();
    // Four corners are enough, as closing the polyline draws the last side. The lens sits at the
    // middle of the 1 by 0.7 body, and its radius of 0.22 keeps it inside the half height of 0.35.
    for (const OdGePoint2d& corner : {OdGePoint2d(0, 0), {1, 0}, {1, 0.7}, {0, 0.7}})
        body->addVertexAt(body->numVerts(), corner);
    body->setClosed(true);
    const OdDbCirclePtr lens = OdDbCircle::createObject();
    lens->setCenter({0.5, 0.35, 0});
    lens->setRadius(0.22);
    for (const OdDbEntityPtr& part : {OdDbEntityPtr(body), OdDbEntityPtr(lens)}) {
        part->setDatabaseDefaults(&database, true);
        block->appendOdDbEntity(part);
    }
    return id;
}

/// A note at a point, and its picture beside it, four units wide; the picture stays put away until the note is
/// clicked. Without a title the note has no texts, and its picture is called by the default name.
int addPictureNote(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const OdDbRasterImageDefPtr picture = askPicture(io);
    // Taken while the picture is still loaded; the size of the image below is worked out from this
    // copy.
    const OdGeVector2d pixels = picture->size();
    const OdGePoint3d place = askPoint(io, "Specify location of note");

    CLuString title;
    CLuString description;
    unlessCancelled(io.GetString(true, "Enter title <none>", {}, &title));
    if (!title.isEmpty())
        unlessCancelled(io.GetString(true, "Enter description <none>", {}, &description));

    picture->unload();
    CLuPictureNoteRecord record;
    record.definition = enter(database, picture);
    // The key is read back from the dictionary, because enter may have added a number to the
    // file's name.
    record.key = OdDbDictionaryPtr(picture->ownerId().safeOpenObject())->nameAt(record.definition);
    if (!title.isEmpty())
        record.captions = {title, description};

    const OdGePlane plane = database.GetWorkingPlane();
    const double width = 4;
    const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setDatabaseDefaults(&database, true);
    image->setImageDefId(record.definition);
    // The lower left corner lies 1.5 units along the x axis from the note, which leaves half a
    // unit beside the mark. With 1600 by 900 pixels the picture measures 4 by 2.25.
    image->setOrientation(place + plane.xAxis() * 1.5, plane.xAxis() * width,
                          plane.yAxis() * (width * pixels.y / pixels.x));
    record.image = database.AppendToActiveBlock(image);

    const OdDbBlockReferencePtr note = OdDbBlockReference::createObject();
    note->setDatabaseDefaults(&database, true);
    note->setBlockTableRecord(noteBlock(database));
    // This gives the mark the tilt and turn of the user's axes, but also shifts it by their
    // origin. The position is therefore set afterwards; the other way round, the shift would move
    // the note off the picked place.
    odCheck(note->transformBy(database.GetUserToWorld()));
    note->setPosition(place);
    database.AppendToActiveBlock(note);
    // Written last, when the record holds the ids of both the definition and the image, and the
    // note itself is in the drawing.
    record.Write(note);
    return LuResult::kNormal;
}

/// The picture at a picked point, in the size that its resolution gives it in the drawing's units.
int attachImageBySize(CLuCommandContext& context)
{
    CLuString path;
    unlessCancelled(
        context.GetUserIO()->GetFileName("Select image file", {}, &path, CLuUserIO::kOpenFile, kImageFilter, "png"));
    return CLuInsertCommands::InsertImage(&context, QFileInfo(path).absoluteFilePath());
}

/// A picture of the drawing objects that another program has put on the clipboard.
int clipboardToImage(CLuCommandContext& context)
{
    CLuString path;
    unlessCancelled(context.GetUserIO()->GetFileName("Save picture as", {}, &path, CLuUserIO::kSaveFile,
                                                     "Images (*.png *.bmp *.jpg)", "png"));
    return CLuInsertCommands::WriteDWGtoBitmap(&context, path);
}

const CommandGroup group("Insert",
                         {
                             {"IMAGEATTACH", "Raster Image",
                              "Attaches a picture file, placed, scaled and turned with the cursor", attachImage},
                             {"ATTACHIMAGE", "Raster Image at Its Size",
                              "Attaches a picture file in the size that its resolution gives it", attachImageBySize},
                             {"CLIPTOIMAGE", "Clipboard to Picture",
                              "Saves the drawing objects on the clipboard as a picture file", clipboardToImage},
                             {"PNOTE", "Picture Note",
                              "Puts a picture note, which shows its picture when it is clicked", addPictureNote},
                         });

} // namespace
} // namespace workbench
