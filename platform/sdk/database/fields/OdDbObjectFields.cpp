/*
 * Keeps an object's fields in a dictionary inside its extension dictionary and evaluates them in
 * bulk. Lookups and removals follow that path and come back empty when a step of it is absent;
 * setting a field adds the field dictionary if need be. The bulk functions all end in one routine,
 * which takes one object at a time, adds to a shared tally and marks the object modified when a
 * shown value changed.
 */
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/database/undo/OdDbUndoHistory.h"

namespace {

constexpr char kFieldDictionary[] = "ACAD_FIELD";
constexpr char kTextFieldKey[] = "TEXT";

} // namespace

OdDbObjectPtr OdDbObject::getFieldDictionary(OdDb::OpenMode mode) const
{
    // `mode` applies to the field dictionary alone; the extension dictionary around it is opened
    // in its default mode.
    const OdDbDictionaryPtr extension = OdDbDictionary::cast(openExtensionDictionary());
    return extension ? OdDbDictionary::cast(extension->getAt(kFieldDictionary, mode)) : nullptr;
}

bool OdDbObject::hasFields() const
{
    const OdDbDictionaryPtr fields = getFieldDictionary();
    return fields && fields->numEntries() > 0;
}

OdDbFieldPtr OdDbObject::getField(const OdString& key, OdDb::OpenMode mode) const
{
    const OdDbDictionaryPtr fields = getFieldDictionary();
    return fields ? OdDbField::cast(fields->getAt(key, mode)) : nullptr;
}

void OdDbObject::setField(const OdString& key, OdDbField* field)
{
    assertWriteEnabled();
    const OdDbDictionaryPtr extension = openExtensionDictionary(OdDb::kForWrite);
    const OdDbDictionaryPtr fields = extension->openOrAddDictionary(kFieldDictionary);
    fields->setTreatElementsAsHard(true);
    fields->setAt(key, field);
}

OdDbObjectId OdDbObject::removeField(const OdString& key)
{
    assertWriteEnabled();
    const OdDbDictionaryPtr fields = getFieldDictionary(OdDb::kForWrite);
    return fields ? fields->remove(key) : OdDbObjectId();
}

OdDbObjectId OdDbObject::removeField(OdDbObjectId field)
{
    assertWriteEnabled();
    const OdDbDictionaryPtr fields = getFieldDictionary(OdDb::kForWrite);
    if (!fields || field.isNull())
        return {};
    const OdString key = fields->nameAt(field);
    return key.isEmpty() ? OdDbObjectId() : fields->remove(key);
}

std::optional<OdString> odTextFieldValue(const OdDbObject& object)
{
    const OdDbFieldPtr field = object.getField(kTextFieldKey);
    // No value means that there is no such field or that it is no text field. A text field with an
    // empty value still gives a string, so callers can tell the two apart.
    if (!field || !field->isTextField())
        return std::nullopt;
    return field->getFieldCode(OdDbField::kEvaluatedText);
}

namespace {

void evaluateFieldsOf(OdDbObjectId id, int occasion, const OdFieldSelection& which, OdFieldEvaluation& evaluation)
{
    OdDbDatabase* database = id.database();
    const OdDbObjectPtr object = id.openObject();
    // Fields are objects of the drawing too. They are passed over here, since they are evaluated
    // through the object whose dictionary holds them.
    if (!database || !object || OdDbField::cast(object) || !object->hasFields())
        return;
    // The demand bit is set whatever FIELDEVAL says. With FIELDEVAL at 2, an evaluation on opening
    // gives 1 & 0x22 = 0 and stops here, while one on demand gives 0x20 & 0x22 = 0x20 and goes on.
    const int allowed = database->get(OdVar::FIELDEVAL) | OdDbField::kOnDemand;
    if (!(occasion & allowed))
        return;
    bool changedAsAnEdit = false;
    bool changedOtherwise = false;
    const OdDbDictionaryPtr fields = object->getFieldDictionary();
    for (auto entry = fields->newIterator(OdDbDictionary::Order::Inserted); !entry->done(); entry->next()) {
        const OdDbFieldPtr field = OdDbField::cast(entry->objectId().openObject(OdDb::kForWrite));
        if (!field)
            continue;
        ++evaluation.fields;
        const OdString before = field->getFieldCode(OdDbField::kEvaluatedText);
        if (field->evaluate(occasion & allowed, database, which) != eOk)
            evaluation.problems.append(field->evaluationError());
        if (field->getFieldCode(OdDbField::kEvaluatedText) != before) {
            ++evaluation.changed;
            (field->showsOnlyTheFile() ? changedOtherwise : changedAsAnEdit) = true;
        }
    }
    // Graphics follow a change of the object, and a field of an object on a locked layer changes all the same.
    if (changedAsAnEdit || changedOtherwise) {
        // Undo recording is suspended only if no changed field counts as an edit; a single
        // ordinary change is enough to record the modification. The suspension must last through
        // the write opening below, hence its place outside that `if`.
        std::optional<OdDbUndoHistory::Unrecorded> notAnEdit;
        if (!changedAsAnEdit)
            notAnEdit.emplace(database->undoHistory());
        if (const OdDbObjectPtr owner = id.openObject(OdDb::kForWrite, false, true))
            owner->assertWriteEnabled();
    }
}

} // namespace

OdFieldEvaluation oddbEvaluateFields(OdDbDatabase* database, int occasion)
{
    return database ? oddbEvaluateFields(database->allObjectIds(), occasion) : OdFieldEvaluation();
}

OdFieldEvaluation oddbEvaluateFields(const OdDbObjectIdArray& objects, int occasion)
{
    // The selection passed on is an empty `std::function`, which throws when called, so code that
    // takes one must test it first.
    return oddbEvaluateFields(objects, occasion, {});
}

OdFieldEvaluation oddbEvaluateFields(const OdDbObjectIdArray& objects, int occasion, const OdFieldSelection& which)
{
    OdFieldEvaluation evaluation;
    for (const OdDbObjectId& id : objects)
        evaluateFieldsOf(id, occasion, which, evaluation);
    return evaluation;
}
