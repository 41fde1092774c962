#include "kernel/views/LuSceneCache.h"

#include "kernel/views/LuParallel.h"
#include "kernel/views/LuView.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbDrawOrder.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiClipping.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/graphics/OdGiPainter.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>

namespace {

/// The variables that change what entities draw.
constexpr const char* kAppearanceVariables[] = {"ANNOALLVISIBLE", "ATTMODE", "CANNOSCALE", "FILLMODE",  "IMAGEFRAME",
                                                "LTSCALE",        "PDMODE",  "PDSIZE",     "QTEXTMODE", "SPLFRAME"};

/// A list may be this much finer than needed before it is worth recording again.
constexpr double kToleratedRefinement = 2;
constexpr int kDeepestOwnership = 8;
constexpr std::size_t kShareWorthReloading = 8;
/// Fewer entities than this are measured or recorded faster on one thread than handed to another.
constexpr std::size_t kLeastPart = 2000;
/// Lines kept as dots stay clear of the painter's own limit by this many pixels, so that what rounding a reach per unit
/// for another zoom may gain never turns a dot back into a line.
constexpr double kDotMargin = 1e-6;
/// As many as an entry's number of its recording can tell apart.
constexpr std::size_t kMostRecordings = (std::size_t(1) << 25) - 1;

// A drawing of a million entities keeps a million of them.
static_assert(sizeof(CLuSceneCache::Entry) <= 56);

/// Whether two views look the same way, so that a pan or a zoom between them keeps every line as long as it was,
/// measured in the other's units.
bool looksTheSameWay(const OdGiProjection& one, const OdGiProjection& other)
{
    constexpr double kTurn = 1e-12;
    const OdGeMatrix3d first = one.getWorldToEyeTransform();
    const OdGeMatrix3d second = other.getWorldToEyeTransform();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (std::abs(first(row, column) - second(row, column)) > kTurn)
                return false;
        }
    }
    return one.camera().perspective == other.camera().perspective;
}

/// Never less than the value, so that a reach per unit kept so is never shorter than measured.
float roundedUp(double value)
{
    const auto rounded = static_cast<float>(value);
    return static_cast<double>(rounded) < value ? std::nextafter(rounded, std::numeric_limits<float>::infinity())
                                                : rounded;
}

bool isStyleOfEntities(const OdDbObject* object)
{
    return object->isKindOf(OdDbLayerTableRecord::desc()) || object->isKindOf(OdDbLinetypeTableRecord::desc()) ||
           object->isKindOf(OdDbTextStyleTableRecord::desc()) || object->isKindOf(OdDbDimStyleTableRecord::desc());
}

/// Draws entities, and notes the blocks that it meets in them.
template <class Vectorizer>
class BlocksNoted : public Vectorizer {
public:
    using Vectorizer::Vectorizer;

    void draw(const OdGiDrawable* drawable) override
    {
        if (drawable && drawable->isA() == OdDbBlockTableRecord::desc())
            m_blocks.insert(drawable->id());
        Vectorizer::draw(drawable);
    }

    std::set<OdDbObjectId> TakeBlocks() { return std::exchange(m_blocks, {}); }

private:
    std::set<OdDbObjectId> m_blocks;
};

} // namespace

/// Measures entities of the block.
class CLuSceneCache::Surveyor : public BlocksNoted<OdGiExtentsCalculator> {
public:
    using BlocksNoted::BlocksNoted;

    void Add(OdDbObjectId entity, OdDbObjectId block)
    {
        try {
            if (const OdDbObjectPtr object = entity.openObject(); object && object->ownerId() == block)
                draw(object);
        } catch (const OdError&) {
            // A damaged entity is shown as far as it draws, so it is measured as far too.
        }
    }
};

/// Records entities that are new or have changed, which the scene must also learn the blocks of.
class CLuSceneCache::ChangeRecorder : public BlocksNoted<OdGiRecorder> {
public:
    using BlocksNoted::BlocksNoted;

    /// For the dots of those that it records.
    OdGiDisplayList::Arena dots;
};

CLuSceneCache::CLuSceneCache(OdDbObjectId block, OdDbObjectId viewport)
    : m_database(block.database()), m_block(block), m_viewport(viewport),
      m_index([this](int number) { return OdGeExtents2d(m_entries[number].box.extents()); })
{
    if (!m_database)
        throw OdError(eNoDatabase);
    m_registration = m_database->reactors().subscribe(this);
}

CLuSceneCache::~CLuSceneCache() = default;

void CLuSceneCache::InvalidateAll()
{
    m_mustRebuild = true;
    m_mustReadLinetypeFactor = true;
    m_changed.clear();
    if (m_staleCallback)
        m_staleCallback();
}

void CLuSceneCache::NoteContent(const OdDbObject* object)
{
    if (object->objectId() == m_viewport)
        m_mustReadLinetypeFactor = true;
    if (!object->isKindOf(OdDbEntity::desc()) && !m_blockUsers.contains(object->objectId()))
        return;
    if (!m_mustRebuild && (m_changed.empty() || m_changed.back() != object->objectId()))
        m_changed.push_back(object->objectId());
    if (m_staleCallback)
        m_staleCallback();
}

void CLuSceneCache::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    if (isStyleOfEntities(object) || (object->objectId() == m_viewport && ReadFrozenLayers() != m_frozenLayers))
        InvalidateAll();
    else
        NoteContent(object);
}

void CLuSceneCache::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    m_mustReadLinetypeFactor = true;
    if (std::ranges::any_of(kAppearanceVariables, [&](const char* listed) { return name == QLatin1String(listed); }))
        InvalidateAll();
}

OdDbObjectIdArray CLuSceneCache::ReadFrozenLayers() const
{
    const auto viewport = m_viewport.openAs<OdDbViewport>();
    return viewport ? viewport->frozenLayers() : OdDbObjectIdArray();
}

void CLuSceneCache::CatchUp(const Look* look)
{
    if (m_mustRebuild || !m_changed.empty())
        ++m_listsRevision;
    if (m_mustRebuild) {
        Rebuild(look);
        return;
    }
    if (m_changed.empty())
        return;

    const std::vector<int> changed = TakeChangedEntries();
    // Past this share, loading the index anew is cheaper than moving its entries one by one.
    if (changed.size() * kShareWorthReloading > m_entries.size()) {
        SurveyAll(changed, look);
        LoadIndex();
        return;
    }
    Surveyor surveyor(m_database, GetPlanProjection());
    std::optional<ChangeRecorder> recorder;
    if (look)
        look->StartRecorder(recorder);
    for (const int number : changed) {
        // The index finds a number by the box its entry holds: it is taken out under the old box and, as `box` reads
        // the entry itself, put back under the one that remeasuring gave, where there is one.
        const CLuSceneBox& box = m_entries[number].box;
        if (box.isValidExtents())
            m_index.remove(number);
        NoteSurvey(number, Remeasure(m_entries[number], surveyor, look, recorder));
        if (box.isValidExtents())
            m_index.insert(number);
    }
}

void CLuSceneCache::LoadIndex()
{
    // Mostly every entry has a box, and the list of their numbers would come on top of the tree's packing.
    if (std::ranges::all_of(m_entries, [](const Entry& entry) { return entry.box.isValidExtents(); })) {
        m_index.assignFirst(static_cast<int>(m_entries.size()));
        return;
    }
    std::vector<int> numbers;
    numbers.reserve(m_entries.size());
    for (int number = 0; number < static_cast<int>(m_entries.size()); ++number) {
        if (m_entries[number].box.isValidExtents())
            numbers.push_back(number);
    }
    m_index.assign(numbers);
}

void CLuSceneCache::Rebuild(const Look* look)
{
    m_mustRebuild = false;
    // It reads its boxes from the entries, so it lets them go first.
    m_index.clear();
    m_entries.clear();
    m_numbers.clear();
    m_endless.clear();
    m_blockUsers.clear();
    m_reach = {};
    m_frozenLayers = ReadFrozenLayers();

    if (const auto block = m_block.openAs<OdDbBlockTableRecord>()) {
        m_entries.reserve(block->entities().size());
        m_numbers.reserve(block->entities().size(), IdsOfNumbers());
        std::vector<int> numbers;
        numbers.reserve(block->entities().size());
        // Erased ones too, so that one which comes back keeps its place.
        for (const OdDbObjectId entity : OdDbDrawOrder::of(*block, true))
            numbers.push_back(NumberOf(entity));
        SurveyAll(numbers, look);
    }
    LoadIndex();
}

std::vector<int> CLuSceneCache::TakeChangedEntries()
{
    std::vector<int> numbers;
    // An undo notes each object as it opens and again after the others: an entry's second note is passed by.
    std::vector<bool> taken(m_entries.size());
    for (OdDbObjectId id : std::exchange(m_changed, {})) {
        if (const std::optional<int> number = FindNumber(id); number && *number < std::ssize(taken)) {
            if (taken[*number])
                continue;
            taken[*number] = true;
        }
        // Upwards: from a vertex or an attribute to its entity, and from there to the block.
        for (int depth = 0; id && id != m_block && depth < kDeepestOwnership; ++depth) {
            if (const auto users = m_blockUsers.find(id); users != m_blockUsers.end())
                numbers.insert(numbers.end(), users->second.begin(), users->second.end());
            const auto entity = id.openAs<OdDbEntity>(OdDb::kForRead, true);
            const OdDbObjectId owner = entity ? entity->ownerId() : OdDbObjectId();
            if (owner == m_block || FindNumber(id))
                numbers.push_back(NumberOf(id));
            id = owner;
        }
    }
    std::ranges::sort(numbers);
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

int CLuSceneCache::NumberOf(OdDbObjectId entity)
{
    if (const std::optional<int> number = FindNumber(entity))
        return *number;
    const int number = static_cast<int>(m_entries.size());
    m_entries.push_back({.id = entity});
    m_numbers.insert(entity, number, IdsOfNumbers());
    return number;
}

std::optional<int> CLuSceneCache::FindNumber(OdDbObjectId entity) const
{
    return m_numbers.find(entity, IdsOfNumbers());
}

std::set<OdDbObjectId> CLuSceneCache::Remeasure(Entry& entry, Surveyor& surveyor, const Look* look,
                                                std::optional<ChangeRecorder>& recorder) const
{
    if (!recorder) {
        Measure(entry, surveyor);
        return surveyor.TakeBlocks();
    }
    look->Renew(entry, *recorder, surveyor);
    std::set<OdDbObjectId> blocks = recorder->TakeBlocks();
    blocks.merge(surveyor.TakeBlocks());
    return blocks;
}

void CLuSceneCache::SurveyAll(const std::vector<int>& numbers, const Look* look)
{
    using BlocksMet = std::vector<std::pair<int, std::set<OdDbObjectId>>>;
    std::mutex mutex;
    std::map<std::size_t, BlocksMet> blocksByPart;
    LuForEachPart(numbers.size(), kLeastPart, [&](std::size_t begin, std::size_t end) {
        Surveyor surveyor(m_database, GetPlanProjection());
        std::optional<ChangeRecorder> recorder;
        if (look)
            look->StartRecorder(recorder);
        BlocksMet blocks;
        for (std::size_t index = begin; index < end; ++index) {
            if (std::set<OdDbObjectId> met = Remeasure(m_entries[numbers[index]], surveyor, look, recorder);
                !met.empty())
                blocks.emplace_back(numbers[index], std::move(met));
        }
        const std::lock_guard lock(mutex);
        blocksByPart.emplace(begin, std::move(blocks));
    });

    for (const int number : numbers)
        NoteSurvey(number, {});
    for (const auto& [begin, blocks] : blocksByPart) {
        for (const auto& [number, met] : blocks)
            NoteSurvey(number, met);
    }
}

void CLuSceneCache::Measure(Entry& entry, Surveyor& surveyor) const
{
    surveyor.reset();
    surveyor.Add(entry.id, m_block);
    entry = Entry::Measured(entry.id, surveyor.extents(), surveyor.isEndless());
}

void CLuSceneCache::NoteSurvey(int number, const std::set<OdDbObjectId>& blocks)
{
    const Entry& entry = m_entries[number];
    m_reach.addExt(entry.box.extents());
    if (entry.isEndless)
        m_endless.insert(number);
    else
        m_endless.erase(number);
    for (const OdDbObjectId block : blocks) {
        std::vector<int>& users = m_blockUsers[block];
        // Mostly after the others, as a survey goes in order.
        if (users.empty() || users.back() < number) {
            users.push_back(number);
        } else if (const auto at = std::ranges::lower_bound(users, number); *at != number) {
            users.insert(at, number);
        }
    }
}

OdGeExtents3d CLuSceneCache::GetExtents(const OdGeMatrix3d& worldToResult)
{
    CatchUp(nullptr);
    if (OdGeMatrix3d(worldToResult).setTranslation({}) == OdGeMatrix3d()) {
        OdGeExtents3d extents = FindExactExtents();
        if (extents.isValidExtents())
            extents.transformBy(worldToResult);
        return extents;
    }

    // Turned boxes would be too large.
    Surveyor surveyor(m_database, GetPlanProjection());
    const OdGiModelTransform transform(surveyor, worldToResult);
    for (const Entry& entry : m_entries)
        surveyor.Add(entry.id, m_block);
    return surveyor.extents();
}

OdGeExtents3d CLuSceneCache::FindExactExtents()
{
    OdGeExtents3d kept;
    for (const Entry& entry : m_entries)
        kept.addExt(entry.box.extents());
    if (!kept.isValidExtents())
        return kept;
    // Each side of the whole is that of an entity whose kept box lies on the same side, rounded or not. A kept side
    // within lies a step or more within, so within the exact whole too.
    OdGeExtents3d extents;
    Surveyor surveyor(m_database, GetPlanProjection());
    for (const Entry& entry : m_entries) {
        if (!entry.box.isValidExtents())
            continue;
        const bool across = entry.box.touchesSideAcross(kept);
        const bool inDepth = entry.box.touchesSideInDepth(kept);
        if ((across && !entry.boxIsExactAcross) || (inDepth && !entry.boxIsExactInDepth)) {
            surveyor.reset();
            surveyor.Add(entry.id, m_block);
            extents.addExt(surveyor.extents());
        } else if (across || inDepth) {
            extents.addExt(entry.box.extents());
        }
    }
    return extents;
}

CLuSceneCache::Look::Look(CLuSceneCache& cache, const CLuView& view)
    : m_cache(cache), m_projection(view.GetProjection()), m_deviation(OdGiRecorder::deviationFor(m_projection)),
      m_pixelsPerUnit(m_projection.camera().perspective ? std::nullopt : std::optional(m_projection.pixelsPerUnit())),
      m_measuresAsRecorded(m_projection.viewportObjectId() == cache.m_viewport)
{
    if (!(cache.m_projection == m_projection)) {
        if (!looksTheSameWay(cache.m_projection, m_projection))
            ++cache.m_orientationNumber;
        cache.m_projection = m_projection;
        ++cache.m_projectionNumber;
    }
    const Recording recording{m_deviation, cache.m_projectionNumber, cache.m_orientationNumber};
    if (!(cache.m_recordings.back() == recording)) {
        // Past the last number, every list is recorded again, as for a new scene.
        if (cache.m_recordings.size() == kMostRecordings) {
            ++cache.m_listsRevision;
            for (Entry& entry : cache.m_entries)
                entry.list.reset();
            cache.m_recordings.resize(1);
        }
        cache.m_recordings.push_back(recording);
    }
    m_recording = static_cast<std::uint32_t>(cache.m_recordings.size() - 1);
    // Asking the view opens its viewport, which costs more than finding a list: a look is made for each entity that
    // a tracker draws.
    if (std::exchange(cache.m_mustReadLinetypeFactor, false)) {
        if (const double factor = view.GetLinetypeFactor(); !qFuzzyCompare(factor, cache.m_linetypeFactor)) {
            cache.m_linetypeFactor = factor;
            ++cache.m_listsRevision;
            for (Entry& entry : cache.m_entries)
                entry.list.reset();
        }
    }
    // Last, so that what is recorded on the way fits this look.
    cache.CatchUp(this);
}

/// The part of the ground plan above and below which the pixels can show anything of the scene; none when the eye
/// looks along the ground.
std::optional<OdGeExtents2d> CLuSceneCache::Look::FindFootprint(const QRectF& pixels) const
{
    OdGeExtents2d footprint;
    for (const OdGePoint3d& level : {m_cache.m_reach.minPoint(), m_cache.m_reach.maxPoint()}) {
        const OdGePlane plane({0, 0, level.z}, OdGeVector3d::kZAxis);
        for (const QPointF& corner : {pixels.topLeft(), pixels.topRight(), pixels.bottomLeft(), pixels.bottomRight()}) {
            const auto point = m_projection.toPlane(corner, plane);
            if (!point)
                return std::nullopt;
            footprint.addPoint(point->convert2d());
        }
    }
    return footprint;
}

std::vector<CLuSceneCache::Entry*> CLuSceneCache::Look::FindEntries(const QRectF& pixels) const
{
    std::vector<Entry*> entries;
    std::vector<int> numbers;
    if (m_cache.m_reach.isValidExtents()) {
        // When everything is in sight, searching and sorting would only cost time.
        if (const auto bounds = m_projection.boundsOf(m_cache.m_reach);
            bounds && OdGi::contains(pixels, bounds->topLeft()) && OdGi::contains(pixels, bounds->bottomRight())) {
            for (Entry& entry : m_cache.m_entries) {
                if (entry.isEndless || entry.box.isValidExtents())
                    entries.push_back(&entry);
            }
            return entries;
        }

        const auto footprint = FindFootprint(pixels);
        numbers = m_cache.m_index.find(footprint.value_or(OdGeExtents2d(m_cache.m_reach)));
        if (!footprint || !m_projection.camera().direction().isParallelTo(OdGeVector3d::kZAxis)) {
            std::erase_if(numbers, [&](int number) {
                const auto bounds = m_projection.boundsOf(m_cache.m_entries[number].box.extents());
                return bounds && !OdGi::overlap(*bounds, pixels);
            });
        }
    }
    numbers.insert(numbers.end(), m_cache.m_endless.begin(), m_cache.m_endless.end());
    std::ranges::sort(numbers);
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    entries.resize(numbers.size());
    std::ranges::transform(numbers, entries.begin(), [&](int number) { return &m_cache.m_entries[number]; });
    return entries;
}

CLuSceneCache::Entry* CLuSceneCache::Look::FindEntry(OdDbObjectId entity) const
{
    const std::optional<int> number = m_cache.FindNumber(entity);
    if (!number)
        return nullptr;
    Entry& entry = m_cache.m_entries[*number];
    return entry.isEndless || entry.box.isValidExtents() ? &entry : nullptr;
}

bool CLuSceneCache::Look::Fits(const Entry& entry) const
{
    if (!entry.list)
        return false;
    const Recording& recorded = RecordingOf(entry);
    const bool suitsZoom =
        recorded.deviation <= m_deviation && recorded.deviation * kToleratedRefinement >= m_deviation;
    const bool keepsDots =
        !entry.listIsDots || (recorded.orientation == m_cache.m_orientationNumber && KeepsDots(entry.dotReachPerUnit));
    return (suitsZoom || !entry.listDependsOnZoom) &&
           (recorded.projection == m_cache.m_projectionNumber || !entry.listDependsOnView) && keepsDots;
}

bool CLuSceneCache::Look::KeepsDots(float dotReachPerUnit) const
{
    return m_pixelsPerUnit &&
           static_cast<double>(dotReachPerUnit) * *m_pixelsPerUnit <= OdGiPainter::kReachOfDot - kDotMargin;
}

std::shared_ptr<const OdGiDisplayList> CLuSceneCache::Look::GetWholeList(Entry& entry)
{
    const std::shared_ptr<const OdGiDisplayList>& list = GetSharedList(entry);
    if (!entry.listIsDots && !entry.listIsBare)
        return list;
    if (!m_recorder)
        StartRecorder(m_recorder);
    return std::make_shared<const OdGiDisplayList>(m_recorder->record(entry.id.openObject()).list);
}

const std::shared_ptr<const OdGiDisplayList>& CLuSceneCache::Look::GetSharedList(Entry& entry)
{
    if (Fits(entry))
        return entry.list;
    ++m_cache.m_listsRevision;
    if (!m_recorder)
        StartRecorder(m_recorder);
    Record(entry, *m_recorder, nullptr);
    return entry.list;
}

std::vector<const OdGiDisplayList*> CLuSceneCache::Look::Prepare(const std::vector<Entry*>& entries)
{
    // One pass over the entries, which are too many to stay in the cache for a second.
    std::vector<const OdGiDisplayList*> lists(entries.size());
    std::vector<std::size_t> unfit;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (Fits(*entries[index]))
            lists[index] = entries[index]->list.get();
        else
            unfit.push_back(index);
    }
    if (!unfit.empty())
        ++m_cache.m_listsRevision;
    LuForEachPart(unfit.size(), kLeastPart, [&](std::size_t begin, std::size_t end) {
        std::optional<OdGiRecorder> recorder;
        StartRecorder(recorder);
        OdGiDisplayList::Arena dots;
        for (std::size_t index = begin; index < end; ++index) {
            Entry& entry = *entries[unfit[index]];
            Record(entry, *recorder, &dots);
            lists[unfit[index]] = entry.list.get();
        }
    });
    return lists;
}

CLuScene::ListsStamp CLuSceneCache::Look::StampOf(const std::vector<Entry*>& entries) const
{
    CLuScene::ListsStamp stamp{.revision = m_cache.m_listsRevision, .projection = m_cache.m_projectionNumber};
    for (const Entry* entry : entries) {
        if (entry->listDependsOnZoom) {
            const double deviation = RecordingOf(*entry).deviation;
            stamp.finestDeviation = stamp.followZoom ? std::min(stamp.finestDeviation, deviation) : deviation;
            stamp.coarsestDeviation = stamp.followZoom ? std::max(stamp.coarsestDeviation, deviation) : deviation;
            stamp.followZoom = true;
        }
        stamp.followView = stamp.followView || entry->listDependsOnView;
        if (entry->listIsDots) {
            stamp.holdsDots = true;
            stamp.orientation = RecordingOf(*entry).orientation;
            stamp.widestDots = std::max(stamp.widestDots, entry->dotReachPerUnit);
        }
    }
    return stamp;
}

bool CLuSceneCache::Look::StillHandsOut(const CLuScene::ListsStamp& stamp) const
{
    // As `Fits` asks of each list.
    const bool suitsZoom = !stamp.followZoom || (stamp.coarsestDeviation <= m_deviation &&
                                                 stamp.finestDeviation * kToleratedRefinement >= m_deviation);
    const bool keepsDots =
        !stamp.holdsDots || (stamp.orientation == m_cache.m_orientationNumber && KeepsDots(stamp.widestDots));
    return stamp.revision == m_cache.m_listsRevision && suitsZoom &&
           (!stamp.followView || stamp.projection == m_cache.m_projectionNumber) && keepsDots;
}

template <class Recorder>
void CLuSceneCache::Look::StartRecorder(std::optional<Recorder>& recorder) const
{
    recorder.emplace(m_cache.m_database, m_projection);
    recorder->setLinetypeFactor(m_cache.m_linetypeFactor);
}

void CLuSceneCache::Look::Record(Entry& entry, OdGiRecorder& recorder, OdGiDisplayList::Arena* dots) const
{
    Keep(entry, recorder.record(entry.id.openObject()), dots);
}

void CLuSceneCache::Look::Keep(Entry& entry, OdGiRecorder::Recording&& recording, OdGiDisplayList::Arena* dots) const
{
    // A view of a whole large drawing shows most entities as dots, and keeps no more of them; what is painted needs
    // no owners.
    entry.listIsDots = false;
    entry.listIsBare = false;
    if (const auto reach =
            dots && m_pixelsPerUnit ? OdGiPainter::smallReachOf(recording.list, m_projection) : std::nullopt;
        reach && recording.list.pointCount() > recording.list.primitives().size()) {
        const float perUnit = roundedUp(*reach / *m_pixelsPerUnit);
        if (KeepsDots(perUnit)) {
            entry.list = dots->smallFormOf(recording.list);
            entry.listIsDots = true;
            entry.dotReachPerUnit = perUnit;
        }
    }
    if (!entry.listIsDots && dots) {
        entry.list = dots->bareFormOf(recording.list);
        entry.listIsBare = entry.list != nullptr;
    }
    if (!entry.listIsDots && !entry.listIsBare)
        entry.list = std::make_shared<const OdGiDisplayList>(std::move(recording.list));
    entry.listDependsOnZoom = recording.dependsOnZoom;
    entry.listDependsOnView = recording.dependsOnView;
    entry.recording = m_recording;
}

void CLuSceneCache::Look::Renew(Entry& entry, ChangeRecorder& recorder, Surveyor& surveyor) const
{
    OdDbObjectPtr object;
    try {
        object = entry.id.openObject();
    } catch (const OdError&) {
        // Measured as nothing, as a survey measures it.
    }
    if (!object || object->ownerId() != m_cache.m_block) {
        entry = {.id = entry.id};
        return;
    }
    OdGiRecorder::Recording recording = recorder.record(object);
    if (recording.extents && m_measuresAsRecorded) {
        entry = Entry::Measured(entry.id, recording.extents->box, recording.extents->isEndless);
    } else {
        m_cache.Measure(entry, surveyor);
    }
    if (MayShow(entry))
        Keep(entry, std::move(recording), &recorder.dots);
}

bool CLuSceneCache::Look::MayShow(const Entry& entry) const
{
    if (entry.isEndless)
        return true;
    if (!entry.box.isValidExtents())
        return false;
    const auto bounds = m_projection.boundsOf(entry.box.extents());
    return !bounds || OdGi::overlap(*bounds, m_projection.screen());
}
