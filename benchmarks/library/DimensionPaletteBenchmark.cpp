// What the dimension palette reads when it is shown for 10,000 selected dimensions, against 1,000; the ratio should
// be at most 15.

#include "Ratio.h"
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"

#include <memory>

namespace {

/// Dimensions in rows, each with texts around its value, and a selection of all of them.
class SelectedDimensions {
public:
    explicit SelectedDimensions(int count)
    {
        const OdDbBlockTableRecordPtr space = m_database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int index = 0; index < count; ++index) {
            const double x = double(index % 100) * 20;
            const double y = double(index / 100) * 20;
            const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
            dimension->setXLine1Point({x, y, 0});
            dimension->setXLine2Point({x + 10 + index % 7, y, 0});
            dimension->setDimLinePoint({x + 5, y + 5, 0});
            dimension->setDimpost(index % 2 ? "Typ\\P<> mm" : "<>");
            m_ids.append(space->appendOdDbEntity(dimension));
        }
    }

    /// The palette takes the selection, records each dimension, and asks for every field whether it varies.
    void show()
    {
        CLuDimDataController controller;
        controller.setDimensionIds(m_ids);
        if (!controller.isValidDimensions())
            return;
        controller.initDimensionMap();
        int display = 0;
        controller.isToleranceDisplaySame(display);
        controller.getToleranceDisplayPriority();
        controller.isTolerancePrecisionSame();
        controller.isUnitPrecisionSame();
        controller.isUnitPrecisionBeEnabled();
        controller.isCenterOffsetEnabled();
        controller.isTextJustificationSame();
        controller.isAboveTextSame();
        controller.isPrefixTextSame();
        controller.isSuffixTextSame();
        controller.isBelowTextSame();
        controller.isMeasurementValueDifferent();
        controller.isDimensionsOverride();
        benchmark::DoNotOptimize(std::unique_ptr<CLuDimItem>(controller.getCurrentData()));
    }

private:
    CLuDatabasePtr m_database = CLuDatabase::Create(OdDb::kMetric);
    OdArray<OdDbObjectId> m_ids;
};

void dimensionPaletteShow(benchmark::State& state)
{
    SelectedDimensions large(10000);
    SelectedDimensions small(1000);
    measureRatio(
        state, [&] { large.show(); }, [&] { small.show(); });
}

BENCHMARK(dimensionPaletteShow)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
