#pragma once

#include "boundary/LuBoundaryHarvesterOverall.h"

/// Leaves out the rectangle of the text under the pick point, and remembers that the point fell inside a text.
class CLuHarvesterWithoutPickedText : public CLuBoundaryHarvesterOverall {
public:
    CLuHarvesterWithoutPickedText(OdDbDatabase* database, const OdGeMatrix3d& plane);

    void setPickPoint(const OdGePoint3d& point) { m_ptPick = point; }
    bool isPickInsideText() const { return m_bPickInsideText; }
    void setIgnorePickedText(bool ignore) { m_bIgnorePickedText = ignore; }

    void textProc(const OdGiFrame& frame, const OdString& text, const OdGiTextStyle& style, bool raw) override;
    void processTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix) override;
    virtual void processNormalTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix);
    virtual void processPickedTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix);

protected:
    bool m_bIgnorePickedText = true;
    OdGePoint3d m_ptPick;
    bool m_bPickInsideText = false;
};
