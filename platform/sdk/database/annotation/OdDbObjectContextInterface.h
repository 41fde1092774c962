#pragma once

#include "sdk/database/annotation/OdDbAnnotationScale.h"

/// The protocol of entities that can carry annotation scales. An entity that has any has one as its default.
class OdDbObjectContextInterface : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbObjectContextInterface);

    /// In the order in which they were added.
    std::vector<OdDbAnnotationScalePtr> contexts(const OdDbObject* object) const;
    /// Null when the object carries no scale.
    OdDbAnnotationScalePtr defaultContext(const OdDbObject* object) const;
    bool hasContext(const OdDbObject* object, const OdDbAnnotationScale& scale) const;

    // The object must be open for write. The scale may be of another drawing: its name counts.

    /// eKeyNotFound when the object's drawing has no such scale; harmless when the object carries it.
    OdResult addContext(OdDbObject* object, const OdDbAnnotationScale& scale) const;
    OdResult removeContext(OdDbObject* object, const OdDbAnnotationScale& scale) const;
};
