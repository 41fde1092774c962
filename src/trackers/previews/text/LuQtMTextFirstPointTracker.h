#pragma once

#include "trackers/previews/text/LuQtMTextStartPointTracker.h"

/// Moves the command's text, for good, to the cursor, and lays it at an angle in the working plane.
class CLuQtMTextFirstPointTracker : public CLuQtMTextStartPointTracker {
public:
    CLuQtMTextFirstPointTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& startPoint,
                                double angle, OdDbMTextPtr text);

    void setValue(const OdGePoint3d& cursor) override;

private:
    double m_angle;
};
