#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/graphics/OdGiLinetype.h"
#include "sdk/graphics/OdGiPen.h"
#include "sdk/text/OdGiTextShape.h"

#include <QImage>

#include <functional>
#include <span>
#include <variant>
#include <vector>

/// What drawables drew, flattened and in world coordinates. It needs neither them nor the drawing to be painted.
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
        /// The entity that drew it, as given by `addOwner`.
        int owner = kNone;
        int attachment = kNone;
        int firstPoint = 0;
        int pointCount = 0;
    };

    bool empty() const { return m_primitives.empty(); }
    void clear() { *this = {}; }
    /// Hands over what it holds in as little memory as that needs, and keeps its own to fill again.
    OdGiDisplayList takeCompacted();
    const std::vector<Primitive>& primitives() const { return m_primitives; }
    std::span<const OdGePoint3d> pointsOf(const Primitive& primitive) const
    {
        return {m_points.data() + primitive.firstPoint, std::size_t(primitive.pointCount)};
    }
    /// Null when the primitive has none of that type.
    template <class T>
    const T* attachmentOf(const Primitive& primitive) const
    {
        return primitive.attachment == kNone ? nullptr : std::get_if<T>(&m_attachments[primitive.attachment]);
    }
    /// The entities round a primitive, from the outermost inwards; empty for a transient drawable.
    OdDbObjectIdArray pathOf(const Primitive& primitive) const;
    /// Of the finite primitives.
    OdGeExtents3d extents() const;
    std::size_t pointCount() const { return m_points.size(); }

    /// Only what the last entity of a path drew, or one marked part of that.
    OdGiDisplayList part(const OdDbFullSubentPath& path) const;

    /// Gives each primitive the pen that `penOf` returns for it, as a printer's pens would change what a view shows.
    void restyle(const std::function<OdGiPen(const Primitive&)>& penOf);

    int addOwner(OdDbObjectId entity, int outerOwner);
    int addAttachment(Attachment attachment);
    void add(Primitive primitive, std::span<const OdGePoint3d> points);
    void append(const OdGiDisplayList& other);

private:
    struct Owner {
        OdDbObjectId entity;
        int outer = kNone;
    };

    std::vector<Primitive> m_primitives;
    std::vector<OdGePoint3d> m_points;
    std::vector<Owner> m_owners;
    std::vector<Attachment> m_attachments;
};
