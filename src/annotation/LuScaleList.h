#pragma once

#include "kernel/documents/LuDatabase.h"

#include <vector>

/// The scales of a drawing's scale list, as records that a caller can read and to which it can add.
class CLuScaleList {
public:
    struct Scale {
        CLuString name;
        double paperUnits = 1;
        double drawingUnits = 1;
        bool isUnitScale = false;
        /// Null until the scale is stored in the drawing.
        OdDbObjectId id;
    };

    /// Reads the drawing's scales in the order of its scale list when `load` is set; those of external references
    /// ("_XREF" in the name) only with `withXRefScales`.
    CLuScaleList(CLuDatabase* database, bool withXRefScales, bool load);

    const std::vector<Scale>& GetScales() const { return m_scales; }

    /// Adds a scale to the drawing's scale list and to this list, and gives the record its id. False, and nothing
    /// changed, without a drawing, for an empty list, for a name that the list has in any case, and for units that
    /// are not positive and finite.
    bool AddScale(OdSmartPtr<CLuDatabase> database, Scale& scale);

private:
    bool m_withXRefScales;
    std::vector<Scale> m_scales;
};
