#pragma once

#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdCmTransparency.h"

/// A layer. Five of its properties can be overridden for one viewport of a sheet: given a viewport, a getter answers
/// with the value that holds there, and a setter sets the override.
class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
    ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord);

    OdDbLayerTableRecord();

    bool isOff() const { return m_off; }
    void setIsOff(bool off) { change(m_off, off); }
    bool isFrozen() const { return hasFlag(kFrozen); }
    void setIsFrozen(bool frozen) { setFlag(kFrozen, frozen); }
    bool isLocked() const { return hasFlag(kLocked); }
    void setIsLocked(bool locked) { setFlag(kLocked, locked); }
    /// Whether new viewports freeze the layer.
    bool VPDFLT() const { return hasFlag(kFrozenInNewViewports); }
    void setVPDFLT(bool frozen) { setFlag(kFrozenInNewViewports, frozen); }
    bool isPlottable() const { return m_plottable; }
    void setIsPlottable(bool plottable) { change(m_plottable, plottable); }
    /// A layer of the system's own, which lists leave out. Its name begins with an asterisk.
    bool isHidden() const { return m_name.startsWith('*'); }
    /// As the table's `generateUsageData` last found; true before that.
    bool isInUse() const { return m_inUse; }

    OdCmColor color(OdDbObjectId viewport = {}, bool* isOverride = nullptr) const;
    void setColor(const OdCmColor& color, OdDbObjectId viewport = {});
    OdDbObjectId linetypeObjectId(OdDbObjectId viewport = {}, bool* isOverride = nullptr) const;
    void setLinetypeObjectId(OdDbObjectId linetype, OdDbObjectId viewport = {});
    OdDb::LineWeight lineWeight(OdDbObjectId viewport = {}, bool* isOverride = nullptr) const;
    void setLineWeight(OdDb::LineWeight weight, OdDbObjectId viewport = {});
    OdCmTransparency transparency(OdDbObjectId viewport = {}, bool* isOverride = nullptr) const;
    void setTransparency(OdCmTransparency transparency, OdDbObjectId viewport = {});
    OdString plotStyleName(OdDbObjectId viewport = {}, bool* isOverride = nullptr) const;
    /// eKeyNotFound when the drawing has no plot style of that name.
    OdResult setPlotStyleName(const OdString& name, OdDbObjectId viewport = {});
    bool hasOverrides(OdDbObjectId viewport) const;
    void removeViewportOverrides(OdDbObjectId viewport);

    OdDb::Table tableKind() const override { return OdDb::Table::Layer; }
    bool isPermanent() const override { return m_name == QLatin1String("0"); }
    void describe(OdDbFiler& filer) override;

private:
    friend class OdDbLayerTable;
    enum Flag { kFrozen = 1, kFrozenInNewViewports = 2, kLocked = 4 };

    OdDbObjectId plotStyleId() const;

    OdCmColor m_color;
    OdDbObjectId m_linetype;
    OdDbObjectId m_plotStyle;
    OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
    bool m_off = false;
    bool m_plottable = true;
    bool m_inUse = true;
};

using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;
