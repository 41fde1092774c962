#include "sdk/database/tables/OdDbLayerStateManager.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/tables/OdDbLayerStateRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/OdDbViewport.h"

#include <QCoreApplication>

namespace {

using Layer = OdDbLayerStateLayer;
namespace Record = OdDbLayerStateRecord;

constexpr const char* kLastRestoredKey = "LASTRESTOREDLAYERSTATE";

enum LastRestoredCode : int { kNameCode = 1, kViewportCode = 330 };

/// A viewport of a sheet, whose own freezing and overrides a state holds; null for the model's.
OdSmartPtr<OdDbViewport> sheetViewport(OdDbObjectId viewport, OdDb::OpenMode mode = OdDb::kForRead)
{
    return viewport.openAs<OdDbViewport>(mode);
}

std::vector<OdDbLayerTableRecordPtr> layersOf(const OdDbDatabase& database, OdDb::OpenMode mode)
{
    std::vector<OdDbLayerTableRecordPtr> layers;
    for (const OdDbObjectId id : database.getLayerTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        if (OdDbLayerTableRecordPtr layer = id.openAs<OdDbLayerTableRecord>(mode); layer && !layer->isHidden())
            layers.push_back(std::move(layer));
    }
    return layers;
}

Layer capture(const OdDbLayerTableRecord& record, OdDbObjectId viewport)
{
    const OdSmartPtr<OdDbViewport> sheet = sheetViewport(viewport);
    const OdDbObjectId at = sheet ? viewport : OdDbObjectId();
    Layer layer{.name = record.getName(), .flags = 0};
    const auto flag = [&layer](bool on, Layer::Flag bit) { layer.flags |= on ? bit : 0; };
    flag(record.isOff(), Layer::kOff);
    flag(record.isFrozen(), Layer::kFrozen);
    flag(record.isLocked(), Layer::kLocked);
    flag(record.isPlottable(), Layer::kPlottable);
    flag(record.VPDFLT(), Layer::kFrozenInNewViewports);
    flag(sheet && sheet->isLayerFrozenInViewport(record.objectId()), Layer::kFrozenInViewport);
    layer.color = record.color(at);
    if (const auto linetype = record.linetypeObjectId(at).openAs<OdDbLinetypeTableRecord>())
        layer.linetype = linetype->getName();
    layer.lineWeight = record.lineWeight(at);
    layer.plotStyle = record.plotStyleName(at);
    layer.transparency = record.transparency(at);
    return layer;
}

/// Whether the two agree in every property of the mask.
bool agree(const Layer& saved, const Layer& now, int mask)
{
    mask &= ~saved.unreadable;
    const auto same = [&](int property, auto field) { return !(mask & property) || field(saved) == field(now); };
    const auto flag = [](Layer::Flag bit) { return [bit](const Layer& layer) { return layer.has(bit); }; };
    return same(OdDbLayerState::kOn, flag(Layer::kOff)) && same(OdDbLayerState::kFrozen, flag(Layer::kFrozen)) &&
           same(OdDbLayerState::kLocked, flag(Layer::kLocked)) &&
           same(OdDbLayerState::kPlot, flag(Layer::kPlottable)) &&
           same(OdDbLayerState::kNewViewport, flag(Layer::kFrozenInNewViewports)) &&
           same(OdDbLayerState::kCurrentViewport, flag(Layer::kFrozenInViewport)) &&
           same(OdDbLayerState::kColor, [](const Layer& layer) { return layer.color; }) &&
           same(OdDbLayerState::kLineType, [](const Layer& layer) { return layer.linetype.toUpper(); }) &&
           same(OdDbLayerState::kLineWeight, [](const Layer& layer) { return layer.lineWeight; }) &&
           same(OdDbLayerState::kPlotStyle, [](const Layer& layer) { return layer.plotStyle.toUpper(); }) &&
           same(OdDbLayerState::kTransparency, [](const Layer& layer) { return layer.transparency; });
}

/// Gives one layer what the state holds of it.
class Restorer {
public:
    Restorer(OdDbDatabase& database, OdDbObjectId viewport, int flags, int mask)
        : m_database(database), m_sheet(sheetViewport(viewport, OdDb::kForWrite)),
          m_overridesAt(m_sheet && (flags & OdDbLayerState::kSetViewportOverrides) ? viewport : OdDbObjectId()),
          m_mask(mask), m_current(database.get(OdVar::CLAYER))
    {}

    void apply(OdDbLayerTableRecord& record, const Layer& saved)
    {
        const int mask = m_mask & ~saved.unreadable;
        if (mask & OdDbLayerState::kOn)
            record.setIsOff(saved.has(Layer::kOff));
        if ((mask & OdDbLayerState::kFrozen) && (record.objectId() != m_current || !saved.has(Layer::kFrozen)))
            record.setIsFrozen(saved.has(Layer::kFrozen));
        if (mask & OdDbLayerState::kLocked)
            record.setIsLocked(saved.has(Layer::kLocked));
        if (mask & OdDbLayerState::kPlot)
            record.setIsPlottable(saved.has(Layer::kPlottable));
        if (mask & OdDbLayerState::kNewViewport)
            record.setVPDFLT(saved.has(Layer::kFrozenInNewViewports));
        if (mask & OdDbLayerState::kColor)
            record.setColor(saved.color, m_overridesAt);
        if (mask & OdDbLayerState::kLineType) {
            if (const OdDbObjectId linetype = m_database.findRecord(OdDb::Table::Linetype, saved.linetype))
                record.setLinetypeObjectId(linetype, m_overridesAt);
        }
        if (mask & OdDbLayerState::kLineWeight)
            record.setLineWeight(OdDb::LineWeight(saved.lineWeight), m_overridesAt);
        if ((mask & OdDbLayerState::kPlotStyle) && !saved.plotStyle.isEmpty())
            record.setPlotStyleName(saved.plotStyle, m_overridesAt);
        if (mask & OdDbLayerState::kTransparency)
            record.setTransparency(saved.transparency, m_overridesAt);
        if ((mask & OdDbLayerState::kCurrentViewport) && m_sheet)
            (saved.has(Layer::kFrozenInViewport) ? m_freeze : m_thaw).append(record.objectId());
    }

    void turnOff(OdDbLayerTableRecord& record) { record.setIsOff(true); }

    void finish()
    {
        if (!m_sheet)
            return;
        if (!m_freeze.empty())
            m_sheet->freezeLayersInViewport(m_freeze);
        if (!m_thaw.empty())
            m_sheet->thawLayersInViewport(m_thaw);
    }

private:
    OdDbDatabase& m_database;
    OdSmartPtr<OdDbViewport> m_sheet;
    OdDbObjectId m_overridesAt;
    int m_mask;
    OdDbObjectId m_current;
    OdDbObjectIdArray m_freeze;
    OdDbObjectIdArray m_thaw;
};

OdDbObjectPtr layerTableExtensions(const OdDbDatabase* database, OdDb::OpenMode mode)
{
    const OdDbObjectPtr table = database->getLayerTableId().openObject(mode);
    return table ? table->openExtensionDictionary(mode) : nullptr;
}

} // namespace

const OdDbLayerStateLayer* OdDbLayerStateData::find(const OdString& layer) const
{
    const auto found = std::ranges::find_if(layers, [&layer](const OdDbLayerStateLayer& saved) {
        return saved.name.compare(layer, Qt::CaseInsensitive) == 0;
    });
    return found == layers.end() ? nullptr : &*found;
}

bool OdDbLayerStateManager::getLayerStateNames(OdStringArray& names, bool includeHidden, bool includeXref) const
{
    names.clear();
    const OdDbDictionaryPtr states = Record::states(m_database, OdDb::kForRead);
    if (!states)
        return true;
    for (const auto& [name, state] : states->entries()) {
        if (!includeXref && QString(name).contains('|'))
            continue;
        if (!includeHidden && (layerStateMask(name) & OdDbLayerState::kHidden))
            continue;
        names.append(name);
    }
    return true;
}

bool OdDbLayerStateManager::hasLayerState(const OdString& name) const
{
    return Record::open(m_database, name, OdDb::kForRead);
}

OdResult OdDbLayerStateManager::saveLayerState(const OdString& name, int mask, OdDbObjectId viewport)
{
    if (name.isEmpty())
        return eInvalidInput;
    const OdDbDictionaryPtr states = Record::states(m_database, OdDb::kForWrite);
    if (!states)
        return eNotApplicable;
    OdDbLayerStateData data{.mask = mask, .description = layerStateDescription(name)};
    if (const auto current = m_database->get(OdVar::CLAYER).openAs<OdDbLayerTableRecord>())
        data.currentLayer = current->getName();
    for (const OdDbLayerTableRecordPtr& layer : layersOf(*m_database, OdDb::kForRead))
        data.layers.push_back(capture(*layer, viewport));
    const OdDbXrecordPtr state = OdDbXrecord::createObject();
    state->setFromRbChain(Record::write(data));
    states->setAt(name, state);
    return eOk;
}

OdResult OdDbLayerStateManager::restoreLayerState(const OdString& name, OdDbObjectId viewport, int flags,
                                                  const int* mask)
{
    const std::optional<OdDbLayerStateData> data = layerStateData(name);
    if (!data)
        return eKeyNotFound;
    Restorer restorer(*m_database, viewport, flags, mask ? *mask : data->mask);
    const OdDbObjectId current = m_database->get(OdVar::CLAYER);
    for (const OdDbLayerTableRecordPtr& layer : layersOf(*m_database, OdDb::kForWrite)) {
        if (const OdDbLayerStateLayer* saved = data->find(layer->getName()))
            restorer.apply(*layer, *saved);
        else if ((flags & OdDbLayerState::kUndefTurnOff) && layer->objectId() != current)
            restorer.turnOff(*layer);
    }
    restorer.finish();
    setLastRestored(name, viewport);
    return eOk;
}

OdResult OdDbLayerStateManager::deleteLayerState(const OdString& name)
{
    const OdDbDictionaryPtr states = Record::states(m_database, OdDb::kForWrite);
    const OdDbObjectId removed = states && !name.isEmpty() ? states->remove(name) : OdDbObjectId();
    if (removed.isNull())
        return eKeyNotFound;
    removed.safeOpenObject(OdDb::kForWrite)->erase();
    return eOk;
}

OdResult OdDbLayerStateManager::renameLayerState(const OdString& from, const OdString& to)
{
    const OdDbDictionaryPtr states = Record::states(m_database, OdDb::kForWrite);
    if (!states || !states->has(from))
        return eKeyNotFound;
    return states->setName(from, to) ? eOk : eDuplicateKey;
}

OdResult OdDbLayerStateManager::setLayerStateMask(const OdString& name, int mask)
{
    return OdDbLayerState::setMask(m_database, name, mask);
}

int OdDbLayerStateManager::layerStateMask(const OdString& name) const
{
    return OdDbLayerState::mask(m_database, name);
}

OdResult OdDbLayerStateManager::setLayerStateDescription(const OdString& name, const OdString& description)
{
    return OdDbLayerState::setDescription(m_database, name, description);
}

OdString OdDbLayerStateManager::layerStateDescription(const OdString& name) const
{
    return OdDbLayerState::description(m_database, name);
}

bool OdDbLayerStateManager::compareLayerStateToDb(const OdString& name, OdDbObjectId viewport) const
{
    const std::optional<OdDbLayerStateData> data = layerStateData(name);
    if (!data)
        return false;
    for (const OdDbLayerTableRecordPtr& layer : layersOf(*m_database, OdDb::kForRead)) {
        const OdDbLayerStateLayer* saved = data->find(layer->getName());
        if (saved && !agree(*saved, capture(*layer, viewport), data->mask))
            return false;
    }
    return true;
}

bool OdDbLayerStateManager::getLastRestoredLayerState(OdString& name, OdDbObjectId& viewport) const
{
    name.clear();
    viewport = {};
    const OdDbDictionaryPtr extensions = OdDbDictionary::cast(layerTableExtensions(m_database, OdDb::kForRead));
    const OdDbXrecordPtr last =
        extensions ? OdDbXrecord::cast(extensions->getAt(kLastRestoredKey, OdDb::kForRead)) : nullptr;
    for (OdResBufPtr item = last ? last->rbChain() : nullptr; item; item = item->next()) {
        if (item->restype() == kNameCode)
            name = item->getString();
        else if (item->restype() == kViewportCode)
            viewport = item->getObjectId(m_database);
    }
    return !name.isEmpty();
}

void OdDbLayerStateManager::setLastRestored(const OdString& name, OdDbObjectId viewport)
{
    OdString before;
    OdDbObjectId beforeViewport;
    if (getLastRestoredLayerState(before, beforeViewport) && before == name && beforeViewport == viewport)
        return;
    const OdDbDictionaryPtr extensions = OdDbDictionary::cast(layerTableExtensions(m_database, OdDb::kForWrite));
    if (!extensions)
        return;
    OdResBufBuilder items;
    items.add(kNameCode, name);
    if (!viewport.isNull())
        items.add(kViewportCode, viewport);
    const OdDbXrecordPtr last = OdDbXrecord::createObject();
    last->setFromRbChain(items.first());
    extensions->setAt(kLastRestoredKey, last);
}

std::optional<OdDbLayerStateData> OdDbLayerStateManager::layerStateData(const OdString& name) const
{
    const OdDbXrecordPtr state = Record::open(m_database, name, OdDb::kForRead);
    return state ? std::optional(Record::read(*state, name)) : std::nullopt;
}

OdStringArray OdDbLayerStateManager::problems() const
{
    OdStringArray problems;
    const OdDbDictionaryPtr states = Record::states(m_database, OdDb::kForRead);
    if (!states)
        return problems;
    for (const auto& [name, entry] : states->entries()) {
        const OdDbXrecordPtr state = OdDbXrecord::cast(entry.open());
        if (state)
            Record::read(*state, name, &problems);
        else
            problems.append(QCoreApplication::translate("OdDbLayerStateManager",
                                                        "Layer state \"%1\" is not a record of layer settings; it is "
                                                        "kept but cannot be restored.")
                                .arg(name));
    }
    return problems;
}
