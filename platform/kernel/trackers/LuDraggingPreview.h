#pragma once

#include "sdk/database/OdDbEntity.h"

#include <map>

class CLuDocument;

/// Working copies of the objects that a drag changes, so that a preview never touches the drawing.
///
/// The copies are entities in no database, made with `clone()`. Each update starts from fresh copies of the drawing's
/// objects, changes them, and shows them:
///
///     const auto preview = CLuDraggingPreview::Create(ids, CLuDraggingPreview::kStretch);
///     userIO->SetDraggingPreview(preview.get());       // others find the copies through the request's document
///     ...
///     preview->BeginUpdate();                          // for each cursor point
///     preview->CloneObjects();
///     if (const OdDbEntityPtr copy = preview->GetClone(id))
///         copy->transformBy(matrix);
///     preview->EndUpdate();
///     preview->Refresh();
///     ...
///     for (const OdDbEntityPtr& entity : preview->GetEntities())   // in the preview's subWorldDraw
///         draw->geometry().draw(entity);
///     ...
///     userIO->SetDraggingPreview(nullptr);
///
/// The kernel never draws a preview by itself: the tracker that holds it draws its entities.
class CLuDraggingPreview : public OdRxObject {
public:
    /// What the drag does to the objects, as the tracker that shows them tells.
    enum PreviewTransform : int { kNoTransform = 0, kTranslation = 1, kTransformation = 2, kStretch = 3 };

    /// Null when none of the ids opens.
    static OdSmartPtr<CLuDraggingPreview> Create(const OdDbObjectIdArray& ids, PreviewTransform transform);

    PreviewTransform GetTransform() const { return m_transform; }
    /// The previewed objects, in the order given, each once.
    const OdDbObjectIdArray& GetIds() const { return m_ids; }

    /// Forgets the copies of the last update; until `CloneObjects` there are none.
    virtual void BeginUpdate();
    /// Copies each object from the drawing anew. One that no longer opens gets no copy.
    virtual void CloneObjects();
    /// The working copy of an object in this update; null for an object that has none.
    virtual OdDbEntityPtr GetClone(OdDbObjectId id) const;
    /// Puts another entity in the place of an object's copy, such as the outline of a viewport.
    virtual void ReplaceClone(OdDbObjectId id, OdDbEntityPtr entity);
    /// The entities of this update are what the preview shows from now on.
    virtual void EndUpdate();
    /// Asks the views of the document whose request shows the preview to draw it anew.
    virtual void Refresh();
    /// What the preview shows: after an update, the copies in the order of the ids, and what was put in their place.
    virtual const OdDbEntityPtrArray& GetEntities() const { return m_shown; }
    /// What the preview shows of an object since the last update ended: its copy, or what was put in its place; null
    /// for an object that it does not show, and for the entities that a subclass shows without saying whose they are.
    OdDbEntityPtr GetShownEntity(OdDbObjectId id) const;

protected:
    CLuDraggingPreview(const OdDbObjectIdArray& ids, PreviewTransform transform);
    friend class OdRxObjectImpl<CLuDraggingPreview>;

    /// Ends the update with these entities in place of the copies.
    void Show(OdDbEntityPtrArray entities);
    /// A fresh copy of one object from the drawing; null for one that does not open as an entity.
    static OdDbEntityPtr CloneObject(OdDbObjectId id);

private:
    /// The entities that the current update makes, which replace those shown when it ends.
    OdDbEntityPtrArray m_making;
    OdDbObjectIdArray m_ids;
    PreviewTransform m_transform;
    /// Where each object's copy is in the entities being made.
    std::map<OdDbObjectId, int> m_places;
    OdDbEntityPtrArray m_shown;
    /// Where each object's entity is among those shown.
    std::map<OdDbObjectId, int> m_shownPlaces;
    int m_updates = 0;
};

using CLuDraggingPreviewPtr = OdSmartPtr<CLuDraggingPreview>;
