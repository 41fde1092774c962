#include "Ratio.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"

#include <QBuffer>

#include <stdexcept>

namespace {

/// A drawing with dimensions of six kinds in turn, each with its picture, side by side.
class Dimensioned {
public:
    explicit Dimensioned(int count) : m_drawing(OdDbDatabase::createObject())
    {
        m_drawing->initialize(OdDb::kMetric);
        const OdDbBlockTableRecordPtr space = m_drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int index = 0; index < count; ++index) {
            const OdGeVector3d at(50.0 * (index % 100), 50.0 * (index / 100), 0);
            OdDbDimensionPtr dimension = make(index % 6, OdGePoint3d::kOrigin + at);
            m_ids.append(space->appendOdDbEntity(dimension));
        }
    }

    /// Each is drawn anew, as a change of the style would make it.
    void recomputeAll() const
    {
        for (const OdDbObjectId id : m_ids) {
            if (id.openAs<OdDbDimension>(OdDb::kForWrite)->recomputeDimBlock() != eOk)
                throw std::runtime_error("A dimension drew no picture.");
        }
    }

    /// The drawing as a file of so many places holds it.
    QByteArray written(int places) const
    {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        m_drawing->writeFile(file, OdDb::kDxf, OdDb::kDwgR2018, {}, places);
        return file.data();
    }

private:
    static OdDbDimensionPtr make(int kind, const OdGePoint3d& at)
    {
        const OdGeVector3d x(10, 0, 0);
        const OdGeVector3d y(0, 10, 0);
        switch (kind) {
        case 0: {
            const auto rotated = OdDbRotatedDimension::createObject();
            rotated->setXLine1Point(at);
            rotated->setXLine2Point(at + x * 3);
            rotated->setDimLinePoint(at + y);
            return rotated;
        }
        case 1: {
            const auto aligned = OdDbAlignedDimension::createObject();
            aligned->setXLine1Point(at);
            aligned->setXLine2Point(at + x * 3 + y * 2);
            aligned->setDimLinePoint(at + y * 2);
            return aligned;
        }
        case 2: {
            const auto radius = OdDbRadialDimension::createObject();
            radius->setCenter(at);
            radius->setChordPoint(at + x);
            return radius;
        }
        case 3: {
            const auto diameter = OdDbDiametricDimension::createObject();
            diameter->setChordPoint(at + x);
            diameter->setFarChordPoint(at - x);
            return diameter;
        }
        case 4: {
            const auto angle = OdDb3PointAngularDimension::createObject();
            angle->setCenterPoint(at);
            angle->setXLine1Point(at + x * 2);
            angle->setXLine2Point(at + y * 2);
            angle->setArcPoint(at + (x + y) * 1.5);
            return angle;
        }
        default: {
            const auto ordinate = OdDbOrdinateDimension::createObject();
            ordinate->setDefiningPoint(at + x);
            ordinate->setLeaderEndPoint(at + x + y * 2);
            ordinate->useXAxis();
            return ordinate;
        }
        }
    }

    OdDbDatabasePtr m_drawing;
    OdDbObjectIdArray m_ids;
};

/// The target is a ratio of at most 15.
void RecomputingTenTimesAsManyDimensions(benchmark::State& state)
{
    const Dimensioned large(10'000);
    const Dimensioned small(1'000);
    measureRatio(
        state, [&] { large.recomputeAll(); }, [&] { small.recomputeAll(); });
}

/// The file with each dimension's measurement one more than its points measure, as another program that moved a point
/// and kept the old measurement leaves it.
QByteArray withStaleMeasurements(const QByteArray& file)
{
    QByteArrayList lines = file.split('\n');
    for (qsizetype index = 0; index + 1 < lines.size(); index += 2) {
        if (lines[index].trimmed() == "42")
            lines[index + 1] = QByteArray::number(lines[index + 1].toDouble() + 1, 'g', 17);
    }
    return lines.join('\n');
}

/// Reading a file whose dimensions hold stale measurements, which reading tells from rounded ones by searching how far
/// the rounding of their points reaches, against reading the same file whose measurements the points give.
void ReadingStaleMeasurementsOfDimensions(benchmark::State& state)
{
    constexpr int kPlaces = 4;
    const QByteArray kept = Dimensioned(1'000).written(kPlaces);
    const QByteArray stale = withStaleMeasurements(kept);
    const auto read = [](const QByteArray& file) {
        const OdDbDatabasePtr drawing = OdDbDatabase::createObject();
        if (!drawing->readFile(file, "dimensions.dxf", {}).empty())
            throw std::runtime_error("The file of dimensions read with warnings.");
    };
    measureRatio(
        state, [&] { read(stale); }, [&] { read(kept); });
}

} // namespace

BENCHMARK(ReadingStaleMeasurementsOfDimensions)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RecomputingTenTimesAsManyDimensions)->Iterations(3)->Unit(benchmark::kMillisecond);
