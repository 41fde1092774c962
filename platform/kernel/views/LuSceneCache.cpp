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

bool isStyleOfEntities(const OdDbObject* object)
{
    return object->isKindOf(OdDbLayerTableRecord::desc()) || object->isKindOf(OdDbLinetypeTableRecord::desc()) ||
           object->isKindOf(OdDbTextStyleTableRecord::desc()) || object->isKindOf(OdDbDimStyleTableRecord::desc());
}

} // namespace

/// Measures entities, and notes the blocks that it meets in them.
class CLuSceneCache::Surveyor : public OdGiExtentsCalculator {
public:
    using OdGiExtentsCalculator::OdGiExtentsCalculator;

    void Add(OdDbObjectId entity, OdDbObjectId block)
    {
        try {
            if (const OdDbObjectPtr object = entity.openObject(); object && object->ownerId() == block)
                draw(object);
        } catch (const OdError&) {
            // A damaged entity is shown as far as it draws, so it is measured as far too.
        }
    }

    void draw(const OdGiDrawable* drawable) override
    {
        if (drawable && drawable->isA() == OdDbBlockTableRecord::desc())
            m_blocks.insert(drawable->id());
        OdGiExtentsCalculator::draw(drawable);
    }

    std::set<OdDbObjectId> TakeBlocks() { return std::exchange(m_blocks, {}); }

private:
    std::set<OdDbObjectId> m_blocks;
};

CLuSceneCache::CLuSceneCache(OdDbObjectId block, OdDbObjectId viewport)
    : m_database(block.database()), m_block(block), m_viewport(viewport)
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
    if (!m_mustRebuild)
        m_changed.insert(object->objectId());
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

void CLuSceneCache::CatchUp()
{
    if (m_mustRebuild) {
        Rebuild();
        return;
    }
    if (m_changed.empty())
        return;

    Surveyor surveyor(m_database, GetPlanProjection());
    const std::vector<int> changed = TakeChangedEntries();
    // Past this share, loading the index anew is cheaper than moving its entries one by one.
    if (changed.size() * kShareWorthReloading > m_entries.size()) {
        SurveyAll(changed);
        LoadIndex();
        return;
    }
    for (const int number : changed) {
        const OdGeExtents3d& box = m_entries[number].box;
        if (box.isValidExtents())
            m_index.remove({OdGeExtents2d(box), number});
        Survey(number, surveyor);
        if (box.isValidExtents())
            m_index.insert({OdGeExtents2d(box), number});
    }
}

void CLuSceneCache::LoadIndex()
{
    std::vector<OdGiSpatialIndex::Item> items;
    items.reserve(m_entries.size());
    for (int number = 0; number < static_cast<int>(m_entries.size()); ++number) {
        if (const OdGeExtents3d& box = m_entries[number].box; box.isValidExtents())
            items.push_back({OdGeExtents2d(box), number});
    }
    m_index.assign(items);
}

void CLuSceneCache::Rebuild()
{
    m_mustRebuild = false;
    m_entries.clear();
    m_numbers.clear();
    m_endless.clear();
    m_blockUsers.clear();
    m_reach = {};
    m_frozenLayers = ReadFrozenLayers();

    if (const auto block = m_block.openAs<OdDbBlockTableRecord>()) {
        m_entries.reserve(block->entities().size());
        m_numbers.reserve(block->entities().size());
        std::vector<int> numbers;
        numbers.reserve(block->entities().size());
        // Erased ones too, so that one which comes back keeps its place.
        for (const OdDbObjectId entity : OdDbDrawOrder::of(*block, true))
            numbers.push_back(NumberOf(entity));
        SurveyAll(numbers);
    }
    LoadIndex();
}

std::vector<int> CLuSceneCache::TakeChangedEntries()
{
    std::vector<int> numbers;
    for (OdDbObjectId id : std::exchange(m_changed, {})) {
        // Upwards: from a vertex or an attribute to its entity, and from there to the block.
        for (int depth = 0; id && id != m_block && depth < kDeepestOwnership; ++depth) {
            if (const auto users = m_blockUsers.find(id); users != m_blockUsers.end())
                numbers.insert(numbers.end(), users->second.begin(), users->second.end());
            const auto entity = id.openAs<OdDbEntity>(OdDb::kForRead, true);
            const OdDbObjectId owner = entity ? entity->ownerId() : OdDbObjectId();
            if (owner == m_block || m_numbers.contains(id))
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
    const auto [place, isNew] = m_numbers.try_emplace(entity, static_cast<int>(m_entries.size()));
    if (isNew)
        m_entries.push_back({.id = entity});
    return place->second;
}

void CLuSceneCache::Survey(int number, Surveyor& surveyor)
{
    Measure(m_entries[number], surveyor);
    NoteSurvey(number, surveyor.TakeBlocks());
}

void CLuSceneCache::SurveyAll(const std::vector<int>& numbers)
{
    using BlocksMet = std::vector<std::pair<int, std::set<OdDbObjectId>>>;
    std::mutex mutex;
    std::map<std::size_t, BlocksMet> blocksByPart;
    LuForEachPart(numbers.size(), kLeastPart, [&](std::size_t begin, std::size_t end) {
        Surveyor surveyor(m_database, GetPlanProjection());
        BlocksMet blocks;
        for (std::size_t index = begin; index < end; ++index) {
            Measure(m_entries[numbers[index]], surveyor);
            if (std::set<OdDbObjectId> met = surveyor.TakeBlocks(); !met.empty())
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
    entry = {.id = entry.id, .box = surveyor.extents(), .isEndless = surveyor.isEndless()};
}

void CLuSceneCache::NoteSurvey(int number, const std::set<OdDbObjectId>& blocks)
{
    const Entry& entry = m_entries[number];
    m_reach.addExt(entry.box);
    if (entry.isEndless)
        m_endless.insert(number);
    else
        m_endless.erase(number);
    for (const OdDbObjectId block : blocks)
        m_blockUsers[block].insert(number);
}

OdGeExtents3d CLuSceneCache::GetExtents(const OdGeMatrix3d& worldToResult)
{
    CatchUp();
    if (OdGeMatrix3d(worldToResult).setTranslation({}) == OdGeMatrix3d()) {
        OdGeExtents3d extents;
        for (const Entry& entry : m_entries)
            extents.addExt(entry.box);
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

CLuSceneCache::Look::Look(CLuSceneCache& cache, const CLuView& view)
    : m_cache(cache), m_projection(view.GetProjection()), m_deviation(OdGiRecorder::deviationFor(m_projection))
{
    cache.CatchUp();
    if (!(cache.m_projection == m_projection)) {
        cache.m_projection = m_projection;
        ++cache.m_projectionNumber;
    }
    // Asking the view opens its viewport, which costs more than finding a list: a look is made for each entity that
    // a tracker draws.
    if (!std::exchange(cache.m_mustReadLinetypeFactor, false))
        return;
    if (const double factor = view.GetLinetypeFactor(); !qFuzzyCompare(factor, cache.m_linetypeFactor)) {
        cache.m_linetypeFactor = factor;
        for (Entry& entry : cache.m_entries)
            entry.list.reset();
    }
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
                const auto bounds = m_projection.boundsOf(m_cache.m_entries[number].box);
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
    const auto found = m_cache.m_numbers.find(entity);
    if (found == m_cache.m_numbers.end())
        return nullptr;
    Entry& entry = m_cache.m_entries[found->second];
    return entry.isEndless || entry.box.isValidExtents() ? &entry : nullptr;
}

bool CLuSceneCache::Look::Fits(const Entry& entry) const
{
    const bool suitsZoom =
        entry.recordedDeviation <= m_deviation && entry.recordedDeviation * kToleratedRefinement >= m_deviation;
    return entry.list && (suitsZoom || !entry.listDependsOnZoom) &&
           (entry.recordedProjection == m_cache.m_projectionNumber || !entry.listDependsOnView);
}

const std::shared_ptr<const OdGiDisplayList>& CLuSceneCache::Look::GetSharedList(Entry& entry)
{
    if (Fits(entry))
        return entry.list;
    if (!m_recorder)
        StartRecorder(m_recorder);
    Record(entry, *m_recorder);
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
    LuForEachPart(unfit.size(), kLeastPart, [&](std::size_t begin, std::size_t end) {
        std::optional<OdGiRecorder> recorder;
        StartRecorder(recorder);
        for (std::size_t index = begin; index < end; ++index) {
            Entry& entry = *entries[unfit[index]];
            Record(entry, *recorder);
            lists[unfit[index]] = entry.list.get();
        }
    });
    return lists;
}

void CLuSceneCache::Look::StartRecorder(std::optional<OdGiRecorder>& recorder) const
{
    recorder.emplace(m_cache.m_database, m_projection);
    recorder->setLinetypeFactor(m_cache.m_linetypeFactor);
}

void CLuSceneCache::Look::Record(Entry& entry, OdGiRecorder& recorder) const
{
    OdGiRecorder::Recording recording = recorder.record(entry.id.openObject());
    entry.list = std::make_shared<const OdGiDisplayList>(std::move(recording.list));
    entry.listDependsOnZoom = recording.dependsOnZoom;
    entry.listDependsOnView = recording.dependsOnView;
    entry.recordedDeviation = m_deviation;
    entry.recordedProjection = m_cache.m_projectionNumber;
}
