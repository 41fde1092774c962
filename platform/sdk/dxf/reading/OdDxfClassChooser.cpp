/*
 * Chooses the class for a record and creates its object. The constructor indexes the registered
 * classes, and each request looks the record's type up there. Where several classes share a type,
 * flags or subclass markers of the record, or of the polyline before it, first decide on a class
 * name. If no class is found, the object is a proxy that bears the record's type.
 */
#include "sdk/dxf/reading/OdDxfClassChooser.h"

#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"
#include "sdk/dxf/unmodelled/OdDbProxyObject.h"
#include "sdk/runtime/OdRxClass.h"

namespace {

struct PolylineKind {
    int flag;
    std::string_view polyline;
    std::string_view vertex;
};

constexpr int kPolyFaceFlag = 64;

// The first row whose bit is set wins: flags of 65 (64 + 1) give a poly face mesh. The row with
// flag 0 matches everything, so it must stay last, and the search always finds a row.
const PolylineKind& kindOfPolyline(const OdDxfRecord& record)
{
    static constexpr PolylineKind kKinds[] = {
        {8, "AcDb3dPolyline", "AcDb3dPolylineVertex"},
        {16, "AcDbPolygonMesh", "AcDbPolygonMeshVertex"},
        {kPolyFaceFlag, "AcDbPolyFaceMesh", "AcDbPolyFaceMeshVertex"},
        {0, "AcDb2dPolyline", "AcDb2dVertex"},
    };
    const std::int64_t flags = record.integer(OdDxf::kFlags);
    return *std::ranges::find_if(kKinds, [&](const PolylineKind& kind) { return (flags & kind.flag) == kind.flag; });
}

// A poly face mesh has two sorts of VERTEX: those with bit 64 are its vertices, those without it
// are its faces. For the other kinds the polyline alone decides.
std::string_view vertexClassName(const OdDxfRecord& vertex, const OdDxfRecord& polyline)
{
    const PolylineKind& kind = kindOfPolyline(polyline);
    const bool isFace = kind.flag == kPolyFaceFlag && !(vertex.integer(OdDxf::kFlags) & kPolyFaceFlag);
    return isFace ? "AcDbFaceRecord" : kind.vertex;
}

std::string_view dimensionClassName(const OdDxfRecord& record)
{
    constexpr std::string_view kByKind[] = {
        "AcDbRotatedDimension", "AcDbAlignedDimension",       "AcDb2LineAngularDimension", "AcDbDiametricDimension",
        "AcDbRadialDimension",  "AcDb3PointAngularDimension", "AcDbOrdinateDimension",     "",
    };
    if (record.hasSubclass("AcDbArcDimension"))
        return "AcDbArcDimension";
    if (record.hasSubclass("AcDbRadialDimensionLarge"))
        return "AcDbRadialDimensionLarge";
    // The low three bits give the kind, so 33 (32 + 1) is an aligned dimension. The table must
    // keep a power of two of entries for the mask to work, hence the empty one, which holds the
    // index 7.
    return kByKind[record.integer(OdDxf::kFlags) & (std::size(kByKind) - 1)];
}

std::string_view insertClassName(const OdDxfRecord& record)
{
    constexpr int kColumns = 70;
    constexpr int kRows = 71;
    const bool isArray =
        record.integer(kColumns) > 1 || record.integer(kRows) > 1 || record.hasSubclass("AcDbMInsertBlock");
    return isArray ? "AcDbMInsertBlock" : "AcDbBlockReference";
}

template <class Proxy>
OdSmartPtr<Proxy> newProxy(const OdDxfRecord& record)
{
    OdSmartPtr<Proxy> proxy = Proxy::createObject();
    proxy->setOriginalDxfName(QString::fromLatin1(record.type.data(), static_cast<int>(record.type.size())));
    return proxy;
}

// The cast relies on the constructor having indexed only classes derived from OdDbObject. The
// reference that create() gives is handed over, not counted again.
OdDbObjectPtr instanceOf(const OdRxClass& type)
{
    return {static_cast<OdDbObject*>(type.create().detach()), kOdRxObjAttach};
}

// Without a class, the proxy is still told whether it stands for a block reference or a dimension,
// judged by the type or the subclass markers.
OdDbObjectPtr entityOfClass(const OdRxClass* type, const OdDxfRecord& record)
{
    if (type)
        return instanceOf(*type);
    const OdDbProxyEntityPtr proxy = newProxy<OdDbProxyEntity>(record);
    if (record.hasSubclass("AcDbBlockReference"))
        proxy->setBlockSubclass(OdDbProxyEntity::BlockSubclass::BlockReference);
    else if (record.type == "DIMENSION" || record.hasSubclass("AcDbDimension"))
        proxy->setBlockSubclass(OdDbProxyEntity::BlockSubclass::Dimension);
    return proxy;
}

} // namespace

// Sees the classes registered by now; one that is registered later is not found, and its records
// become proxies.
OdDxfClassChooser::OdDxfClassChooser()
{
    for (OdRxClass* type : OdRxClass::registeredClasses()) {
        const bool belongsToTables =
            type->isDerivedFrom(OdDbSymbolTable::desc()) || type->isDerivedFrom(OdDbSymbolTableRecord::desc());
        if (type->dxfName().isEmpty() || !type->isDerivedFrom(OdDbObject::desc()) || belongsToTables)
            continue;
        if (type->isDerivedFrom(OdDbEntity::desc())) {
            // The first class with a given type name stays and later ones are ignored. That is why
            // types shared by several classes are looked up by class name instead.
            m_entitiesByType.emplace(type->dxfName().toStdString(), type);
            m_entitiesByName.emplace(type->name().toStdString(), type);
        } else {
            m_objectsByType.emplace(type->dxfName().toStdString(), type);
        }
    }
}

OdRxClass* OdDxfClassChooser::find(const Classes& classes, std::string_view key)
{
    const auto found = classes.find(key);
    return found == classes.end() ? nullptr : found->second;
}

// Null when the class chosen is not registered.
OdRxClass* OdDxfClassChooser::entityClass(const OdDxfRecord& record) const
{
    if (record.type == "POLYLINE")
        return find(m_entitiesByName, kindOfPolyline(record).polyline);
    if (record.type == "INSERT")
        return find(m_entitiesByName, insertClassName(record));
    if (record.type == "DIMENSION")
        return find(m_entitiesByName, dimensionClassName(record));
    return find(m_entitiesByType, record.type);
}

OdDbObjectPtr OdDxfClassChooser::newEntity(const OdDxfRecord& record) const
{
    return entityOfClass(entityClass(record), record);
}

// Only a VERTEX needs the leader, which has to be its polyline; any other follower is made like an
// entity on its own.
OdDbObjectPtr OdDxfClassChooser::newFollower(const OdDxfRecord& record, const OdDxfRecord& leader) const
{
    if (record.type != "VERTEX")
        return newEntity(record);
    return entityOfClass(find(m_entitiesByName, vertexClassName(record, leader)), record);
}

OdDbObjectPtr OdDxfClassChooser::newObject(const OdDxfRecord& record) const
{
    if (const OdRxClass* type = find(m_objectsByType, record.type))
        return instanceOf(*type);
    return newProxy<OdDbProxyObject>(record);
}
