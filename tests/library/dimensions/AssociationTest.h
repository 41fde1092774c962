#pragma once

#include "dimensions/LuDimAssocFollower.h"
#include "dimensions/LuDimensionCalculator.h"
#include "library/core/EditingTest.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"

/// A drawing with dimensions whose points are tied to geometry by hand, as a dimension command ties them. Unless a
/// test asks for it, the dimensions do not follow, so that what the associations hold can be looked at.
class AssociationTest : public EditingTest {
protected:
    using Calculator = CLuDimensionCalculator;

    explicit AssociationTest(bool following = false)
    {
        if (!following)
            CLuDimAssocFollower::Uninstall();
    }
    ~AssociationTest() override { CLuDimAssocFollower::Install(); }

    /// A reference to a point of an entity; `path` runs from the outermost container to the entity.
    static OdDbOsnapPointRefPtr snap(OdDb::OsnapMode mode, const OdDbObjectIdArray& path, double param = 0,
                                     OdGsMarker marker = 0)
    {
        const OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
        reference->setOsnapType(mode);
        reference->mainEntity().objectIds() = path;
        if (marker)
            reference->mainEntity().subentId() = OdDbSubentId(OdDb::kEdgeSubentType, marker);
        reference->setNearPointParam(param);
        return reference;
    }

    /// Ties the dimension to the references, slot by slot; a null one leaves its slot empty.
    OdDbObjectId associate(OdDbObjectId dimension, const std::vector<OdDbOsnapPointRefPtr>& references)
    {
        const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
        OdDbDictionaryPtr(write<OdDbObject>(dimension)->openExtensionDictionary(OdDb::kForWrite))
            ->setAt(OdDbDimAssoc::kDictionaryKey, association);
        association->setDimObjId(dimension);
        write<OdDbObject>(dimension)->addPersistentReactor(association->objectId());
        for (std::size_t slot = 0; slot < references.size(); ++slot) {
            association->setPointRef(static_cast<int>(slot), references[slot]);
            OdDbObjectIdArray geometry;
            association->getDimAssocGeomIds(geometry);
            for (const OdDbObjectId id : geometry)
                write<OdDbObject>(id)->addPersistentReactor(association->objectId());
        }
        return association->objectId();
    }

    OdDbObjectId addDimension() { return drawing.add(OdDbAlignedDimension::createObject()); }

    static OdDbDimAssocPtr associationOf(OdDbObjectId dimension, OdDb::OpenMode mode = OdDb::kForRead)
    {
        const OdDbObjectPtr dictionary = read<OdDbObject>(dimension)->openExtensionDictionary();
        return dictionary ? OdDbDictionaryPtr(dictionary)->getAt(OdDbDimAssoc::kDictionaryKey, mode) : nullptr;
    }

    /// The points of the association's four slots now.
    static std::vector<OdGePoint3d> pointsOf(OdDbObjectId association, double* scale = nullptr)
    {
        double factor = 0;
        std::vector<OdGePoint3d> points;
        for (const auto& record : Calculator::CollectPoints(association.safeOpenObject(OdDb::kForWrite), factor))
            points.push_back(record.m_point);
        if (scale)
            *scale = factor;
        return points;
    }

    /// The point that one reference gives, or nothing.
    static std::optional<OdGePoint3d> evaluate(const OdDbOsnapPointRefPtr& reference)
    {
        Calculator::CAssocPointInfo record;
        double scale = 0;
        if (!calculateAssocPoint(reference, record, scale))
            return std::nullopt;
        return record.m_point;
    }
};
