#pragma once

#include "sdk/database/OdDbObject.h"

/// The protocol of entities, blocks and styles that can be annotative. The flag is kept in their extended data; a
/// multileader style, which has no protocol of its own, keeps it among its settings, and `annotative` reads it there.
class OdDbAnnotativeObjectPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbAnnotativeObjectPE);

    bool annotative(const OdDbObject* object) const;
    /// An entity that becomes annotative gets the drawing's current scale, and one that ceases to be loses all, and
    /// keeps the geometry of the scale it showed.
    void setAnnotative(OdDbObject* object, bool annotative) const;
    /// Follows the entity's dimension style, text style, multileader style or block, and tells whether that changed
    /// anything.
    bool setFromStyle(OdDbObject* object) const;
};
