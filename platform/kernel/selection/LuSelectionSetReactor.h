#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdRxObject.h"

class CLuSelectionSet;

/// What a user's selection is about to take in: how it selects (a `CLuSelectionSet::Method` code) and the entities it
/// found, in the order found.
struct CLuSelectionData {
    int method = 0;
    OdDbObjectIdArray objects;
};

/// Hears of the changes to a selection set, which does not own it.
class CLuSelectionSetReactor : public OdRxObject {
public:
    /// A selection as the user makes it is about to change the members.
    virtual void OnSelectionStarted(const CLuSelectionData*) {}
    virtual void OnObjectAppended(const CLuSelectionSet*, OdDbObjectId) {}
    /// Also when the member was erased; not when the set is cleared.
    virtual void OnObjectRemoved(const CLuSelectionSet*, OdDbObjectId) {}
    virtual void OnClearEnded(const CLuSelectionSet*) {}
    /// Once after each operation that changed the members, clearing included.
    virtual void OnSelectionEnded(const CLuSelectionSet*) {}
    /// A member was changed and has closed.
    virtual void OnObjectModified(const CLuSelectionSet*, OdDbObjectId) {}
    virtual void OnHighlightChanged(const CLuSelectionSet*) {}

    // Only for a reactor of all the sets of a document

    virtual void OnSelectionSetCreated(const CLuSelectionSet*) {}
    virtual void OnSelectionSetToBeDestroyed(const CLuSelectionSet*) {}
};
