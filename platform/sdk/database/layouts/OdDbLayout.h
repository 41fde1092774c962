#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/database/layouts/OdDbSheetSettings.h"
#include "sdk/database/tables/OdDbUcs.h"
#include "sdk/geometry/OdGeExtents3d.h"

#include <optional>

/// A tab of the drawing: the model or a sheet. It lives in the layout dictionary, and it and its block point at each
/// other. `OdDbDatabase::createLayout` makes one.
class OdDbLayout : public OdDbPlotSettings {
    ODRX_DECLARE_MEMBERS(OdDbLayout);

    const OdString& getLayoutName() const { return m_name; }
    /// The key in the layout dictionary follows. Throws eDuplicateKey when another layout has the name.
    void setLayoutName(const OdString& name);
    int getTabOrder() const { return m_tabOrder; }
    void setTabOrder(int order);
    OdDbObjectId getBlockTableRecordId() const { return m_block; }
    void setBlockTableRecordId(OdDbObjectId block);
    bool isModel() const;

    /// The viewports of a sheet, the overall one first.
    OdDbObjectIdArray getViewportArray() const;
    /// The viewport through which the sheet itself is seen: the first that its block was given. May be null.
    OdDbObjectId overallVportId() const;
    /// The viewport in which the user works; on the model tab, a viewport table record.
    OdDbObjectId activeViewportId() const;
    void setActiveViewportId(OdDbObjectId viewport);

    /// What a sheet has of its own, which the drawing holds while it is the current one. The drawing's may have
    /// changed since; `sheetSettingsInForce` gives those.
    const OdDbSheetSettings& sheetSettings() const { return m_sheet; }
    void setSheetSettings(const OdDbSheetSettings& settings);
    /// What the user sees and works with now: those of the drawing for the model, and for this sheet while it is the
    /// current one; else the sheet's own.
    OdDbSheetSettings sheetSettingsInForce() const;
    /// The limits in force, as a box at elevation 0.
    OdGeExtents3d limits() const;
    /// Makes them the limits in force: the sheet's own, and the drawing's too for the model and the current sheet.
    void setLimits(const OdGePoint2d& min, const OdGePoint2d& max);
    /// Notes the settings in force as those that went with the layout's own when the drawing was opened. Another
    /// program's file may give the model or the current sheet settings of their own beside those its header holds for
    /// them; while one that the drawing holds is still as noted, a file is given the layout's own again.
    void noteSettingsInForceOnOpening();
    /// The extents of what the sheet shows; a box with no extent until they are set.
    OdGePoint3d getEXTMIN() const { return m_extentsMin; }
    OdGePoint3d getEXTMAX() const { return m_extentsMax; }
    void setEXTMIN(const OdGePoint3d& point);
    void setEXTMAX(const OdGePoint3d& point);

    void describe(OdDbFiler& filer) override;

private:
    static constexpr double kNoExtent = OdGeExtents3d::kInvalidBound;
    /// The switches of a layout, as a file holds them.
    enum Flags { kLinetypesScaledBySheet = 1, kLimitsChecked = 2 };

    /// Those in force, but the layout's own where the drawing still holds what it held on opening.
    OdDbSheetSettings sheetSettingsForFile() const;

    OdString m_name;
    OdDbSheetSettings m_sheet;
    std::optional<OdDbSheetSettings> m_inForceOnOpening;
    /// Those of a file's switches that name no setting, given back to it.
    int m_otherFlags = 0;
    int m_tabOrder = 0;
    OdGePoint3d m_extentsMin{kNoExtent, kNoExtent, kNoExtent};
    OdGePoint3d m_extentsMax{-kNoExtent, -kNoExtent, -kNoExtent};
    double m_elevation = 0;
    OdDbUcs m_ucs;
    int m_orthographicUcs = 0;
    OdDbObjectId m_block;
    OdDbObjectId m_activeViewport;
};

using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;

/// Walks `getViewportArray`.
OdDbObjectIteratorPtr oddbNewViewportsIterator(const OdDbLayout* layout);
