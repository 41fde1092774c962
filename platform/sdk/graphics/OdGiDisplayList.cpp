#include "sdk/graphics/OdGiDisplayList.h"

#include <algorithm>

OdDbObjectIdArray OdGiDisplayList::pathOf(const Primitive& primitive) const
{
    OdDbObjectIdArray path;
    for (int owner = primitive.owner; owner != kNone; owner = m_owners[owner].outer)
        path.append(m_owners[owner].entity);
    path.reverse();
    return path;
}

void OdGiDisplayList::restyle(const std::function<OdGiPen(const Primitive&)>& penOf)
{
    for (Primitive& primitive : m_primitives)
        primitive.pen = penOf(primitive);
}

OdGeExtents3d OdGiDisplayList::extents() const
{
    OdGeExtents3d box;
    for (const Primitive& primitive : m_primitives) {
        if (primitive.kind == Kind::Ray || primitive.kind == Kind::Endless)
            continue;
        for (const OdGePoint3d& point : pointsOf(primitive))
            box.addPoint(point);
    }
    return box;
}

OdGiDisplayList OdGiDisplayList::part(const OdDbFullSubentPath& path) const
{
    const OdDbObjectIdArray& wanted = path.objectIds();
    const OdGsMarker marker = path.subentId().type() == OdDb::kEdgeSubentType ? path.subentId().index() : 0;

    OdGiDisplayList result;
    result.m_owners = m_owners;
    result.m_attachments = m_attachments;
    for (Primitive primitive : m_primitives) {
        const OdDbObjectIdArray owners = pathOf(primitive);
        if (owners.size() < wanted.size() || !std::equal(wanted.begin(), wanted.end(), owners.begin()))
            continue;

        const auto points = pointsOf(primitive);
        const OdGsMarker segment = marker - primitive.marker;
        if (marker == 0 || primitive.marker == 0 || (!primitive.marksSegments && segment == 0)) {
            result.add(primitive, points);
        } else if (primitive.marksSegments && segment >= 0 && segment + 1 < primitive.pointCount) {
            primitive.marker = static_cast<int>(marker);
            result.add(primitive, points.subspan(segment, 2));
        }
    }
    return result;
}

int OdGiDisplayList::addOwner(OdDbObjectId entity, int outerOwner)
{
    m_owners.push_back({entity, outerOwner});
    return static_cast<int>(m_owners.size()) - 1;
}

int OdGiDisplayList::addAttachment(Attachment attachment)
{
    m_attachments.push_back(std::move(attachment));
    return static_cast<int>(m_attachments.size()) - 1;
}

OdGiDisplayList OdGiDisplayList::takeCompacted()
{
    OdGiDisplayList taken;
    taken.m_primitives.assign(m_primitives.begin(), m_primitives.end());
    taken.m_points.assign(m_points.begin(), m_points.end());
    taken.m_owners.assign(m_owners.begin(), m_owners.end());
    taken.m_attachments.assign(std::make_move_iterator(m_attachments.begin()),
                               std::make_move_iterator(m_attachments.end()));
    m_primitives.clear();
    m_points.clear();
    m_owners.clear();
    m_attachments.clear();
    return taken;
}

void OdGiDisplayList::add(Primitive primitive, std::span<const OdGePoint3d> points)
{
    primitive.firstPoint = static_cast<int>(m_points.size());
    primitive.pointCount = static_cast<int>(points.size());
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_primitives.push_back(primitive);
}

void OdGiDisplayList::append(const OdGiDisplayList& other)
{
    const auto shifted = [](int index, std::size_t by) { return index == kNone ? kNone : index + int(by); };
    const std::size_t owners = m_owners.size();
    for (const Owner& owner : other.m_owners)
        addOwner(owner.entity, shifted(owner.outer, owners));
    for (Primitive primitive : other.m_primitives) {
        primitive.owner = shifted(primitive.owner, owners);
        primitive.attachment = shifted(primitive.attachment, m_attachments.size());
        add(primitive, other.pointsOf(primitive));
    }
    m_attachments.insert(m_attachments.end(), other.m_attachments.begin(), other.m_attachments.end());
}
