#include "controls/colour/LuQtColorComboBox.h"
#include "journeys/WindowJourney.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "support/sdk/SourceTree.h"
#include "tables/dialogs/LuDlgTableCellFormat.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// A table of the workbench, made and filled as a person does: typed commands, clicks on its cells, keys typed into
/// them, the Edit Table tool bar and its dialogs.
class Tables : public WindowJourney {
protected:
    static OdDbTablePtr onlyTable()
    {
        const std::vector<OdDbEntityPtr> all = entities();
        return all.size() == 1 ? OdDbTable::cast(all[0]) : OdDbTablePtr();
    }

    /// The middle of a cell of the only table, as it is laid out now.
    static TestPoint centreOf(int row, int column)
    {
        OdGePoint3dArray corners;
        onlyTable()->getCellExtents(row, column, false, corners);
        return TestPoint(corners[0] + (corners[3] - corners[0]) / 2);
    }

    /// A cell's value as the drawing shows it.
    static double shownNumber(int row, int column) { return QString(onlyTable()->textString(row, column)).toDouble(); }

    /// The mouse's own events on the view, posted: they wait behind what the ones before set going.
    static void post(const std::vector<std::tuple<QEvent::Type, TestPoint, Qt::MouseButtons>>& events)
    {
        QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
        for (const auto& [type, at, held] : events) {
            const QPointF pixel = pixelOf(at.x, at.y);
            QCoreApplication::postEvent(view, new QMouseEvent(type, pixel, QPointF(view->mapToGlobal(pixel.toPoint())),
                                                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                                              held, Qt::NoModifier));
        }
    }

    /// A drag from the middle of one cell to the middle of another.
    static Step dragCells(int fromRow, int fromColumn, int toRow, int toColumn)
    {
        return [=] {
            const TestPoint from = centreOf(fromRow, fromColumn);
            const TestPoint to = centreOf(toRow, toColumn);
            const TestPoint between((from.x + to.x) / 2, (from.y + to.y) / 2);
            post({{QEvent::MouseButtonPress, from, Qt::LeftButton},
                  {QEvent::MouseMove, between, Qt::LeftButton},
                  {QEvent::MouseMove, to, Qt::LeftButton},
                  {QEvent::MouseButtonRelease, to, Qt::NoButton}});
        };
    }

    /// How a cell's edit begins: a double click on it, or a click that chooses it, after which the first key typed
    /// opens its edit.
    enum class Opening { kDoubleClick, kChoosing };

    /// A double click on a cell, whose edit then waits for the keys of the next steps: the text, typed in place of
    /// all the cell held, and Control+Enter, which ends it.
    std::vector<Step> typeIntoCell(int row, int column, const char* text, Opening opening = Opening::kDoubleClick)
    {
        const Step click = [=] {
            const TestPoint at = centreOf(row, column);
            post({{QEvent::MouseButtonPress, at, Qt::LeftButton}, {QEvent::MouseButtonRelease, at, Qt::NoButton}});
            if (opening == Opening::kDoubleClick)
                post({{QEvent::MouseButtonDblClick, at, Qt::LeftButton},
                      {QEvent::MouseButtonRelease, at, Qt::NoButton}});
        };
        const Step selectAll = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier); };
        std::vector<Step> steps{click, activate()};
        if (opening == Opening::kDoubleClick)
            steps.push_back(selectAll);
        const std::vector<Step> typing = typeIntoOpenCell(text);
        steps.insert(steps.end(), typing.begin(), typing.end());
        return steps;
    }

    /// The text typed into the cell whose edit is open, as TABLE opens its first, and Control+Enter, which ends it.
    std::vector<Step> typeIntoOpenCell(const char* text)
    {
        const Step accept = keyToFocus(Qt::Key_Return, Qt::ControlModifier);
        std::vector<Step> steps;
        for (const char* typed = text; *typed; ++typed)
            steps.insert(steps.end(), {activate(), postKey(*typed)});
        steps.insert(steps.end(), {activate(), accept, activate()});
        return steps;
    }

    /// TABLE, its answers typed on the command line, and then the text of its first cell, the title, which it opens.
    std::vector<Step> makeTable(const char* answers, const char* title)
    {
        std::vector<Step> steps{keys(answers)};
        const std::vector<Step> typing = typeIntoOpenCell(title);
        steps.insert(steps.end(), typing.begin(), typing.end());
        return steps;
    }

    /// A key where the keyboard is, posted: a Tab on to the next cell waits in the edit of that cell.
    static Step postKey(char typed)
    {
        return [typed] {
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            if (!focus)
                return ADD_FAILURE() << "nothing takes the keys";
            const int key = typed == '\t' ? int(Qt::Key_Tab) : int(QChar(typed).toUpper().unicode());
            const QString text = typed == '\t' ? QString("\t") : QString(QChar(typed));
            QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        };
    }

    /// Without a window manager nobody gives the window back its activation when a tool bar that had it hides.
    Step activate()
    {
        return [this] {
            if (!QApplication::activeWindow())
                window.activateWindow();
        };
    }

    /// A click on a button of the Edit Table tool bar, posted, as the button may open a menu or a dialog that waits.
    static Step postClick(const char* button)
    {
        return [=] {
            QToolButton* found = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && !found)
                    found = top->findChild<QToolButton*>(button);
            }
            if (!found)
                return ADD_FAILURE() << "no button " << button;
            const QPointF centre = found->rect().center();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
                QCoreApplication::postEvent(found,
                                            new QMouseEvent(type, centre, QPointF(found->mapToGlobal(centre.toPoint())),
                                                            Qt::LeftButton, held, Qt::NoModifier));
            }
        };
    }

    /// A click on an entry of the menu that is open.
    static Step chooseFromMenu(int entry)
    {
        return [=] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menu->actions().size() <= entry)
                return ADD_FAILURE() << "no menu open";
            const QPoint at = menu->actionGeometry(menu->actions()[entry]).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        };
    }

    /// The screen as the user sees it, the window with the windows over it such as a floating tool bar, kept where
    /// LU_SHOTS names a folder.
    static Step shoot(const char* name)
    {
        return [=] {
            const QString folder = qEnvironmentVariable("LU_SHOTS");
            if (folder.isEmpty())
                return;
            QRect screen;
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                if (shown->isVisible())
                    screen |= shown->geometry();
            }
            QImage picture(screen.bottomRight().x() + 1, screen.bottomRight().y() + 1, QImage::Format_RGB32);
            picture.fill(Qt::black);
            QPainter painter(&picture);
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                if (shown->isVisible())
                    painter.drawPixmap(shown->geometry().topLeft(), shown->grab());
            }
            painter.end();
            picture.save(QDir(folder).filePath(QString(name) + ".png"));
        };
    }

    /// What the second opinion on DXF says of a file.
    static std::string peer(const QString& kind, const QString& file)
    {
        QProcess process;
        process.start("/usr/bin/python3", {sourcePath("tests/sdk/dxf/peer.py"), kind, file});
        EXPECT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
        return process.readAllStandardOutput().toStdString();
    }

    /// A drawing file holding one table: a title across three columns over two rows of numbers, as a table made
    /// elsewhere and kept is found.
    static void writeTableDrawing(const QString& file)
    {
        TestDrawing drawing;
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(drawing.database());
        table->setSize(3, 3);
        table->mergeCells(0, 0, 0, 2);
        table->setTextString(0, 0, 0, "Title");
        for (int cell = 0; cell < 6; ++cell)
            table->setTextString(1 + cell / 3, cell % 3, 0, OdString::number(cell + 1));
        drawing.add(table);
        ASSERT_TRUE(drawing->writeFile(file).empty());
    }

    static void zoomToTable()
    {
        OdGeExtents3d box;
        ASSERT_EQ(onlyTable()->getGeomExtents(box), eOk);
        const OdGeVector3d margin = (box.maxPoint() - box.minPoint()) * 0.2;
        ACTIVE_DOCUMENT()->GetActiveView()->ZoomWindow(box.minPoint() - margin, box.maxPoint() + margin);
    }
};

TEST_F(Tables, AFormulaTypedOntoAChosenCellKeepsItsEqualsSign)
{
    work(makeTable("table 2 4 0,0 ", ""));
    ASSERT_TRUE(onlyTable()) << history();
    zoomToTable();
    work(typeIntoCell(2, 0, "2"));
    work(typeIntoCell(2, 1, "=A3*2", Opening::kChoosing));
    const OdDbTablePtr table = onlyTable();
    ASSERT_TRUE(table->hasFormula(2, 1)) << history();
    EXPECT_EQ(table->getFormula(2, 1), "A3*2");
    EXPECT_DOUBLE_EQ(shownNumber(2, 1), 4);
}

/// The user's table: three columns, a title row, a header row and two rows of data.
TEST_F(Tables, TypesATableCellByCellWithAFormulaAMergedHeaderAndARedBorderAndSavesItForAnotherProgram)
{
    // Typed from the title on, which the new table opens, Tab going on to the next cell.
    work(makeTable("table 3 2 0,0 ", "Parts\tSize\t\tSum\t2\t3\t=A3+B3"));
    ASSERT_TRUE(onlyTable()) << history();
    zoomToTable();
    work({shoot("typed")});
    {
        const OdDbTablePtr table = onlyTable();
        EXPECT_EQ(table->textString(0, 0), "Parts") << history();
        EXPECT_EQ(table->textString(2, 0), "2");
        EXPECT_EQ(table->textString(2, 1), "3");
        ASSERT_TRUE(table->hasFormula(2, 2)) << history();
        EXPECT_EQ(table->getFormula(2, 2), "A3+B3");
        EXPECT_DOUBLE_EQ(shownNumber(2, 2), 5);
    }

    // The header "Size" over the first two columns, merged from the tool bar's menu; the editor asks first, as only
    // the first cell's text stays.
    dialogs.press(QMessageBox::Yes);
    work({dragCells(1, 0, 1, 1), rest(50), postClick("tbMergeCells"), chooseFromMenu(0), shoot("merged")});
    OdCellRange block;
    ASSERT_TRUE(onlyTable()->isMergedCell(1, 1, &block)) << history();
    EXPECT_EQ(block, (OdCellRange{1, 0, 1, 1}));
    EXPECT_EQ(onlyTable()->textString(1, 0), "Size");

    // A red border round the whole table, from Cell Format.
    dialogs.operate<CLuDlgTableCellFormat>([](CLuDlgTableCellFormat& dialog) {
        dialog.findChild<CLuQtColorComboBox*>("tbCellColorComboBox")->setColor(OdCmColor::fromIndex(1));
        QTest::mouseClick(dialog.findChild<QToolButton*>("tb_OutsideBorder"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    work(
        {dragCells(0, 0, 3, 2), rest(50), postClick("tbCellformat"), rest(50), key(Qt::Key_Escape), shoot("bordered")});
    {
        const OdDbTablePtr table = onlyTable();
        EXPECT_EQ(table->gridColor(0, 0, OdDb::kTopMask), OdCmColor::fromIndex(1)) << history();
        EXPECT_EQ(table->gridColor(3, 2, OdDb::kBottomMask), OdCmColor::fromIndex(1));
        EXPECT_EQ(table->gridColor(2, 0, OdDb::kLeftMask), OdCmColor::fromIndex(1));
        EXPECT_EQ(table->gridColor(2, 2, OdDb::kRightMask), OdCmColor::fromIndex(1));
        EXPECT_NE(table->gridColor(2, 1, OdDb::kLeftMask), OdCmColor::fromIndex(1)) << "the inner lines stay";
    }

    // The formula follows its inputs, and one undo takes back the last change only.
    work(typeIntoCell(2, 0, "7"));
    EXPECT_DOUBLE_EQ(shownNumber(2, 2), 10) << history();
    work({activate(), keysToFocus("u ")});
    EXPECT_EQ(onlyTable()->textString(2, 0), "2") << history();
    EXPECT_DOUBLE_EQ(shownNumber(2, 2), 5);
    EXPECT_EQ(onlyTable()->gridColor(0, 0, OdDb::kTopMask), OdCmColor::fromIndex(1)) << "the border stays";

    // Saved, and read by another program.
    const QTemporaryDir folder;
    const QString file = folder.filePath("parts.dxf");
    dialogs.operate<QFileDialog>([&](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(file);
        static_cast<QDialog&>(dialog).accept();
    });
    work({[this] { window.activateWindow(); }, keysToFocus("save ")});
    ASSERT_TRUE(QFileInfo::exists(file)) << history();
    EXPECT_EQ(peer("tables", file), "4 x 3: Parts|||Size||Sum|2|3|5.0000|||; {'LINE': 28, 'MTEXT': 6}; red lines 14\n");
}

/// A drawing kept with a table: it opens as a table, takes an edit and saves back as one.
TEST_F(Tables, EditsTheTableOfAKeptDrawingAndSavesItBack)
{
    const QTemporaryDir folder;
    const QString copy = folder.filePath("simple.dxf");
    writeTableDrawing(copy);
    const auto chooseFile = [&](const QString& file) {
        dialogs.operate<QFileDialog>([=](QFileDialog& dialog) {
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(file);
            static_cast<QDialog&>(dialog).accept();
        });
    };
    chooseFile(copy);
    work({activate(), keysToFocus("open ")});
    ASSERT_TRUE(onlyTable()) << history();
    zoomToTable();
    const OdString title = onlyTable()->textString(0, 0);
    work({shoot("opened")});

    work(typeIntoCell(2, 1, "42"));
    work({shoot("edited")});
    EXPECT_EQ(onlyTable()->textString(2, 1), "42") << history();
    EXPECT_EQ(onlyTable()->textString(0, 0), title);

    work({activate(), keysToFocus("save ")});
    EXPECT_THAT(peer("tables", copy), StartsWith("3 x 3: Title|||1|2|3|4|42|6;")) << history();
    const TestDrawing reopened(CLuDatabase::LoadFile(copy));
    ASSERT_EQ(reopened.entities().size(), 1u);
    const OdDbTablePtr table = OdDbTable::cast(reopened.entities()[0]);
    ASSERT_TRUE(table) << "a table still";
    EXPECT_EQ(table->textString(2, 1), "42");

    // Saved under another name, which the file dialog offers beside the drawing's own.
    const QString other = folder.filePath("other.dxf");
    dialogs.operate<QFileDialog>([=](QFileDialog& dialog) {
        EXPECT_EQ(QDir(dialog.directory()).filePath(dialog.selectedFiles().value(0)), copy);
        // As typing does, this drops the offered file from the list's selection; a text set into the box that
        // has no focus would leave it chosen.
        dialog.selectFile(other);
        static_cast<QDialog&>(dialog).accept();
    });
    work({activate(), keysToFocus("saveas ")});
    EXPECT_THAT(peer("tables", other), StartsWith("3 x 3: Title|||1|2|3|4|42|6;")) << history();
    EXPECT_EQ(QDir::cleanPath(ACTIVE_DOCUMENT()->GetDatabase()->GetFilePath()), QDir::cleanPath(other));
}

/// A table of a web page, copied as a browser offers it, pasted into the drawing at a click.
TEST_F(Tables, PastesATableOfAWebPageAtAClick)
{
    QString html = "<html><body><table>";
    QString text;
    for (int row = 1; row <= 20; ++row) {
        html += "<tr>";
        for (int column = 0; column < 5; ++column) {
            html += QString("<td>%1%2</td>").arg(QChar('A' + column)).arg(row);
            text += QString("%1%2").arg(QChar('A' + column)).arg(row) + (column == 4 ? "\n" : "\t");
        }
        html += "</tr>";
    }
    auto* const offered = new QMimeData;
    offered->setHtml(html + "</table></body></html>");
    offered->setText(text);
    QGuiApplication::clipboard()->setMimeData(offered);

    work({keys("pastetable "), clickToStart(-15, 8), rest(50)});
    QGuiApplication::clipboard()->clear();
    const OdDbTablePtr table = onlyTable();
    ASSERT_TRUE(table) << history();
    EXPECT_EQ(table->numRows(), 20);
    EXPECT_EQ(table->numColumns(), 5);
    EXPECT_EQ(table->textString(0, 0), "A1");
    EXPECT_EQ(table->textString(19, 4), "E20");
    EXPECT_THAT(table->position(), IsNear({-15, 8}, 0.1));
    zoomToTable();
    work({shoot("pasted")});
}

} // namespace
