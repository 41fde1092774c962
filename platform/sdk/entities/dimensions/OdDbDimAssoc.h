#pragma once

#include "sdk/database/OdDbObject.h"
#include "sdk/entities/dimensions/OdDbOsnapPointRef.h"

#include <array>

/// Ties up to four points of a dimension or a leader to geometry. The dimension's extension dictionary owns it, and it
/// is a persistent reactor of the dimension and of that geometry.
///
/// A deep clone within a drawing still names the original's geometry, even if that was cloned with it. In another
/// drawing it names the geometry's clones, and loses the points whose geometry stayed behind.
class OdDbDimAssoc : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbDimAssoc);

    static constexpr const char* kDictionaryKey = "ACAD_DIMASSOC";
    static constexpr int kPointCount = 4;
    enum AssocFlags : int { kFirstPointRef = 1, kSecondPointRef = 2, kThirdPointRef = 4, kFourthPointRef = 8 };
    enum RotatedDimType : int { kUnknown = 0, kParallel = 1, kPerpendicular = 2 };

    OdDbObjectId dimObjId() const { return m_dimension; }
    void setDimObjId(OdDbObjectId dimension);
    /// Bit i is set while point i has a reference.
    int assocFlag() const;
    /// The reference itself, or null. Call `assertWriteEnabled` before changing it, or the change cannot be undone.
    /// This and `setPointRef` throw OdError_InvalidIndex.
    OdDbOsnapPointRefPtr pointRef(int index) const;
    void setPointRef(int index, OdDbOsnapPointRefPtr reference);

    /// Appends the objects that the references name and the array lacks.
    void getDimAssocGeomIds(OdDbObjectIdArray& ids) const;

    void describe(OdDbFiler& filer) override;
    void subCloned(const OdDbIdMapping& mapping) override;
    /// Both hand a change of the geometry to the OdDbDimAssocFollowPE of the class, if there is one.
    void modified(const OdDbObject* subject) override;
    void erased(const OdDbObject* subject, bool erasing) override;

private:
    OdDbObjectId m_dimension;
    std::array<OdDbOsnapPointRefPtr, kPointCount> m_points;
    RotatedDimType m_rotatedType = kUnknown;
    bool m_transSpatial = false;
};

using OdDbDimAssocPtr = OdSmartPtr<OdDbDimAssoc>;
