#pragma once

#include "sdk/database/annotation/OdDbScale.h"

/// A scale as a context in which annotative objects are shown. It is a value: changing it changes no drawing.
class OdDbAnnotationScale : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbAnnotationScale);

    /// Null unless the id is that of an OdDbScale that is not erased.
    static OdSmartPtr<OdDbAnnotationScale> of(OdDbObjectId scale);

    const OdString& getName() const { return m_name; }
    void setName(const OdString& name) { m_name = name; }
    double getPaperUnits() const { return m_paperUnits; }
    void setPaperUnits(double units) { m_paperUnits = units; }
    double getDrawingUnits() const { return m_drawingUnits; }
    void setDrawingUnits(double units) { m_drawingUnits = units; }
    /// 0.02 for 1:50.
    double getScale() const { return m_paperUnits / m_drawingUnits; }
    /// The id of its OdDbScale; null until it is added to a collection.
    OdDbObjectId uniqueIdentifier() const { return m_id; }

private:
    friend class OdDbObjectContextCollection;

    OdString m_name;
    double m_paperUnits = 1;
    double m_drawingUnits = 1;
    OdDbObjectId m_id;
};

using OdDbAnnotationScalePtr = OdSmartPtr<OdDbAnnotationScale>;
