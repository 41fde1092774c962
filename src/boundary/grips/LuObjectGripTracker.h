#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbEntity.h"

#include <map>
#include <set>

class CLuBoundaryUtils;
class CLuDocument;

/// Keeps the boundary entities of the selected hatches and revision clouds of one document, shows those of hatches,
/// and lets the registered utility write edits of them back when a selected object changes.
///
/// The host makes one for each document, installs it in the document's input context and binds it with `Init`. The
/// entities are shared with the utilities' caches.
class CLuObjectGripTracker : public CLuTracker {
public:
    using Boundaries = std::map<OdDbObjectId, OdDbEntityPtrArray>;

    CLuObjectGripTracker();
    CLuObjectGripTracker(const CLuObjectGripTracker&) = delete;
    CLuObjectGripTracker& operator=(const CLuObjectGripTracker&) = delete;
    /// It is no longer the tracker of its document.
    ~CLuObjectGripTracker() override;

    /// Makes it the tracker of the document, in place of any other.
    void Init(CLuDocument* document);
    /// Null for no document, or one that has none.
    static CLuObjectGripTracker* GetTracker(const CLuDocument* document);

    // What the selection of the active document does to it

    void OnObjectAppended(const OdDbObjectId& id);
    void OnObjectRemoved(const OdDbObjectId& id);
    void OnObjectModified(const OdDbObjectId& id);
    /// Forgets every boundary, empties the hatch utility's caches and takes the boundaries off the screen.
    void ClearSelection();
    /// Takes the hatch utility's entities of the object again (`keep`), or forgets them.
    void updateBoundaries(OdDbObjectId id, bool keep);

    const Boundaries& GetBoundaries() const { return m_boundaries; }

    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// The registered utility that serves the entity, if any: that of hatches for a hatch that is not associative,
    /// that of clouds for a revision cloud while REVCLOUDGRIPS is 1.
    static CLuBoundaryUtils* GetBoundaryUtilsForEntity(const OdDbEntityPtr& entity);

private:
    /// The selected entity and its utility, when there is a utility of hatches at all.
    std::pair<OdDbEntityPtr, CLuBoundaryUtils*> served(OdDbObjectId id) const;
    /// Whether the object was changed.
    bool evaluate(OdDbObjectId id);
    void requestRedraw();

    Boundaries m_boundaries;
    CLuDocument* m_document = nullptr;
    /// The objects whose modification is being handled, and those whose handling rewrote them and whose notice of
    /// that is still to come. Neither notice is one to handle.
    std::set<OdDbObjectId> m_handling;
    std::set<OdDbObjectId> m_ownRewrites;
    bool m_noticedOwnRewrite = false;

    static std::map<const CLuDocument*, CLuObjectGripTracker*> s_pObjectGripTrackers;
};
