/*
 * Checks how drawings travel through the clipboard: a record there names a drawing file, which is
 * then rendered to a picture or pasted into the open drawing. A test usually writes a DXF file,
 * wraps its path in a record, offers that on the clipboard and then runs the command. The
 * clipboard is shared by the whole process, so each offer replaces what the one before it left.
 * Smaller tests call the helpers for temporary file names and rectangle corners directly and need
 * no clipboard.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "insertion/LuInsertCommands.h"
#include "library/core/EditingTest.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>

#include <cstring>

namespace {

using namespace testing;

// The reader takes records of exactly this many bytes: the rows with 100 bytes and with one byte
// more are both refused as an invalid format.
constexpr int kRecordSize = 2168;

/// The clipboard as another program leaves it: records under their format names.
class ClipboardDrawings : public EditingTest {
protected:
    // The clipboard belongs to the application and outlives the fixture, so a record left there
    // would reach the next test.
    ~ClipboardDrawings() override { QGuiApplication::clipboard()->clear(); }

    // The path goes in as four bytes a character from the start of the record, and the zeros
    // behind it end it. It must stay below 2168 / 4 = 542 characters to fit together with an
    // ending 0.
    static QByteArray record(const QString& path)
    {
        QByteArray bytes(kRecordSize, '\0');
        const QVector<uint> characters = path.toUcs4();
        std::memcpy(bytes.data(), characters.constData(), characters.size() * sizeof(uint));
        return bytes;
    }

    static void offer(const std::vector<std::pair<QString, QByteArray>>& formats)
    {
        // No delete is needed, as the clipboard takes ownership of the data in setMimeData.
        auto* data = new QMimeData;
        for (const auto& [format, bytes] : formats)
            data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    /// A drawing with one long diagonal line.
    QString writeDrawing()
    {
        // The file name is fixed, so a second call in the same test writes over the first drawing.
        TestDrawing file;
        file.addLine({0, 0}, {100, 60});
        const QString path = folder.filePath("clip.dxf");
        file->writeFile(path);
        return path;
    }

    int writePicture(const QString& path)
    {
        return ask([&] { return CLuInsertCommands::WriteDWGtoBitmap(nullptr, path); });
    }

    // Deleted with all its files when the fixture goes, so the tests clean up nothing themselves.
    QTemporaryDir folder;
};

TEST_F(ClipboardDrawings, DrawTheNamedDrawingIntoAPictureOfTheRequestedKind)
{
    offer({{"AutoCad.r18", record(writeDrawing())}});

    for (const char* kind : {"png", "bmp"}) {
        // Only the suffix differs between the two rounds, so it is what selects the kind of
        // picture.
        const QString path = folder.filePath(QString("clip.") + kind);
        EXPECT_EQ(writePicture(path), LuResult::kNormal);
        QImageReader reader(path);
        // Asked before read(), because a QImageReader whose image has already been read reports an
        // empty format.
        EXPECT_EQ(reader.format(), QByteArray(kind));
        const QImage picture = reader.read();
        EXPECT_EQ(picture.size(), QSize(800, 600));
        EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255)) << "white paper, " << kind;
        // The line shows on the paper.
        int inked = 0;
        // Every fourth pixel both ways gives 200 * 150 = 30000 samples, which a long diagonal
        // still meets often, while a few stray pixels stay under the limit.
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                inked += picture.pixel(x, y) != picture.pixel(0, 0);
        EXPECT_GT(inked, 10) << kind;
    }
    // Catches the complaint about an invalid record, which has this word in it.
    EXPECT_THAT(history(), Not(HasSubstr("clipboard")));
}

TEST_F(ClipboardDrawings, WriteNothingForWhatNamesNoDrawing)
{
    const QString drawing = writeDrawing();
    const QString gone = folder.filePath("gone.dxf");
    struct Case {
        std::vector<std::pair<QString, QByteArray>> formats;
        // Null where the row looks for no message.
        const char* message;
    };
    for (const Case& row : {
             // The older record rules, whatever the newer one holds.
             Case{{{"AutoCad.r17", QByteArray(100, 'x')}, {"AutoCad.r18", record(drawing)}},
                  "Invalid clipboard data format"},
             Case{{{"AutoCad.r18", record(drawing) + 'x'}}, "Invalid clipboard data format"},
             Case{{{"AutoCad.r17", record(gone)}}, "Temporary DWG file doesn't exist"},
             // A path that fills the record without its ending 0 is not read beyond it.
             Case{{{"AutoCad.r18", QByteArray(kRecordSize, 'a')}}, "Temporary DWG file doesn't exist"},
             Case{{{"text/plain", "hello"}}, nullptr},
         }) {
        offer(row.formats);
        // Rows share their messages and the history is not emptied between them, so each row is
        // judged by the increase and not by the total.
        const int shownBefore = row.message ? timesShown(row.message) : 0;
        const QString path = folder.filePath("picture.png");
        // Nothing written is no success.
        EXPECT_EQ(writePicture(path), LuResult::kError);
        EXPECT_FALSE(QFileInfo::exists(path));
        if (row.message) {
            EXPECT_EQ(timesShown(row.message), shownBefore + 1) << row.message;
        }
    }
    // Four rows expect a message, two for each text. A total of 3 would mean that a row also
    // showed a message it does not expect, such as the one with plain text.
    EXPECT_EQ(timesShown("Invalid clipboard data format"), 2);
    EXPECT_EQ(timesShown("Temporary DWG file doesn't exist"), 2);

    // A drawing that was read, but a picture that cannot be written where it was asked for.
    offer({{"AutoCad.r18", record(drawing)}});
    // The folder "missing" is never made, so the drawing loads and only the saving fails.
    const QString nowhere = folder.filePath("missing/picture.png");
    EXPECT_EQ(writePicture(nowhere), LuResult::kError);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(timesShown("The picture cannot be written."), 1);
}

TEST_F(ClipboardDrawings, TemporaryFilesAreNewEmptyAndKept)
{
    const QString prefix = folder.filePath("clip");
    const QString first = CLuInsertCommands::GetTempFileName(prefix, "dwg");
    // The first file already exists here, so the second call has to find another name.
    const QString second = CLuInsertCommands::GetTempFileName(prefix, "dwg");

    EXPECT_NE(first, second);
    for (const QString& name : {first, second}) {
        const QFileInfo file(name);
        EXPECT_TRUE(file.isFile()) << name.toStdString();
        EXPECT_EQ(file.size(), 0);
        EXPECT_TRUE(file.fileName().startsWith("clip"));
        EXPECT_EQ(file.suffix(), "dwg");
        // The four characters of "clip" and six more that tell the files apart.
        EXPECT_EQ(file.completeBaseName().size(), 4 + 6);
    }
    // With no folder to create the file in, the answer is an empty name.
    EXPECT_EQ(CLuInsertCommands::GetTempFileName(folder.filePath("missing/clip"), "dwg"), QString());
}

// The smaller x is left and the larger right, while z travels with y: both top corners take the z
// of the upper point. From (5, 1, 0) and (2, 4, 7) the top corners are (2, 4, 7) and (5, 4, 7),
// the bottom ones (2, 1, 0) and (5, 1, 0).
TEST_F(ClipboardDrawings, RectanglesAreGivenTopLeftTopRightBottomLeftBottomRight)
{
    struct Case {
        OdGePoint3d first;
        OdGePoint3d second;
        std::array<OdGePoint3d, 4> corners;
    };
    for (const Case& row : {
             Case{{5, 1, 0}, {2, 4, 7}, {{{2, 4, 7}, {5, 4, 7}, {2, 1, 0}, {5, 1, 0}}}},
             Case{{2, 4, 7}, {5, 1, 0}, {{{2, 4, 7}, {5, 4, 7}, {2, 1, 0}, {5, 1, 0}}}},
             // The upper point first, to the right of the other.
             Case{{5, 4, 7}, {2, 1, 0}, {{{2, 4, 7}, {5, 4, 7}, {2, 1, 0}, {5, 1, 0}}}},
             Case{{0, 0, 1}, {3, 2, 0}, {{{0, 2, 0}, {3, 2, 0}, {0, 0, 1}, {3, 0, 1}}}},
             // Level points: the first is the lower one.
             Case{{0, 5, 1}, {4, 5, 2}, {{{0, 5, 2}, {4, 5, 2}, {0, 5, 1}, {4, 5, 1}}}},
         }) {
        const OdGePoint3dArray corners = CLuInsertCommands::GetRectFromPoints(row.first, row.second);
        // Fatal, since the loop below indexes four corners.
        ASSERT_EQ(corners.size(), 4);
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_THAT(corners[corner], IsNear(row.corners[corner])) << corner;
        }
    }
}

/// The names of the drawing's blocks that were pasted.
std::vector<std::string> pastedBlocks(OdDbDatabase* database)
{
    std::vector<std::string> names;
    const OdDbSymbolTablePtr blocks = database->getBlockTableId().safeOpenObject();
    for (const OdDbSymbolTableIteratorPtr block = blocks->newIterator(); !block->done(); block->step()) {
        // The prefix alone marks a block as pasted, so a test must not give it to blocks of its
        // own.
        const OdString name = block->getRecord()->getName();
        if (name.startsWith("A$C"))
            names.push_back(name.toStdString());
    }
    return names;
}

TEST_F(ClipboardDrawings, PasteThePartsAtAPointOrWhereTheyWereOrAsOneBlock)
{
    offer({{"AutoCad.r18", record(writeDrawing())}});
    const OdString insertedBefore = odGetVar(OdVar::INSNAME);

    // The drawing's (0, 0) lands on the given point, which takes the far end from (100, 60) to
    // (105, 65). PASTEORIG is given no point and keeps the coordinates.
    type("PASTECLIP", "5,5");
    type("PASTEORIG");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({5, 5}, {105, 65}), IsLine({0, 0}, {100, 60})));
    EXPECT_THAT(pastedBlocks(database()), IsEmpty());
    // Pasting the parts must not change the name that INSERT offers next.
    EXPECT_EQ(odGetVar(OdVar::INSNAME), insertedBefore);

    // Cancelled when it asks for the point; no block may stay behind without a reference.
    type("PASTEBLOCK", "^C");
    EXPECT_THAT(pastedBlocks(database()), IsEmpty());
    type("PASTEBLOCK", "1,1");
    const std::vector<std::string> pasted = pastedBlocks(database());
    ASSERT_EQ(pasted.size(), 1u);
    // The prefix "A$C" and eight more characters.
    EXPECT_EQ(pasted.front().size(), 3u + 8u);
    // The two lines pasted above and one reference; the cancelled command added nothing.
    ASSERT_EQ(drawing.entityIds().size(), 3);
    const OdDbBlockReferencePtr reference = read<OdDbBlockReference>(drawing.entityIds().last());
    EXPECT_THAT(reference->position(), IsNear({1, 1}));
    EXPECT_EQ(reference->blockTableRecord(), database()->findRecord(OdDb::Table::Block, pasted.front().c_str()));
}

TEST_F(ClipboardDrawings, PastingWithoutDrawingObjectsSaysSoAndChangesNothing)
{
    offer({{"text/plain", "hello"}});
    const auto before = drawing.snapshot();
    for (const char* command : {"PASTECLIP", "PASTEBLOCK", "PASTEORIG"})
        type(command);
    // Once for each of the three commands.
    EXPECT_EQ(timesShown("The clipboard holds no drawing objects."), 3);
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(ClipboardDrawings, NoEmbeddedFrameIsMade)
{
    // Values other than zero, so that a reset of either argument would show below.
    long first = 3;
    long second = 4;
    EXPECT_FALSE(CLuInsertCommands::CreateOleFrameFromClipData(first, second, "text", true, false, true));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
}

// The parts of an annotative drawing are plain once pasted: they keep the size and place they had in it, whatever the
// annotation scale.
TEST_F(ClipboardDrawings, AnAnnotativeDrawingIsPastedWhereAndAsLargeAsItWasAtAnyAnnotationScale)
{
    TestDrawing file;
    // Set before the file is written, so that the file itself says that it is annotative.
    file->set(OdVar::ANNOTATIVEDWG, std::int8_t(1));
    file.addLine({0, 0}, {100, 60});
    const QString path = folder.filePath("annotative.dxf");
    file->writeFile(path);
    offer({{"AutoCad.r18", record(path)}});
    // At a scale other than 1:1, a paste that followed it would give a line of another size than
    // the one expected below.
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));

    type("PASTEORIG");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {100, 60}))) << history();
}

} // namespace
