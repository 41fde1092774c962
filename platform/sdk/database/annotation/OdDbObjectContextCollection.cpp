/*
 * Looks up, adds and removes a drawing's scales by going through its scale dictionary at each
 * call, so nothing is cached between calls. Scales are matched by the name in their record; the
 * dictionary key only gives them their place in the list. Adding and removing both rely on
 * getContext for that match.
 */
#include "sdk/database/annotation/OdDbObjectContextCollection.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"

namespace {

/// The list is shown in the order of its keys: A0 to A9, B0 and so on, then Z9 followed by the same again.
OdString scaleKey(int position)
{
    // Position 47 gives E7; position 265 is 5 past the 260 short keys and gives Z9A5.
    constexpr int kKeysPerLetter = 10;
    constexpr int kShortKeys = 26 * kKeysPerLetter;
    const int rest = position % kShortKeys;
    return QString("Z9").repeated(position / kShortKeys) + QChar('A' + rest / kKeysPerLetter) +
           QString::number(rest % kKeysPerLetter);
}

} // namespace

OdDbAnnotationScalePtr OdDbObjectContextCollection::getContext(const OdString& name) const
{
    if (const auto list = m_database.getScaleListDictionaryId(false).openAs<OdDbDictionary>()) {
        // If two records share a name, the one inserted first is found.
        for (const auto& [key, object] : list->entries(OdDbDictionary::Order::Inserted)) {
            const auto scale = OdDbScale::cast(object.open());
            if (scale && scale->scaleName().iCompare(name) == 0)
                return OdDbAnnotationScale::of(object.id());
        }
    }
    return nullptr;
}

OdResult OdDbObjectContextCollection::addContext(OdDbAnnotationScale* scale)
{
    if (!scale || scale->getName().isEmpty())
        return eInvalidInput;
    const OdDbScalePtr stored = OdDbScale::createObject();
    stored->setScaleName(scale->getName());
    stored->setPaperUnits(scale->getPaperUnits());
    stored->setDrawingUnits(scale->getDrawingUnits());

    // Comes before the name check because a list created here may already hold the standard
    // scales, and the new name must be checked against those too.
    const OdDbDictionaryPtr list = m_database.getScaleListDictionaryId().safeOpenObject(OdDb::kForWrite);
    if (hasContext(scale->getName()))
        return eDuplicateKey;
    // The caller's scale gets its id only on success; a refused one keeps what it had.
    scale->m_id = list->setAt(unusedKey(*list), stored);
    return eOk;
}

OdResult OdDbObjectContextCollection::removeContext(const OdString& name)
{
    const OdDbAnnotationScalePtr scale = getContext(name);
    return scale ? scale->uniqueIdentifier().safeOpenObject(OdDb::kForWrite)->erase() : eKeyNotFound;
}

OdString OdDbObjectContextCollection::unusedKey(const OdDbDictionary& list)
{
    // The count is just a first guess, since removals leave gaps: with A0 and A2 in use it gives
    // A2, which is taken, and the loop moves on to A3.
    int position = list.numEntries();
    while (list.has(scaleKey(position)))
        ++position;
    return scaleKey(position);
}
