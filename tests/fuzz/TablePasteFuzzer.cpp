// Feeds any bytes to a paste into a table, as a spreadsheet's "XML Spreadsheet" or a web page's HTML on the
// clipboard. Whatever it pastes must lay out, and one undo must give the table back exactly as it was.
//
//     LSAN_OPTIONS=suppressions=tests/support/leaks.supp build/sanitize/bin/fuzz_table_paste -max_total_time=600 CORPUS
//
// The suppressions are for the font configuration with which a web page's text is laid out, which keeps what it
// allocates. CORPUS is a folder of inputs to start from; tests/fuzz/tables holds a few grids of both kinds. The first
// byte of an input chooses the kind (odd: XML Spreadsheet, with an HTML table beside it; even: HTML alone); the rest is
// the clipboard's data.

#include "kernel/documents/LuDatabase.h"
#include "kernel/ui/LuModalResponder.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableCellClipboard.h"

#include <QApplication>
#include <QMimeData>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* rule)
{
    std::fprintf(stderr, "%s\n", rule);
    std::abort();
}

struct Picture {
    int rows = 0;
    int columns = 0;
    std::vector<OdDbTable::Cell> cells;
    std::vector<OdCellRange> merges;

    static Picture of(const OdDbTable& table)
    {
        Picture picture{table.numRows(), table.numColumns(), {}, table.mergedRanges()};
        for (int row = 0; row < table.numRows(); ++row) {
            for (int column = 0; column < table.numColumns(); ++column)
                picture.cells.push_back(table.cell(row, column));
        }
        return picture;
    }
    bool operator==(const Picture&) const = default;
};

QApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz_table_paste";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The off-screen platform warns of each message box that it has no window manager for.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith("This plugin does not support"))
            std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    });
    static QApplication instance(argc, argv);
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    application();
    // Every question and message is answered as cautiously as it can be.
    const CLuModalResponder nobody([](QDialog&) {});
    const QByteArray contents(reinterpret_cast<const char*>(data) + 1, int(size) - 1);
    QMimeData clipboard;
    if (data[0] & 1) {
        clipboard.setData("XML Spreadsheet", contents);
        clipboard.setHtml("<table><tr><td>x</td></tr></table>");
    } else {
        clipboard.setHtml(QString::fromUtf8(contents));
    }

    const OdSmartPtr<CLuDatabase> drawing = CLuDatabase::Create();
    const OdDbTablePtr made = OdDbTable::createObject();
    made->setDatabaseDefaults(drawing);
    made->setSize(8, 6);
    made->setTextString(2, 2, 0, "kept");
    made->mergeCells(5, 6, 3, 4);
    const OdDbObjectId table = drawing->AppendToActiveBlock(made);
    const Picture before = Picture::of(*table.openAs<OdDbTable>());

    CLuTableCellClipboard::paste(drawing, table, {1, 1, 1, 1}, &clipboard);
    table.openAs<OdDbTable>(OdDb::kForWrite)->recomputeTableBlock(true);
    if (drawing->hasUndo())
        drawing->undo();
    if (!(Picture::of(*table.openAs<OdDbTable>()) == before))
        fail("One undo did not give the table back as it was.");
    return 0;
}
