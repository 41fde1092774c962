/*
 * Holds annotation scales in a metric and an imperial list, loaded from a drawing's scale
 * dictionary, from a new drawing or from an XML file. A drawing's own scales go into the metric
 * list, so adding, deleting and saving to a drawing work on that one. AddScale and DeleteScale
 * change the drawing at once, while UpdateScaleList works in memory until SaveScaleList writes the
 * result. The mark m_referenced means both that a scale is in use and that it is the unit scale,
 * and it decides what a merge or a deletion may drop.
 */
#include "annotation/LuScaleList.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/runtime/OdSaveFile.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <map>
#include <set>

namespace {

using Scale = CLuScaleList::Scale;

// Matched anywhere in a name and with regard to case, so "1:2_XREF" and "1:2_XREF_XREF" are both
// external.
constexpr const char* kExternalScaleMark = "_XREF";
constexpr char kInchMark = '"';
constexpr const char* kUnitScaleName = "1:1";
constexpr double kSameUnits = 1e-10;
constexpr int kKeysPerLetter = 10;
constexpr int kLetters = 26;

bool isUsable(double units)
{
    return std::isfinite(units) && units > 0;
}

bool same(double first, double second)
{
    return std::abs(first - second) <= kSameUnits;
}

bool hasUnitUnits(const Scale& scale)
{
    return same(scale.m_paperUnits, 1) && same(scale.m_drawingUnits, 1);
}

bool isNamedUnit(const CLuString& name)
{
    return name.compare(kUnitScaleName, Qt::CaseInsensitive) == 0;
}

bool isExternal(const CLuString& name)
{
    return name.contains(kExternalScaleMark);
}

Scale unitScale()
{
    return {kUnitScaleName, 1, 1, true, {}};
}

QString tr(const char* text)
{
    return QCoreApplication::translate("CLuScaleList", text);
}

/// Which entry is the unit scale where nothing says so: a flagged "1:1" first, then any flagged entry, then an
/// unflagged "1:1", then any other; only entries of units 1 and 1 qualify. -1 for none.
int chooseUnitScale(const QList<Scale>& list, int count)
{
    // Ranks run from 1 to 4, so 5 loses to any of them, and the strict comparison keeps the
    // earliest entry of the best rank. With a flagged "Full" of units 1 and 1 and an unflagged
    // "1:1", the ranks are 2 and 3 and "Full" is chosen.
    int chosen = -1;
    int bestRank = 5;
    for (int index = 0; index < count; ++index) {
        const Scale& scale = list[index];
        if (!hasUnitUnits(scale))
            continue;
        const int rank = scale.m_referenced ? (isNamedUnit(scale.m_name) ? 1 : 2) : (isNamedUnit(scale.m_name) ? 3 : 4);
        if (rank < bestRank) {
            bestRank = rank;
            chosen = index;
        }
    }
    return chosen;
}

OdIntArray hardReferencesOf(const CLuDatabase& database, const OdDbObjectIdArray& ids)
{
    try {
        return database.countHardReferences(ids);
    } catch (const OdError&) {
        OdIntArray none;
        none.resize(ids.size());
        return none;
    }
}

OdDbObjectContextCollectionPtr scalesOf(const CLuDatabase& database)
{
    return database.objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
}

/// Whether an object holds the scale: such a scale is not deleted, whatever the list says.
bool isHeld(const CLuDatabase& database, const Scale& scale)
{
    OdDbObjectId id = scale.m_id;
    if (!id.isValid()) {
        const OdDbAnnotationScalePtr named = scalesOf(database)->getContext(scale.m_name);
        id = named ? named->uniqueIdentifier() : OdDbObjectId();
    }
    return id.isValid() && hardReferencesOf(database, {id}).first() != 0;
}

QDomElement firstElementNamed(const QDomElement& root, const QString& name)
{
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        if (element.localName() == name || element.tagName() == name)
            return element;
        if (const QDomElement below = firstElementNamed(element, name); !below.isNull())
            return below;
    }
    return {};
}

} // namespace

CLuScaleList::CLuScaleList()
{
    // The scales of a new drawing are the system's list.
    const CLuDatabasePtr fresh = CLuDatabase::Create(OdDb::kEnglish);
    // The new drawing is gone when this constructor ends, hence drawingList is false: no ids are
    // kept, and names with an inch mark go to the imperial list.
    LoadFromDB(fresh, CLuObjectAnnotationContext::m_bXRefScales, false, false);
}

CLuScaleList::CLuScaleList(CLuDatabase* database, bool withXRefScales, bool referenceCount)
{
    LoadFromDB(database, withXRefScales, true, referenceCount);
}

CLuScaleList::CLuScaleList(CLuString fileName)
{
    LoadFromXML(fileName);
}

CLuScaleList::~CLuScaleList()
{
    ClearList();
}

// With drawingList the scales go to the metric list together with their ids; without it they are
// split by the inch mark and carry no id. The old contents are cleared only once the dictionary is
// open, so a result of false leaves them as they were. Loading can also write to the database,
// where it corrects the unit-scale flag.
bool CLuScaleList::LoadFromDB(CLuDatabase* database, bool withXRefScales, bool drawingList, bool referenceCount)
{
    if (!database)
        return false;
    CLuObjectAnnotationContext::UsedScaleMap used;
    CLuObjectAnnotationContext::GetScalesUsedinVPCurrentScale(database, used);
    const auto dictionary = database->getScaleListDictionaryId(true).openAs<OdDbDictionary>();
    if (!dictionary)
        return false;
    m_metricScales.clear();
    m_imperialScales.clear();
    m_purgeableXRefScales.clear();

    // Grows with each placed scale, so for a drawing's list an index here is the same as in
    // m_metricScales; the reference counts below rely on it.
    OdDbObjectIdArray drawingIds;
    auto place = [&](const Scale& scale) {
        if (drawingList || !scale.m_name.contains(kInchMark))
            m_metricScales.append(scale);
        else
            m_imperialScales.append(scale);
        drawingIds.append(scale.m_id.isNull() ? OdDbObjectId() : scale.m_id);
    };

    int unitScales = 0;
    std::vector<std::pair<Scale, OdDbObjectId>> externals;
    OdDbObjectIdArray unusedExternals;
    // Reading by sorted key restores the list order: SaveScaleList numbers the keys A0, A1 and so
    // on, up to Z9 for the first 260 scales.
    for (const auto& [key, entry] : dictionary->entries(OdDbDictionary::Order::Sorted)) {
        const OdDbObjectId id = entry.id();
        const auto scale = id.isValid() ? OdDbScale::cast(id.openObject(OdDb::kForWrite)) : nullptr;
        if (!scale)
            continue;
        Scale record{scale->scaleName(), scale->paperUnits(), scale->drawingUnits(), false,
                     drawingList ? id : OdDbObjectId()};
        // The first unit scale keeps its flag and any further one loses it in the database as
        // well, which is why the objects are opened for write.
        if (scale->isUnitScale()) {
            if (unitScales++ == 0)
                record.m_referenced = true;
            else
                scale->setIsUnitScale(false);
        }
        if (isExternal(record.m_name)) {
            externals.emplace_back(record, id);
            if (!used.contains(record.m_name))
                unusedExternals.append(id);
            continue;
        }
        record.m_referenced = record.m_referenced || used.contains(record.m_name);
        place(record);
    }

    if (withXRefScales) {
        try {
            // This erases nothing: purge takes the ids that are still referenced out of the array.
            // The scales whose ids remain are kept apart below in m_purgeableXRefScales, out of
            // the list that callers see.
            database->purge(unusedExternals);
        } catch (const OdError&) {
            // What the test left stays purgeable.
        }
    }
    for (auto& [record, id] : externals) {
        if (withXRefScales && unusedExternals.contains(id)) {
            m_purgeableXRefScales.append(record);
            continue;
        }
        record.m_referenced = record.m_referenced || used.contains(record.m_name);
        place(record);
    }
    if (!drawingList)
        return true;

    if (referenceCount) {
        const OdIntArray counts = hardReferencesOf(*database, drawingIds);
        for (int index = 0; index < counts.size(); ++index) {
            if (counts[index] != 0)
                m_metricScales[index].m_referenced = true;
        }
    }
    // A drawing without a unit scale gets one if an entry of units 1 and 1 exists, and the flag is
    // stored in the drawing too.
    if (unitScales == 0) {
        if (const int chosen = chooseUnitScale(m_metricScales, drawingIds.size()); chosen >= 0) {
            m_metricScales[chosen].m_referenced = true;
            OdDbScalePtr(m_metricScales[chosen].m_id.safeOpenObject(OdDb::kForWrite))->setIsUnitScale(true);
        }
    }
    return true;
}

QList<Scale> CLuScaleList::GetScaleList(ScaleType type) const
{
    if (type == kImperial)
        return m_imperialScales;
    if (type == kBoth)
        return MergeList(m_metricScales, m_imperialScales, false);
    return m_metricScales;
}

// Entries of first stay unchanged and in front, and those of second follow in their order. An
// equal name with equal units is skipped; one with other units is renamed unless dropClashes is
// set, so a second "1:2" of units 1 and 3 becomes "1:2_1", or "1:2_2" if that is taken. Names are
// compared with regard to case.
QList<Scale> CLuScaleList::MergeList(QList<Scale> first, QList<Scale> second, bool dropClashes) const
{
    std::map<QString, int> positions;
    for (int index = 0; index < first.size(); ++index)
        positions[first[index].m_name] = index;

    for (Scale entry : second) {
        const auto taken = positions.find(entry.m_name);
        if (taken != positions.end()) {
            const Scale& earlier = first[taken->second];
            if (dropClashes ||
                (same(entry.m_paperUnits, earlier.m_paperUnits) && same(entry.m_drawingUnits, earlier.m_drawingUnits)))
                continue;
            QString renamed;
            for (int counter = 1; positions.contains(renamed = QString("%1_%2").arg(entry.m_name).arg(counter));
                 ++counter) {
            }
            entry.m_name = renamed;
        }
        first.append(entry);
        // Recorded at once, so repeats within second are caught too; HandleDuplicates relies on
        // this when it passes an empty first list.
        positions[entry.m_name] = first.size() - 1;
    }
    return first;
}

int CLuScaleList::IndexOf(CLuString name, ScaleType type) const
{
    auto& list = const_cast<CLuScaleList*>(this)->listOf(type == kMetric ? kMetric : kImperial);
    return IndexOf(list, name, type);
}

int CLuScaleList::IndexOf(QList<Scale>& list, CLuString name, ScaleType) const
{
    for (int index = 0; index < list.size(); ++index) {
        if (list[index].m_name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return kNotFound;
}

bool CLuScaleList::Contains(CLuString name, ScaleType type) const
{
    return IndexOf(name, type) != kNotFound;
}

void CLuScaleList::ClearList()
{
    m_metricScales.clear();
    m_imperialScales.clear();
}

void CLuScaleList::RemoveReferences(ScaleType type)
{
    if (type == kMetric || type == kBoth) {
        for (Scale& scale : m_metricScales)
            scale.m_referenced = false;
    }
    if (type == kImperial || type == kBoth) {
        for (Scale& scale : m_imperialScales)
            scale.m_referenced = false;
    }
}

// Refuses to work on an empty list, and refuses a name already present in whatever case and units
// that are no numbers above 0. The drawing is changed first, so when its collection rejects the
// scale, the list stays as it was. An external scale enters the list only with m_bXRefScales set,
// though the result is true either way.
bool CLuScaleList::AddScale(OdSmartPtr<CLuDatabase> database, Scale scale)
{
    if (!database || m_metricScales.isEmpty() || Contains(scale.m_name, kMetric) || !isUsable(scale.m_paperUnits) ||
        !isUsable(scale.m_drawingUnits))
        return false;
    const OdDbAnnotationScalePtr added = OdDbAnnotationScale::createObject();
    added->setName(scale.m_name);
    added->setPaperUnits(scale.m_paperUnits);
    added->setDrawingUnits(scale.m_drawingUnits);
    if (const OdDbObjectContextCollectionPtr collection = scalesOf(*database)) {
        // The drawing may have the name under a scale that the list hides.
        if (collection->addContext(added) != eOk)
            return false;
        scale.m_id = added->uniqueIdentifier();
    }
    if (!isExternal(scale.m_name) || CLuObjectAnnotationContext::m_bXRefScales)
        m_metricScales.append(scale);
    return true;
}

// The name "*" deletes what it can and gives true even if nothing went. A single name gives false
// when it is not found, or when its scale is marked in the list or held by an object.
bool CLuScaleList::DeleteScale(OdSmartPtr<CLuDatabase> database, CLuString name)
{
    if (!database)
        return false;
    const OdDbObjectContextCollectionPtr collection = scalesOf(*database);
    auto removable = [&](const Scale& scale) { return !scale.m_referenced && !isHeld(*database, scale); };
    if (name.compare("*", Qt::CaseInsensitive) == 0) {
        for (int index = m_metricScales.size() - 1; index >= 0 && collection; --index) {
            if (!removable(m_metricScales[index]))
                continue;
            collection->removeContext(m_metricScales[index].m_name);
            m_metricScales.removeAt(index);
        }
        return true;
    }
    const int index = IndexOf(name, kMetric);
    if (index == kNotFound || !collection || !removable(m_metricScales[index]))
        return false;
    // The list's own spelling is passed on, since IndexOf finds an entry without regard to case.
    // The collection has its turn first because the name is read from the entry that is removed
    // next.
    collection->removeContext(m_metricScales[index].m_name);
    m_metricScales.removeAt(index);
    return true;
}

// Looks across both lists without regard to case. The name "1:1" is passed over because the metric
// and the imperial list may each have one.
bool CLuScaleList::HasDuplicates() const
{
    const QList<Scale> all = m_metricScales + m_imperialScales;
    std::set<QString> seen;
    for (const Scale& scale : all) {
        if (isNamedUnit(scale.m_name))
            continue;
        if (!seen.insert(scale.m_name.toLower()).second)
            return true;
    }
    return false;
}

void CLuScaleList::HandleDuplicates(bool dropClashes)
{
    m_metricScales = MergeList({}, m_metricScales, dropClashes);
    // The merge leaves the metric entries in front, so what follows them is the cleaned imperial
    // list: 5 metric entries and 9 merged ones leave 4. An imperial "1:1" falls out when the
    // metric list has the same, so a unit scale is put back in front.
    const QList<Scale> merged = MergeList(m_metricScales, m_imperialScales, dropClashes);
    m_imperialScales = merged.mid(m_metricScales.size());
    m_imperialScales.prepend(unitScale());
}

// Without merge the list is simply replaced. With it, unmarked entries go first and the new ones
// are then appended; a kept entry wins over a new one of the same name and units, and so keeps its
// id. A type of kBoth changes nothing.
void CLuScaleList::UpdateScaleList(QList<Scale> list, ScaleType type, bool keepXRefScales, bool merge)
{
    if (type != kMetric && type != kImperial)
        return;
    QList<Scale>& chosen = listOf(type);
    if (!merge) {
        chosen = list;
        return;
    }
    for (int index = chosen.size() - 1; index >= 0; --index) {
        if (!chosen[index].m_referenced)
            chosen.removeAt(index);
    }
    chosen = MergeList(chosen, list, false);
    if (type != kMetric || keepXRefScales)
        return;
    for (int index = chosen.size() - 1; index >= 0; --index) {
        if (isExternal(chosen[index].m_name) && !chosen[index].m_referenced)
            chosen.removeAt(index);
    }
    m_purgeableXRefScales.clear();
}

// A file that is no XML or has another root leaves the lists alone. They are cleared before the
// groups are read, so a failure there can leave them empty or half filled, which is why
// ResetScaleList loads into a list of its own. Both groups have to be present.
bool CLuScaleList::LoadFromXML(CLuString fileName)
{
    // No file is set up: nothing to read, and no file to open.
    if (fileName.isEmpty())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    if (!document.setContent(&file, true))
        return false;
    const QDomElement root = document.documentElement();
    if (root.localName().compare("scales", Qt::CaseInsensitive) != 0)
        return false;
    ClearList();

    const QDomElement metric = firstElementNamed(root, "metric");
    if (metric.isNull() || !AddElementsToList(metric.firstChild(), kMetric))
        return false;
    const QDomElement imperial = firstElementNamed(root, "imperial");
    return !imperial.isNull() && AddElementsToList(imperial.firstChild(), kImperial);
}

// Reads the scale elements from child on; any other node ends the load with false. After success
// an empty list has one marked entry, its unit scale: the first with an isunit number and units 1
// and 1, else the last "1:1" of those units, else a new one put in front.
bool CLuScaleList::AddElementsToList(QDomNode child, ScaleType type)
{
    QList<Scale>& list = listOf(type);
    int unit = -1;
    int candidate = -1;
    for (; !child.isNull(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        const QString name = element.isNull()                ? QString()
                             : element.localName().isEmpty() ? element.tagName()
                                                             : element.localName();
        if (name.compare("scale", Qt::CaseInsensitive) != 0 || !element.hasAttribute("name") ||
            !element.hasAttribute("punits") || !element.hasAttribute("dunits"))
            return false;
        // A text that is no number, such as "1/8", converts to 0 and is caught by the test below.
        Scale scale{element.attribute("name"),
                    element.attribute("punits").toDouble(),
                    element.attribute("dunits").toDouble(),
                    false,
                    {}};
        // A scale whose units are no numbers above 0 would later be a divisor of 0 or infinity.
        if (!isUsable(scale.m_paperUnits) || !isUsable(scale.m_drawingUnits)) {
            GetLuSystemServices()->WriteMessage(
                "\n" + tr("The scale \"%1\" of the scale list is skipped: its units are not numbers above 0.")
                           .arg(scale.m_name));
            continue;
        }
        bool isNumber = false;
        element.attribute("isunit").toInt(&isNumber);
        if (isNumber && unit < 0 && hasUnitUnits(scale)) {
            scale.m_referenced = true;
            unit = list.size();
        } else if (isNamedUnit(scale.m_name) && hasUnitUnits(scale)) {
            candidate = list.size();
        }
        list.append(scale);
    }
    if (unit < 0 && candidate >= 0)
        list[candidate].m_referenced = true;
    else if (unit < 0)
        list.prepend(unitScale());
    return true;
}

// Both groups are written even when empty, as LoadFromXML requires both. QSaveFile replaces the
// old file only at the commit, which is not reached when the stream reports an error.
bool CLuScaleList::SaveScaleList(CLuString fileName)
{
    QDomDocument document;
    QDomElement root = document.createElement("scales");
    document.appendChild(root);
    for (const auto& [groupName, type] : {std::pair{"metric", kMetric}, std::pair{"imperial", kImperial}}) {
        QDomElement group = document.createElement(groupName);
        root.appendChild(group);
        AddElementsToNode(group, type);
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&file);
    document.save(stream, 4, QDomNode::EncodingFromDocument);
    stream.flush();
    return stream.status() == QTextStream::Ok && !odCommitSaved(file);
}

void CLuScaleList::AddElementsToNode(QDomElement group, ScaleType type)
{
    const QList<Scale>& list = listOf(type);
    // A list read from a drawing marks the scales in use too; only one is the unit scale.
    QList<Scale> flagged;
    for (const Scale& scale : list)
        flagged.append(
            {scale.m_name, scale.m_paperUnits, scale.m_drawingUnits, scale.m_referenced && hasUnitUnits(scale), {}});
    // Among the marked entries of units 1 and 1, the first one named "1:1" wins, otherwise the
    // first of any name; without such an entry no element gets isunit.
    int unit = -1;
    for (int index = 0; index < flagged.size() && unit < 0; ++index) {
        if (flagged[index].m_referenced && isNamedUnit(flagged[index].m_name))
            unit = index;
    }
    for (int index = 0; index < flagged.size() && unit < 0; ++index) {
        if (flagged[index].m_referenced)
            unit = index;
    }

    QDomDocument document = group.ownerDocument();
    for (int index = 0; index < list.size(); ++index) {
        QDomElement element = document.createElement("scale");
        element.setAttribute("name", list[index].m_name);
        element.setAttribute("punits", list[index].m_paperUnits);
        element.setAttribute("dunits", list[index].m_drawingUnits);
        if (index == unit)
            element.setAttribute("isunit", 1);
        group.appendChild(element);
    }
}

// Empties the dictionary and fills it anew, so that the keys follow the lists. Scales without hard
// references are erased and created again if a list has them, so their ids change. Referenced ones
// and the unit scale are set aside and put back, so that the objects holding them keep a valid id.
bool CLuScaleList::SaveScaleList(CLuDatabase* database)
{
    if (!database)
        return false;
    const OdDbDictionaryPtr dictionary = database->getScaleListDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbObjectIdArray ids;
    for (const auto& [key, entry] : dictionary->entries(OdDbDictionary::Order::Sorted))
        ids.append(entry.id());
    // Counted before anything is removed, and not through hardReferencesOf: an error raised here
    // ends the save before a scale is erased, instead of passing for counts of 0.
    const OdIntArray counts = database->countHardReferences(ids);

    OdDbObjectIdArray setAside;
    for (int index = 0; index < ids.size(); ++index) {
        const OdDbObjectId id = ids[index];
        if (!id.isValid() || id.isErased())
            continue;
        const OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        const auto scale = OdDbScale::cast(object);
        dictionary->remove(id);
        if (counts[index] == 0 && !(scale && scale->isUnitScale()))
            object->erase();
        else
            setAside.append(id);
    }

    saveListinDictionary(database, m_metricScales, setAside, 0);
    saveListinDictionary(database, m_purgeableXRefScales, setAside, m_metricScales.size());
    // A scale that objects carry and that the list lacks must stay where the collection finds it.
    int next = m_metricScales.size() + m_purgeableXRefScales.size();
    for (const OdDbObjectId id : setAside)
        dictionary->setAt(GetSequenceString(next++, {}), id.safeOpenObject(OdDb::kForWrite));

    if (const OdDbAnnotationScalePtr current = database->cannoscale())
        database->setCannoscale(current);
    return true;
}

// A scale set aside is looked for by id first and then by name, without regard to case. Once
// reused it leaves setAside, so what remains after both calls is what the lists lack. A reused
// scale takes the entry's name but keeps its own units; either way the entry's id is brought up to
// date.
void CLuScaleList::saveListinDictionary(CLuDatabase* database, QList<Scale>& list, OdDbObjectIdArray& setAside,
                                        int firstKey)
{
    const OdDbDictionaryPtr dictionary = database->getScaleListDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    for (int position = 0; position < list.size(); ++position) {
        Scale& entry = list[position];
        const CLuString key = GetSequenceString(firstKey + position, {});
        int kept = entry.m_id.isValid() ? setAside.indexOf(entry.m_id) : -1;
        for (int index = 0; kept < 0 && index < setAside.size(); ++index) {
            const auto aside = setAside[index].openAs<OdDbScale>();
            if (aside && aside->scaleName().iCompare(entry.m_name) == 0)
                kept = index;
        }
        if (kept >= 0) {
            const OdDbObjectId id = setAside[kept];
            const OdDbScalePtr scale = id.safeOpenObject(OdDb::kForWrite);
            dictionary->setAt(key, scale);
            scale->setScaleName(entry.m_name);
            entry.m_id = id;
            setAside.removeAt(kept);
            continue;
        }
        const OdDbScalePtr scale = OdDbScale::createObject();
        scale->setDrawingUnits(entry.m_drawingUnits);
        scale->setPaperUnits(entry.m_paperUnits);
        scale->setScaleName(entry.m_name);
        entry.m_id = dictionary->setAt(key, scale);
    }
}

// A key ends in a letter and a digit: 0 gives "A0", 10 gives "B0" and 259 gives "Z9". From 260 on
// the recursion puts more letters in front: 260 gives "AA0" and 6760 gives "A@A0". Callers pass an
// empty string, which marks the first round.
CLuString CLuScaleList::GetSequenceString(int index, CLuString built)
{
    if (built.isEmpty()) {
        const int tens = index / kKeysPerLetter;
        built = QString("%1%2").arg(QChar('A' + tens % kLetters)).arg(index % kKeysPerLetter);
        if (tens < kLetters)
            return built;
        index = tens / kLetters;
    }
    // The leading digits, in base 26 with "@" for 0, most significant first.
    built = QString("%1").arg(QChar('@' + index % kLetters)) + built;
    return index >= kLetters ? GetSequenceString(index / kLetters, built) : built;
}

// Splits the list by use in the active document: scales not in use are added to unreferenced,
// which is not cleared first. With an empty list or no active document nothing happens. The ids
// have to belong to that document's drawing.
void CLuScaleList::RemoveUnreferencedScalesFromList(QList<Scale>& list, QList<Scale>& unreferenced)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (list.isEmpty() || !document)
        return;
    const CLuDatabase& database = *document->GetDatabase();
    OdDbObjectIdArray ids;
    for (const Scale& scale : list)
        ids.append(scale.m_id);
    const OdIntArray counts = hardReferencesOf(database, ids);
    std::set<OdDbObjectId> referenced;
    for (int index = 0; index < ids.size(); ++index) {
        if (ids[index].isValid() && !ids[index].isErased() && counts[index] != 0)
            referenced.insert(ids[index]);
    }
    const CLuString current = database.get(OdVar::CANNOSCALE);

    QList<Scale> kept;
    for (int index = list.size() - 1; index >= 0; --index) {
        Scale scale = list[index];
        // An entry without an object in the drawing ends up in neither list.
        if (!scale.m_id.isValid())
            continue;
        // The current scale counts as in use even if no object refers to it.
        scale.m_referenced = referenced.contains(scale.m_id) || scale.m_name.compare(current, Qt::CaseInsensitive) == 0;
        (scale.m_referenced ? kept : unreferenced).append(scale);
    }
    list = kept;
}
