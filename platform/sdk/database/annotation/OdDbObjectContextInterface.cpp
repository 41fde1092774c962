#include "sdk/database/annotation/OdDbObjectContextInterface.h"

#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextData.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdDbObjectContextInterface, OdRxObject);

namespace {

OdDbObjectContextDataPtr dataFor(const OdDbObject* object, const OdDbAnnotationScale& scale, OdDb::OpenMode mode)
{
    for (const OdDbObjectContextDataPtr& data : OdDbObjectContextData::allOf(object, mode)) {
        const auto carried = data->scaleId().openAs<OdDbScale>();
        if (carried && carried->scaleName().iCompare(scale.getName()) == 0)
            return data;
    }
    return nullptr;
}

} // namespace

std::vector<OdDbAnnotationScalePtr> OdDbObjectContextInterface::contexts(const OdDbObject* object) const
{
    std::vector<OdDbAnnotationScalePtr> scales;
    for (const OdDbObjectContextDataPtr& data : OdDbObjectContextData::allOf(object)) {
        if (OdDbAnnotationScalePtr scale = OdDbAnnotationScale::of(data->scaleId()))
            scales.push_back(std::move(scale));
    }
    return scales;
}

OdDbAnnotationScalePtr OdDbObjectContextInterface::defaultContext(const OdDbObject* object) const
{
    const std::vector<OdDbObjectContextDataPtr> all = OdDbObjectContextData::allOf(object);
    if (all.empty())
        return nullptr;
    const auto flagged = std::find_if(all.begin(), all.end(), [](const auto& data) { return data->isDefault(); });
    return OdDbAnnotationScale::of((flagged == all.end() ? all.front() : *flagged)->scaleId());
}

bool OdDbObjectContextInterface::hasContext(const OdDbObject* object, const OdDbAnnotationScale& scale) const
{
    return dataFor(object, scale, OdDb::kForRead);
}

OdResult OdDbObjectContextInterface::addContext(OdDbObject* object, const OdDbAnnotationScale& scale) const
{
    if (hasContext(object, scale))
        return eOk;
    if (!object->database())
        return eNoDatabase;
    const OdDbAnnotationScalePtr listed = OdDbObjectContextCollection(*object->database()).getContext(scale.getName());
    if (!listed)
        return eKeyNotFound;

    object->assertWriteEnabled();
    const OdDbObjectContextDataPtr data = OdDbObjectContextData::createObject();
    data->setScaleId(listed->uniqueIdentifier());
    data->setIsDefault(OdDbObjectContextData::allOf(object).empty());
    data->attachTo(object);
    return eOk;
}

OdResult OdDbObjectContextInterface::removeContext(OdDbObject* object, const OdDbAnnotationScale& scale) const
{
    const OdDbObjectContextDataPtr data = dataFor(object, scale, OdDb::kForWrite);
    if (!data)
        return eKeyNotFound;
    object->assertWriteEnabled();
    data->erase();
    if (const auto rest = OdDbObjectContextData::allOf(object, OdDb::kForWrite); data->isDefault() && !rest.empty())
        rest.front()->setIsDefault(true);
    return eOk;
}
