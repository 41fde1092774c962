#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDimVariables.h"

/// An entity whose look comes from a dimension style: a dimension, a leader or a tolerance frame. A variable reads as
/// the entity's own override or else as the style's value, and is written as an override, in the extended data.
/// It is no run-time class of its own.
class OdDbDimStyledEntity : public OdDbEntity, public OdDimVariableHolder {
public:
    OdDbObjectId dimensionStyle() const { return m_style; }
    /// Keeps the overrides.
    void setDimensionStyle(OdDbObjectId style);
    /// Makes every variable read as it does in a style, with as few overrides as that takes.
    void setDimstyleData(OdDbObjectId style);

    OdDimValue dimVariable(OdDimVar key) const override;
    void setDimVariable(OdDimVar key, const OdDimValue& value) override;

    bool subLoaded() override;

    /// While it is above 0, DIMSCALE reads as it where the entity's own is 0: the factor on all sizes with which an
    /// annotative entity is pictured at an annotation scale. It is in no file, and is set only around a recompute.
    void setAnnotationPictureScale(double scale) { m_annotationPictureScale = scale; }

protected:
    void subSetDatabaseDefaults(OdDbDatabase* database) override;
    void describeStyle(OdDbFiler& filer);
    /// After the style or every variable was set anew.
    virtual void styleChanged() {}

    /// The factor on all sizes: DIMSCALE, or for an annotative entity whose DIMSCALE is 0, the shown annotation
    /// scale's drawing units per paper unit.
    double overallScale() const;
    /// Gives a part this entity's properties, and a colour unless that is ByBlock.
    OdDbEntityPtr asPart(OdDbEntity* part, const OdCmColor& color) const;
    /// Draws the parts that `explode` gives as this entity's own primitives.
    void drawParts(OdGiWorldDraw& draw) const;
    /// The parts that are curves. Going no deeper keeps a block that holds the entity from being followed for ever.
    OdDbEntityPtrArray curveParts() const;
    std::vector<Edge> edgesOfCurveParts() const;
    void snapToCurveParts(OdDb::OsnapMode mode, const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                          const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const;

private:
    OdDbObjectId m_style;
    double m_annotationPictureScale = 0;
};
