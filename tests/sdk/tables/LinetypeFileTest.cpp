/*
 * Definitions written to a temporary file go through the drawing's linetype loader, and the
 * records or result codes that come out are checked. A helper turns the loader's exception into a
 * code, so failures can be tabled beside successes. The last test loads two support files from the
 * source tree instead and compares their lengths across units.
 */
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdLinetypeFile.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/sdk/SourceTree.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

struct LinetypeFile : testing::Test {
    TestDrawing drawing;

    // An OdError thrown by the loader comes back as its code, and eOk means that nothing was
    // thrown.
    OdResult load(const QByteArray& contents, const char* pattern,
                  OdDb::DuplicateLinetypeLoading duplicates = OdDb::kDltNotApplicable)
    {
        QTemporaryFile file;
        file.open();
        file.write(contents);
        // The loader opens the file by name, so bytes still in Qt's write buffer would be missed
        // without this.
        file.flush();
        try {
            drawing->loadLineTypeFile(pattern, file.fileName(), duplicates);
        } catch (const OdError& error) {
            return error.code();
        }
        return eOk;
    }

    OdDbLinetypeTableRecordPtr linetype(const OdString& name) const
    {
        return drawing->findRecord(OdDb::Table::Linetype, name).safeOpenObject();
    }
};

} // namespace

TEST_F(LinetypeFile, ReadsDashesTextsAndShapes)
{
    // The bracketed parts hang on the dash before them, so the dashes are .5, -.2, 0 and -1, with
    // a length of .5 + .2 + 0 + 1 = 1.7. The comma and bracket inside the quotes belong to the
    // text.
    ASSERT_EQ(load("*Other,\nA,1,-1\n*Pipe,Gr\xFCn, wide ;; note\r\n\r\n"
                   "A, .5,-.2,[\"a,]\",Missing,S=.1,A=90,X=-.1,Y=2],0,\n[132,marks.shx,r=.5r],-1\n",
                   "p*"),
              eOk);
    const auto pipe = linetype("PIPE");
    EXPECT_EQ(pipe->comments(), OdString("Grün, wide"));
    EXPECT_DOUBLE_EQ(pipe->patternLength(), 1.7);
    ASSERT_EQ(pipe->numDashes(), 4);
    // The style "Missing" is not in the drawing, so the standard one stands in, and A=90 is read
    // as degrees. The r=.5r below stays .5 because its suffix marks radians.
    EXPECT_EQ(pipe->dashes()[1],
              (OdDbLinetypeDash{-.2, "a,]", 0, drawing->getTextStyleStandardId(), {-.1, 2}, .1, kHalfPi, true}));
    EXPECT_EQ(pipe->dashes()[2].shapeNumber, 132);
    EXPECT_EQ(pipe->dashes()[2].rotation, .5);
    EXPECT_EQ(pipe->dashes()[2].style.openAs<OdDbTextStyleTableRecord>()->fileName(), "marks.shx");
    EXPECT_TRUE(drawing->findRecord(OdDb::Table::Linetype, "Other").isNull());
}

TEST_F(LinetypeFile, ABadDefinitionLoadsNothing)
{
    const std::pair<const char*, OdResult> cases[] = {
        {"", eCannotOpenFile},
        {"B,1,-1", eCannotOpenFile},
        {"A,0,0", eCannotOpenFile},
        {"A,1,[NAMED,marks.shx],-1", eCannotOpenFile},
        {"A,1,x", eInvalidInput},
        {"A,1,nan", eInvalidInput},
        {"A,[\"T\"],1", eInvalidInput},
        {"A,1,[\"T\",Standard", eInvalidInput},
        {"A,1,[\"T\",Standard,Q=1]", eInvalidInput},
    };
    const auto before = drawing.snapshot();
    // A good definition precedes the bad one and the pattern takes both, so the unchanged snapshot
    // shows that Good was not kept either.
    for (const auto& [pattern, result] : cases)
        EXPECT_EQ(load(QByteArray("*Good\nA,1,-1\n*Bad\n") + pattern, "*"), result) << pattern;
    EXPECT_EQ(load("*Good\nA,1,-1\n", "Absent"), eCannotOpenFile);
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(LinetypeFile, ADuplicateIsRefusedIgnoredOrReplacedInPlace)
{
    load("*Dash\nA,1,-1", "Dash");
    // This pointer is held across the loads: its length going from 1 + 1 to 2 + 2 shows that
    // replacing rewrites the same record.
    const auto dash = linetype("Dash");
    EXPECT_EQ(load("*DASH\nA,2,-2", "Dash"), eDuplicateRecordName);
    EXPECT_EQ(load("*DASH\nA,2,-2", "Dash", OdDb::kDltIgnore), eOk);
    EXPECT_EQ(dash->patternLength(), 2);
    EXPECT_EQ(load("*DASH\nA,2,-2", "Dash", OdDb::kDltReplace), eOk);
    EXPECT_EQ(dash->patternLength(), 4);
}

TEST_F(LinetypeFile, TheShippedFilesHoldTheSameLinetypesInTheirUnits)
{
    const QString folder = sourcePath("support/");
    TestDrawing metric(OdDb::kMetric);
    drawing->loadLineTypeFile("*", folder + "inch.lin");
    metric->loadLineTypeFile("*", folder + "mm.lin");
    for (const OdDbObjectId id : metric->getLinetypeTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        const OdDbLinetypeTableRecordPtr record = id.safeOpenObject();
        // Lengths are compared by name, with 25.4 millimetres to the inch; the tolerance leaves
        // room for rounding in the files.
        EXPECT_NEAR(record->patternLength(), linetype(record->getName())->patternLength() * 25.4, 1e-3);
    }
    EXPECT_EQ(linetype("Dashed")->numDashes(), 2);
}
