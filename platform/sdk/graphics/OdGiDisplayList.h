#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/graphics/OdGiLinetype.h"
#include "sdk/graphics/OdGiPen.h"
#include "sdk/graphics/OdGiPointView.h"
#include "sdk/text/OdGiTextShape.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <variant>
#include <vector>

/// What drawables drew, flattened and in world coordinates. It needs neither them nor the drawing to be painted.
///
/// A list keeps all it holds in one block of memory, as a drawing keeps one list for each entity, and the points of a
/// list that lies at one level as points of that plane. It is made by a `Builder`, and changes afterwards only in its
/// pens.
class OdGiDisplayList {
public:
    enum class Kind : std::uint8_t {
        Polyline, ///< A single point is a dot.
        Course,   ///< The line that dashes follow: it can be picked, but is not seen.
        Fill,
        FillLoop, ///< A further loop of the fill before it.
        Glyphs,   ///< The points are the corners of their ink, counter-clockwise from the lower left.
        Image,    ///< The points are its corners, in the same order.
        Ray,
        Endless,
        Smudge, ///< A text too small to read, as a faint line along the middle of its box; the points as for glyphs.
    };
    /// The shapes of a text, a picture, or the dashes of an endless line.
    using Attachment = std::variant<OdGiTextShape, QImage, OdGiLinetype>;
    static constexpr int kNone = -1;

    struct Primitive {
        Kind kind = Kind::Polyline;
        /// Each segment has the marker after that of the one before.
        bool marksSegments = false;
        OdGiPen pen;
        int marker = 0;
        /// The entity that drew it, as given by `Builder::addOwner`.
        int owner = kNone;
        int attachment = kNone;
        int firstPoint = 0;
        int pointCount = 0;

        bool operator==(const Primitive&) const = default;
    };

    class Builder;
    class Arena;

    OdGiDisplayList() = default;
    OdGiDisplayList(const OdGiDisplayList& other);
    OdGiDisplayList(OdGiDisplayList&& other) noexcept : m_block(std::exchange(other.m_block, 0)) {}
    OdGiDisplayList& operator=(const OdGiDisplayList& other);
    OdGiDisplayList& operator=(OdGiDisplayList&& other) noexcept;
    ~OdGiDisplayList();

    bool empty() const { return primitives().empty(); }
    void clear() { *this = {}; }
    std::span<const Primitive> primitives() const;
    OdGiPointView pointsOf(const Primitive& primitive) const;
    /// Null when the primitive has none of that type.
    template <class T>
    const T* attachmentOf(const Primitive& primitive) const
    {
        return primitive.attachment == kNone ? nullptr : std::get_if<T>(&attachments()[primitive.attachment]);
    }
    /// The entities round a primitive, from the outermost inwards; empty for a transient drawable.
    OdDbObjectIdArray pathOf(const Primitive& primitive) const;
    /// Of the finite primitives.
    OdGeExtents3d extents() const;
    std::size_t pointCount() const;

    /// The memory that it holds, for those that keep many.
    std::size_t heldBytes() const;

    /// Only what the last entity of a path drew, or one marked part of that.
    OdGiDisplayList part(const OdDbFullSubentPath& path) const;

    /// Gives each primitive the pen that `penOf` returns for it, as a printer's pens would change what a view shows.
    void restyle(const std::function<OdGiPen(const Primitive&)>& penOf);

private:
    struct Owner {
        OdDbObjectId entity;
        int outer = kNone;
    };
    struct Block;
    struct Dots;

    explicit OdGiDisplayList(Block* block) : m_block(reinterpret_cast<std::uintptr_t>(block)) {}
    /// Null where the list is kept as dots.
    Block* whole() const { return isDots() ? nullptr : reinterpret_cast<Block*>(m_block); }
    bool isDots() const { return m_block & kDotsMark; }
    /// Of a list kept as dots.
    Dots dots() const;
    std::span<const Owner> owners() const;
    std::span<const Attachment> attachments() const;

    /// Marks the dots of an arena in `m_block`, which a block, at an even address, never has.
    static constexpr std::uintptr_t kDotsMark = 1;
    /// A `Block` or, marked, the word of `Dots`, whose points follow the list itself.
    std::uintptr_t m_block = 0;
};

/// Memory that many small lists share, given back when the last list made in it goes: a drawing seen whole keeps the
/// dots of most of its entities, which would otherwise each take a block of memory and a count of its own. One thread
/// at a time makes lists in it; the lists themselves may go on any.
class OdGiDisplayList::Arena {
public:
    Arena();
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    /// What a painter shows of a list too small to be more than dots and smudges, in a fraction of the memory: each
    /// line as its first point alone, each text as a smudge of its box, with neither owners nor attachments. Lists
    /// whose primitives are alike but for their points share one copy of the primitives.
    std::shared_ptr<const OdGiDisplayList> smallFormOf(const OdGiDisplayList& list);
    /// The same list without its owners, which a painter paints exactly as the list itself; null where it has
    /// attachments, which it would lose.
    std::shared_ptr<const OdGiDisplayList> bareFormOf(const OdGiDisplayList& list);

private:
    struct Chunks;

    /// Of the primitives and points that `smallFormOf` or `bareFormOf` gathered from the list.
    std::shared_ptr<const OdGiDisplayList> keptForm();

    /// Of the primitives and points in hand, where they are too many for the word of dots.
    std::shared_ptr<const OdGiDisplayList> wholeBlockOf();

    std::shared_ptr<Chunks> m_chunks;
};

/// Gathers what drawables draw, and hands it over as a list.
class OdGiDisplayList::Builder {
public:
    bool empty() const { return m_primitives.empty(); }
    std::size_t pointCount() const { return m_points.size(); }

    int addOwner(OdDbObjectId entity, int outerOwner);
    int addAttachment(Attachment attachment);
    void add(Primitive primitive, OdGiPointView points);
    void append(const OdGiDisplayList& list);

    /// Hands over what it holds, and keeps its own memory to fill again.
    OdGiDisplayList take();

private:
    std::vector<Primitive> m_primitives;
    std::vector<OdGePoint3d> m_points;
    std::vector<Owner> m_owners;
    std::vector<Attachment> m_attachments;
};
