#pragma once

#include "kernel/selection/LuSelectionSet.h"
#include "properties/LuPropertiesWindow.h"
#include "support/workbench/WorkbenchTest.h"

/// A shown palette beside the document, as the host docks it.
class PaletteTest : public WorkbenchTest {
protected:
    CLuPropertiesWindow palette;

    PaletteTest()
    {
        palette.resize(400, 600);
        palette.show();
    }

    /// The objects become the selection, and the palette shows them at once.
    void select(const OdDbObjectIdArray& ids)
    {
        document->GetSelectionSet()->Clear();
        document->GetSelectionSet()->AddIds(ids);
        palette.ForcedUpdate();
    }
};
