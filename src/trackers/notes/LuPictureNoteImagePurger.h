#pragma once

#include "sdk/database/OdDbDatabaseReactor.h"

/// While a command runs: erasing a picture note erases its raster image, and the image's definition when no other
/// image shows it.
class CLuPictureNoteImagePurger : public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erasing) override;
};
