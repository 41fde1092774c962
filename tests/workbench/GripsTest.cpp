#include "kernel/selection/LuSelectionSet.h"
#include "support/workbench/WorkbenchTest.h"

#include <QImage>

namespace {

using Grips = WorkbenchTest;

// Every grip of the selection is drawn warm; the one picked to be dragged is drawn again over it, in the hot colour.
TEST_F(Grips, TheGripPickedToBeDraggedShowsInItsHotColourOverTheWarmOne)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {100, 0});
    zoomTo({-20, -40}, {120, 40});
    document->GetSelectionSet()->AddIds({line});
    type(moveTo({50, 30}));
    const QPoint end = pixelOf({100, 0}).toPoint() + QPoint(2, 2);
    const QColor warm = screenshot().pixelColor(end);

    QColor dragged;
    type(
        click({100, 0}), [&] { dragged = screenshot().pixelColor(end); }, "^C");
    EXPECT_NE(dragged, warm);
}

} // namespace
