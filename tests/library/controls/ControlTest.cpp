/*
 * Replaces the document's selection with the ids given, clearing it first.
 */
#include "library/controls/ControlTest.h"

#include "kernel/selection/LuSelectionSet.h"

void ControlTest::select(const OdDbObjectIdArray& ids)
{
    document->GetSelectionSet()->Clear();
    document->GetSelectionSet()->AddIds(ids);
}
