#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbDictionary.h"

namespace {

constexpr char kFieldDictionary[] = "ACAD_FIELD";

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

void OdDbObject::removeField(const OdString& key)
{
    assertWriteEnabled();
    if (const OdDbDictionaryPtr fields = getFieldDictionary(OdDb::kForWrite))
        fields->remove(key);
}
