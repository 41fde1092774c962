#pragma once

#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/entities/text/OdDbMText.h"
#include "trackers/previews/LuChainedPreview.h"

/// The base of the previews that place a note by a point. It draws one thing: its parent, or else the text, or else
/// a marker.
class CLuQtMTextStartPointTracker : public CLuChainedPreview {
public:
    CLuQtMTextStartPointTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& startPoint);

    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    /// Puts the marker on the start point, wherever the cursor is.
    virtual void drawPoint(OdGePoint3d cursor);

protected:
    /// May be null.
    OdDbMTextPtr m_text;

private:
    OdDbPointPtr m_marker = OdDbPoint::createObject();
    OdGePoint3d m_startPoint;
};
