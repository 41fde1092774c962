/*
 * Turns a layer state into a chain of typed items and back, and finds or changes the xrecord that
 * holds it. Reading passes the chain item by item to a Reader, which puts a layer's settings into
 * the layer named last, so the order of the items carries meaning. Writing gives each layer's name
 * first for the same reason. Changing one item goes past both and edits the stored chain, so that
 * whatever the reader does not understand survives. States are looked up through the layer table's
 * extension dictionary.
 */
#include "sdk/database/tables/OdDbLayerStateRecord.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/values/OdResBuf.h"

#include <QCoreApplication>

#include <algorithm>

namespace OdDbLayerStateRecord {
namespace {

constexpr const char* kStatesKey = "ACAD_LAYERSTATES";

QString tr(const char* text)
{
    // The context is the manager's name, not this namespace's, and translations are found under
    // it; another context would leave the sentences untranslated.
    return QCoreApplication::translate("OdDbLayerStateManager", text);
}

// An exact match against a fixed list, not a range: 25 passes, 26 does not.
bool isLineWeight(int value)
{
    static constexpr int kWeights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                       50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    return std::ranges::find(kWeights, value) != std::end(kWeights);
}

bool isTransparency(std::uint32_t packed)
{
    // The top byte is the method. The argument is unsigned so that the shift brings in zeros also
    // for an item that was negative.
    const auto method = packed >> 24;
    return method <= OdCmTransparency::kByAlpha;
}

/// Reads one item into the layer that it belongs to.
class Reader {
public:
    // Keeps a pointer to the caller's list, which must outlive the reader. With a null list the
    // sentences are dropped, but bad values are still marked in the layer.
    Reader(const OdString& state, OdStringArray* problems) : m_state(state), m_problems(problems) {}

    void take(const OdResBuf& item, OdDbLayerStateData& data)
    {
        switch (item.restype()) {
        case kMaskCode:
            data.mask = item.getInt32();
            return;
        case kDescriptionCode:
            data.description = item.getString();
            return;
        case kCurrentLayerCode:
            data.currentLayer = item.getString();
            return;
        case kLayerCode:
            // A name starts a new layer, even if the same name came before. Settings that do not
            // follow keep the defaults of the struct, such as plottable and lineweight -3.
            data.layers.push_back({.name = item.getString()});
            return;
        default:
            break;
        }
        if (data.layers.empty()) {
            // Items of unknown codes pass without a word; a known layer setting is reported
            // because there is no layer to give it to.
            if (isLayerCode(item.restype()))
                complain(tr("Layer state \"%1\" has layer settings before the name of any layer; they are ignored.")
                             .arg(m_state));
            return;
        }
        takeLayerItem(item, data.layers.back());
    }

private:
    static bool isLayerCode(int code)
    {
        return code == kFlagsCode || code == kColorIndexCode || code == kTrueColorCode || code == kLinetypeCode ||
               code == kLineWeightCode || code == kPlotStyleCode || code == kTransparencyCode;
    }

    void takeLayerItem(const OdResBuf& item, OdDbLayerStateLayer& layer)
    {
        switch (item.restype()) {
        case kFlagsCode:
            layer.flags = item.getInt32();
            return;
        case kColorIndexCode: {
            // The sign is dropped, so -3 reads as 3. The absolute value is taken as an int, so
            // even -32768 does not overflow; it then fails the range check, as 0 does.
            const int index = std::abs(item.getInt16());
            if (index >= 1 && index <= OdCmEntityColor::kIndexMaximum)
                layer.color = OdCmColor::fromIndex(index);
            else
                unreadable(layer, OdDbLayerState::kColor, tr("colour"));
            return;
        }
        case kTrueColorCode:
            // Changes the colour that the index item has set, so it must come after that item. The
            // mask keeps the low three bytes: 0xC2FF8000 gives 0xFF8000.
            layer.color.setRGB(std::uint32_t(item.getInt32()) & 0xFFFFFF);
            return;
        case kLinetypeCode:
            layer.linetype = item.getString();
            return;
        case kLineWeightCode:
            if (isLineWeight(item.getInt16()))
                layer.lineWeight = item.getInt16();
            else
                unreadable(layer, OdDbLayerState::kLineWeight, tr("lineweight"));
            return;
        case kPlotStyleCode:
            layer.plotStyle = item.getString();
            return;
        case kTransparencyCode:
            if (isTransparency(std::uint32_t(item.getInt32())))
                layer.transparency.serializeIn(std::uint32_t(item.getInt32()));
            else
                unreadable(layer, OdDbLayerState::kTransparency, tr("transparency"));
            return;
        default:
            return;
        }
    }

    void unreadable(OdDbLayerStateLayer& layer, int property, const QString& what)
    {
        // The layer's value itself stays at its default; the bit tells callers not to take that
        // default for something the state holds. Bits add up when several properties fail.
        layer.unreadable |= property;
        complain(tr("Layer state \"%1\" holds a %2 for layer \"%3\" that cannot be read; restoring the state leaves "
                    "it as it is.")
                     .arg(m_state, what, layer.name));
    }

    void complain(const QString& text)
    {
        if (m_problems)
            m_problems->append(text);
    }

    OdString m_state;
    OdStringArray* m_problems;
};

void writeLayer(OdResBufBuilder& items, const OdDbLayerStateLayer& layer)
{
    // The name goes first, since the reader gives what follows to the latest name. The index goes
    // before the true colour, because reading an index replaces the whole colour.
    items.add(kLayerCode, layer.name).add(kFlagsCode, layer.flags);
    items.add(kColorIndexCode, std::int16_t(layer.color.colorIndex()));
    if (layer.color.isByColor())
        items.add(kTrueColorCode, std::int32_t(layer.color.rgb()));
    items.add(kLinetypeCode, layer.linetype)
        .add(kLineWeightCode, std::int16_t(layer.lineWeight))
        .add(kPlotStyleCode, layer.plotStyle)
        .add(kTransparencyCode, std::int32_t(layer.transparency.serializeOut()));
}

} // namespace

OdDbDictionaryPtr states(const OdDbDatabase* database, OdDb::OpenMode mode)
{
    const OdDbObjectPtr table = database->getLayerTableId().openObject(mode);
    if (!table)
        return nullptr;
    const OdDbDictionaryPtr extensions = OdDbDictionary::cast(table->openExtensionDictionary(mode));
    if (!extensions)
        return nullptr;
    // Opening for write makes a missing dictionary, while opening for read answers null and leaves
    // the drawing unchanged.
    return mode == OdDb::kForWrite ? extensions->openOrAddDictionary(kStatesKey)
                                   : OdDbDictionary::cast(extensions->getAt(kStatesKey, mode));
}

OdDbXrecordPtr open(const OdDbDatabase* database, const OdString& name, OdDb::OpenMode mode)
{
    // The dictionary is opened for read even if the state is wanted for write, so that asking for
    // a missing state does not create the dictionary.
    const OdDbDictionaryPtr all = states(database, OdDb::kForRead);
    return all && !name.isEmpty() ? OdDbXrecord::cast(all->getAt(name, mode)) : nullptr;
}

OdDbLayerStateData read(const OdDbXrecord& state, const OdString& name, OdStringArray* problems)
{
    OdDbLayerStateData data;
    Reader reader(name, problems);
    for (OdResBufPtr item = state.rbChain(); item; item = item->next())
        reader.take(*item, data);
    return data;
}

OdResBufPtr write(const OdDbLayerStateData& data)
{
    OdResBufBuilder items;
    items.add(kMaskCode, std::int32_t(data.mask))
        .add(kDescriptionCode, data.description)
        .add(kCurrentLayerCode, data.currentLayer);
    for (const OdDbLayerStateLayer& layer : data.layers)
        writeLayer(items, layer);
    return items.first();
}

OdResult setItem(OdDbDatabase* database, const OdString& name, OdResBufPtr item)
{
    const OdDbXrecordPtr state = open(database, name, OdDb::kForWrite);
    if (!state)
        return eKeyNotFound;
    // Works on the stored chain instead of reading and writing the data, since writing would put
    // defaults in place of unreadable values and lose items of other codes.
    const OdResBufPtr chain = state->rbChain();
    for (OdResBufPtr at = chain; at; at = at->next()) {
        if (at->restype() == item->restype()) {
            at->copyFrom(item.get());
            state->setFromRbChain(chain);
            return eOk;
        }
    }
    // The old chain becomes the tail of the new item, so the caller must pass a single item;
    // others linked behind it would be cut off.
    item->setNext(chain);
    state->setFromRbChain(item);
    return eOk;
}

} // namespace OdDbLayerStateRecord
