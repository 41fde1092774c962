#pragma once

#include "sdk/database/tables/OdDbAbstractViewTableRecord.h"

/// A tiled viewport of the model tab.
class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
    ODRX_DECLARE_MEMBERS(OdDbViewportTableRecord);

    /// In the window, whose sides run from 0 to 1.
    OdGePoint2d lowerLeftCorner() const { return m_lowerLeft; }
    void setLowerLeftCorner(const OdGePoint2d& corner) { update(m_lowerLeft, corner); }
    OdGePoint2d upperRightCorner() const { return m_upperRight; }
    void setUpperRightCorner(const OdGePoint2d& corner) { update(m_upperRight, corner); }
    /// Throws eInvalidInput unless both are positive.
    void setViewSize(double width, double height);

    /// The file that the drawing was read from held no active view, so this one was made for it. Not saved: the next
    /// reading of the file finds the view that was saved with it.
    bool isMadeForFile() const { return m_madeForFile; }
    void setMadeForFile() { m_madeForFile = true; }

    OdDb::Table tableKind() const override { return OdDb::Table::Viewport; }
    void describe(OdDbFiler& filer) override;

private:
    OdGePoint2d m_lowerLeft{0, 0};
    OdGePoint2d m_upperRight{1, 1};
    bool m_madeForFile = false;
};

using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;
