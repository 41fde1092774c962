#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdCmTransparency.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"

class OdDbEntity;
class OdDbGripData;
class OdGeCurve3d;
class OdGePlane;
using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
using OdDbEntityPtrArray = OdArray<OdDbEntityPtr>;
using OdDbGripDataPtrArray = OdArray<OdSharedPtr<OdDbGripData>>;

/// An object that is seen in the drawing. All points are world points. Functions that fill an array append to it.
class OdDbEntity : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbEntity);

    /// The block that holds the entity, or that holds its owner.
    OdDbObjectId blockId() const;

    // Properties. With `subentities`, a setter also reaches the vertices or attributes that the entity owns.

    OdDbObjectId layerId() const;
    OdString layer() const;
    OdResult setLayer(OdDbObjectId layer, bool subentities = true);
    OdResult setLayer(const OdString& name, bool subentities = true);
    OdDbObjectId linetypeId() const;
    OdString linetype() const;
    OdResult setLinetype(OdDbObjectId linetype, bool subentities = true);
    OdResult setLinetype(const OdString& name, bool subentities = true);
    OdCmColor color() const;
    int colorIndex() const;
    void setColor(const OdCmColor& color, bool subentities = true);
    void setColorIndex(int index, bool subentities = true);
    double linetypeScale() const;
    void setLinetypeScale(double scale, bool subentities = true);
    OdDb::LineWeight lineWeight() const;
    void setLineWeight(OdDb::LineWeight weight, bool subentities = true);
    OdCmTransparency transparency() const;
    void setTransparency(OdCmTransparency transparency, bool subentities = true);
    OdDb::Visibility visibility() const;
    void setVisibility(OdDb::Visibility visibility, bool subentities = true);
    OdString plotStyleName() const;
    OdResult setPlotStyleName(const OdString& name, bool subentities = true);
    bool castShadows() const;
    void setCastShadows(bool casts);

    /// Gives each property that was never set the drawing's current value, and remembers the drawing.
    void setDatabaseDefaults(OdDbDatabase* database = nullptr, bool subentities = false);
    void setPropertiesFrom(const OdDbEntity* source, bool subentities = true);

    // Geometry

    /// eInvalidExtents for an entity that is empty or endless. Unless a class knows better, measures what it draws.
    virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
    /// Changes nothing when it fails. The points, vectors and distances of extended data follow.
    OdResult transformBy(const OdGeMatrix3d& matrix);
    /// A copy in no database, of another class if need be: a circle scaled unevenly becomes an ellipse.
    virtual OdResult getTransformedCopy(const OdGeMatrix3d& matrix, OdDbEntityPtr& copy) const;
    /// The simpler entities that this one is made of, in no database.
    virtual OdResult explode(OdDbEntityPtrArray& parts) const;
    virtual OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;
    /// The transformation of what a compound entity contains.
    virtual OdResult getCompoundObjectTransform(OdGeMatrix3d& matrix) const;

    /// One stretch of an entity's outline, and whether intersecting may prolong it.
    struct Edge {
        std::shared_ptr<const OdGeCurve3d> curve;
        OdGsMarker marker = 0;
        bool extendsAtStart = false;
        bool extendsAtEnd = false;
    };
    /// The curves that others can meet, in order. Unless a class knows better, those of its exploded parts.
    virtual std::vector<Edge> edges() const;
    /// Where the edges of the two entities meet, ordered along this one.
    OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect mode, OdGePoint3dArray& points) const;

    /// The snap points of one mode, on the part that `marker` names or on all. The nearest point is the one that looks
    /// nearest through `worldToEye`; perpendiculars and tangents come from `lastPoint`.
    virtual OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                    OdGePoint3dArray& points) const;
    /// The part that a path names, as an entity in no database; null when there is none.
    virtual OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const;

    // Grips. A clone has the same grips in the same order.

    virtual OdResult getGripPoints(OdGePoint3dArray& points) const;
    /// Unless a class knows better, any grip moves the whole entity.
    virtual OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset);
    /// The grips as grip data, with flags and behaviour of their own. `unitSize` is the size of a pixel in world
    /// units and `gripSize` that of a grip in pixels. Unless a class knows better, one for each plain grip point.
    /// An OdDbGripPointsPE of the class that answers gives plain grips in their place.
    OdResult getGripPoints(OdDbGripDataPtrArray& grips, double unitSize, int gripSize,
                           const OdGeVector3d& viewDirection, int flags) const;
    /// Moves the grips whose application data is given, as the entity's grip data or a clone's handed it out.
    OdResult moveGripPointsAt(const OdArray<void*>& appData, const OdGeVector3d& offset, int flags);
    virtual void gripStatus(OdDb::GripStat) {}

    /// Marks the entity as needing to be drawn again although its data is unchanged.
    void recordGraphicsModified();

    unsigned subSetAttributes(OdGiSubEntityTraits* traits) const override;
    void describe(OdDbFiler& filer) override;
    /// Takes the drawing's current value for each property that was never set. An override must call this one.
    void subAdded() override;

protected:
    virtual OdResult subTransformBy(const OdGeMatrix3d& matrix) = 0;
    virtual OdResult subGetGripPoints(OdDbGripDataPtrArray& grips, double unitSize, int gripSize,
                                      const OdGeVector3d& viewDirection, int flags) const;
    virtual OdResult subMoveGripPointsAt(const OdArray<void*>& appData, const OdGeVector3d& offset, int flags);
    /// Takes the defaults of the class's own properties, such as a text style.
    virtual void subSetDatabaseDefaults(OdDbDatabase*) {}
    /// The vertices or attributes that follow the entity's properties.
    virtual OdDbEntityPtrArray openSubentities(OdDb::OpenMode) const { return {}; }
    /// The edges that a marker names; all of them for a marker that names none.
    virtual std::vector<Edge> edgesMarked(OdGsMarker marker) const;
    bool isOnLockedLayer() const override;

private:
    /// The properties that `setDatabaseDefaults` would fill.
    enum Property : std::uint8_t {
        kLayer = 1,
        kLinetype = 2,
        kColor = 4,
        kLinetypeScale = 8,
        kLineWeight = 16,
        kTransparency = 32,
        kCommonProperties = 63,
        kClassProperties = 64,
    };
    enum ShadowFlags : std::uint8_t { kReceivesNoShadows = 1, kCastsNoShadows = 2 };

    struct Properties {
        OdDbObjectId layer;
        OdDbObjectId linetype;
        OdDbObjectId plotStyle;
        double linetypeScale = 1;
        OdCmColor color;
        OdCmTransparency transparency;
        OdDb::LineWeight lineWeight = OdDb::kLnWtByLayer;
        std::uint8_t plotStyleType = OdDb::kPlotStyleNameByLayer;
        std::uint8_t shadows = 0;
        std::uint8_t chosen = 0;
        bool invisible = false;
    };

    template <class Change>
    void changeProperties(int chosen, bool subentities, Change change);
    void takeDefaults(const OdDbDatabase& database);
    OdResult checkRecord(OdDbObjectId record) const;

    Properties m_properties;
};
