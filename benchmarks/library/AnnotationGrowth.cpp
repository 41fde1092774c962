// The annotation half grows as the drafting half does: a drawing of ten times the notes, table cells, dimensions or
// fields costs at most 11 times as much to open, to paint, to regenerate and to save; closing it is timed too. Each
// `ratio` is 10,000 of a kind against 1,000.

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "tables/LuTableUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

enum class Kind { kNotes, kTableCells, kDimensions, kFields };
enum class Step { kOpen, kPaint, kRegenerate, kSave, kClose };

constexpr int kSmall = 1'000;
constexpr int kColumns = 10;
/// The side of the square that each note, dimension or field has to itself.
constexpr double kCell = 20;

OdGePoint3d placeOf(int index)
{
    return {kCell * (index % 100), kCell * (index / 100), 0};
}

void addNotes(OdDbDatabase& drawing, int count)
{
    const auto space = drawing.getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
    for (int index = 0; index < count; ++index) {
        const OdDbMTextPtr note = OdDbMText::createObject();
        note->setLocation(placeOf(index));
        note->setTextHeight(1.5);
        note->setWidth(15);
        note->setContents(QString(R"({\C1;Note} %1\Pof a few words, \LWRAPPED\l over lines)").arg(index));
        space->appendOdDbEntity(note);
    }
}

void addTableCells(OdSmartPtr<CLuDatabase>& drawing, int count)
{
    static const char* const kTexts[] = {"12", "2.5", "$3.50", "15%", "bolt M8"};
    const int rows = count / kColumns;
    CLuTableUtils::Grid grid(static_cast<std::size_t>(rows), std::vector<QString>(std::size_t(kColumns)));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column)
            grid[row][column] = kTexts[(row + column) % std::size(kTexts)];
    }
    OdDbTablePtr table;
    double extraRowHeight = 1.0;
    CLuTableUtils::createTable(grid, kColumns, rows, OdGePoint3d(), 1.0, 1.0, OdGeMatrix3d(), drawing, table,
                               extraRowHeight, true);
    if (!table || !table->objectId())
        throw std::runtime_error("The table was not made.");
}

void addDimensions(OdDbDatabase& drawing, int count)
{
    const auto space = drawing.getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
    for (int index = 0; index < count; ++index) {
        const OdGePoint3d at = placeOf(index);
        OdDbDimensionPtr dimension;
        if (index % 2 == 0) {
            const auto rotated = OdDbRotatedDimension::createObject();
            rotated->setXLine1Point(at);
            rotated->setXLine2Point(at + OdGeVector3d(12, 0, 0));
            rotated->setDimLinePoint(at + OdGeVector3d(0, 5, 0));
            dimension = rotated;
        } else {
            const auto aligned = OdDbAlignedDimension::createObject();
            aligned->setXLine1Point(at);
            aligned->setXLine2Point(at + OdGeVector3d(10, 6, 0));
            aligned->setDimLinePoint(at + OdGeVector3d(0, 6, 0));
            dimension = aligned;
        }
        space->appendOdDbEntity(dimension);
        dimension->recomputeDimBlock();
    }
}

/// Notes of one field each: a variable, a drawing property or a formula in turn.
void addFields(OdDbDatabase& drawing, int count)
{
    const auto space = drawing.getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
    for (int index = 0; index < count; ++index) {
        const OdDbMTextPtr note = OdDbMText::createObject();
        note->setLocation(placeOf(index));
        note->setTextHeight(1.5);
        const OdDbFieldPtr field = OdDbField::createObject();
        const QString codes[] = {R"(%<\AcVar filletrad \f "%lu2">%)", R"(%<\AcVar Title>%)",
                                 QString(R"(%<\AcExpr (2 * %1)>%)").arg(index)};
        field->setFieldCode("Value " + codes[index % 3], OdDbField::kTextField);
        note->setField("TEXT", field);
        space->appendOdDbEntity(note);
    }
    oddbEvaluateFields(&drawing, OdDbField::kOnDemand);
}

OdSmartPtr<CLuDatabase> drawingOf(Kind kind, int count)
{
    OdSmartPtr<CLuDatabase> drawing = CLuDatabase::Create(OdDb::kMetric);
    switch (kind) {
    case Kind::kNotes:
        addNotes(*drawing, count);
        break;
    case Kind::kTableCells:
        addTableCells(drawing, count);
        break;
    case Kind::kDimensions:
        addDimensions(*drawing, count);
        break;
    case Kind::kFields:
        addFields(*drawing, count);
        break;
    }
    return drawing;
}

QByteArray fileOf(OdDbDatabase& drawing)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!drawing.writeFile(file, OdDb::kDxf, OdDb::kDwgR2018).empty())
        throw std::runtime_error("The drawing was saved with warnings.");
    return file.data();
}

/// A drawing of one kind of annotation, its file, and a view of all of it.
class Annotated {
public:
    Annotated(Kind kind, int count) : m_file(fileOf(*drawingOf(kind, count)))
    {
        keepFile(kind, count);
        open();
    }

    /// Reads the file into a drawing of its own, as opening does before the first look, closing the one before.
    void open()
    {
        close();
        m_drawing = OdDbDatabase::createObject();
        if (!m_drawing->readFile(m_file, "annotated.dxf", {}).empty())
            throw std::runtime_error("The file was read with warnings.");
    }
    /// Lets the drawing and its view go, as closing it does.
    void close()
    {
        m_manager.reset();
        m_drawing.release();
    }
    bool isOpen() const { return !m_drawing.isNull(); }
    /// The first look at the drawing: each entity measured and recorded, then painted.
    void paint()
    {
        m_manager = std::make_unique<CLuViewManager>(m_drawing.get());
        m_manager->SetSize({1000, 800});
        m_manager->Redraw();
        m_manager->GetActiveView()->ZoomExtents();
        m_manager->Redraw();
        benchmark::DoNotOptimize(m_manager->GetDrawingImage().constBits());
    }
    /// The fields brought up to date and every entity drawn anew, as regenerating does.
    void regenerate()
    {
        if (!m_manager)
            paint();
        oddbEvaluateFields(m_drawing.get(), OdDbField::kOnRegen);
        m_manager->Regen();
        m_manager->Redraw();
        benchmark::DoNotOptimize(m_manager->GetDrawingImage().constBits());
    }
    void save()
    {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        m_drawing->writeFile(file, OdDb::kDxf, OdDb::kDwgR2018);
        benchmark::DoNotOptimize(file.data().size());
    }

    void run(Step step)
    {
        switch (step) {
        case Step::kOpen:
            open();
            break;
        case Step::kPaint:
            paint();
            break;
        case Step::kRegenerate:
            regenerate();
            break;
        case Step::kSave:
            save();
            break;
        case Step::kClose:
            close();
            break;
        }
    }

private:
    /// Saves the file where `LU_ANNOTATION_FILES` names a folder, so that the whole program can open it too.
    void keepFile(Kind kind, int count) const
    {
        static const char* const kNames[] = {"notes", "cells", "dimensions", "fields"};
        const QString folder = qEnvironmentVariable("LU_ANNOTATION_FILES");
        if (folder.isEmpty())
            return;
        QFile file(QDir(folder).filePath(QString("%1-%2.dxf").arg(kNames[static_cast<int>(kind)]).arg(count)));
        if (!file.open(QIODevice::WriteOnly) || file.write(m_file) != m_file.size())
            throw std::runtime_error("The drawing could not be kept in LU_ANNOTATION_FILES.");
    }

    QByteArray m_file;
    OdDbDatabasePtr m_drawing;
    std::unique_ptr<CLuViewManager> m_manager;
};

/// The first argument is the kind, the second the step; the large drawing is measured against the small.
void TenTimesTheAnnotation(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    const auto step = static_cast<Step>(state.range(1));
    Annotated large(kind, 10 * kSmall);
    Annotated small(kind, kSmall);
    if (step == Step::kRegenerate || step == Step::kSave) {
        large.paint();
        small.paint();
    }
    // Opening and closing each time only their own half of the round: the other half is done before, unmeasured.
    const auto other = [step](Annotated& drawing) {
        if (step == Step::kOpen)
            drawing.close();
        else if (step == Step::kClose && !drawing.isOpen())
            drawing.open();
    };
    measureRatio(
        state, [&] { other(large); }, [&] { large.run(step); }, [&] { other(small); }, [&] { small.run(step); });
}

} // namespace

BENCHMARK(TenTimesTheAnnotation)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3, 4}})
    ->ArgNames({"kind", "step"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
