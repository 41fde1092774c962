#pragma once

#include "kernel/views/LuEntryNumbers.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuSceneBox.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "sdk/graphics/OdGiSpatialIndex.h"

#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

class CLuView;

/// What a scene remembers: where each entity lies, and the display lists of those that have been looked at.
/// Changes to the drawing are only noted, and worked in at the next question.
class CLuSceneCache : private OdDbDatabaseReactor {
    class Surveyor;
    class ChangeRecorder;

public:
    /// There is one for each entity of the block, so what the list was recorded for is kept once for all the entries
    /// recorded alike, and the flags share a word with its number.
    struct Entry {
        OdDbObjectId id;
        /// Of the finite part, rounded outward; invalid when there is none.
        CLuSceneBox box;
        /// Shared with those that show it for a while, such as a highlight.
        std::shared_ptr<const OdGiDisplayList> list;
        /// Where the list holds only the dots of an entity too small to be more in the view: how far, in pixels for a
        /// unit, the entity's lines reach from their dots.
        float dotReachPerUnit = 0;
        /// Of the list, in the scene's `m_recordings`.
        std::uint32_t recording : 25 = 0;
        bool isEndless : 1 = false;
        /// The box rounded nothing across (x and y), or in depth (z), so that it is the exact one there.
        bool boxIsExactAcross : 1 = true;
        bool boxIsExactInDepth : 1 = true;
        bool listDependsOnZoom : 1 = false;
        bool listDependsOnView : 1 = false;
        bool listIsDots : 1 = false;
        /// The list is painted as the entity's, but keeps none of the entities that drew it.
        bool listIsBare : 1 = false;

        /// Of a measured entity, with no list yet.
        static Entry Measured(OdDbObjectId id, const OdGeExtents3d& box, bool isEndless)
        {
            return {.id = id,
                    .box = CLuSceneBox(box),
                    .isEndless = isEndless,
                    .boxIsExactAcross = CLuSceneBox::isExactAcross(box),
                    .boxIsExactInDepth = CLuSceneBox::isExactInDepth(box)};
        }
    };

    /// What lists were recorded for: the deviation, and the view by its numbers, which a list that depends on them
    /// must match to be shown again. The look that records a list notes one, where it differs from the last.
    struct Recording {
        double deviation = 0;
        unsigned projection = 0;
        /// Of the way the view looked, for lists that keep only dots.
        unsigned orientation = 0;

        bool operator==(const Recording&) const = default;
    };

    /// One look at the scene through a view, during which the drawing does not change.
    class Look {
    public:
        Look(CLuSceneCache& cache, const CLuView& view);

        /// Those that may reach into a rectangle of pixels, in drawing order.
        std::vector<Entry*> FindEntries(const QRectF& pixels) const;
        /// Fine enough for the view. It paints as the entity does, but may hold no more than its dots.
        const OdGiDisplayList& GetList(Entry& entry) { return *GetSharedList(entry); }
        const std::shared_ptr<const OdGiDisplayList>& GetSharedList(Entry& entry);
        /// The same with every point of the entity and the entities that drew each, for picking and selecting;
        /// recorded apart where the entry keeps only dots or a bare list.
        std::shared_ptr<const OdGiDisplayList> GetWholeList(Entry& entry);
        /// Of an entity that is shown; none for one that is not.
        Entry* FindEntry(OdDbObjectId entity) const;
        /// The entries' lists, in their order and fine enough for the view: those that they lack are recorded first,
        /// on as many threads as pay.
        std::vector<const OdGiDisplayList*> Prepare(const std::vector<Entry*>& entries);
        /// Of the entries' lists as they are now.
        CLuScene::ListsStamp StampOf(const std::vector<Entry*>& entries) const;
        /// Whether lists stamped so are still the entries' own and fit this look.
        bool StillHandsOut(const CLuScene::ListsStamp& stamp) const;

    private:
        friend class CLuSceneCache;

        std::optional<OdGeExtents2d> FindFootprint(const QRectF& pixels) const;
        /// Of an entry that has a list.
        const Recording& RecordingOf(const Entry& entry) const { return m_cache.m_recordings[entry.recording]; }
        bool Fits(const Entry& entry) const;
        /// Whether lines that reach so far from their dots, for a unit, are still dots in this look.
        bool KeepsDots(float dotReachPerUnit) const;
        /// Whether the entry may reach into the view, which keeps its list.
        bool MayShow(const Entry& entry) const;
        template <class Recorder>
        void StartRecorder(std::optional<Recorder>& recorder) const;
        /// It may run on a worker thread, with an arena of its own for the dots and bare lists it keeps. Without one,
        /// as for a single entity, where an arena would cost more than it saves, it keeps the whole list.
        void Record(Entry& entry, OdGiRecorder& recorder, OdGiDisplayList::Arena* dots) const;
        void Keep(Entry& entry, OdGiRecorder::Recording&& recording, OdGiDisplayList::Arena* dots) const;
        /// Of a new or changed entity: measures it from what it records for the view where that shows it as
        /// measuring would, else from a survey. It may run on a worker thread.
        void Renew(Entry& entry, ChangeRecorder& recorder, Surveyor& surveyor) const;

        CLuSceneCache& m_cache;
        const OdGiProjection& m_projection;
        double m_deviation;
        /// None where the look has a perspective, in which nothing is kept as dots.
        std::optional<double> m_pixelsPerUnit;
        /// Whether the view shows the scene's viewport: only then are the extents of a recording those of a survey.
        bool m_measuresAsRecorded;
        /// What the lists that it records are noted to be for.
        std::uint32_t m_recording = 0;
        std::optional<OdGiRecorder> m_recorder;
    };

    CLuSceneCache(OdDbObjectId block, OdDbObjectId viewport);
    ~CLuSceneCache() override;

    OdDbObjectId GetBlockId() const { return m_block; }
    void SetStaleCallback(std::function<void()> callback) { m_staleCallback = std::move(callback); }
    void InvalidateAll();
    OdGeExtents3d GetExtents(const OdGeMatrix3d& worldToResult);

private:
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override { NoteContent(object); }
    void objectAppended(const OdDbDatabase*, const OdDbObject* object) override { NoteContent(object); }
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override;
    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool) override { NoteContent(object); }
    void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override { NoteContent(object); }
    void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override { NoteContent(object); }
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;

    void NoteContent(const OdDbObject* object);
    OdDbObjectIdArray ReadFrozenLayers() const;
    OdGiProjection GetPlanProjection() const { return {{}, {0, 0, 1, 1}, m_viewport}; }
    /// With a look, what is measured anew is recorded for it in the same pass.
    void CatchUp(const Look* look);
    void Rebuild(const Look* look);
    /// Each once, in order.
    std::vector<int> TakeChangedEntries();
    void LoadIndex();
    int NumberOf(OdDbObjectId entity);
    std::optional<int> FindNumber(OdDbObjectId entity) const;
    auto IdsOfNumbers() const
    {
        return [this](int number) { return m_entries[number].id; };
    }
    /// Measures the entry anew, and records it too where there is a look. Returns the blocks that it showed. It may
    /// run on a worker thread.
    std::set<OdDbObjectId> Remeasure(Entry& entry, Surveyor& surveyor, const Look* look,
                                     std::optional<ChangeRecorder>& recorder) const;
    /// The same for many, on as many threads as pay.
    void SurveyAll(const std::vector<int>& numbers, const Look* look);
    /// It may run on a worker thread.
    void Measure(Entry& entry, Surveyor& surveyor) const;
    void NoteSurvey(int number, const std::set<OdDbObjectId>& blocks);
    /// Of all the entries: the boxes that they keep, rounded outward, tell which entities reach the sides, and those
    /// that were rounded where they reach are measured again.
    OdGeExtents3d FindExactExtents();

    OdDbDatabasePtr m_database;
    OdDbObjectId m_block;
    OdDbObjectId m_viewport;
    OdDbObjectIdArray m_frozenLayers;
    OdReactorRegistration<OdDbDatabaseReactor> m_registration;
    std::function<void()> m_staleCallback;

    /// An erased entity keeps its place, to which undo brings it back.
    std::vector<Entry> m_entries;
    CLuEntryNumbers m_numbers;
    OdGiSpatialIndex m_index;
    std::set<int> m_endless;
    /// For each block, the entries that have shown it, in order and each once: a block that a hundred thousand
    /// references show would take a node of a tree for each.
    std::unordered_map<OdDbObjectId, std::vector<int>> m_blockUsers;
    /// Holds every box, as kept. It only grows, until all is built anew.
    OdGeExtents3d m_reach;

    bool m_mustRebuild = true;
    /// Raised whenever an entry's list or measure may have changed, an entry has come, or all are built anew, so that
    /// lists handed out can be told to be still the entries' own.
    std::uint64_t m_listsRevision = 0;
    /// As noted, an object at most once in a row: a change is noted as it begins and as it ends. A move of everything
    /// notes every entity, where a set would cost more than the few repeats it saves.
    std::vector<OdDbObjectId> m_changed;

    /// Of the lists recorded, each look's that recorded any, in order; the first stands for none.
    std::vector<Recording> m_recordings{Recording()};

    OdGiProjection m_projection;
    unsigned m_projectionNumber = 0;
    /// Raised whenever the view turns, which a zoom or a pan does not.
    unsigned m_orientationNumber = 0;
    double m_linetypeFactor = 1;
    /// The factor depends only on the viewport and the variables, so it is asked again only after they change.
    bool m_mustReadLinetypeFactor = true;
};
