#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdRxObject.h"

class OdGiSubEntityTraits;
class OdGiViewportDraw;
class OdGiWorldDraw;

/// Anything a vectorizer can draw: database objects, and the transient shapes of trackers and editors.
///
/// Drawing has two passes. What looks the same from everywhere is emitted in `subWorldDraw`; when that returns false,
/// `subViewportDraw` follows for each view.
class OdGiDrawable : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdGiDrawable);

    enum SetAttributesFlags : unsigned {
        kDrawableNone = 0,
        kDrawableIsAnEntity = 1,
        kDrawableIsInvisible = 16,
        kDrawableRegenDraw = 256, ///< What it draws may not be cached.
    };

    /// Sets the traits that the drawable starts with.
    virtual unsigned subSetAttributes(OdGiSubEntityTraits*) const { return kDrawableNone; }
    virtual bool subWorldDraw(OdGiWorldDraw*) const { return true; }
    virtual void subViewportDraw(OdGiViewportDraw*) const {}

    /// Null for a transient drawable.
    virtual OdDbObjectId id() const { return {}; }
    bool isPersistent() const { return !id().isNull(); }
};

using OdGiDrawablePtr = OdSmartPtr<OdGiDrawable>;
