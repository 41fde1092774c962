#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbDictionary.h"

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
