#pragma once

#include "sdk/database/tables/OdDbTextStyleTableRecord.h"

/// The text style manager's working copy of one style. An existing style is edited in a copy outside the drawing,
/// while its record stays open for read; a new style is its own record until it is added.
class CLuTextStyleState {
public:
    CLuTextStyleState(OdSmartPtr<OdDbTextStyleTableRecord> record, bool isNew);

    /// Whether nothing in the drawing refers to the style, asked of the drawing once.
    bool isDeletable();

    bool m_bNew = false;
    bool m_bDeleted = false;
    bool m_bStandard = false;
    OdSmartPtr<OdDbTextStyleTableRecord> m_pEdited;
    OdSmartPtr<OdDbTextStyleTableRecord> m_pRecord;
    /// kUnknown until `isDeletable` has asked.
    int m_nDeletable = kUnknown;

private:
    enum Deletable : int { kNotDeletable = 0, kDeletable = 1, kUnknown = 2 };
};
