#pragma once

#include "sdk/database/OdDbObject.h"

/// What an annotative object holds for one of its scales: the geometry that it has there. It lives below the object's
/// extension dictionary, and so is undone, cloned and saved with it.
///
/// The object's own members are its geometry at one of its scales, the one that is shown: the drawing's current
/// annotation scale when the object carries it, else its default scale; on a layout's sheet, its default scale. The
/// data of the shown scale is brought up to date only when another scale is shown. What differs between scales is the
/// placement (a text's position, a block's insertion point); sizes follow the scale, so that they are the same on paper
/// at every scale.
///
/// Kinds whose geometry is not modelled here keep what a file gives for them in their kept groups.
class OdDbObjectContextData : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbObjectContextData);

    /// The data of an object for each of its scales, in the order in which they were added.
    static std::vector<OdSmartPtr<OdDbObjectContextData>> allOf(const OdDbObject* object,
                                                                OdDb::OpenMode mode = OdDb::kForRead);
    /// New data of the kind that suits the object, with its geometry as it stands.
    static OdSmartPtr<OdDbObjectContextData> createFor(const OdDbObject* object);
    /// Gives the data to an object.
    void attachTo(OdDbObject* object);

    /// The id of an OdDbScale, which this keeps from being purged.
    OdDbObjectId scaleId() const { return m_scale; }
    void setScaleId(OdDbObjectId scale);
    bool isDefault() const { return m_default; }
    void setIsDefault(bool isDefault);
    /// Whether the object's own members hold this scale's geometry. Files do not keep it: an object read from one is
    /// taken to show the scale that its drawing calls for.
    bool isShown() const { return m_shown; }
    void setIsShown(bool shown);

    /// Takes the placement from the object, which shows this data's scale.
    void capture(const OdDbObject* object);
    /// Gives the object this data's placement, and multiplies its sizes by `sizeRatio`, the factor of the scale that
    /// it showed over that of this one. The object must be open for write.
    void applyTo(OdDbObject* object, double sizeRatio) const;
    /// Moves the placement along with its object, which the matrix moves. Open for write.
    void transformPlacementBy(const OdGeMatrix3d& matrix);

    void describe(OdDbFiler& filer) override;

protected:
    /// The placement of the kind; false for a kind that has none or data without it.
    virtual bool subCapture(const OdDbObject*) { return false; }
    virtual void subApplyPlacement(OdDbObject*) const {}
    virtual void subApplySizes(OdDbObject*, double /*sizeRatio*/) const {}
    virtual void subTransformPlacementBy(const OdGeMatrix3d&) {}
    /// Describes the placement in a file only once it is known, so that data read without one is not moved to 0,0.
    void describePlacement(OdDbFiler& filer, const std::function<bool()>& fields);

private:
    OdDbObjectId m_scale;
    std::int16_t m_formatVersion = 3;
    bool m_default = false;
    bool m_shown = false;
    bool m_placed = false;
};

using OdDbObjectContextDataPtr = OdSmartPtr<OdDbObjectContextData>;
