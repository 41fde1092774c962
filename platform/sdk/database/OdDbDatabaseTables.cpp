// The members of OdDbDatabase that find its tables and standard records, and those that add what a drawing lacks.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayoutSetup.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVariableInfo.h"

using namespace OdDbSymUtil;

namespace {

/// The new record, open for write; null when the table has one of that name.
OdDbSymbolTableRecordPtr addIfMissing(OdDbDatabase& database, OdDb::Table kind, const OdString& name)
{
    // Callers fill in a record only when they get one, so a record that the drawing already had
    // keeps its values.
    if (database.findRecord(kind, name))
        return nullptr;
    const OdDbSymbolTableRecordPtr record = OdDbSymbolTable::createRecord(kind);
    // The name is set before the record joins the table, which looks its records up by name.
    record->setName(name);
    OdDbSymbolTablePtr(database.getTableId(kind).safeOpenObject(OdDb::kForWrite))->add(record);
    return record;
}

void addStandardLinetypes(OdDbDatabase& database)
{
    addIfMissing(database, OdDb::Table::Linetype, kByBlockName);
    addIfMissing(database, OdDb::Table::Linetype, kByLayerName);
    if (const OdDbLinetypeTableRecordPtr solid = addIfMissing(database, OdDb::Table::Linetype, kContinuousName))
        solid->setComments("Solid line");
    // Runs last, when all three records are sure to exist, and also when none had to be added,
    // since a drawing may have them in another place.
    database.getLinetypeTableId().openAs<OdDbLinetypeTable>()->putStandardRecordsFirst();
}

void addStandardStyles(OdDbDatabase& database)
{
    // The text style comes before the dimension styles, because the loop below falls back on it.
    if (const OdDbTextStyleTableRecordPtr style = addIfMissing(database, OdDb::Table::TextStyle, kStandardName)) {
        style->setFileName("txt");
        style->setPriorSize(database.get(OdVar::TEXTSIZE));
    }
    if (const OdDbDimStyleTableRecordPtr style = addIfMissing(database, OdDb::Table::DimStyle, kStandardName))
        style->resetToDefaults(static_cast<OdDb::MeasurementValue>(database.get(OdVar::MEASUREMENT)));

    // Goes through all the dimension styles, not just a new one: a style whose text style is
    // missing, or is no text style, gets the standard one.
    for (const OdDbObjectId id : database.getDimStyleTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        const auto style = id.openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
        if (!style->dimtxsty().openAs<OdDbTextStyleTableRecord>())
            style->setDimtxsty(database.getTextStyleStandardId());
    }
}

void addActiveViewport(OdDbDatabase& database, bool isNew)
{
    const OdDbViewportTableRecordPtr viewport = addIfMissing(database, OdDb::Table::Viewport, kActiveViewportName);
    if (!viewport)
        return;
    // Marks a viewport that was added to a drawing which already had content, as opposed to one
    // made along with a new drawing.
    if (!isNew)
        viewport->setMadeForFile();
    // The view starts as a plan of the drawing's limits, so the variables must have their values
    // by now.
    const OdGeExtents3d limits(OdGePoint3d(database.get(OdVar::LIMMIN)), OdGePoint3d(database.get(OdVar::LIMMAX)));
    viewport->setCamera(odDbPlanViewOf(limits));

    // A metric drawing gets a grid and snap spacing of 10 in both directions; any other keeps the
    // spacing of a new record.
    if (database.get(OdVar::MEASUREMENT) == OdDb::kMetric) {
        OdDbViewportAids aids;
        aids.gridIncrement = aids.snapIncrement = {10, 10};
        viewport->setAids(aids);
    }
}

int systemVariableOf(const OdDimVariable& variable)
{
    // The index is the distance of the entry found from the start of the variable table, so the
    // third entry gives 2. This needs every dimension variable to be in that table under the same
    // name, since the result of the search is not checked.
    return static_cast<int>(odFindVariable(variable.name) - odVariables().data());
}

template <class T>
constexpr bool kIsWhole = std::is_integral_v<T> || std::is_enum_v<T>;

/// A style and the drawing hold some variables in different types of whole number.
template <class Variant>
Variant convertedLike(const Variant& pattern, const auto& value)
{
    // Only the type that `pattern` holds matters, not its value: the result holds `value` in that
    // type.
    return std::visit(
        []<class To, class From>(const To&, const From& from) -> Variant {
            // Whole numbers, enumerations and bool convert into one another, so an int 3 becomes a
            // short 3. Anything else must match exactly: an int for a double throws instead of
            // being converted silently.
            if constexpr (std::is_same_v<To, From> || (kIsWhole<To> && kIsWhole<From>))
                return Variant(std::in_place_type<To>, static_cast<To>(from));
            else
                throw OdError(eWrongValueType);
        },
        pattern, value);
}

} // namespace

// Serves a new database as well as one that has been filled, because each step adds only what is
// missing. The order matters: variables, tables, records, blocks and then layouts, each building
// on those before.
void OdDbDatabase::initialize(OdDb::MeasurementValue measurement)
{
    const OdDbUndoHistory::Unrecorded unrecorded(undoHistory());
    // Must be settled before anything is added. Erased objects count as content too, since
    // `allObjectIds` includes them.
    const bool isNew = std::ranges::all_of(m_tables, &OdDbObjectId::isNull) && allObjectIds().empty();
    // The styles and the viewport below read TEXTSIZE, MEASUREMENT and the limits, so the defaults
    // have to be in place first. A drawing with content keeps its own values.
    if (isNew)
        variables().reset(measurement);

    // The position in the array is the table's kind, which is how `addTable` files it.
    for (std::size_t kind = 0; kind < m_tables.size(); ++kind) {
        if (!m_tables[kind])
            addTable(OdDbSymbolTable::create(static_cast<OdDb::Table>(kind)));
    }
    getGroupDictionaryId();
    getPlotStyleNameDictionaryId();
    getScaleListDictionaryId();

    newRegApp(kFormatApplicationName);
    addStandardLinetypes(*this);
    addIfMissing(*this, OdDb::Table::Layer, kLayerZeroName);
    // While the member is null the getter searches the table, so this stores what the search
    // finds. It has to follow the adding of the layer; later calls are spared the search.
    m_layerZero = getLayerZeroId();
    m_linetypeByLayer = getLinetypeByLayerId();
    addStandardStyles(*this);
    addActiveViewport(*this, isNew);

    for (const OdString name : {kModelSpaceName, kPaperSpaceName}) {
        // Old files begin these names with a dollar sign.
        const auto old =
            findRecord(OdDb::Table::Block, '$' + name.mid(1)).openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
        // Renames only when the new name is free, so that no two blocks share it. After the
        // rename, `addIfMissing` finds the block and adds nothing.
        if (old && !findRecord(OdDb::Table::Block, name))
            old->rename(name);
        addIfMissing(*this, OdDb::Table::Block, name);
    }
    // Waits until both space blocks exist.
    odDbCompleteLayouts(*this);
    if (isNew)
        createLayout(odDbNumberedSheetName(2));
    // Comes last, when the standard records that variables may refer to are all there.
    variables().repairReferences();
}

OdDbObjectId OdDbDatabase::addTable(OdDbSymbolTable* table)
{
    // A table that is already in a database is not added again, which would throw
    // eAlreadyInDatabase; it is only noted as the one of its kind, in place of any earlier one.
    if (!table->isDBRO())
        addOdDbObject(table);
    return m_tables[static_cast<int>(table->kind())] = table->objectId();
}

OdDbObjectId OdDbDatabase::findRecord(OdDb::Table table, const OdString& name) const
{
    const auto opened = getTableId(table).openAs<OdDbSymbolTable>();
    // With no table there is no record either, so the getters built on this give null in an empty
    // database instead of throwing.
    return opened ? opened->getAt(name) : OdDbObjectId();
}

OdDbObjectId OdDbDatabase::getModelSpaceId() const
{
    return findRecord(OdDb::Table::Block, kModelSpaceName);
}

OdDbObjectId OdDbDatabase::getPaperSpaceId() const
{
    return findRecord(OdDb::Table::Block, kPaperSpaceName);
}

OdDbObjectId OdDbDatabase::getLayerZeroId() const
{
    // Before `initialize` has noted the id, the table is searched by name on each call.
    return m_layerZero ? m_layerZero : findRecord(OdDb::Table::Layer, kLayerZeroName);
}

OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const
{
    return m_linetypeByLayer ? m_linetypeByLayer : findRecord(OdDb::Table::Linetype, kByLayerName);
}

OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const
{
    return findRecord(OdDb::Table::Linetype, kByBlockName);
}

OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const
{
    return findRecord(OdDb::Table::Linetype, kContinuousName);
}

OdDbObjectId OdDbDatabase::getTextStyleStandardId() const
{
    return findRecord(OdDb::Table::TextStyle, kStandardName);
}

OdDbObjectId OdDbDatabase::getDimStyleStandardId() const
{
    return findRecord(OdDb::Table::DimStyle, kStandardName);
}

void OdDbDatabase::getDimstyleData(OdDbDimStyleTableRecord* style) const
{
    // The imperial default serves only to tell which type the style holds the variable in; the
    // value is the drawing's.
    for (const OdDimVariable& variable : odDimVariables())
        style->setDimVariable(variable.key,
                              convertedLike(variable.imperial, variableValue(systemVariableOf(variable))));
}

void OdDbDatabase::setDimstyleData(const OdDbDimStyleTableRecord* style)
{
    // All or nothing: a style that names another drawing's records changes none of the variables.
    std::vector<std::pair<int, OdVariableValue>> values;
    // The first pass converts and checks every value without touching the drawing, so an exception
    // leaves all variables as they were. Here the drawing's current value gives the type.
    for (const OdDimVariable& variable : odDimVariables()) {
        const int index = systemVariableOf(variable);
        values.emplace_back(index, convertedLike(variableValue(index), style->dimVariable(variable.key)));
        m_variables->checkOwnObject(values.back().second);
    }
    // Each variable goes through the usual setter, so that the changes are recorded and reported
    // one by one.
    for (const auto& [index, value] : values)
        setVariableValue(index, value);
}

bool OdDbDatabase::newRegApp(const OdString& name)
{
    // Lets a name be registered in a database that `initialize` has not filled yet; without the
    // table there would be nothing to add the record to.
    if (!getRegAppTableId())
        addTable(OdDbSymbolTable::create(OdDb::Table::RegApp));
    return !addIfMissing(*this, OdDb::Table::RegApp, name).isNull();
}
