#pragma once

#include "kernel/selection/LuSelectionSetReactor.h"

/// Notes whether the last change of the main selection followed an edit of the selected objects.
class CLuHeadsUpDisplaySelectionSetReactor : public OdStaticRxObject<CLuSelectionSetReactor> {
public:
    void OnSelectionEnded(const CLuSelectionSet* set) override;
    void OnObjectModified(const CLuSelectionSet* set, OdDbObjectId id) override;

    bool hasComeFromModified() const { return m_cameFromModified; }

private:
    bool m_modified = false;
    bool m_cameFromModified = false;
};
