#include "sdk/database/annotation/OdDbObjectContextData.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbObjectContextData, OdDbObject, "AcDbAnnotScaleObjectContextData",
                           "ACDB_ANNOTSCALEOBJECTCONTEXTDATA_CLASS");

namespace {

constexpr const char* kManagerKey = "AcDbContextDataManager";

/// Files have a record type for the data of each of these kinds of entity.
constexpr const char* kKinds[] = {
    "TextObject",    "MTextObject",   "MTextAttributeObject", "BlkRefObject", "HatchScale",  "LeaderObject",
    "MLeaderObject", "FcfObject",     "AlDimObject",          "AngDimObject", "DmDimObject", "OrdDimObject",
    "RaDimObject",   "RaDimLgObject",
};

template <std::size_t kind>
class DataOfKind : public OdDbObjectContextData {
public:
    static OdRxClass* desc()
    {
        static const QByteArray name = QByteArray(kKinds[kind]) + "ContextData";
        static OdRxClass description(("AcDb" + name).constData(), ("ACDB_" + name.toUpper() + "_CLASS").constData(),
                                     OdDbObjectContextData::desc(), OdRxClass::constructorOf<DataOfKind>());
        return &description;
    }
    OdRxClass* isA() const override { return desc(); }
};

template <std::size_t... kinds>
bool registerKinds(std::index_sequence<kinds...>)
{
    (DataOfKind<kinds>::desc()->registerClass(), ...);
    return true;
}

[[maybe_unused]] const bool kindsRegistered = registerKinds(std::make_index_sequence<std::size(kKinds)>());

} // namespace

std::vector<OdDbObjectContextDataPtr> OdDbObjectContextData::allOf(const OdDbObject* object, OdDb::OpenMode mode)
{
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object->openExtensionDictionary());
    for (const char* key : {kManagerKey, ODDB_ANNOTATIONSCALES_COLLECTION}) {
        if (dictionary)
            dictionary = OdDbDictionary::cast(dictionary->getAt(key, OdDb::kForRead));
    }
    if (!dictionary)
        return {};

    std::vector<OdDbObjectContextDataPtr> all;
    for (const auto& [key, entry] : dictionary->entries(OdDbDictionary::Order::Inserted)) {
        const OdDbObjectContextDataPtr data = cast(entry.open(mode));
        if (data && data->m_scale.isValid())
            all.push_back(data);
    }
    return all;
}

void OdDbObjectContextData::attachTo(OdDbObject* object)
{
    const OdDbDictionaryPtr extension = object->openExtensionDictionary(OdDb::kForWrite);
    const OdDbDictionaryPtr manager = extension->openOrAddDictionary(kManagerKey);
    manager->openOrAddDictionary(ODDB_ANNOTATIONSCALES_COLLECTION)->setAt("*A", this);
}

void OdDbObjectContextData::setScaleId(OdDbObjectId scale)
{
    assertWriteEnabled();
    m_scale = scale;
}

void OdDbObjectContextData::setIsDefault(bool isDefault)
{
    assertWriteEnabled();
    m_default = isDefault;
}

void OdDbObjectContextData::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbObjectContextData");
    filer.field(70, m_formatVersion);
    filer.field(290, m_default);
    filer.subclass("AcDbAnnotScaleObjectContextData");
    filer.field(340, m_scale);
}
