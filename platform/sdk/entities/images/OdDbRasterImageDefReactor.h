#pragma once

#include "sdk/database/OdDbObject.h"

/// How a definition knows its images: each image owns one of these, which is a persistent reactor of its definition.
class OdDbRasterImageDefReactor : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbRasterImageDefReactor);

    /// Has the image drawn again.
    void modified(const OdDbObject* definition) override;
    void describe(OdDbFiler& filer) override;
};

using OdDbRasterImageDefReactorPtr = OdSmartPtr<OdDbRasterImageDefReactor>;
