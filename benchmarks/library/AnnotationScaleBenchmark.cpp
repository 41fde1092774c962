// Switching the annotation scale of a drawing of 10,000 annotative texts against one of 1,000; the ratio should be at
// most 15.

#include "Ratio.h"
#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/text/OdDbText.h"

namespace {

/// Annotative texts that carry 1:1 and 1:50, each placed anew at 1:50.
class AnnotativeDrawing {
public:
    explicit AnnotativeDrawing(int texts)
    {
        OdDbObjectIdArray ids;
        const OdDbBlockTableRecordPtr space = m_database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int index = 0; index < texts; ++index) {
            const OdDbTextPtr text = OdDbText::createObject();
            text->setTextString("Note");
            text->setHeight(2.5);
            text->setPosition({double(index % 100) * 10, double(index / 100) * 10, 0});
            const OdDbObjectId id = space->appendOdDbEntity(text);
            text->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(text, true);
            ids.append(id);
        }
        CLuObjectAnnotationContext(ids).AddScale("1:50");
        show("1:50");
        for (const OdDbObjectId id : ids) {
            const OdDbTextPtr text = id.safeOpenObject(OdDb::kForWrite);
            text->setPosition(text->position() + OdGeVector3d(5, 0, 0));
        }
    }

    /// Both ways, in one undo step, which is then undone.
    void switchAndBack()
    {
        m_database->startUndoRecord();
        show("1:1");
        show("1:50");
        m_database->undo();
    }

private:
    void show(const char* scale)
    {
        m_database->setCannoscale(CLuObjectAnnotationContext::GetByName(m_database, scale));
    }

    CLuDatabasePtr m_database = CLuDatabase::Create(OdDb::kMetric);
};

void annotationScaleSwitch(benchmark::State& state)
{
    AnnotativeDrawing large(10000);
    AnnotativeDrawing small(1000);
    measureRatio(
        state, [&] { large.switchAndBack(); }, [&] { small.switchAndBack(); });
}

BENCHMARK(annotationScaleSwitch)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
