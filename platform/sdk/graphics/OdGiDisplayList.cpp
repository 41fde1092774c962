/*
 * Stores drawn primitives that index into a common array of points, packed as tightly as is
 * possible without loss. A list is one word, m_block: zero when empty, the address of a Block that
 * holds all its parts, or a marked word of packed counts and an offset for a list kept as dots.
 * Builder gathers the parts and take packs them into a Block; Arena makes reduced lists that lie
 * in shared chunks of memory. Readers go through primitives and pointsOf, which hide the form, and
 * pens change only through restyle.
 */
#include "sdk/graphics/OdGiDisplayList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

namespace {

/// Whether the points share their z to the bit, so that keeping it once loses nothing.
bool isFlat(std::span<const OdGePoint3d> points)
{
    // Comparing bits tells -0.0 from 0.0, which == would merge, and lets a NaN equal itself. An
    // empty span counts as flat, and front() is then never read.
    return std::ranges::all_of(points, [&](const OdGePoint3d& point) {
        return std::bit_cast<std::uint64_t>(point.z) == std::bit_cast<std::uint64_t>(points.front().z);
    });
}

/// How a list lays out its points: whole; at one level, which comes first; or on the ground, at a level of +0.
enum class Layout { Whole, Flat, Ground };

OdGiPointView pointsIn(const std::byte* start, Layout layout, const OdGiDisplayList::Primitive& primitive)
{
    const auto count = static_cast<std::size_t>(primitive.pointCount);
    if (layout == Layout::Whole)
        return {std::launder(reinterpret_cast<const OdGePoint3d*>(start)) + primitive.firstPoint, count};
    // The level sits before the flat points and is skipped here, so firstPoint counts points in
    // every layout. The view carries the level along and can give back whole points.
    const double level = layout == Layout::Ground ? 0.0 : *std::launder(reinterpret_cast<const double*>(start));
    const std::byte* flat = layout == Layout::Ground ? start : start + sizeof(double);
    return {std::launder(reinterpret_cast<const OdGePoint2d*>(flat)) + primitive.firstPoint, level, count};
}

std::size_t pointBytesOf(std::size_t points, Layout layout)
{
    // With two doubles in a flat point and three in a whole one, four points take 96 bytes whole,
    // 8 + 64 = 72 flat and 64 on the ground.
    switch (layout) {
    case Layout::Whole:
        return points * sizeof(OdGePoint3d);
    case Layout::Flat:
        return sizeof(double) + points * sizeof(OdGePoint2d);
    case Layout::Ground:
        break;
    }
    return points * sizeof(OdGePoint2d);
}

/// The least that keeps the points exactly: a single point at a level other than the ground would spend on the level
/// what it saves.
Layout layoutOf(std::span<const OdGePoint3d> points)
{
    const auto bitsOf = [](double z) { return std::bit_cast<std::uint64_t>(z); };
    // No points means Whole, which then takes no bytes at all; Flat would still store a level, and
    // there is no first point to read it from.
    if (points.empty() || !std::ranges::all_of(points, [&](const OdGePoint3d& point) {
            return bitsOf(point.z) == bitsOf(points.front().z);
        }))
        return Layout::Whole;
    // Only +0 has no bit set. A level of -0.0 has its sign bit and goes on to the next line, so
    // that the sign is kept.
    if (bitsOf(points.front().z) == 0)
        return Layout::Ground;
    return points.size() > 1 ? Layout::Flat : Layout::Whole;
}

void writePoints(std::span<const OdGePoint3d> points, Layout layout, std::byte* start)
{
    if (layout == Layout::Whole) {
        std::uninitialized_copy(points.begin(), points.end(), reinterpret_cast<OdGePoint3d*>(start));
        return;
    }
    // The level must come first, since pointsIn reads it from there. Flat needs at least one
    // point; Ground writes no level, and Whole has returned above.
    if (layout == Layout::Flat) {
        new (start) double(points.front().z);
        start += sizeof(double);
    }
    std::ranges::transform(points, reinterpret_cast<OdGePoint2d*>(start), &OdGePoint3d::convert2d);
}

/// Of all that sets primitives of dots apart but their points, which follow from their order.
std::size_t hashOf(std::span<const OdGiDisplayList::Primitive> primitives)
{
    std::size_t hash = primitives.size();
    const auto mix = [&](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    for (const OdGiDisplayList::Primitive& primitive : primitives) {
        // Each field gets bits of its own. The line weight goes through 16 unsigned bits first: a
        // negative one such as -1 would otherwise extend its sign over the colour in the upper
        // half. The marker below is cast for the same reason.
        mix(static_cast<std::size_t>(primitive.kind) | std::size_t(primitive.marksSegments) << 8 |
            std::size_t(primitive.pen.isForeground) << 9 | std::size_t(primitive.pen.isBackground) << 10 |
            std::size_t(static_cast<std::uint16_t>(primitive.pen.lineWeight)) << 16 |
            std::size_t(primitive.pen.color) << 32);
        mix(static_cast<std::uint32_t>(primitive.marker) | std::size_t(static_cast<std::uint32_t>(primitive.pointCount))
                                                               << 32);
    }
    return hash;
}

} // namespace

/// What the word of a list kept as dots holds: its points follow the list itself, and its primitives lie in the same
/// chunk of the arena, shared with every list there whose primitives are alike.
struct OdGiDisplayList::Dots {
    // These two are both the greatest count and the mask that reads it back. The 15 bits for
    // points start at bit 3 and end before bit 18, where the 16 bits for primitives start, and
    // those end before bit 34. Raising a limit means moving the shifts after it.
    static constexpr std::size_t kMostPrimitives = 0xffff;
    static constexpr std::size_t kMostPoints = 0x7fff;
    static constexpr int kLayoutShift = 1;
    static constexpr int kPointsShift = 3;
    static constexpr int kPrimitivesShift = 18;
    /// The primitives, in bytes from the list, signed.
    static constexpr int kOffsetShift = 34;

    static std::uintptr_t wordOf(const Dots& dots, const OdGiDisplayList* list)
    {
        // The distance is taken from the address of the list, so the word holds only for a list
        // that stays where it is. The shift to bit 34 drops the upper bits, leaving 30 with a
        // sign, which reach 2^29 bytes either way.
        const std::int64_t offset =
            reinterpret_cast<const std::byte*>(dots.primitives) - reinterpret_cast<const std::byte*>(list);
        return kDotsMark | std::uintptr_t(dots.layout) << kLayoutShift | std::uintptr_t(dots.points) << kPointsShift |
               std::uintptr_t(dots.primitiveCount) << kPrimitivesShift | std::uint64_t(offset) << kOffsetShift;
    }

    std::size_t pointBytes() const { return pointBytesOf(points, layout); }

    const Primitive* primitives = nullptr;
    std::uint32_t primitiveCount = 0;
    std::uint32_t points = 0;
    Layout layout = Layout::Whole;
    const std::byte* pointsStart = nullptr;
};

static_assert(sizeof(std::uintptr_t) == sizeof(std::int64_t));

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
        // The copy constructor passes the counts of its source, which may lie in an arena. The new
        // block has memory of its own, and release would never free it if the flag stayed set.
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
        // Must agree with what is written later: a flat block needs room for one level more than
        // its points.
        return pointsAt(counts) + (counts.flat ? sizeof(double) + counts.points * sizeof(OdGePoint2d)
                                               : counts.points * sizeof(OdGePoint3d));
    }

    static void release(Block* block)
    {
        if (!block || block->counts.inArena)
            return;
        // The attachments go first, while the header still holds their count and place. The block
        // and its parts are a single allocation, so one delete frees them all.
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
    // Which of these to use depends on counts.flat: wholePoints when it is false, level and
    // flatPoints when it is true. They name the same bytes.
    OdGePoint3d* wholePoints() const { return at<OdGePoint3d>(pointsAt(counts)); }
    double* level() const { return at<double>(pointsAt(counts)); }
    OdGePoint2d* flatPoints() const { return at<OdGePoint2d>(pointsAt(counts) + sizeof(double)); }

    // Constant because the place of every part is computed from the counts; a change would shift
    // the parts in a filled block.
    const Counts counts;
};

// Each part of a block begins where the one before ends.
static_assert(sizeof(OdGiDisplayList::Primitive) % 8 == 0 && alignof(OdGiDisplayList::Primitive) <= 8);
static_assert(alignof(OdGiDisplayList::Attachment) <= 8 && sizeof(OdGiDisplayList::Attachment) % 8 == 0);

OdGiDisplayList::OdGiDisplayList(const OdGiDisplayList& other)
{
    if (other.isDots()) {
        // A copy is a list of its own, which may change its pens.
        const Dots dots = other.dots();
        std::vector<OdGePoint3d> points;
        // The points are collected in the order of the primitives, which keeps each copied
        // firstPoint right, because an arena lays them out in that order without gaps.
        for (const Primitive& primitive : std::span(dots.primitives, dots.primitiveCount)) {
            const OdGiPointView given = other.pointsOf(primitive);
            points.insert(points.end(), given.begin(), given.end());
        }
        // A Block knows no ground layout, so such points become flat ones with a stored level of
        // 0. Neither layout is chosen for an empty set of points, so there is a first point to
        // take the level from.
        const bool flat = dots.layout != Layout::Whole;
        Block* copy = Block::allocate({.primitives = dots.primitiveCount, .points = dots.points, .flat = flat});
        std::uninitialized_copy_n(dots.primitives, dots.primitiveCount, copy->primitives());
        writePoints(points, flat ? Layout::Flat : Layout::Whole, copy->pointBytes());
        m_block = reinterpret_cast<std::uintptr_t>(copy);
        return;
    }
    if (!other.whole())
        return;
    const Block& source = *other.whole();
    Block* copy = Block::allocate(source.counts);
    std::uninitialized_copy_n(source.primitives(), source.counts.primitives, copy->primitives());
    std::uninitialized_copy_n(source.owners(), source.counts.owners, copy->owners());
    std::memcpy(copy->pointBytes(), source.pointBytes(), Block::sizeOf(source.counts) - Block::pointsAt(source.counts));
    // The attachments come last because copying them may throw. By then the other parts need no
    // undoing, and the failed copy has destroyed the attachments it had made. Calling release here
    // would destroy them a second time, so the header and the memory are let go by hand.
    try {
        std::uninitialized_copy_n(source.attachments(), source.counts.attachments, copy->attachments());
    } catch (...) {
        copy->~Block();
        ::operator delete(copy);
        throw;
    }
    m_block = reinterpret_cast<std::uintptr_t>(copy);
}

OdGiDisplayList& OdGiDisplayList::operator=(const OdGiDisplayList& other)
{
    // The copy is complete before the old content is released, so a failed allocation leaves this
    // list as it was.
    if (this != &other)
        *this = OdGiDisplayList(other);
    return *this;
}

OdGiDisplayList& OdGiDisplayList::operator=(OdGiDisplayList&& other) noexcept
{
    if (this != &other) {
        Block::release(whole());
        // The other list is left empty, so its destructor does not free the block now held here.
        m_block = std::exchange(other.m_block, 0);
    }
    return *this;
}

OdGiDisplayList::~OdGiDisplayList()
{
    Block::release(whole());
}

OdGiDisplayList::Dots OdGiDisplayList::dots() const
{
    const std::uintptr_t word = m_block;
    const auto* start = reinterpret_cast<const std::byte*>(this);
    // Undoes wordOf. The shift is done on a signed value so that the sign of the offset comes
    // back: primitives 160 bytes before the list are read as -160, not as a huge distance ahead.
    const std::int64_t offset = static_cast<std::int64_t>(word) >> Dots::kOffsetShift;
    return {.primitives = std::launder(reinterpret_cast<const Primitive*>(start + offset)),
            .primitiveCount = static_cast<std::uint32_t>((word >> Dots::kPrimitivesShift) & Dots::kMostPrimitives),
            .points = static_cast<std::uint32_t>((word >> Dots::kPointsShift) & Dots::kMostPoints),
            .layout = static_cast<Layout>((word >> Dots::kLayoutShift) & 3),
            .pointsStart = start + sizeof(OdGiDisplayList)};
}

std::span<const OdGiDisplayList::Primitive> OdGiDisplayList::primitives() const
{
    if (isDots()) {
        const Dots small = dots();
        return {small.primitives, small.primitiveCount};
    }
    const Block* block = whole();
    return block ? std::span(block->primitives(), block->counts.primitives) : std::span<const Primitive>();
}

std::span<const OdGiDisplayList::Owner> OdGiDisplayList::owners() const
{
    // Lists made by an Arena have no owners; their primitives have been set to kNone.
    const Block* block = whole();
    return block ? std::span(block->owners(), block->counts.owners) : std::span<const Owner>();
}

std::span<const OdGiDisplayList::Attachment> OdGiDisplayList::attachments() const
{
    const Block* block = whole();
    return block ? std::span(block->attachments(), block->counts.attachments) : std::span<const Attachment>();
}

OdGiPointView OdGiDisplayList::pointsOf(const Primitive& primitive) const
{
    if (isDots()) {
        const Dots small = dots();
        return pointsIn(small.pointsStart, small.layout, primitive);
    }
    // The primitive must belong to this list, as firstPoint is an index into its points. An empty
    // list has no block, but no primitive to ask about either.
    return pointsIn(whole()->pointBytes(), whole()->counts.flat ? Layout::Flat : Layout::Whole, primitive);
}

std::size_t OdGiDisplayList::pointCount() const
{
    if (isDots())
        return dots().points;
    return whole() ? whole()->counts.points : 0;
}

std::size_t OdGiDisplayList::heldBytes() const
{
    // Leaves out the primitives, which other lists in the chunk may share.
    if (isDots())
        return sizeof(*this) + dots().pointBytes();
    return sizeof(*this) + (whole() ? Block::sizeOf(whole()->counts) : 0);
}

OdDbObjectIdArray OdGiDisplayList::pathOf(const Primitive& primitive) const
{
    const std::span<const Owner> all = owners();
    OdDbObjectIdArray path;
    // Walks from the innermost owner outwards, hence the reversal. If owner 0 is A with no outer
    // one, and owner 1 is B inside 0, a primitive of owner 1 collects B, A and returns A, B. A
    // primitive without an owner has an empty path.
    for (int owner = primitive.owner; owner != kNone; owner = all[owner].outer)
        path.append(all[owner].entity);
    path.reverse();
    return path;
}

void OdGiDisplayList::restyle(const std::function<OdGiPen(const Primitive&)>& penOf)
{
    // Dots share their primitives with other lists.
    if (isDots())
        *this = OdGiDisplayList(*this);
    Block* block = whole();
    if (!block)
        return;
    // The function sees each primitive with its old pen. Points, owners and markers stay as they
    // are.
    for (Primitive& primitive : std::span(block->primitives(), block->counts.primitives))
        primitive.pen = penOf(primitive);
}

OdGeExtents3d OdGiDisplayList::extents() const
{
    OdGeExtents3d box;
    for (const Primitive& primitive : primitives()) {
        // These have no end that a box could hold. A list of nothing else returns the box as it
        // was constructed.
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

    bool fits(std::size_t bytes) const { return !chunks.empty() && used + bytes <= size; }

    /// Opens a chunk that has room for so much at least.
    void open(std::size_t bytes)
    {
        // The first chunk is exactly as large as asked for. After one of 200 bytes, a request for
        // 120 that no longer fits opens one of 400, and so on up to the largest size; a request
        // beyond that gets a chunk of its own size.
        size = std::max(bytes, chunks.empty() ? kFirstChunk : std::min(2 * size, kLargestChunk));
        // Earlier chunks stay, since lists still lie in them. What was left free at their end is
        // not used again.
        chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        used = 0;
        shared.clear();
    }

    std::byte* take(std::size_t bytes)
    {
        if (!fits(bytes))
            open(bytes);
        // No padding is added, so each request must be a multiple of 8 bytes for the next to start
        // aligned. The static assertions in keptForm check this for lists and primitives.
        std::byte* start = chunks.back().get() + used;
        used += bytes;
        return start;
    }

    /// Primitives alike in the last chunk; null where there are none.
    const Primitive* findShared(std::size_t hash, std::span<const Primitive> primitives) const
    {
        for (auto [at, end] = shared.equal_range(hash); at != end; ++at) {
            // An equal hash only makes a candidate. Sharing primitives that differ would draw one
            // list with the pens of another, so they are compared in full.
            if (std::ranges::equal(at->second, primitives))
                return at->second.data();
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::size_t size = 0;
    std::size_t used = 0;
    /// The primitives of dots in the last chunk, by their hash: dots reach theirs within their own chunk.
    std::unordered_multimap<std::size_t, std::span<const Primitive>> shared;
    /// The primitives of the list in hand, and their points.
    std::vector<Primitive> kept;
    // Both buffers are reused from list to list to save allocations; each form clears them before
    // filling them.
    std::vector<OdGePoint3d> keptPoints;
};

OdGiDisplayList::Arena::Arena() = default;

OdGiDisplayList::Arena::~Arena() = default;

std::shared_ptr<const OdGiDisplayList> OdGiDisplayList::Arena::smallFormOf(const OdGiDisplayList& list)
{
    if (!m_chunks)
        m_chunks = std::make_shared<Chunks>();
    // A text keeps the corners of its box, each line its first point.
    std::vector<Primitive>& kept = m_chunks->kept;
    std::vector<OdGePoint3d>& points = m_chunks->keptPoints;
    kept.clear();
    points.clear();
    for (Primitive primitive : list.primitives()) {
        // Has to come before firstPoint and pointCount are overwritten, which locate the points in
        // the old list.
        const OdGiPointView given = list.pointsOf(primitive);
        primitive.owner = kNone;
        primitive.attachment = kNone;
        primitive.firstPoint = static_cast<int>(points.size());
        primitive.pointCount =
            primitive.kind == Kind::Glyphs ? primitive.pointCount : std::min(primitive.pointCount, 1);
        // Changed only after the count, which depends on the kind still being Glyphs. A polyline
        // of five points keeps one, a text all that it has.
        if (primitive.kind == Kind::Glyphs)
            primitive.kind = Kind::Smudge;
        points.insert(points.end(), given.begin(), given.begin() + primitive.pointCount);
        kept.push_back(primitive);
    }
    return keptForm();
}

std::shared_ptr<const OdGiDisplayList> OdGiDisplayList::Arena::bareFormOf(const OdGiDisplayList& list)
{
    // What lies in an arena is never destroyed, so an attachment there would never be let go. The
    // caller gets null and has to do with the full list.
    if (!list.attachments().empty())
        return nullptr;
    if (!m_chunks)
        m_chunks = std::make_shared<Chunks>();
    std::vector<Primitive>& kept = m_chunks->kept;
    std::vector<OdGePoint3d>& points = m_chunks->keptPoints;
    kept.clear();
    points.clear();
    for (Primitive primitive : list.primitives()) {
        const OdGiPointView given = list.pointsOf(primitive);
        primitive.owner = kNone;
        // Renumbered from zero without gaps, so that lists with alike primitives get equal indices
        // and can share them.
        primitive.firstPoint = static_cast<int>(points.size());
        points.insert(points.end(), given.begin(), given.end());
        kept.push_back(primitive);
    }
    return keptForm();
}

std::shared_ptr<const OdGiDisplayList> OdGiDisplayList::Arena::keptForm()
{
    static_assert(sizeof(OdGiDisplayList) % 8 == 0 && std::is_trivially_destructible_v<Primitive>);
    static_assert(sizeof(Primitive) % 8 == 0);
    const std::vector<Primitive>& kept = m_chunks->kept;
    const std::vector<OdGePoint3d>& points = m_chunks->keptPoints;
    // Beyond these limits the counts would spill into neighbouring bits of the word: 32767 points
    // still fit, 32768 go into a whole block.
    if (kept.size() > Dots::kMostPrimitives || points.size() > Dots::kMostPoints)
        return wholeBlockOf();

    const Layout layout = layoutOf(points);
    const std::size_t listBytes = sizeof(OdGiDisplayList) + pointBytesOf(points.size(), layout);
    const std::size_t primitiveBytes = kept.size() * sizeof(Primitive);
    const std::size_t hash = hashOf(kept);
    const Primitive* shared = m_chunks->findShared(hash, kept);
    // List and primitives are checked together, because both must end up in the same chunk. If
    // they do not fit, a new chunk is opened, and primitives found in the old one are given up and
    // copied again.
    if (!m_chunks->fits(listBytes + (shared ? 0 : primitiveBytes))) {
        m_chunks->open(listBytes + primitiveBytes);
        shared = nullptr;
    }
    if (!shared) {
        auto* copy = reinterpret_cast<Primitive*>(m_chunks->take(primitiveBytes));
        std::uninitialized_copy(kept.begin(), kept.end(), copy);
        shared = copy;
        m_chunks->shared.emplace(hash, std::span<const Primitive>(copy, kept.size()));
    }

    // The list and its points lie side by side, and neither is ever destroyed: they hold nothing to let go.
    std::byte* memory = m_chunks->take(listBytes);
    writePoints(points, layout, memory + sizeof(OdGiDisplayList));
    auto* made = new (memory) OdGiDisplayList();
    // Set after construction, because the word depends on the address of the list.
    made->m_block = Dots::wordOf({.primitives = shared,
                                  .primitiveCount = static_cast<std::uint32_t>(kept.size()),
                                  .points = static_cast<std::uint32_t>(points.size()),
                                  .layout = layout},
                                 made);
    // The pointer leads to the list but shares ownership of all the chunks, so they live until the
    // arena and the last list made from it are gone.
    return {m_chunks, made};
}

std::shared_ptr<const OdGiDisplayList> OdGiDisplayList::Arena::wholeBlockOf()
{
    const std::vector<Primitive>& kept = m_chunks->kept;
    const std::vector<OdGePoint3d>& points = m_chunks->keptPoints;
    // A Block has no ground layout, so level points are stored flat even at 0.
    const Layout layout = layoutOf(points) == Layout::Whole ? Layout::Whole : Layout::Flat;
    const Block::Counts counts{.primitives = static_cast<std::uint32_t>(kept.size()),
                               .points = static_cast<std::uint32_t>(points.size()),
                               .flat = layout == Layout::Flat,
                               .inArena = true};

    // The list and its block lie side by side, and neither is ever destroyed: the block holds nothing to let go.
    std::byte* memory = m_chunks->take(sizeof(OdGiDisplayList) + Block::sizeOf(counts));
    auto* block = new (memory + sizeof(OdGiDisplayList)) Block(counts);
    std::uninitialized_copy(kept.begin(), kept.end(), block->primitives());
    writePoints(points, layout, block->pointBytes());
    const auto* made = new (memory) OdGiDisplayList(block);
    return {m_chunks, made};
}

OdGiDisplayList OdGiDisplayList::part(const OdDbFullSubentPath& path) const
{
    const OdDbObjectIdArray& wanted = path.objectIds();
    // Only an edge picks out single segments; with a marker of 0, all primitives on the path are
    // taken whole.
    const OdGsMarker marker = path.subentId().type() == OdDb::kEdgeSubentType ? path.subentId().index() : 0;

    Builder result;
    // All owners and attachments are copied, needed or not, so that the indices in the primitives
    // stay valid.
    for (const Owner& owner : owners())
        result.addOwner(owner.entity, owner.outer);
    for (const Attachment& attachment : attachments())
        result.addAttachment(attachment);
    for (Primitive primitive : primitives()) {
        const OdDbObjectIdArray owners = pathOf(primitive);
        // The wanted path must be the beginning of the primitive's own: A selects what A draws
        // itself and also what B draws inside A. An empty path selects everything.
        if (owners.size() < wanted.size() || !std::equal(wanted.begin(), wanted.end(), owners.begin()))
            continue;

        const OdGiPointView points = pointsOf(primitive);
        // The primitive's marker belongs to its first segment and the next ones count up. With a
        // primitive marker of 5, a wanted marker of 7 gives segment 2, from points[2] to
        // points[3]; it exists only if there are at least four points.
        const OdGsMarker segment = marker - primitive.marker;
        if (marker == 0 || primitive.marker == 0 || (!primitive.marksSegments && segment == 0)) {
            result.add(primitive, points);
        } else if (primitive.marksSegments && segment >= 0 && segment + 1 < primitive.pointCount) {
            // The cut segment takes the wanted marker, so that asking the result for the same edge
            // finds it again as segment 0.
            primitive.marker = static_cast<int>(marker);
            const OdGePoint3d ends[] = {points[segment], points[segment + 1]};
            result.add(primitive, ends);
        }
    }
    return result.take();
}

int OdGiDisplayList::Builder::addOwner(OdDbObjectId entity, int outerOwner)
{
    // The returned index is what primitives and inner owners refer to, so an outer owner is added
    // before those inside it. Equal entities are not merged.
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
    // The place and count given by the caller are replaced, which lets part pass two points with a
    // primitive that had more.
    primitive.firstPoint = static_cast<int>(m_points.size());
    primitive.pointCount = static_cast<int>(points.size());
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_primitives.push_back(primitive);
}

void OdGiDisplayList::Builder::append(const OdGiDisplayList& list)
{
    const auto shifted = [](int index, std::size_t by) { return index == kNone ? kNone : index + int(by); };
    // Both sizes are taken before anything is added, as they are the distance by which the indices
    // of the list move. With three owners already here, its owner 1 becomes 4, while kNone stays
    // kNone.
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
    // Without primitives the list stays empty, and owners or attachments gathered so far are
    // dropped below.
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
        // Moved rather than copied, as the builder clears its own right after.
        std::uninitialized_move(m_attachments.begin(), m_attachments.end(), block->attachments());
        if (flat) {
            new (block->level()) double(m_points.front().z);
            std::ranges::transform(m_points, block->flatPoints(), &OdGePoint3d::convert2d);
        } else {
            std::uninitialized_copy(m_points.begin(), m_points.end(), block->wholePoints());
        }
        list.m_block = reinterpret_cast<std::uintptr_t>(block);
    }
    // Leaves the builder empty and ready for the next list, with indices that start from 0 again.
    m_primitives.clear();
    m_points.clear();
    m_owners.clear();
    m_attachments.clear();
    return list;
}
