/*
 * Fills a database through a few shortcuts and reads model space back. Entities all go in through
 * add, and layers and blocks through addRecord, so each kind has one place where its owner is
 * opened for write.
 */
#include "support/sdk/TestDrawing.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <ostream>

TestDrawing::TestDrawing(OdDb::MeasurementValue measurement) : m_database(OdDbDatabase::createObject())
{
    m_database->initialize(measurement);
}

OdDbObjectId TestDrawing::add(OdDbEntity* entity, OdDbObjectId block)
{
    // A null block id stands for model space. The owner stays open for write until the method
    // returns.
    const OdDbBlockTableRecordPtr owner =
        (block ? block : m_database->getModelSpaceId()).safeOpenObject(OdDb::kForWrite);
    return owner->appendOdDbEntity(entity);
}

OdDbObjectId TestDrawing::addLine(const OdGePoint2d& start, const OdGePoint2d& end, OdDbObjectId block)
{
    const auto line = OdDbLine::createObject();
    line->setStartPoint({start.x, start.y, 0});
    line->setEndPoint({end.x, end.y, 0});
    return add(line, block);
}

// Returns the drawing itself, so that a test can make and fill one in a single expression.
TestDrawing& TestDrawing::withLines(const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        addLine(line.start, line.end);
    return *this;
}

OdDbObjectId TestDrawing::addLayer(const OdString& name)
{
    return addRecord(OdDb::Table::Layer, name);
}

OdDbObjectId TestDrawing::addBlock(const OdString& name)
{
    return addRecord(OdDb::Table::Block, name);
}

OdDbObjectId TestDrawing::addRecord(OdDb::Table table, const OdString& name)
{
    // The record gets its name before it joins the table, which files its records by name.
    const OdDbSymbolTableRecordPtr record = OdDbSymbolTable::createRecord(table);
    record->setName(name);
    return OdDbSymbolTablePtr(m_database->getTableId(table).safeOpenObject(OdDb::kForWrite))->add(record);
}

OdDbObjectIdArray TestDrawing::entityIds() const
{
    return OdDbBlockTableRecordPtr(m_database->getModelSpaceId().safeOpenObject())->entityIds();
}

std::vector<OdDbEntityPtr> TestDrawing::entities() const
{
    // The smart pointers keep the entities open for as long as the caller holds the vector.
    std::vector<OdDbEntityPtr> opened;
    for (const OdDbObjectId id : entityIds())
        opened.push_back(id.safeOpenObject());
    return opened;
}

// Lets a failed comparison of ids show the object's handle, such as #2A.
void PrintTo(OdDbObjectId id, std::ostream* stream)
{
    *stream << '#' << id.getHandle().ascii().toStdString();
}
