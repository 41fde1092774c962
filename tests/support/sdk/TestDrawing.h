#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "support/sdk/DrawingSnapshot.h"

/// A drawing for a test to fill and to look into. It stands for its database: `drawing->undo()`.
class TestDrawing {
public:
    struct Line {
        OdGePoint2d start;
        OdGePoint2d end;
    };

    /// A new default drawing.
    explicit TestDrawing(OdDb::MeasurementValue measurement = OdDb::kEnglish);
    explicit TestDrawing(OdDbDatabasePtr database) : m_database(std::move(database)) {}

    OdDbDatabase* database() const { return m_database; }
    OdDbDatabase* operator->() const { return m_database; }

    /// Appends to a block; without one, to model space.
    OdDbObjectId add(OdDbEntity* entity, OdDbObjectId block = {});
    OdDbObjectId addLine(const OdGePoint2d& start, const OdGePoint2d& end, OdDbObjectId block = {});
    TestDrawing& withLines(const std::vector<Line>& lines);
    OdDbObjectId addLayer(const OdString& name);
    OdDbObjectId addBlock(const OdString& name);

    /// Of model space, in order.
    OdDbObjectIdArray entityIds() const;
    /// Open for read.
    std::vector<OdDbEntityPtr> entities() const;

    DrawingSnapshot snapshot() const { return DrawingSnapshot(*m_database); }

private:
    OdDbObjectId addRecord(OdDb::Table table, const OdString& name);

    OdDbDatabasePtr m_database;
};

void PrintTo(OdDbObjectId id, std::ostream* stream);
