// A host that knows only the installed package: it measures a box through all three libraries.

#include "core/measuring/LuCommandMasspropHelper.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/services/LuSystemServices.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuCommandContext context(documents->AddDocument(CLuDatabase::Create()));

    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(2, 3, 4);
    CLuCommandMasspropHelper::_solidProperties properties;
    CLuCommandMasspropHelper::computeSolidProperties(&context, box, {box}, properties, {});

    documents->CloseDocument(context.GetDocument());
    return qFuzzyCompare(properties.volume, 24) ? EXIT_SUCCESS : EXIT_FAILURE;
}
