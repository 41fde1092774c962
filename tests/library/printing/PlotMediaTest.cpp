/*
 * Asks for the paper nearest to a device and a size in millimetres, and compares the answer with a
 * table of expected names.
 */
#include "printing/LuPlotMedia.h"

#include <gtest/gtest.h>

namespace {

TEST(PlotMedia, ThePaperNearestToASizeIsTheSheetOfThatSizeLyingTheSameWay)
{
    // The sizes miss the paper slightly: 44 x 34 inches is 1117.6 x 863.6 mm, asked for as 1100 x
    // 850.
    const struct {
        const char* device;
        QSizeF size; // millimetres
        const char* nearest;
    } rows[] = {
        {"PDF", {418, 296}, "ISO_A3_(420.00_x_297.00_MM)"},
        {"PDF", {296, 419}, "ISO_A3_(297.00_x_420.00_MM)"},
        {"PDF", {212, 300}, "ISO_A4_(210.00_x_297.00_MM)"},
        // 11 by 17 inches, standing.
        {"None", {279, 432}, "ANSI_B_(11.00_x_17.00_Inches)"},
        {"pdf", {1100, 850}, "ANSI_E_(44.00_x_34.00_Inches)"},
        {"Plotter", {420, 297}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.device) + " " + std::to_string(row.size.width()) + " x " +
                     std::to_string(row.size.height()));
        const CLuPlotMedia* nearest = LuPlotDevices::ClosestMedia(row.device, row.size);
        if (!row.nearest) {
            EXPECT_EQ(nearest, nullptr);
            continue;
        }
        // Stops the test here, as the lines below dereference the pointer.
        ASSERT_NE(nearest, nullptr);
        EXPECT_EQ(nearest->canonicalName.toStdString(), row.nearest);
        // Compares addresses, so both lookups must return the same object, not equal copies.
        EXPECT_EQ(nearest, LuPlotDevices::FindMedia(row.device, row.nearest));
    }
}

} // namespace
