/*
 * Turns the raw groups of a record into texts and chains of result buffers. chain walks the groups
 * in order, giving the coordinates of a point to appendPoint and every other group to item, which
 * picks the value by the type of the code. Handles and ids go through the loader, and problems are
 * reported as warnings with the position of the group.
 */
#include "sdk/dxf/reading/OdDxfValues.h"

#include "sdk/dxf/OdDxfKeptGroups.h"

using OdDxfCode::Type;

OdDxfValues::OdDxfValues(const OdDxfScanner& scanner, OdDbLoader& loader, OdDxfDiagnostics& diagnostics)
    : m_scanner(scanner), m_loader(loader), m_diagnostics(diagnostics)
{}

OdString OdDxfValues::text(std::string_view encoded, std::uint32_t position) const
{
    OdDxfTextCodec::Decoded decoded = m_codec.decodeChecked(encoded);
    if (decoded.repaired)
        m_diagnostics.warn(position, tr("A text that is not in UTF-8 was read as \"%1\".").arg(decoded.text));
    return std::move(decoded.text);
}

OdResBufPtr OdDxfValues::chain(std::span<const OdDxfGroup> groups, Notes notes) const
{
    OdResBufBuilder items;
    // Each pass must shorten the span, or the loop would not end. appendPoint does so through its
    // reference parameter.
    while (!groups.empty()) {
        if (OdDxfCode::typeOf(groups.front().code) == Type::Point) {
            appendPoint(items, groups, notes);
        } else {
            items.append(item(groups.front()));
            groups = groups.subspan(1);
        }
    }
    return items.first();
}

void OdDxfValues::appendPoint(OdResBufBuilder& items, std::span<const OdDxfGroup>& groups, Notes notes)
{
    const int code = groups.front().code;
    double coordinates[3] = {};
    int count = 0;
    // The first group always matches, as count is 0. In DXF, codes 10, 20, 30 make one point; a
    // following 11 starts another.
    while (count < std::ssize(coordinates) && !groups.empty() &&
           groups.front().code == code + count * OdDxf::kNextCoordinate) {
        coordinates[count++] = groups.front().real;
        groups = groups.subspan(1);
    }
    items.add(code, OdGePoint3d(coordinates[0], coordinates[1], coordinates[2]));
    // A missing coordinate is stored as 0, so 10 and 20 alone give (x, y, 0). The added count of 2
    // lets it be told from a point whose z is really 0.
    if (notes == Notes::With && count < std::ssize(coordinates))
        items.add(OdDxfKept::kCoordinateCount, count);
}

OdResBufPtr OdDxfValues::item(const OdDxfGroup& group) const
{
    // Codes beyond the last defined one are not looked up but treated as undefined.
    const Type type = group.code <= OdDxf::kLastCode ? OdDxfCode::typeOf(group.code) : Type::None;
    switch (type) {
    case Type::None:
        m_diagnostics.warn(group.position, tr("A group with the undefined code %1 was dropped.").arg(group.code));
        return nullptr;
    case Type::String:
        return OdResBuf::newRb(group.code, text(group));
    case Type::Double:
        return OdResBuf::newRb(group.code, group.real);
    case Type::Binary:
        return OdResBuf::newRb(group.code, bytes(group));
    case Type::Handle:
        // Reserving the handle keeps a new object from being given it.
        return OdResBuf::newRb(group.code, id(group).getHandle());
    case Type::ObjectId:
        return OdResBuf::newRb(group.code, id(group));
    // The remaining types are read as integers. Points do not get here from chain, which sends
    // them to appendPoint.
    default:
        return OdResBuf::newRb(group.code, group.integer);
    }
}
