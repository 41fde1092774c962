// How an object records its changes and takes them back.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbObjectExtras.h"
#include "sdk/database/OdDbObjectStore.h"
#include "sdk/database/OdDbSnapshot.h"
#include "sdk/database/undo/OdDbUndoHistory.h"

// Undo actions hold an id and open the object here when they run, because replaceWith may have put
// another object behind that id. The object is also handed to the history, which keeps it until
// reportUndone downgrades it.
OdDbObjectPtr OdDbObject::openForUndo(OdDbObjectId id)
{
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite, true, true);
    id.database()->undoHistory().reportAfterUndo(object);
    return object;
}

// Must run before the change, since the snapshot is taken while the action is being built.
void OdDbObject::saveState(Extent extent)
{
    OdDbUndoHistory& history = database()->undoHistory();
    if (history.isUnrecorded())
        return;
    m_savedInEpoch = history.epoch();
    // Nobody will take this change back, so the snapshot is spared; the empty action only moves
    // the history's state number on and is never stored.
    if (!history.isKeeping()) {
        history.record({});
        return;
    }

    const auto purpose = extent == Extent::AllData ? OdDbFiler::Purpose::Copy : OdDbFiler::Purpose::Undo;
    history.record([id = objectId(), owner = m_owner, reactors = getPersistentReactors(),
                    data = OdDbSnapshot(*this, purpose), extent] {
        const OdDbObjectPtr object = openForUndo(id);
        // Saves the present state first, which goes among the opposite changes and so makes redo
        // possible.
        object->saveState(extent);
        object->noteEvent(kModified);
        object->m_owner = owner;
        // Existing extras must be overwritten even by an empty list, but none are created just to
        // hold one.
        if (object->m_extras || !reactors.empty())
            object->extras().persistentReactors = reactors;
        data.applyTo(*object);
        object->subDataReplaced();
    });
}

// Records a small action in place of a snapshot. The action has to record its own reverse if redo
// is to work, as nothing is added for it here. An object without a slot records nothing.
void OdDbObject::recordPartialUndo(std::function<void(OdDbObject&)> takeBack)
{
    if (!m_slot)
        return;
    requireWriteEnabled();
    database()->recordUndo([id = objectId(), takeBack = std::move(takeBack)] { takeBack(*openForUndo(id)); });
    noteEvent(kModified);
}

void OdDbObject::toggleErased(Event event)
{
    if (m_slot)
        recordToggle(event, m_erased);
    noteEvent(event);
    m_erased = !m_erased;
    if (m_slot)
        m_slot->noteErased(m_erased);
}

void OdDbObject::recordToggle(Event event, bool wasErased)
{
    // The state is named, not just flipped: a change that went unrecorded may have brought it about already.
    database()->recordUndo([id = objectId(), event, wasErased] {
        const OdDbObjectPtr object = openForUndo(id);
        // Erasing records wasErased as false. Undo finds true, toggles, and thereby records true
        // for redo; if the object is already back at false, nothing happens.
        if (object->m_erased != wasErased)
            object->toggleErased(event);
    });
}

void OdDbObject::replaceWith(OdDbObject& successor)
{
    // Undo gets a twin of its own, since the caller is free to change this object or to add it elsewhere.
    const OdDbObjectPtr twin = shallowCopy();
    twin->m_owner = m_owner;
    if (m_extras)
        twin->extras().persistentReactors = m_extras->persistentReactors;
    database()->recordUndo([id = objectId(), twin] {
        openForUndo(id)->replaceWith(*twin);
        // Opened a second time because the id now leads to the twin, no longer to the object that
        // was just replaced.
        openForUndo(id)->subDataReplaced();
    });

    noteEvent(kModified);
    successor.m_events = m_events;
    successor.m_erased = m_erased;
    // The reactors that are not persistent move over, so those listening to the id's object go on
    // listening to its successor.
    if (m_extras && m_extras->reactors)
        successor.extras().reactors = std::move(m_extras->reactors);

    // Fetched before leave(), which takes this object out of the slot that the successor is to
    // enter.
    OdDbObjectSlot* slot = m_slot;
    leave();
    successor.enter(slot);
    successor.beginWriting();
}
