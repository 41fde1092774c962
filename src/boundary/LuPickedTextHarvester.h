#pragma once

#include "boundary/LuHarvesterWithoutPickedText.h"

/// Keeps only the rectangle of the text under the pick point.
class CLuPickedTextHarvester : public CLuHarvesterWithoutPickedText {
public:
    using CLuHarvesterWithoutPickedText::CLuHarvesterWithoutPickedText;

    void processNormalTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix) override;
    void processPickedTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix) override;
};
