#pragma once

#include "sdk/database/annotation/OdDbAnnotationScale.h"

/// The protocol of entities that can carry annotation scales. An entity that has any has one as its default, and
/// shows one: its own members are its geometry at that scale. It shows the drawing's current annotation scale when it
/// carries it, else its default one; adding and removing scales and changing the current one keep it so. A layout's
/// sheet shows no annotation scale: what stands on it keeps its default one, and the look it has there.
class OdDbObjectContextInterface : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbObjectContextInterface);

    /// In the order in which they were added.
    std::vector<OdDbAnnotationScalePtr> contexts(const OdDbObject* object) const;
    /// Null when the object carries no scale.
    OdDbAnnotationScalePtr defaultContext(const OdDbObject* object) const;
    bool hasContext(const OdDbObject* object, const OdDbAnnotationScale& scale) const;
    /// The scale whose geometry the object's own members hold; null when it carries none.
    OdDbAnnotationScalePtr shownContext(const OdDbObject* object) const;

    // The object must be open for write. The scale may be of another drawing: its name counts.

    /// eKeyNotFound when the object's drawing has no such scale; harmless when the object carries it. The new scale
    /// starts with the placement of the shown one.
    OdResult addContext(OdDbObject* object, const OdDbAnnotationScale& scale) const;
    /// Removing the shown scale shows the one that takes its place; removing the last leaves the geometry as it is.
    OdResult removeContext(OdDbObject* object, const OdDbAnnotationScale& scale) const;
    /// Removes the shown scale last, so that the object keeps the look it has now.
    void removeAllContexts(OdDbObject* object) const;

    /// Brings the object's own members to the scale that its drawing's current annotation scale calls for (on a
    /// sheet, its default scale). The object
    /// may be open for read: it is opened for write, on a locked layer too, only when it shows another scale.
    /// Returns whether anything changed.
    bool showCurrentScale(OdDbObject* object) const;
    /// The same for an object that may have been read from a file while `lastCurrent` was the current scale.
    bool showCurrentScale(OdDbObject* object, const OdString& lastCurrent) const;
    /// A copy in no database of the object as it looks at a scale that it carries; null when it shows that scale
    /// already or does not carry it.
    OdDbObjectPtr copyShowing(const OdDbObject* object, const OdString& scale) const;

    /// The factor on the sizes of an annotative object at the scale it shows: its drawing units per paper unit.
    /// 1 for an object that carries no scale.
    static double sizeFactorOf(const OdDbObject* object);
};

/// Whether the object shows its drawing's current annotation scale where it stands: the model and the blocks that it
/// can show do, and so does what they hold. A layout's sheet is drawn and printed as it stands, at no annotation scale.
bool odDbShowsAnnotationScale(const OdDbObject& object);
/// Shows the drawing's current annotation scale on every annotative entity of every block, attributes included;
/// `lastCurrent` is the scale that was current before.
void odDbShowCurrentAnnotationScale(OdDbDatabase& database, const OdString& lastCurrent);
/// Gives a scale to every annotative entity that carries the scale `carried`, as ANNOAUTOSCALE `mode` allows: 1
/// leaves out those on layers that are off, frozen or locked, 2 those off or frozen, 3 those locked, 4 none; 0 and
/// below add nothing.
void odDbAddScaleToCarriersOf(OdDbDatabase& database, const OdString& carried, const OdDbAnnotationScale& scale,
                              int mode);

class OdDbDimension;

/// Draws an annotative dimension's picture anew, with the sizes of the scale it shows.
OdResult odDbRecomputeAnnotativeDimBlock(OdDbDimension& dimension);
