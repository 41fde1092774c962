#include "insertion/LuInsertCommands.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/units/LuUnitScaling.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/entities/images/OdDbRasterImageDefReactor.h"
#include "trackers/previews/insertion/LuElasticImageFixedTracker.h"

#include <QFileInfo>

namespace {

/// The name under which the drawing keeps a picture file: the file's name up to its first dot, or its whole name
/// where nothing stands before that dot (a drawing keeps nothing under an empty name).
CLuString imageKey(const CLuString& fileName)
{
    const QFileInfo file(fileName);
    return file.baseName().isEmpty() ? file.fileName() : file.baseName();
}

/// The size of the picture in drawing units, or nothing when it cannot be given one.
std::optional<OdGeVector2d> imageSize(const OdDbRasterImageDef& definition, OdDb::UnitsValue units)
{
    const OdGeVector2d pixels = definition.size();
    const OdGeVector2d pixelSize = definition.resolutionMMPerPixel();
    const double widthMM = pixelSize.x * pixels.x;
    const double heightMM = pixelSize.y * pixels.y;
    if (units != OdDb::kUnitsUndefined && definition.resolutionUnits() != OdDbRasterImageDef::kNone)
        return OdGeVector2d(CLuUtils::transformMMToUnit(widthMM, heightMM, units, true),
                            CLuUtils::transformMMToUnit(widthMM, heightMM, units, false));
    // One drawing unit wide, in its own proportions.
    if (widthMM == 0)
        return std::nullopt;
    return OdGeVector2d(1, heightMM / widthMM);
}

} // namespace

int CLuInsertCommands::InsertImage(CLuCommandContext* context, const CLuString& fileName)
{
    CLuUserIO* userIO = context ? context->GetUserIO() : nullptr;
    if (!userIO)
        return LuResult::kError;
    CLuDocument* document = context->GetDocument();
    CLuDatabase* database = context->GetDatabase();
    const OdGePlane plane = database->GetWorkingPlane();

    const OdDbDictionaryPtr dictionary =
        OdDbRasterImageDef::createImageDictionary(database).safeOpenObject(OdDb::kForWrite);
    const CLuString key = imageKey(fileName);
    // Another kind of object under the key throws here.
    OdDbRasterImageDefPtr definition = dictionary->getAt(key, OdDb::kForWrite);
    bool created = false;
    if (!definition) {
        definition = OdDbRasterImageDef::createObject();
        dictionary->setAt(key, definition);
        definition->setSourceFileName(fileName);
        if (definition->load() != eOk) {
            // Out of the dictionary and erased too, so that no definition of nothing is left in the drawing.
            dictionary->remove(key);
            definition->erase(true);
            userIO->PrintMessage(tr("Invalid or unsupported image file."));
            return LuResult::kError;
        }
        created = true;
    } else {
        userIO->PrintMessage(tr("Image \"%1\" has already been defined.").arg(key));
        userIO->PrintMessage(tr("Using existing definition."));
    }
    const auto withdraw = [&](int result) {
        if (created)
            RemoveImageDef(definition);
        return result;
    };

    const OdGeVector2d pixels = definition->size();
    if (pixels.x == 0 || pixels.y == 0)
        return withdraw(LuResult::kError);
    const auto units = static_cast<OdDb::UnitsValue>(static_cast<int>(database->get(OdVar::INSUNITS)));
    const std::optional<OdGeVector2d> size = imageSize(*definition, units);
    if (!size)
        return withdraw(LuResult::kError);

    CLuElasticImageFixedTracker preview(nullptr, document, OdGePoint3d::kOrigin, size->x, size->y, 1.0, 0.0);
    OdGePoint3d position;
    userIO->SetKeywords(CLuUserIO::kNoEmpty, {});
    const int result = userIO->GetPoint(userIO->FormatPrompt(tr("Specify position")), nullptr, nullptr, &position,
                                        &preview, {}, false);
    userIO->SetKeywords(0, {});
    if (result != LuResult::kNormal)
        return withdraw(result);

    const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setDatabaseDefaults(database, true);
    // Before the definition is attached the sides are those of one pixel.
    image->setOrientation(position, OdGeVector3d(plane.xAxis()) * (size->x / pixels.x),
                          OdGeVector3d(plane.yAxis()) * (size->y / pixels.y));
    image->setImageDefId(definition->objectId());
    for (const auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip})
        image->setDisplayOpt(option, true);
    OdDbBlockTableRecordPtr(database->GetActiveBlockId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(image);
    return LuResult::kNormal;
}

void CLuInsertCommands::RemoveImageDef(OdSmartPtr<OdDbRasterImageDef> definition)
{
    if (!definition)
        return;
    if (definition->isLoaded())
        definition->unload();
    for (const OdDbObjectId& id : definition->getPersistentReactors()) {
        const OdDbObjectPtr reactor = id.openObject();
        if (!reactor || !reactor->isKindOf(OdDbRasterImageDefReactor::desc()))
            continue;
        const OdDbObjectPtr owner = reactor->ownerId().openObject(OdDb::kForWrite);
        if (!owner)
            continue;
        // An owner that is no image throws, and the definition then stays.
        OdDbRasterImagePtr(owner)->erase(true);
    }
    definition->erase(true);
}
