/*
 * Checks when the tool bar boxes ask to be rebuilt and that they are empty once no drawing is
 * open. The fixture puts six boxes on the form, selects a line, ends a command and paints them, so
 * each test starts with boxes that are up to date. From there one test follows their validity
 * through zooms, and the other closes the drawing and paints a further five.
 */
#include "controls/colour/LuQtColorComboBox.h"
#include "controls/layers/LuQtLayerComboBox.h"
#include "controls/linetypes/LuQtLineTypeComboBox.h"
#include "controls/lineweights/LuQtLineWeightCombobox.h"
#include "controls/plotstyles/LuQtPlotStyleComboBox.h"
#include "controls/scales/LuQtScaleListCombobox.h"
#include "controls/styles/LuQtNamedStyleCombobox.h"
#include "controls/ucs/LuCCSComboBox.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "library/controls/ControlTest.h"
#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"

namespace {

/// The six boxes of the tool bar, over a selected line.
class ToolBarBoxes : public ControlTest {
protected:
    ToolBarBoxes()
    {
        select({drawing.addLine({0, 0}, {10, 5})});
        type("ZOOM", "2x");
        // Painting comes last because it makes the boxes valid; the end of a command after a
        // change, such as the new line, marks them for rebuilding.
        for (const Box& box : boxes)
            painted(*box.widget);
    }

    // Holds one object under two types: the widget to paint and count, the control to ask for its
    // validity.
    struct Box {
        const char* name;
        QComboBox* widget;
        CLuUIControl* control;
    };
    template <class Control>
    Box box(const char* name, Control* control)
    {
        return {name, add(control), control};
    }

    // Members are initialised before the constructor body runs, so the boxes already exist when
    // the line is selected.
    const std::vector<Box> boxes = {
        box("layer", new CLuQtLayerComboBox(&form, nullptr, true)),
        box("colour", new CLuQtColorComboBox(&form, nullptr, true)),
        box("linetype", new CLuQtLineTypeComboBox(&form, nullptr, true)),
        box("lineweight", new CLuQtLineWeightCombobox(&form)),
        box("plot style", new CLuQtPlotStyleComboBoxBase(&form, nullptr, true, true, true)),
        box("text style", new CLuQtTextStyleCombobox(&form, nullptr, true)),
    };
};

// A zoom reads none of the selection again; the end of a command after a change rebuilds every box.
TEST_F(ToolBarBoxes, StayAsTheyAreAfterAZoomAndFollowAChange)
{
    type("ZOOM", "0.5x");
    for (const Box& box : boxes)
        EXPECT_TRUE(box.control->IsValid()) << box.name;

    // The layer is changed outside any command, so it is the end of the next zoom that marks the
    // boxes, including those that show no layers.
    drawing.addLayer("Walls").openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromIndex(3));
    type("ZOOM", "2x");
    for (const Box& box : boxes)
        EXPECT_FALSE(box.control->IsValid()) << box.name;
}

// With no drawing left to show, each box of the tool bars lists nothing and reads nothing.
TEST_F(ToolBarBoxes, ListNothingOnceTheLastDrawingIsClosed)
{
    const std::vector<Box> more = {
        box("lineweight", new CLuQtStandardLineWeightCombobox(&form, nullptr)),
        box("print style", new CLuQtPlotStylePropertiesComboBox(true, true, &form, nullptr, true, nullptr)),
        box("viewport scale", new CLuQtScaleListCombobox(&form, nullptr, true)),
        box("dimension style", new CLuQtDimStyleCombobox(&form, nullptr, true)),
        box("coordinate system", new CLuCCSComboBox(&form)),
    };
    // Shows that each box had entries while the drawing was open; otherwise the zero below would
    // prove nothing.
    for (const Box& each : more)
        ASSERT_GT(painted(*each.widget).count(), 0) << each.name;

    GetLuSystemServices()->GetDocuments()->CloseDocument(document);
    for (const Box& each : more) {
        // Without this a box that still counted as valid would keep its old entries when painted.
        each.control->Invalidate();
        EXPECT_EQ(painted(*each.widget).count(), 0) << each.name;
    }
}

} // namespace
