#include "sdk/graphics/OdGiDisplayList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

namespace {

/// Whether the points share their z to the bit, so that keeping it once loses nothing.
bool isFlat(std::span<const OdGePoint3d> points)
{
    return std::ranges::all_of(points, [&](const OdGePoint3d& point) {
        return std::bit_cast<std::uint64_t>(point.z) == std::bit_cast<std::uint64_t>(points.front().z);
    });
}

} // namespace

/// The header of the block of memory that a list keeps everything in. Its primitives, owners, attachments and points
/// follow it in that order; points at one level begin with their z.
struct alignas(8) OdGiDisplayList::Block {
    struct Counts {
        std::uint32_t primitives = 0;
        std::uint32_t owners = 0;
        std::uint32_t attachments = 0;
        std::uint32_t points = 0;
        bool flat = false;
        /// The memory is an arena's, which gives it back.
        bool inArena = false;
    };

    /// Allocates a block for so much, and constructs its header; the caller constructs the rest.
    static Block* allocate(Counts counts)
    {
        counts.inArena = false;
        return new (::operator new(sizeOf(counts))) Block(counts);
    }

    static std::size_t pointsAt(const Counts& counts)
    {
        return sizeof(Block) + counts.primitives * sizeof(Primitive) + counts.owners * sizeof(Owner) +
               counts.attachments * sizeof(Attachment);
    }

    static std::size_t sizeOf(const Counts& counts)
    {
        return pointsAt(counts) + (counts.flat ? sizeof(double) + counts.points * sizeof(OdGePoint2d)
                                               : counts.points * sizeof(OdGePoint3d));
    }

    static void release(Block* block)
    {
        if (!block || block->counts.inArena)
            return;
        std::destroy_n(block->attachments(), block->counts.attachments);
        block->~Block();
        ::operator delete(block);
    }

    explicit Block(const Counts& counts) : counts(counts) {}

    static_assert(sizeof(Owner) % 8 == 0 && alignof(Owner) <= 8);

    /// The block is the list's own, and only `restyle` changes it after it was filled.
    template <class T>
    T* at(std::size_t offset) const
    {
        auto* start = reinterpret_cast<std::byte*>(const_cast<Block*>(this));
        return std::launder(reinterpret_cast<T*>(start + offset));
    }
    Primitive* primitives() const { return at<Primitive>(sizeof(Block)); }
    Owner* owners() const { return at<Owner>(sizeof(Block) + counts.primitives * sizeof(Primitive)); }
    Attachment* attachments() const
    {
        return at<Attachment>(sizeof(Block) + counts.primitives * sizeof(Primitive) + counts.owners * sizeof(Owner));
    }
    std::byte* pointBytes() const { return at<std::byte>(pointsAt(counts)); }
    OdGePoint3d* wholePoints() const { return at<OdGePoint3d>(pointsAt(counts)); }
    double* level() const { return at<double>(pointsAt(counts)); }
    OdGePoint2d* flatPoints() const { return at<OdGePoint2d>(pointsAt(counts) + sizeof(double)); }

    const Counts counts;
};

// Each part of a block begins where the one before ends.
static_assert(sizeof(OdGiDisplayList::Primitive) % 8 == 0 && alignof(OdGiDisplayList::Primitive) <= 8);
static_assert(alignof(OdGiDisplayList::Attachment) <= 8 && sizeof(OdGiDisplayList::Attachment) % 8 == 0);

OdGiDisplayList::OdGiDisplayList(const OdGiDisplayList& other)
{
    if (!other.m_block)
        return;
    const Block& source = *other.m_block;
    Block* copy = Block::allocate(source.counts);
    std::uninitialized_copy_n(source.primitives(), source.counts.primitives, copy->primitives());
    std::uninitialized_copy_n(source.owners(), source.counts.owners, copy->owners());
    std::memcpy(copy->pointBytes(), source.pointBytes(), Block::sizeOf(source.counts) - Block::pointsAt(source.counts));
    try {
        std::uninitialized_copy_n(source.attachments(), source.counts.attachments, copy->attachments());
    } catch (...) {
        copy->~Block();
        ::operator delete(copy);
        throw;
    }
    m_block = copy;
}

OdGiDisplayList& OdGiDisplayList::operator=(const OdGiDisplayList& other)
{
    if (this != &other)
        *this = OdGiDisplayList(other);
    return *this;
}

OdGiDisplayList& OdGiDisplayList::operator=(OdGiDisplayList&& other) noexcept
{
    if (this != &other)
        Block::release(std::exchange(m_block, std::exchange(other.m_block, nullptr)));
    return *this;
}

OdGiDisplayList::~OdGiDisplayList()
{
    Block::release(m_block);
}

std::span<const OdGiDisplayList::Primitive> OdGiDisplayList::primitives() const
{
    return m_block ? std::span(m_block->primitives(), m_block->counts.primitives) : std::span<const Primitive>();
}

std::span<const OdGiDisplayList::Owner> OdGiDisplayList::owners() const
{
    return m_block ? std::span(m_block->owners(), m_block->counts.owners) : std::span<const Owner>();
}

std::span<const OdGiDisplayList::Attachment> OdGiDisplayList::attachments() const
{
    return m_block ? std::span(m_block->attachments(), m_block->counts.attachments) : std::span<const Attachment>();
}

OdGiPointView OdGiDisplayList::pointsOf(const Primitive& primitive) const
{
    const auto count = static_cast<std::size_t>(primitive.pointCount);
    if (m_block->counts.flat)
        return {m_block->flatPoints() + primitive.firstPoint, *m_block->level(), count};
    return {m_block->wholePoints() + primitive.firstPoint, count};
}

std::size_t OdGiDisplayList::pointCount() const
{
    return m_block ? m_block->counts.points : 0;
}

std::size_t OdGiDisplayList::heldBytes() const
{
    return sizeof(*this) + (m_block ? Block::sizeOf(m_block->counts) : 0);
}

OdDbObjectIdArray OdGiDisplayList::pathOf(const Primitive& primitive) const
{
    const std::span<const Owner> all = owners();
    OdDbObjectIdArray path;
    for (int owner = primitive.owner; owner != kNone; owner = all[owner].outer)
        path.append(all[owner].entity);
    path.reverse();
    return path;
}

void OdGiDisplayList::restyle(const std::function<OdGiPen(const Primitive&)>& penOf)
{
    if (!m_block)
        return;
    for (Primitive& primitive : std::span(m_block->primitives(), m_block->counts.primitives))
        primitive.pen = penOf(primitive);
}

OdGeExtents3d OdGiDisplayList::extents() const
{
    OdGeExtents3d box;
    for (const Primitive& primitive : primitives()) {
        if (primitive.kind == Kind::Ray || primitive.kind == Kind::Endless)
            continue;
        for (const OdGePoint3d& point : pointsOf(primitive))
            box.addPoint(point);
    }
    return box;
}

/// Blocks of memory that grow in size, each filled from its start.
struct OdGiDisplayList::Arena::Chunks {
    /// An arena may make a single list, and then takes no more than it needs.
    static constexpr std::size_t kFirstChunk = 0;
    static constexpr std::size_t kLargestChunk = std::size_t(1) << 20;

    std::byte* take(std::size_t bytes)
    {
        if (chunks.empty() || used + bytes > size) {
            size = std::max(bytes, chunks.empty() ? kFirstChunk : std::min(2 * size, kLargestChunk));
            chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
            used = 0;
        }
        std::byte* start = chunks.back().get() + used;
        used += bytes;
        return start;
    }

    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::size_t size = 0;
    std::size_t used = 0;
};

OdGiDisplayList::Arena::Arena() = default;

OdGiDisplayList::Arena::~Arena() = default;

std::shared_ptr<const OdGiDisplayList> OdGiDisplayList::Arena::smallFormOf(const OdGiDisplayList& list)
{
    static_assert(sizeof(OdGiDisplayList) % 8 == 0 && std::is_trivially_destructible_v<Primitive>);
    if (!m_chunks)
        m_chunks = std::make_shared<Chunks>();
    const std::span<const Primitive> primitives = list.primitives();
    Block::Counts counts{.primitives = static_cast<std::uint32_t>(primitives.size()), .inArena = true};
    // A text keeps the corners of its box, each line its first point.
    const auto keptPoints = [](const Primitive& primitive) {
        return primitive.kind == Kind::Glyphs ? primitive.pointCount : std::min(primitive.pointCount, 1);
    };
    for (const Primitive& primitive : primitives)
        counts.points += static_cast<std::uint32_t>(keptPoints(primitive));
    // A single point would spend on its level what it saves.
    counts.flat = list.m_block && list.m_block->counts.flat && counts.points > 1;

    // The list and its block lie side by side, and neither is ever destroyed: the block holds nothing to let go.
    std::byte* memory = m_chunks->take(sizeof(OdGiDisplayList) + Block::sizeOf(counts));
    auto* block = new (memory + sizeof(OdGiDisplayList)) Block(counts);
    std::uint32_t point = 0;
    for (std::uint32_t index = 0; index < counts.primitives; ++index) {
        Primitive primitive = primitives[index];
        const OdGiPointView points = list.pointsOf(primitive);
        primitive.owner = kNone;
        primitive.attachment = kNone;
        primitive.firstPoint = static_cast<int>(point);
        primitive.pointCount = keptPoints(primitive);
        if (primitive.kind == Kind::Glyphs)
            primitive.kind = Kind::Smudge;
        new (block->primitives() + index) Primitive(primitive);
        for (int kept = 0; kept < primitive.pointCount; ++kept, ++point) {
            if (counts.flat)
                new (block->flatPoints() + point) OdGePoint2d(points[kept].convert2d());
            else
                new (block->wholePoints() + point) OdGePoint3d(points[kept]);
        }
    }
    if (counts.flat)
        new (block->level()) double(*list.m_block->level());
    const auto* made = new (memory) OdGiDisplayList(block);
    return {m_chunks, made};
}

OdGiDisplayList OdGiDisplayList::part(const OdDbFullSubentPath& path) const
{
    const OdDbObjectIdArray& wanted = path.objectIds();
    const OdGsMarker marker = path.subentId().type() == OdDb::kEdgeSubentType ? path.subentId().index() : 0;

    Builder result;
    for (const Owner& owner : owners())
        result.addOwner(owner.entity, owner.outer);
    for (const Attachment& attachment : attachments())
        result.addAttachment(attachment);
    for (Primitive primitive : primitives()) {
        const OdDbObjectIdArray owners = pathOf(primitive);
        if (owners.size() < wanted.size() || !std::equal(wanted.begin(), wanted.end(), owners.begin()))
            continue;

        const OdGiPointView points = pointsOf(primitive);
        const OdGsMarker segment = marker - primitive.marker;
        if (marker == 0 || primitive.marker == 0 || (!primitive.marksSegments && segment == 0)) {
            result.add(primitive, points);
        } else if (primitive.marksSegments && segment >= 0 && segment + 1 < primitive.pointCount) {
            primitive.marker = static_cast<int>(marker);
            const OdGePoint3d ends[] = {points[segment], points[segment + 1]};
            result.add(primitive, ends);
        }
    }
    return result.take();
}

int OdGiDisplayList::Builder::addOwner(OdDbObjectId entity, int outerOwner)
{
    m_owners.push_back({entity, outerOwner});
    return static_cast<int>(m_owners.size()) - 1;
}

int OdGiDisplayList::Builder::addAttachment(Attachment attachment)
{
    m_attachments.push_back(std::move(attachment));
    return static_cast<int>(m_attachments.size()) - 1;
}

void OdGiDisplayList::Builder::add(Primitive primitive, OdGiPointView points)
{
    primitive.firstPoint = static_cast<int>(m_points.size());
    primitive.pointCount = static_cast<int>(points.size());
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_primitives.push_back(primitive);
}

void OdGiDisplayList::Builder::append(const OdGiDisplayList& list)
{
    const auto shifted = [](int index, std::size_t by) { return index == kNone ? kNone : index + int(by); };
    const std::size_t owners = m_owners.size();
    const std::size_t attachments = m_attachments.size();
    for (const Owner& owner : list.owners())
        addOwner(owner.entity, shifted(owner.outer, owners));
    for (const Attachment& attachment : list.attachments())
        addAttachment(attachment);
    for (Primitive primitive : list.primitives()) {
        primitive.owner = shifted(primitive.owner, owners);
        primitive.attachment = shifted(primitive.attachment, attachments);
        add(primitive, list.pointsOf(primitive));
    }
}

OdGiDisplayList OdGiDisplayList::Builder::take()
{
    OdGiDisplayList list;
    if (!m_primitives.empty()) {
        // A single point would spend on its level what it saves.
        const bool flat = m_points.size() > 1 && isFlat(m_points);
        Block* block = Block::allocate({.primitives = static_cast<std::uint32_t>(m_primitives.size()),
                                        .owners = static_cast<std::uint32_t>(m_owners.size()),
                                        .attachments = static_cast<std::uint32_t>(m_attachments.size()),
                                        .points = static_cast<std::uint32_t>(m_points.size()),
                                        .flat = flat});
        std::uninitialized_copy(m_primitives.begin(), m_primitives.end(), block->primitives());
        std::uninitialized_copy(m_owners.begin(), m_owners.end(), block->owners());
        std::uninitialized_move(m_attachments.begin(), m_attachments.end(), block->attachments());
        if (flat) {
            new (block->level()) double(m_points.front().z);
            std::ranges::transform(m_points, block->flatPoints(), &OdGePoint3d::convert2d);
        } else {
            std::uninitialized_copy(m_points.begin(), m_points.end(), block->wholePoints());
        }
        list.m_block = block;
    }
    m_primitives.clear();
    m_points.clear();
    m_owners.clear();
    m_attachments.clear();
    return list;
}
