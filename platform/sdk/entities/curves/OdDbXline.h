#pragma once

#include "sdk/entities/curves/OdDbEndlessLine.h"

/// A construction line, which has neither start nor end.
class OdDbXline : public OdDbEndlessLine {
    ODRX_DECLARE_MEMBERS(OdDbXline);

    OdDbCurvePath path() const override;
    OdResult reverseCurve() override;
    void describe(OdDbFiler& filer) override;
};

using OdDbXlinePtr = OdSmartPtr<OdDbXline>;
