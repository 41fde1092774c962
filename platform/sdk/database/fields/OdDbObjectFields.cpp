#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"

namespace {

constexpr char kFieldDictionary[] = "ACAD_FIELD";
constexpr char kTextFieldKey[] = "TEXT";

} // namespace

OdDbObjectPtr OdDbObject::getFieldDictionary(OdDb::OpenMode mode) const
{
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
    if (!field || !field->isTextField())
        return std::nullopt;
    return field->getFieldCode(OdDbField::kEvaluatedText);
}

OdStringArray oddbEvaluateFields(OdDbDatabase* database, int occasion)
{
    OdStringArray problems;
    if (!database)
        return problems;
    const int allowed = database->get(OdVar::FIELDEVAL) | OdDbField::kOnDemand;
    if (!(occasion & allowed))
        return problems;
    for (const OdDbObjectId& id : database->allObjectIds()) {
        const OdDbObjectPtr object = id.openObject();
        if (!object || OdDbField::cast(object) || !object->hasFields())
            continue;
        bool changed = false;
        const OdDbDictionaryPtr fields = object->getFieldDictionary();
        for (auto entry = fields->newIterator(OdDbDictionary::Order::Inserted); !entry->done(); entry->next()) {
            const OdDbFieldPtr field = OdDbField::cast(entry->objectId().openObject(OdDb::kForWrite));
            if (!field)
                continue;
            const OdString before = field->getFieldCode(OdDbField::kEvaluatedText);
            if (field->evaluate(occasion & allowed, database) != eOk)
                problems.append(field->evaluationError());
            changed = changed || field->getFieldCode(OdDbField::kEvaluatedText) != before;
        }
        // Graphics follow a change of the object, and a field of an object on a locked layer changes all the same.
        if (changed) {
            if (const OdDbObjectPtr owner = id.openObject(OdDb::kForWrite, false, true))
                owner->assertWriteEnabled();
        }
    }
    return problems;
}
