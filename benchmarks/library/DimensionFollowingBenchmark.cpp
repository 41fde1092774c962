/*
 * Times moving the end of one line that 1,000 associated dimensions measure, against 100. The
 * constructor installs the follower, draws the line and then appends and ties the dimensions one
 * by one. After that, stretch changes only the line; the dimensions are reached through the
 * associations that tie registered as reactors.
 */
#include "Ratio.h"
#include "dimensions/LuDimAssocFollower.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"

namespace {

/// A line that many aligned dimensions measure, each tied to both its ends.
class MeasuredLine {
public:
    explicit MeasuredLine(int count) : m_drawing(OdDbDatabase::createObject())
    {
        CLuDimAssocFollower::Install();
        m_drawing->initialize(OdDb::kMetric);
        const OdDbBlockTableRecordPtr space = m_drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint({100, 0, 0});
        m_line = space->appendOdDbEntity(line);
        // The dimension is appended before it is tied, since tie needs its object id. Offsets run
        // from 10 upwards, so no two dimension lines coincide.
        for (int index = 0; index < count; ++index)
            tie(space->appendOdDbEntity(dimensionAt(10.0 + index)));
    }

    /// The end is dragged a little further, and every dimension follows.
    void stretch()
    {
        m_drawing->startUndoRecord();
        const OdDbLinePtr line = m_line.safeOpenObject(OdDb::kForWrite);
        // The step adds to the last position, so every call is a real change: from (100, 0, 0) to
        // (100, 1, 0), then to (100, 2, 0).
        line->setEndPoint(line->endPoint() + OdGeVector3d(0, 1, 0));
    }

private:
    static OdDbAlignedDimensionPtr dimensionAt(double offset)
    {
        const OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
        // This is the line's own end point, so the dimension fits the line before anything moves.
        dimension->setXLine2Point({100, 0, 0});
        dimension->setDimLinePoint({100, offset, 0});
        return dimension;
    }

    void tie(OdDbObjectId dimension)
    {
        const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
        const OdDbObjectPtr measuring = dimension.safeOpenObject(OdDb::kForWrite);
        // Storing the association in the dimension's extension dictionary puts it in the drawing
        // and gives it the object id that the reactors below need.
        OdDbDictionaryPtr(measuring->openExtensionDictionary(OdDb::kForWrite))
            ->setAt(OdDbDimAssoc::kDictionaryKey, association);
        association->setDimObjId(dimension);
        // Point 0 follows the start of the line and point 1 its end.
        for (const auto& [slot, mode] : {std::pair{0, OdDb::kOsModeStart}, std::pair{1, OdDb::kOsModeEnd}}) {
            const OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
            reference->setOsnapType(mode);
            reference->mainEntity().objectIds().append(m_line);
            association->setPointRef(slot, reference);
        }
        // Both the dimension and the line name the association as a reactor; without the one on
        // the line, its changes would not be notified to the association.
        measuring->addPersistentReactor(association->objectId());
        m_line.safeOpenObject(OdDb::kForWrite)->addPersistentReactor(association->objectId());
    }

    OdDbDatabasePtr m_drawing;
    OdDbObjectId m_line;
};

/// Ten times the dimensions. The target is a ratio of at most 15.
void StretchMeasuredLine(benchmark::State& state)
{
    MeasuredLine many(1'000);
    MeasuredLine few(100);
    measureRatio(
        state, [&] { many.stretch(); }, [&] { few.stretch(); });
}

} // namespace

BENCHMARK(StretchMeasuredLine)->Iterations(5)->Unit(benchmark::kMillisecond);
