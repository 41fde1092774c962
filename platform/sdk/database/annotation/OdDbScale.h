#pragma once

#include "sdk/database/OdDbObject.h"

/// An entry of the drawing's scale list: so many units on paper stand for so many in the drawing.
class OdDbScale : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbScale);

    const OdString& scaleName() const { return m_name; }
    void setScaleName(const OdString& name);
    double paperUnits() const { return m_paperUnits; }
    double drawingUnits() const { return m_drawingUnits; }
    /// Both throw eInvalidInput unless the number is positive and finite.
    void setPaperUnits(double units);
    void setDrawingUnits(double units);
    /// 0.02 for 1:50.
    double scale() const { return m_paperUnits / m_drawingUnits; }
    bool isUnitScale() const { return m_unitScale; }
    void setIsUnitScale(bool unitScale);

    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;

private:
    OdString m_name;
    double m_paperUnits = 1;
    double m_drawingUnits = 1;
    bool m_unitScale = false;
};

using OdDbScalePtr = OdSmartPtr<OdDbScale>;
