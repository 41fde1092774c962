#include "boundary/LuBoundaryCalculator.h"
#include "boundary/LuHatchEngine.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"

bool CLuHatchEngine::CalculateBoundaryData(CLuDocument* document, OdGePoint3d pickPoint,
                                           OdArray<OdDbObjectId> objectIds, OdGeMatrix3d /*matrix*/, bool detectIslands,
                                           double gapTolerance, CLuBoundaryData& data,
                                           std::function<bool()> isCancelled, int toleranceMode, bool showWarnings)
{
    // Which view is active, and where it looks, is settled on the thread that paints it; a search may run on a worker.
    CLuView* view = nullptr;
    OdDbUcs ucs;
    CLuDbExtension::StaticExecuteInMainThread([&] {
        view = document ? document->GetActiveView() : nullptr;
        if (const auto* abstractView = view && !objectIds.empty() ? view->queryX<OdAbstractViewPE>() : nullptr)
            ucs = abstractView->ucs(view);
    });
    if (!view)
        return false;
    // The drawing stays for as long as the search reads it.
    const CLuDatabasePtr database = document->GetDatabase();
    CLuBoundaryCalculator calculator;
    calculator.SetTolleranceMode(toleranceMode);
    calculator.ShowWarnings(showWarnings);
    if (objectIds.empty())
        return calculator.FindContour(data, view, pickPoint, true, detectIslands, gapTolerance,
                                      std::move(isCancelled)) != 0;
    return calculator.FindContour(data, database.get(), view, objectIds, pickPoint, ucs.toWorld(), detectIslands,
                                  gapTolerance, std::move(isCancelled)) != 0;
}
