#include "sdk/database/OdDbEntity.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/graphics/OdGiSubEntityTraits.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbEntity, OdDbObject, "AcDbEntity", "");

namespace {

constexpr const char* kByLayer = "ByLayer";
constexpr const char* kByBlock = "ByBlock";

OdString recordName(OdDbObjectId id, const char* otherwise)
{
    const auto record = id.openAs<OdDbSymbolTableRecord>(OdDb::kForRead, true);
    return record ? record->getName() : OdString(otherwise);
}

} // namespace

OdDbObjectId OdDbEntity::blockId() const
{
    const OdDbEntityPtr owner = ownerId().openAs<OdDbEntity>(OdDb::kForRead, true);
    return owner ? owner->ownerId() : ownerId();
}

template <class Change>
void OdDbEntity::changeProperties(int chosen, bool subentities, Change change)
{
    assertWriteEnabled();
    change(m_properties);
    m_properties.chosen |= chosen;
    if (!subentities)
        return;
    for (const OdDbEntityPtr& subentity : openSubentities(OdDb::kForWrite))
        subentity->changeProperties(chosen, false, change);
}

OdDbObjectId OdDbEntity::layerId() const
{
    return m_properties.layer || !database() ? m_properties.layer : database()->getLayerZeroId();
}

OdString OdDbEntity::layer() const
{
    return recordName(m_properties.layer, "0");
}

OdResult OdDbEntity::setLayer(OdDbObjectId layer, bool subentities)
{
    if (const OdResult result = checkRecord(layer); result != eOk)
        return result;
    changeProperties(kLayer, subentities, [&](Properties& properties) { properties.layer = layer; });
    return eOk;
}

OdResult OdDbEntity::setLayer(const OdString& name, bool subentities)
{
    if (!database())
        return eNoDatabase;
    const OdDbObjectId layer = database()->findRecord(OdDb::Table::Layer, name);
    return layer ? setLayer(layer, subentities) : eKeyNotFound;
}

OdDbObjectId OdDbEntity::linetypeId() const
{
    return m_properties.linetype || !database() ? m_properties.linetype : database()->getLinetypeByLayerId();
}

OdString OdDbEntity::linetype() const
{
    return recordName(m_properties.linetype, kByLayer);
}

OdResult OdDbEntity::setLinetype(OdDbObjectId linetype, bool subentities)
{
    if (const OdResult result = checkRecord(linetype); result != eOk)
        return result;
    changeProperties(kLinetype, subentities, [&](Properties& properties) { properties.linetype = linetype; });
    return eOk;
}

OdResult OdDbEntity::setLinetype(const OdString& name, bool subentities)
{
    if (!database())
        return eNoDatabase;
    const OdDbObjectId linetype = database()->findRecord(OdDb::Table::Linetype, name);
    return linetype ? setLinetype(linetype, subentities) : eKeyNotFound;
}

OdResult OdDbEntity::checkRecord(OdDbObjectId record) const
{
    if (record.isNull())
        return eNullObjectId;
    if (record.isErased())
        return eWasErased;
    return isDBRO() && record.database() != database() ? eWrongDatabase : eOk;
}

OdCmColor OdDbEntity::color() const
{
    return m_properties.color;
}

int OdDbEntity::colorIndex() const
{
    return m_properties.color.colorIndex();
}

void OdDbEntity::setColor(const OdCmColor& color, bool subentities)
{
    changeProperties(kColor, subentities, [&](Properties& properties) { properties.color = color; });
}

void OdDbEntity::setColorIndex(int index, bool subentities)
{
    setColor(OdCmColor::fromIndex(index), subentities);
}

double OdDbEntity::linetypeScale() const
{
    return m_properties.linetypeScale;
}

void OdDbEntity::setLinetypeScale(double scale, bool subentities)
{
    changeProperties(kLinetypeScale, subentities, [&](Properties& properties) { properties.linetypeScale = scale; });
}

OdDb::LineWeight OdDbEntity::lineWeight() const
{
    return m_properties.lineWeight;
}

void OdDbEntity::setLineWeight(OdDb::LineWeight weight, bool subentities)
{
    changeProperties(kLineWeight, subentities, [&](Properties& properties) { properties.lineWeight = weight; });
}

OdCmTransparency OdDbEntity::transparency() const
{
    return m_properties.transparency;
}

void OdDbEntity::setTransparency(OdCmTransparency transparency, bool subentities)
{
    changeProperties(kTransparency, subentities,
                     [&](Properties& properties) { properties.transparency = transparency; });
}

OdDb::Visibility OdDbEntity::visibility() const
{
    return m_properties.invisible ? OdDb::kInvisible : OdDb::kVisible;
}

void OdDbEntity::setVisibility(OdDb::Visibility visibility, bool subentities)
{
    changeProperties(0, subentities,
                     [&](Properties& properties) { properties.invisible = visibility == OdDb::kInvisible; });
}

OdString OdDbEntity::plotStyleName() const
{
    if (m_properties.plotStyleType == OdDb::kPlotStyleNameByBlock)
        return kByBlock;
    const OdDbObjectPtr style = m_properties.plotStyle.openObject();
    const auto names = style ? style->ownerId().openAs<OdDbDictionary>() : nullptr;
    if (names)
        return names->nameAt(m_properties.plotStyle);
    return m_properties.plotStyleType == OdDb::kPlotStyleNameIsDictDefault ? "Normal" : kByLayer;
}

OdResult OdDbEntity::setPlotStyleName(const OdString& name, bool subentities)
{
    const OdDb::PlotStyleNameType type = name.iCompare(kByLayer) == 0   ? OdDb::kPlotStyleNameByLayer
                                         : name.iCompare(kByBlock) == 0 ? OdDb::kPlotStyleNameByBlock
                                                                        : OdDb::kPlotStyleNameById;
    OdDbObjectId style;
    if (type == OdDb::kPlotStyleNameById) {
        if (!database())
            return eNoDatabase;
        const auto names = database()->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>();
        if (!names || !names->has(name))
            return eKeyNotFound;
        style = names->getAt(name);
    }
    changeProperties(0, subentities, [&](Properties& properties) {
        properties.plotStyleType = type;
        properties.plotStyle = style;
    });
    return eOk;
}

bool OdDbEntity::castShadows() const
{
    return !(m_properties.shadows & kCastsNoShadows);
}

void OdDbEntity::setCastShadows(bool casts)
{
    assertWriteEnabled();
    m_properties.shadows = (m_properties.shadows & kReceivesNoShadows) | (casts ? 0 : kCastsNoShadows);
}

void OdDbEntity::takeDefaults(const OdDbDatabase& database)
{
    const auto take = [&](Property property, auto& value, auto variable) {
        if (!(m_properties.chosen & property))
            value = static_cast<std::remove_reference_t<decltype(value)>>(database.get(variable));
    };
    take(kLayer, m_properties.layer, OdVar::CLAYER);
    take(kLinetype, m_properties.linetype, OdVar::CELTYPE);
    take(kColor, m_properties.color, OdVar::CECOLOR);
    take(kLinetypeScale, m_properties.linetypeScale, OdVar::CELTSCALE);
    take(kLineWeight, m_properties.lineWeight, OdVar::CELWEIGHT);
    take(kTransparency, m_properties.transparency, OdVar::CETRANSPARENCY);
    m_properties.chosen = kCommonProperties | kClassProperties;
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* database, bool subentities)
{
    if (!database || isDBRO())
        database = this->database();
    if (!database)
        return;

    assertWriteEnabled();
    rememberDatabase(database);
    if (m_properties.layer.database() != database)
        m_properties.chosen &= ~kLayer;
    if (m_properties.linetype && m_properties.linetype.database() != database)
        m_properties.chosen &= ~kLinetype;
    takeDefaults(*database);
    subSetDatabaseDefaults(database);
    if (!subentities)
        return;
    for (const OdDbEntityPtr& subentity : openSubentities(OdDb::kForWrite))
        subentity->setDatabaseDefaults(database);
}

void OdDbEntity::subAdded()
{
    const bool fresh = !(m_properties.chosen & kClassProperties);
    takeDefaults(*database());
    if (fresh)
        subSetDatabaseDefaults(database());
}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* source, bool subentities)
{
    if (!source)
        return;
    if (!isDBRO() && source->database())
        rememberDatabase(source->database());
    Properties taken = source->m_properties;
    // From another drawing, as a match of properties between two may bring them, a record stands for the one of its
    // name here.
    if (const OdDbDatabase* own = isDBRO() ? database() : nullptr) {
        for (OdDbObjectId* record : {&taken.layer, &taken.linetype, &taken.plotStyle}) {
            if (*record && record->database() != own)
                *record = odDbNamesakeIn(*own, *record);
        }
        if (!taken.plotStyle && taken.plotStyleType == OdDb::kPlotStyleNameById)
            taken.plotStyleType = OdDb::kPlotStyleNameByLayer;
    }
    changeProperties(0, subentities, [&](Properties& properties) {
        const int own = properties.chosen & kClassProperties;
        properties = taken;
        properties.chosen = own | (taken.chosen & kCommonProperties);
    });
}

bool OdDbEntity::isOnLockedLayer() const
{
    const auto layer = m_properties.layer.openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

void OdDbEntity::recordGraphicsModified()
{
    assertWriteEnabled();
}

unsigned OdDbEntity::subSetAttributes(OdGiSubEntityTraits* traits) const
{
    traits->setLayer(layerId());
    traits->setLineType(linetypeId());
    traits->setTrueColor(m_properties.color);
    traits->setLineTypeScale(m_properties.linetypeScale);
    traits->setLineWeight(m_properties.lineWeight);
    traits->setTransparency(m_properties.transparency);
    return kDrawableIsAnEntity | (m_properties.invisible ? kDrawableIsInvisible : kDrawableNone);
}

void OdDbEntity::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbEntity");
    Properties& own = m_properties;
    const bool writing = filer.isFile() && !filer.isLoading();

    OdDbObjectId layer = writing ? layerId() : own.layer;
    filer.recordName(8, writing ? layer : own.layer, OdDb::Table::Layer);
    if (!writing || (database() && linetypeId() != database()->getLinetypeByLayerId()))
        filer.recordName(6, own.linetype, OdDb::Table::Linetype);
    if (!writing || !own.color.isByLayer())
        filer.color(62, 420, own.color);
    filer.optional(370, own.lineWeight, OdDb::kLnWtByLayer);
    filer.exact([&] { filer.optional(48, own.linetypeScale, 1.0); });
    filer.optional(60, own.invisible, false);
    filer.optional(380, own.plotStyleType, OdDb::kPlotStyleNameByLayer);
    filer.optional(390, own.plotStyle, {});
    if (filer.isLoading() || filer.version() >= OdDb::kDwgR2004) {
        std::uint32_t transparency = own.transparency.serializeOut();
        filer.optional(440, transparency, 0);
        if (filer.isLoading())
            own.transparency.serializeIn(transparency);
    }
    if (filer.isLoading() || filer.version() >= OdDb::kDwgR2007)
        filer.optional(284, own.shadows, 0);

    // What a file leaves out has its usual value, not the drawing's current one.
    if (!filer.isFile())
        filer.field(OdDbFiler::kUnstored, own.chosen);
    else if (filer.isLoading())
        own.chosen = kCommonProperties | kClassProperties;
}
