/*
 * Puts HTML or plain text on the clipboard and checks that PASTETABLE makes one table entity of a
 * grid, undone in one step, and reports it when there is none.
 */
#include "sdk/entities/tables/OdDbTable.h"
#include "support/workbench/WorkbenchTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

class PasteTableCommand : public WorkbenchTest {
protected:
    // The clipboard is shared by the whole process, so contents left there could reach the next
    // test.
    ~PasteTableCommand() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(PasteTableCommand, MakesATableOfTheClipboardsGridAtAPointInOneStep)
{
    // Each cell holds its column letter and row number, so swapped indices show up: row 19, column
    // 4, both counted from 0, must read E20.
    QString html = "<html><body><table border=1>";
    for (int row = 1; row <= 20; ++row) {
        html += "<tr>";
        for (int column = 0; column < 5; ++column)
            html += QString("<td>%1%2</td>").arg(QChar('A' + column)).arg(row);
        html += "</tr>";
    }
    auto* const clipboard = new QMimeData;
    clipboard->setHtml(html + "</table></body></html>");
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(clipboard);
    const DrawingSnapshot before = drawing.snapshot();

    type("PASTETABLE", "5,6");
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    ASSERT_EQ(entities.size(), 1u);
    const OdDbTablePtr table = OdDbTable::cast(entities[0]);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numRows(), 20);
    EXPECT_EQ(table->numColumns(), 5);
    EXPECT_EQ(table->position(), OdGePoint3d(5, 6, 0));
    EXPECT_EQ(table->textString(0, 0), "A1");
    EXPECT_EQ(table->textString(19, 4), "E20");

    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PasteTableCommand, SaysSoWhenTheClipboardHoldsNoTable)
{
    QGuiApplication::clipboard()->setText("just words");
    type("PASTETABLE");
    EXPECT_THAT(history(), testing::HasSubstr("The clipboard holds no table."));
    EXPECT_TRUE(drawing.entities().empty());
}

} // namespace
