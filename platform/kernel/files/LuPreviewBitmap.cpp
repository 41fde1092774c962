/*
 * Loads a drawing file and renders its model space to an image, reporting an OdError on the way as
 * false.
 */
#include "kernel/files/LuPreviewBitmap.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuDisplayColors.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "sdk/runtime/OdError.h"

#include <QFileInfo>

namespace {

constexpr QSize kPictureSize(256, 192);
// This is 8388608 bytes; a file of exactly that size is still read.
constexpr qint64 kLargestFile = 8 << 20;

} // namespace

bool CLuPreviewBitmap::Load(const CLuString& path)
{
    // Cleared first, so that a failed load does not leave the picture of the previous file.
    m_image = {};
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > kLargestFile)
        return false;
    try {
        const CLuDatabasePtr database = CLuDatabase::LoadFile(path);
        const OdDbObjectPtr model = database->getModelSpaceId().safeOpenObject();
        m_image =
            OdGi::renderToFit(database, {model.get()}, kPictureSize, GetLuDisplayColors()->GetModelBackgroundColor());
    } catch (const OdError&) {
        return false;
    }
    return !m_image.isNull();
}
