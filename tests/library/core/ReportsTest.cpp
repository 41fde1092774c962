/*
 * Checks the text of reports: labelled lines from CLuCommandPrintHelper, the output of LIST,
 * MASSPROP and BLOCKS, and the short texts of values and enums. The helper is given its output,
 * label width and coordinate system before it prints, while the command tests fill the drawing,
 * type a command and search the history. Spacing and decimals are part of the comparisons.
 */
#include "core/reporting/LuCommandPrintHelper.h"
#include "core/reporting/LuEnumTexts.h"
#include "core/reporting/LuValueTexts.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "support/kernel/ChoosingFrame.h"
#include "support/workbench/WorkbenchTest.h"

#include <QRegularExpression>

#include <set>

using testing::EndsWith;
using testing::HasSubstr;

namespace {

class Reports : public WorkbenchTest {
protected:
    void moveUcsTo(const OdGePoint3d& origin)
    {
        // The coordinate system belongs to the active view, so a report sees the move only through
        // that view.
        CLuView* view = document->GetActiveView();
        view->queryX<OdAbstractViewPE>()->setUcs(view, {origin});
    }
};

TEST_F(Reports, LabelsAreAlignedAndTakenLiterally)
{
    CLuCommandPrintHelper report;
    // With no output set the line is dropped, not kept for later: the full comparison below has no
    // trace of it.
    report.printDist("Unheard", 1);
    EXPECT_TRUE(report.setUserIO(io()));
    EXPECT_TRUE(report.setPromptWidth(1));
    EXPECT_TRUE(report.setPromptWidth(8));
    // Zero is refused and the width stays 8, as the four spaces before 50%2 show.
    EXPECT_FALSE(report.setPromptWidth(0));

    report.printString("50%2", "a &lt; b");
    // Twelve characters do not fit into eight; the label is written in full instead of being cut.
    report.printDist("A long label", 2, "mm");
    report.printBoundingBox("Box", OdGePoint2d(0, 1), OdGePoint2d(2, 3));
    report.printMoment("I", 5, OdGeVector2d(1, 0));
    EXPECT_EQ(history(), "    50%2: a &lt; b\n"
                         "A long label: 2.0000 mm\n"
                         "   Box X: 0.0000 -- 2.0000\n"
                         "       Y: 1.0000 -- 3.0000\n"
                         "       I: 5.0000 along [1.0000,0.0000]\n");
}

TEST_F(Reports, PointsFollowTheCoordinateSystemButProductsOfInertiaDoNot)
{
    moveUcsTo({10, 20, 30});
    CLuCommandPrintHelper report;
    report.setUserIO(io());
    report.setPromptWidth(2);
    report.setUcsMartix(document->GetActiveView());

    // The helper adds the origin: 1,2,3 becomes 11,22,33. The products are not positions and stay
    // 1,2,3, while both corners of the box move.
    report.printPoint("P", OdGePoint3d(1, 2, 3));
    report.printMomentProducts("M", {1, 2, 3});
    report.printBoundingBox("Box", OdGeExtents3d({0, 0, 0}, {1, 2, 3}), "m");
    EXPECT_THAT(history(),
                EndsWith(" P:\nX = 11.0000\nY = 22.0000\nZ = 33.0000\n M:\nXY: 1.0000\nYZ: 2.0000\nZX: 3.0000\n"
                         "Box:\n X: 10.0000 -- 11.0000 m\n Y: 20.0000 -- 22.0000 m\n Z: 30.0000 -- 33.0000 m\n"));
}

TEST_F(Reports, ListShowsAnEntityInTheUsersCoordinates)
{
    // Seen from the origin at 10, the start 11 reads as 1. The length is the root of 9 + 16, which
    // no move changes.
    drawing.addLine({11, 0}, {14, 4});
    moveUcsTo({10, 0, 0});
    type("LIST", "ALL", "");
    EXPECT_THAT(history(), HasSubstr("\nLINE\n  Handle "));
    EXPECT_THAT(history(), HasSubstr("\n  Start point  X = 1.0000  Y = 0.0000  Z = 0.0000\n"));
    EXPECT_THAT(history(), HasSubstr("\n  Length       5.0000\n"));
}

TEST_F(Reports, ListNamesEachEntityAsTheDrawingDoesAndAlignsItsValues)
{
    drawing.addLine({0, 0}, {3, 4});
    drawing.add(makeCircle({1, 1}, 2));
    type("LIST", "ALL", "");
    const QStringList lines = QString::fromStdString(history()).split('\n');
    for (const char* name : {"LINE", "CIRCLE"}) {
        const qsizetype heading = lines.indexOf(name);
        ASSERT_GE(heading, 0) << name << " in " << history();
        std::set<qsizetype> valueColumns;
        // The rows of an entity are the indented lines after its name; the first line without
        // indentation ends them.
        for (qsizetype row = heading + 1; row < lines.size() && lines[row].startsWith("  "); ++row) {
            // Labels such as Start point contain single spaces, so a label ends at the first
            // double space after the indentation.
            const qsizetype labelEnd = lines[row].indexOf("  ", 2);
            valueColumns.insert(lines[row].indexOf(QRegularExpression("\\S"), labelEnd));
        }
        // One column means that the values line up; it also fails if no row was found.
        EXPECT_EQ(valueColumns.size(), 1u) << name << ": " << history();
    }
    EXPECT_THAT(history(), HasSubstr("\n  Center      X = 1.0000  Y = 1.0000  Z = 0.0000\n"));
    QStringList labels;
    for (qsizetype row = lines.indexOf("LINE") + 1; row < lines.size() && lines[row].startsWith("  "); ++row)
        labels.append(lines[row].mid(2).section("  ", 0, 0));
    EXPECT_EQ(labels, QStringList({"Handle", "Layer", "Color", "Linetype", "Lineweight", "Start point", "End point",
                                   "Length"}));
}

// A scale has no unit, and a small one is not rounded away.
TEST_F(Reports, ListGivesTheScaleOfAReferenceAsDecimalsToTheDrawingsPrecision)
{
    // LUNITS governs how lengths are written, and the scale must keep its decimals regardless.
    database()->set(OdVar::LUNITS, 4);
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(drawing.addBlock("FLAG"));
    reference->setScaleFactors({0.0254, 2, -1});
    drawing.add(reference);
    type("LIST", "ALL", "");
    EXPECT_THAT(history(), HasSubstr("\n  Scale       X = 0.0254  Y = 2.0000  Z = -1.0000\n"));
}

TEST_F(Reports, MasspropMeasuresRegionsAndSolids)
{
    const OdDbRegionPtr region = OdDbRegion::createObject();
    region->setLoops(OdGePlane(), {{{{0, 0}}, {{4, 0}}, {{4, 2}}, {{0, 2}}}});
    drawing.add(region);
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(4, 2, 1);
    drawing.add(box);

    type("MASSPROP", "ALL", "");
    for (const char* line : {"Area: 8.0000", "Perimeter: 12.0000", "X: 0.0000 -- 4.0000", "I: 2.6667 along",
                             "Volume: 8.0000", "I: 3.3333 along", "J: 11.3333 along", "K: 13.3333 along"})
        EXPECT_THAT(history(), HasSubstr(line));
}

/// A window whose history is out of sight until something shows it.
struct HistoryFrame : ChoosingFrame {
    HistoryFrame() : ChoosingFrame(QString()) {}
    bool IsHistoryShown() const override { return shown; }
    void ShowHistory(bool show) override { shown = show; }
    bool shown = false;
};

TEST_F(Reports, BlocksAreListedByAPatternThatLastsUntilItIsReset)
{
    for (const char* name : {"Arch", "Door", "*U"})
        drawing.addBlock(name);

    HistoryFrame frame;
    // The second BLOCKS gets only Enter and still lists by a*, the pattern left by the first. Case
    // is ignored, so a* finds Arch.
    type("BLOCKS", "a*", "BLOCKS", "");
    EXPECT_TRUE(frame.shown) << "the list is shown in the whole history";
    EXPECT_THAT(history(), HasSubstr("<a*>: \nDefined Blocks\n  \"Arch\"\nUser     External"));
    // After the reset Enter lists Arch and Door again. They make up the count of 2, and *U is the
    // 1 in the last column.
    type("_RESET_BLOCKS", "BLOCKS", "");
    EXPECT_THAT(history(), HasSubstr("  \"Arch\"\n  \"Door\"\n"));
    EXPECT_THAT(history(), HasSubstr("Blocks\n    2         0           0           1"));
}

// Numbers get one decimal and change to exponents from 1e6 on. 999999.99999 is still below that
// limit, so it is rounded to 1000000.0 without an exponent.
TEST_F(Reports, ValuesHaveShortTexts)
{
    // An id is shown by the name of what it refers to: a layer by its record, this style by its
    // dictionary key, and a line, which has no name, by its class.
    const OdDbObjectId normal = database()->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>()->getAt("Normal");
    // Shortened paths fill the limit exactly, dots included: for 20, /project, three dots and
    // /plan.dxf are 8 + 3 + 9. The file name is kept whole if it fits and is cut at its end
    // otherwise. In 0x203 the bits 1 and 2 are named and 0x200 adds nothing. A vector of zero
    // length reads Null, just as a null pointer does.
    const std::pair<CLuString, const char*> cases[] = {
        {toString(1234.5), "1234.5"},
        {toString(0.00001), "0.0"},
        {toString(999999.99999), "1000000.0"},
        {toString(1e6), "1.0000E+06"},
        {toDegreeString(kPi / 2), "90.0d"},
        {toHexString(0), "0"},
        {toHexString(-1), "0xffffffff"},
        {toString(CLuString("%05.1f"), 2.5), "002.5"},
        {toString(OdString()), "\"\""},
        {toString(OdGePoint3d(1, 2.26, 3)), "[1.0 2.3 3.0]"},
        {toString(OdDb::LineWeight(26)), ""},
        {toRGBString(0x0080FF), "r255:g128:b0"},
        {toString(OdCmColor::fromIndex(1)), "Index 1"},
        {toString(OdCmEntityColor::fromIndex(7)), "Foreground"},
        {toString(OdCmEntityColor(1, 2, 3)), "ByColor r1:g2:b3"},
        {toString(OdCmEntityColor(OdCmEntityColor::kByPen)), "???"},
        {toString(OdDbObjectId()), "Null"},
        {toString(database()->getLayerZeroId()), "0"},
        {toString(normal), "Normal"},
        {toString(drawing.addLine({0, 0}, {1, 1})), "<AcDbLine>"},
        {toOdGiVisibilityString(0), "kOdGiInvisible"},
        {toString(OdArcTextAlignment(1)), "kFit"},
        {toString(OdDbMText::kTopLeft), "kTopLeft"},
        {toString(OdDbMText::kByStyle), "kByStyle"},
        {toString(OdDb::JoinStyle(0)), "kJnStylNone"},
        {toString(OdDb::kPlotStyleNameByLayer), "kPlotStyleNameByLayer"},
        {toString(OdDb::kVisible), "kVisible"},
        {toString(OdDbHatch::kHatchObject), "kHatchObject"},
        {toString(OdDbBlockTableRecord::kAny), "kAny"},
        {toString(OdDbDimAssoc::RotatedDimType(1)), "kParallel"},
        {toString(OdAve::MaterialType(0)), "kStandard"},
        {toString(OdDbOle2Frame::Type(0)), "kUnknown"},
        {toString(OdDb::kOsModeIntersec), "???"},
        {toString(OdDb::kOsModeIns), "kOsModeIns"},
        {toString(OdGsView::kBoundingBox), "kBoundingBox"},
        {toString(OdGe::kNurbCurve3d), "kNurbCurve3d"},
        {toArcSymbolTypeString(-1), "???"},
        {toLooptypeString(0x203), "kExternal | kPolyline"},
        {toLooptypeString(0), "kDefault"},
        {shortenPath("/projects/harbour/second-phase/plan.dxf", 20), "/project.../plan.dxf"},
        {shortenPath("a-name-without-any-separator", 10), "a-name-..."},
        {shortenPath("/a/a-very-long-file-name.dxf", 12), ".../a-ver..."},
        {shortenPath("/abcdefghijkl", 10), ".../abc..."},
        {toString(static_cast<const OdGeVector3d*>(nullptr)), "Null"},
        {toString(&OdGeVector3d::kIdentity), "Null"},
        {toString(&OdGeVector3d::kXAxis), "[1.0 0.0 0.0]"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text.toStdString(), expected);
}

} // namespace
