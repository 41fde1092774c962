#pragma once

#include "trackers/previews/insertion/LuElasticImageTracker.h"

/// The outline of an image at the insertion point, turned towards the cursor, less a base angle.
class CLuElasticImageRotateTracker : public CLuElasticImageTracker {
public:
    /// The flag is kept for the caller.
    CLuElasticImageRotateTracker(CLuEdInputTracker* parent, CLuDocument* doc, const OdGePoint3d& insertionPoint,
                                 double width, double height, double scale, bool flag, double baseAngle);

    void setValue(const OdGePoint3d& cursor) override;
    bool GetFlag() const { return m_flag; }

private:
    double m_scale;
    bool m_flag;
    double m_baseAngle;
};
