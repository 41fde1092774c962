/*
 * Renders a small A3 layout through the plot preview and reads pixels back to see how plot style
 * tables change a line's colour and thickness. A test builds a table in memory, attach() writes it
 * into a temporary style folder and names it in the layout's page setup, and a fresh preview is
 * then painted and measured. PSTYLEMODE has to agree with the table's kind: true goes with
 * colour-dependent tables, false with named ones.
 */
#include "kernel/services/LuSystemServices.h"
#include "printing/LuPlotMedia.h"
#include "printing/LuPlotPreview.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"
#include "sdk/plotstyles/OdPsTableFile.h"
#include "support/sdk/TestDrawing.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// With policy 0 the object's own colour prints and the colour argument has no effect. Screening is
// a percentage of ink: red at 50 comes out as 255, 128, 128, and blue at 0 as white.
OdPsPlotStyleData printing(std::uint16_t policy, OdCmEntityColor color = {}, int screening = 100)
{
    OdPsPlotStyleData data;
    data.setColorPolicy(policy);
    data.setColor(color);
    data.setScreening(std::int16_t(screening));
    return data;
}

const OdCmEntityColor kBlue(std::uint8_t(0), std::uint8_t(0), std::uint8_t(255));

/// A sheet of ISO A3 with a red line across it, printed by a table of the test's.
class PrintedStyles : public testing::Test {
protected:
    PrintedStyles() : drawing(OdDb::kMetric)
    {
        GetLuSystemServices()->SetPrintStyleFolder(folder.path());
        layout = drawing->createLayout("Plan");
        OdDbPlotSettings::PageSetup setup = layout.openAs<OdDbLayout>()->pageSetup();
        setup.device = LuPlotDevices::kPdf;
        setup.mediaName = "ISO_A3_(420.00_x_297.00_MM)";
        setup.paperWidth = 420;
        setup.paperHeight = 297;
        setup.leftMargin = setup.bottomMargin = setup.rightMargin = setup.topMargin = 5;
        setup.paperUnits = OdDbPlotSettings::kMillimeters;
        layout.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(setup);
        // The 5 mm margins shift the sheet on the paper: the line runs from 25 to 125 mm across
        // and lies 10 mm above the lower edge, which is where both measuring methods look.
        line = drawing.addLine({20, 5}, {120, 5}, layout.openAs<OdDbLayout>()->getBlockTableRecordId());
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(OdCmEntityColor::kIndexRed);
    }
    ~PrintedStyles() override { GetLuSystemServices()->SetPrintStyleFolder(before); }

    void attach(const QString& name, const OdPsPlotStyleTable& table)
    {
        // The file closes when the method returns, so the table is complete on disk before a
        // caller makes a preview.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OdPsTableFile::write(table));
        OdDbPlotSettings::PageSetup setup = layout.openAs<OdDbLayout>()->pageSetup();
        setup.styleSheet = name;
        layout.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(setup);
    }

    /// The colour of the line, at 2 pixels a millimetre, where it is darkest.
    QColor printedLine()
    {
        CLuPlotPreview preview(layout);
        // The paper takes 840 by 594 pixels at 2 a millimetre, and a border of 10 on each side
        // makes up the rest. Another size would shift the positions below.
        preview.resize(860, 614);
        const QImage picture = preview.grab().toImage();
        QColor darkest(Qt::white);
        for (int x = 10 + 2 * 70; x <= 10 + 2 * 80; ++x) {
            for (int y = 10 + 2 * (297 - 12); y <= 10 + 2 * (297 - 8); ++y) {
                const QColor pixel = picture.pixelColor(x, y);
                // Blended edge pixels are lighter than the line's core, so the darkest one carries
                // the printed colour. White remains when nothing darker is found.
                if (pixel.lightness() < darkest.lightness())
                    darkest = pixel;
            }
        }
        return darkest;
    }

    /// How many pixels tall the line prints, in one column across it.
    int printedThickness()
    {
        // Red has a lightness of about 127, and red half blended with white about 191, so the
        // limit of 200 below still counts half-covered edge pixels as ink.
        CLuPlotPreview preview(layout);
        preview.resize(860, 614);
        const QImage picture = preview.grab().toImage();
        int inked = 0;
        for (int y = 10 + 2 * (297 - 15); y <= 10 + 2 * (297 - 5); ++y)
            inked += picture.pixelColor(10 + 2 * 75, y).lightness() < 200;
        return inked;
    }

    const CLuString before = GetLuSystemServices()->GetPrintStyleFolder();
    QTemporaryDir folder;
    TestDrawing drawing;
    OdDbObjectId layout;
    OdDbObjectId line;
};

} // namespace

TEST_F(PrintedStyles, AColourDependentTablePrintsEachIndexColourWithItsStyle)
{
    drawing->set(OdVar::PSTYLEMODE, true);
    EXPECT_EQ(printedLine(), QColor(Qt::red)) << "no table prints the object's colour";

    OdPsPlotStyleTable table(true);
    const struct {
        OdPsPlotStyleData data;
        QColor printed;
    } cases[] = {
        {printing(OdPs::kAssignedColor, kBlue), QColor(0, 0, 255)},
        {printing(OdPs::kGrayscale), QColor(qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0)))},
        {printing(0, {}, 50), QColor(255, 128, 128)},
        {printing(OdPs::kAssignedColor, kBlue, 0), QColor(Qt::white)},
    };
    for (const auto& [data, printed] : cases) {
        // Red is colour index 1 and its style sits at position 0. The neighbour gets green, so a
        // lookup that is one off shows in the result.
        table.getPlotStyleAt(0)->setData(data);
        table.getPlotStyleAt(1)->setData(
            printing(OdPs::kAssignedColor, OdCmEntityColor(std::uint8_t(0), std::uint8_t(255), std::uint8_t(0))));
        attach("Pens.ctb", table);
        const QColor shown = printedLine();
        EXPECT_NEAR(shown.red(), printed.red(), 2);
        EXPECT_NEAR(shown.green(), printed.green(), 2);
        EXPECT_NEAR(shown.blue(), printed.blue(), 2);
    }
}

TEST_F(PrintedStyles, ANamedTablePrintsTheStyleThatTheObjectNamesAndIgnoresATableOfTheOtherKind)
{
    drawing->set(OdVar::PSTYLEMODE, false);
    const auto names = drawing->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite);
    names->setAt("Blue", OdDbPlaceHolder::createObject());
    OdPsPlotStyleTable table(false);
    table.addNewPlotStyle("Blue")->setData(printing(OdPs::kAssignedColor, kBlue));
    // Red turned to grey is 87 in each channel, so equal red and green tell it from the unstyled
    // line's 255 and 0.
    table.getPlotStyleAt(0)->setData(printing(OdPs::kGrayscale));
    attach("Named.stb", table);

    EXPECT_EQ(printedLine().red(), printedLine().green()) << "the layer's style, Normal, prints in grey";
    ASSERT_EQ(line.openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("Blue"), eOk);
    EXPECT_EQ(printedLine(), QColor(0, 0, 255));

    attach("Colours.ctb", OdPsPlotStyleTable(true));
    EXPECT_EQ(printedLine(), QColor(Qt::red)) << "a colour-dependent table means nothing to named styles";
}

TEST_F(PrintedStyles, ALineweightOfTheStyleWidensTheLine)
{
    drawing->set(OdVar::PSTYLEMODE, true);
    OdPsPlotStyleTable table(true);
    attach("Pens.ctb", table);
    const int thin = printedThickness();
    OdPsPlotStyleData wide;
    // The style's number is one more than the position in the table's list of weights: 26 stands
    // for position 25, which holds 2 mm.
    wide.setLineweight(26);
    ASSERT_EQ(table.getLineweightAt(25), 2.0);
    table.getPlotStyleAt(0)->setData(wide);
    attach("Pens.ctb", table);
    EXPECT_GE(printedThickness(), thin + 2) << "2 mm at 2 pixels a millimetre";
}
