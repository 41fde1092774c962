#include "annotation/LuScaleList.h"

#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"

#include <cmath>

namespace {

constexpr const char* kExternalScaleMark = "_XREF";

bool isUsable(double units)
{
    return std::isfinite(units) && units > 0;
}

} // namespace

CLuScaleList::CLuScaleList(CLuDatabase* database, bool withXRefScales, bool load) : m_withXRefScales(withXRefScales)
{
    if (!database || !load)
        return;
    const auto list = database->getScaleListDictionaryId(false).openAs<OdDbDictionary>();
    if (!list)
        return;
    for (const auto& [key, entry] : list->entries()) {
        const auto scale = OdDbScale::cast(entry.open());
        if (!scale || (!m_withXRefScales && scale->scaleName().contains(kExternalScaleMark)))
            continue;
        m_scales.push_back(
            {scale->scaleName(), scale->paperUnits(), scale->drawingUnits(), scale->isUnitScale(), scale->objectId()});
    }
}

bool CLuScaleList::AddScale(OdSmartPtr<CLuDatabase> database, Scale& scale)
{
    if (!database || m_scales.empty() || !isUsable(scale.paperUnits) || !isUsable(scale.drawingUnits))
        return false;
    const bool known = std::any_of(m_scales.begin(), m_scales.end(), [&](const Scale& each) {
        return each.name.compare(scale.name, Qt::CaseInsensitive) == 0;
    });
    if (known)
        return false;
    const auto collection = database->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    if (!collection)
        return false;
    const OdDbAnnotationScalePtr added = OdDbAnnotationScale::createObject();
    added->setName(scale.name);
    added->setPaperUnits(scale.paperUnits);
    added->setDrawingUnits(scale.drawingUnits);
    if (collection->addContext(added) != eOk)
        return false;
    scale.id = added->uniqueIdentifier();
    if (m_withXRefScales || !scale.name.contains(kExternalScaleMark))
        m_scales.push_back(scale);
    return true;
}
