// A host that knows only the installed package: it rounds the corner of two lines, then measures a box.

#include "core/measuring/LuCommandMasspropHelper.h"
#include "fillet/LuFilletEngine.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <QApplication>

namespace {

// Hands back the id instead of the open line, so that a caller can open the line again and see
// what became of it.
OdDbObjectId addLine(CLuDatabase& drawing, const OdGePoint3d& from, const OdGePoint3d& to)
{
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return drawing.AppendToActiveBlock(line);
}

// The corner at the origin becomes an arc of radius 2 between the two shortened lines.
bool roundsACorner(CLuDocument* document)
{
    CLuDatabase& drawing = *document->GetDatabase();
    const OdDbObjectId across = addLine(drawing, {0, 0, 0}, {10, 0, 0});
    const OdDbObjectId up = addLine(drawing, {0, 0, 0}, {0, 10, 0});
    const OdDbBlockTableRecordPtr space = drawing.GetActiveBlockId().safeOpenObject(OdDb::kForWrite);

    // The points pair with the ids in order, each halfway along its own line.
    CLuFilletEngine fillet(document, space, {across, up}, {{5, 0, 0}, {0, 5, 0}});
    fillet.m_dRadius = 2;
    fillet.FilletEntities();

    int arcs = 0;
    // The walk starts after the fillet, over the block that the lines were appended to, so the new
    // arc is counted.
    for (const OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        arcs += OdDbArc::cast(it->entity()).get() ? 1 : 0;
    // At a right angle the arc touches each line one radius from the corner: with radius 2 the
    // first line, from 0 to 10 along x, now starts at (2, 0, 0).
    return arcs == 1 && across.openAs<OdDbLine>()->startPoint().isEqualTo({2, 0, 0});
}

bool measuresABox(CLuDocument* document)
{
    CLuCommandContext context(document);
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(2, 3, 4);
    CLuCommandMasspropHelper::_solidProperties properties;
    CLuCommandMasspropHelper::computeSolidProperties(&context, box, {box}, properties, {});
    // 2 × 3 × 4 = 24, compared with a relative tolerance since the volume is floating point.
    return qFuzzyCompare(properties.volume, 24);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin as the application is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* document = documents->AddDocument(CLuDatabase::Create());
    // A failed corner skips the box.
    const bool passed = roundsACorner(document) && measuresABox(document);
    documents->CloseDocument(document);
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
