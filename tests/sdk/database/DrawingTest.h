/*
 * Provides the common ground of the database tests: a fixture with a drawing that holds one line,
 * helpers to open objects and build small pieces of data, and a log of what a database reports.
 * EntityLog subscribes on construction, collects events as text and hands them over through
 * take().
 */
#pragma once

#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

/// Notes what a drawing reports about its entities, as "modified 2A".
class EntityLog : public OdDbDatabaseReactor {
public:
    explicit EntityLog(OdDbDatabase* database) : m_registration(database->reactors().subscribe(this)) {}

    static std::string event(const char* what, OdDbObjectId id)
    {
        // The parentheses matter: they make the handle's text a std::string first. Adding the
        // blank directly to `what` would move the pointer by 32 characters.
        return what + (' ' + id.getHandle().ascii().toStdString());
    }
    // Empties the log, so each call returns what has happened since the one before.
    std::vector<std::string> take() { return std::exchange(m_events, {}); }

    void objectAppended(const OdDbDatabase*, const OdDbObject* object) override { note("appended", object); }
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override { note("modified", object); }
    void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override { note("unappended", object); }
    void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override { note("reappended", object); }
    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override
    {
        note(erased ? "erased" : "unerased", object);
    }

    // Optional. Runs inside the notification, after the event was noted, and for entities alone,
    // so a test can act in the middle of a change.
    std::function<void(const OdDbObject*)> reaction;

private:
    void note(const char* what, const OdDbObject* object)
    {
        if (!object->isKindOf(OdDbEntity::desc()))
            return;
        m_events.push_back(event(what, object->objectId()));
        if (reaction)
            reaction(object);
    }

    std::vector<std::string> m_events;
    // Declared after the list, so it is set up later and released earlier than the events that the
    // callbacks write to.
    OdReactorRegistration<OdDbDatabaseReactor> m_registration;
};

/// A drawing with one line in it.
class DrawingTest : public testing::Test {
protected:
    template <class T = OdDbEntity>
    static OdSmartPtr<T> write(OdDbObjectId id)
    {
        // The last argument admits erased objects as well, which read() does not, so a test can
        // bring one back.
        return id.safeOpenObject(OdDb::kForWrite, true);
    }
    template <class T = OdDbEntity>
    static OdSmartPtr<T> read(OdDbObjectId id)
    {
        return id.safeOpenObject();
    }

    static OdResBufPtr xData(const char* application, int number)
    {
        return OdResBufBuilder()
            .add(OdResBuf::kDxfRegAppName, application)
            .add(OdResBuf::kDxfXdInteger32, number)
            .first();
    }
    static OdDbXrecordPtr xrecord(int number)
    {
        const OdDbXrecordPtr record = OdDbXrecord::createObject();
        record->setFromRbChain(OdResBuf::newRb(OdResBuf::kDxfInt32, number));
        return record;
    }
    // Stores the number as an xrecord named "NOTE" in the extension dictionary, where noteOf()
    // looks for it. A second note on the same object replaces the first.
    static OdDbObjectId attachNote(OdDbObject* object, int number)
    {
        return OdDbDictionaryPtr(object->openExtensionDictionary(OdDb::kForWrite))->setAt("NOTE", xrecord(number));
    }
    static OdDbXrecordPtr noteOf(const OdDbObject* object)
    {
        return OdDbDictionaryPtr(object->openExtensionDictionary())->getAt("NOTE", OdDb::kForRead);
    }

    void paint(int color) { write(line)->setColorIndex(color); }
    int color() const { return read(line)->colorIndex(); }

    // Has to stay ahead of the two members below, which are initialised from it in order of
    // declaration.
    TestDrawing drawing;
    OdDbUndoHistory& history = drawing->undoHistory();
    OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
};
