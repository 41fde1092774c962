/*
 * Gives the editing tests short ways to open objects by id, build groups, lock entities and copy
 * them, on top of the workbench and its drawing. The helpers return ids or opened objects, so
 * their results can go straight into an expectation or into the next helper.
 */
#pragma once

#include "core/editing/LuCopyCommands.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

/// For tests of moving, copying, grouping and inserting.
class EditingTest : public WorkbenchTest {
protected:
    template <class T>
    static OdSmartPtr<T> read(OdDbObjectId id)
    {
        return id.safeOpenObject();
    }
    template <class T>
    static OdSmartPtr<T> write(OdDbObjectId id)
    {
        return id.safeOpenObject(OdDb::kForWrite);
    }

    /// Puts the entity on a locked layer.
    OdDbObjectId lock(OdDbObjectId entity)
    {
        const OdDbObjectId layer = drawing.addLayer("Locked");
        // The entity moves to the layer while that is still unlocked, so the lock does not get in
        // the way of the move itself.
        write<OdDbEntity>(entity)->setLayer(layer);
        write<OdDbLayerTableRecord>(layer)->setIsLocked(true);
        return entity;
    }

    // Opened for writing because the same pointer serves to look groups up and to add new ones.
    OdDbDictionaryPtr groups() const { return write<OdDbDictionary>(database()->getGroupDictionaryId()); }
    OdDbObjectId addGroup(const OdString& name, const OdDbObjectIdArray& members)
    {
        const OdDbGroupPtr group = OdDbGroup::createObject();
        // The group enters the dictionary before it gets members, so it already belongs to the
        // database when they are attached to it.
        groups()->setAt(name, group);
        group->append(members);
        return group->objectId();
    }

    /// Copies within model space, and returns the new entities.
    OdDbObjectIdArray copy(OdDbObjectIdArray ids, const OdGeMatrix3d& matrix, bool toCurrentLayer = false)
    {
        // New entities are recognized by position, as they are added at the end. With three
        // entities before and two copied, the result starts at index 3.
        const int formerCount = drawing.entityIds().size();
        EXPECT_EQ(CLuCopyCommands::CopyEntities(database(), ids, matrix, database()->getModelSpaceId().safeOpenObject(),
                                                {}, OdGePlane::kXYPlane, toCurrentLayer),
                  0);
        const OdDbObjectIdArray all = drawing.entityIds();
        return {all.begin() + formerCount, all.end()};
    }

    static OdGeMatrix3d by(double x, double y) { return OdGeMatrix3d::translation({x, y, 0}); }

    // Counts over the whole history so far, so text from earlier commands in the same test is
    // included.
    int timesShown(const char* text) const { return QString::fromStdString(history()).count(text); }
};
