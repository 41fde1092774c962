#include "sdk/database/OdDbReferences.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"

namespace {

OdDbReference referenceOf(int code)
{
    const bool soft = code >= OdResBuf::kDxfSoftPointerId && code < OdResBuf::kDxfHardPointerId;
    return soft ? OdDbReference::Soft : OdDbReference::Hard;
}

class ReferenceFiler : public OdDbFiler {
public:
    const std::function<void(OdDbObjectId&, OdDbReference)>* visitReference = nullptr;
    const std::function<void(OdDbOwned&)>* visitOwned = nullptr;

    Purpose purpose() const override { return Purpose::References; }
    bool isLoading() const override { return false; }

    bool field(int, std::int64_t&) override { return true; }
    bool field(int, double&) override { return true; }
    bool field(int, OdString&) override { return true; }
    bool field(int, QByteArray&) override { return true; }
    bool field(int, OdGePoint2d&) override { return true; }
    bool field(int, OdGePoint3d&) override { return true; }

    bool field(int code, OdDbObjectId& id) override
    {
        if (visitReference && id)
            (*visitReference)(id, referenceOf(code));
        return true;
    }

    bool field(int, OdDbOwned& owned) override
    {
        if (visitOwned && !owned.isNull())
            (*visitOwned)(owned);
        return true;
    }

    void chain(OdResBufPtr& items) override
    {
        for (OdResBuf& item : OdResBufRange(visitReference ? items : nullptr)) {
            if (!std::holds_alternative<OdDbObjectId>(item.value()))
                continue;
            OdDbObjectId id = item.getObjectId();
            field(item.restype(), id);
            if (id != item.getObjectId())
                item.setObjectId(id);
        }
    }

private:
    int beginList(int, int, int count) override { return count; }
};

} // namespace

void odDbForEachReference(const OdDbObject* object, const std::function<void(OdDbObjectId&, OdDbReference)>& visit)
{
    ReferenceFiler filer;
    filer.visitReference = &visit;
    const_cast<OdDbObject*>(object)->describe(filer);
}

void odDbForEachOwned(const OdDbObject* object, const std::function<void(OdDbOwned&)>& visit)
{
    ReferenceFiler filer;
    filer.visitOwned = &visit;
    const_cast<OdDbObject*>(object)->describe(filer);
}

OdDbObjectIdArray odDbXDataReferences(const OdDbObject* object, const OdDbDatabase& database)
{
    OdDbObjectIdArray ids;
    for (const OdResBuf& item : OdResBufRange(object->xData())) {
        if (item.restype() == OdResBuf::kDxfXdHandle)
            ids.append(item.getObjectId(&database));
        else if (item.restype() == OdResBuf::kDxfXdLayerName)
            ids.append(database.findRecord(OdDb::Table::Layer, item.getString()));
        else if (item.restype() == OdResBuf::kDxfRegAppName)
            ids.append(database.findRecord(OdDb::Table::RegApp, item.getString()));
    }
    ids.removeIf([](OdDbObjectId id) { return id.isNull(); });
    return ids;
}
