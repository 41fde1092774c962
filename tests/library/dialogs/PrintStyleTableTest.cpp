/*
 * Tests the print style table editor and the lineweight dialog it opens. An editor test usually
 * writes a table into a temporary print style folder, opens it by name, works the widgets, presses
 * OK and loads the file again to see what was saved. The lineweight tests mostly pass a table in
 * memory straight to their dialog and inspect that same table afterwards. Prompts and message
 * boxes are scripted through the dialogs member before the action that brings them up. Services,
 * translators, locale and message handlers are shared by the whole process, so a test that
 * replaces one puts it back.
 */
#include "controls/colour/LuQtColorComboBox.h"
#include "dialogs/printstyles/LuDlgAddPrintStyle.h"
#include "dialogs/printstyles/LuDlgPlotEditLineweights.h"
#include "dialogs/printstyles/LuDlgPlotStyleTable.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "sdk/runtime/OdSystemServices.h"
#include "support/kernel/ChoosingFrame.h"
#include "support/kernel/OpenedLinks.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

using testing::Contains;
using testing::ElementsAre;

namespace {

OdPsPlotStyleServicesPtr services()
{
    return OdPsPlotStyleServices::cast(odrxDynamicLinker()->loadModule(OdPsPlotStyleServices::kModuleName).get());
}

// The text for a file that cannot be opened keeps a missing file from comparing equal to an empty
// one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Goes through real mouse events, so the dialog's own handling of OK runs, including its saving
// and its refusals.
void pressOk(QWidget& dialog)
{
    QTest::mouseClick(part<QPushButton>(dialog, "okbtn"), Qt::LeftButton);
}

// One round is not enough when a handler posts another event or starts a zero timer: those are
// delivered in a later round.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

/// Right-clicks the list on that row and chooses the first entry of the menu it opens, "Add style".
void addFromTheContextMenuOf(QListWidget& list, int row)
{
    // Queued before the right-click, because the menu does not exist yet. It runs when events are
    // next processed, be it in the menu's own loop or in the caller's settle().
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* add = menu->actions().value(0);
        // The popup is closed first, so that the prompt opened by the action does not come up
        // beneath a menu that still grabs the input.
        menu->close();
        add->trigger();
    });
    // Item rectangles are in viewport coordinates, and a scroll area receives its context menu
    // events through the viewport, so both the position and the receiver are the viewport's.
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &click);
}

// A record that differs from the default only in its pen. The number 0 is the one the editor shows
// as Automatic.
OdPsPlotStyleData withPen(int pen)
{
    OdPsPlotStyleData data;
    data.setPhysicalPenNumber(std::int16_t(pen));
    return data;
}

// The colour counts as the style's own only while the kAssignedColor bit is set; without it the
// object's colour is used. Dithering is set as well, so that tests can see whether a change to one
// bit disturbs the other.
OdPsPlotStyleData assignedColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    OdPsPlotStyleData data;
    data.setColor(OdCmEntityColor(red, green, blue));
    data.setColorPolicy(OdPs::kDithering | OdPs::kAssignedColor);
    return data;
}

/// SDK file services whose files for writing are not written whole or not at all.
class PlainFiles : public OdSystemServices {
public:
    // Installs itself for the whole process and keeps the services that were there. Instances must
    // therefore be destroyed in the reverse order of their creation, which a local variable in a
    // block ensures.
    PlainFiles() : m_before(odSystemServices()) { odSetSystemServices(this); }
    ~PlainFiles() override { odSetSystemServices(m_before); }

    // The qualified call uses the base class's plain implementation instead of the one in the
    // services installed before. The editor must refuse to save over a table through such a
    // stream.
    OdStreamBufPtr createFile(const OdString& path, unsigned access, FileShareMode share,
                              FileCreationDisposition creation) const override
    {
        return OdSystemServices::createFile(path, access, share, creation);
    }

private:
    // Borrowed, not owned: it is only put back when this object goes.
    OdSystemServices* m_before;
};

// Gives the test a print style folder of its own, so that a bare file name passed to the editor is
// found there.
class PrintStyleTableEditor : public WorkbenchTest {
protected:
    PrintStyleTableEditor() { GetLuSystemServices()->SetPrintStyleFolder(folder.path()); }
    ~PrintStyleTableEditor() override { GetLuSystemServices()->SetPrintStyleFolder(before); }

    QString pathOf(const QString& name) const { return folder.filePath(name); }

    // Writes the table through a stream in memory and then copies the bytes into the file. The
    // ASSERT returns from this helper only, so the calling test would go on after a failure.
    void store(const QString& name, const OdPsPlotStyleTable& table)
    {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        // Moving the unique_ptr hands over ownership but does not move the buffer itself, so this
        // reference stays valid for as long as the stream below holds it.
        const QBuffer& bytes = *buffer;
        const OdStreamBufPtr stream = odNew<OdStreamBuf>(std::move(buffer));
        services()->savePlotStyleTable(stream.get(), &table);
        file.write(bytes.data());
    }

    // Loads a new table from the disk, so a check sees what was really saved and not the editor's
    // copy in memory.
    OdPsPlotStyleTablePtr reread(const QString& name) const
    {
        return services()->loadPlotStyleTable(odSystemServices()->openFile(pathOf(name)).get());
    }

    /// A named table: Normal, then these styles with these records.
    void storeNamed(const QString& name, const std::vector<std::pair<QString, OdPsPlotStyleData>>& styles)
    {
        // A table created with false is a named one and already holds Normal at position 0, so the
        // first style given here lands at position 1 and in row 1 of the editor's list.
        const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
        for (const auto& [style, data] : styles)
            table->addNewPlotStyle(style)->setData(data);
        store(name, *table);
    }

    // Returns the editor even when the table could not be loaded; m_bReady tells the two apart.
    // The empty last argument means that no drawing folder is given.
    std::unique_ptr<CLuDlgPlotStyleTable> open(const QString& name)
    {
        auto editor = std::make_unique<CLuDlgPlotStyleTable>(nullptr, name, CLuString());
        editor->show();
        settle();
        return editor;
    }

    // Rows match positions in the table, starting from 0. Selecting an item this way does not make
    // it the current one, which matters to code that looks at currentItem. The last step lets the
    // editor fill its fields before the test reads them.
    static void select(CLuDlgPlotStyleTable& editor, std::initializer_list<int> rows)
    {
        QListWidget* list = part<QListWidget>(editor, "styleList");
        list->clearSelection();
        for (const int row : rows)
            list->item(row)->setSelected(true);
        settle();
    }

    static QStringList listed(CLuDlgPlotStyleTable& editor)
    {
        QListWidget* list = part<QListWidget>(editor, "styleList");
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Members are initialised before the constructor's body runs, so this takes the earlier folder
    // before the body replaces it. The destructor sets it again while the temporary folder still
    // exists.
    const CLuString before = GetLuSystemServices()->GetPrintStyleFolder();
    QTemporaryDir folder;
};

} // namespace

TEST_F(PrintStyleTableEditor, OpensAColourDependentTableAsLegacyWithItsColoursInOrder)
{
    store("Plotter.ctb", *services()->createPlotStyleTable(true));
    const auto editor = open("Plotter.ctb");
    ASSERT_TRUE(editor->m_bReady);
    EXPECT_EQ(editor->windowTitle(), "Print Style Table Editor");
    EXPECT_EQ(part<QLabel>(*editor, "regular")->text(), "Legacy");
    EXPECT_EQ(part<QLabel>(*editor, "styleNumber")->text(), "255");
    EXPECT_EQ(part<QLabel>(*editor, "fullPath")->text(), pathOf("Plotter.ctb"));
    EXPECT_EQ(part<QLineEdit>(*editor, "scaleFactor")->text(), "1.0");
    // The styles of a colour-dependent table are fixed, one for each of 255 colours, so they can
    // be neither added to nor deleted.
    EXPECT_FALSE(part<QPushButton>(*editor, "addStyle")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(*editor, "deleteStyle")->isEnabled());
    const QStringList names = listed(*editor);
    ASSERT_EQ(names.size(), 255);
    EXPECT_EQ(names.first(), "Color_1");
    EXPECT_EQ(names.last(), "Color_255");
    // Row 4 is colour 5, as rows count from 0. The pixel at 8, 8 lies in the middle of the
    // 16-pixel swatch, clear of any border.
    const QImage swatch = part<QListWidget>(*editor, "styleList")->item(4)->icon().pixmap(16).toImage();
    EXPECT_EQ(swatch.pixelColor(8, 8), QColor(0, 0, 255)) << "colour 5 is blue";
}

TEST_F(PrintStyleTableEditor, IsNotReadyForAMissingForeignOrDamagedFile)
{
    EXPECT_FALSE(open("Absent.stb")->m_bReady);

    QFile foreign(pathOf("Foreign.stb"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // The space after the second escape is needed: b is a hexadecimal digit and would otherwise
    // become part of the escape.
    foreign.write("PIAFS-ADI\x01\x02 binary");
    // Closing writes the bytes out; the editor would otherwise open a file that may still be
    // empty.
    foreign.close();
    const auto refused = open("Foreign.stb");
    EXPECT_FALSE(refused->m_bReady);
    EXPECT_TRUE(refused->loadError().contains("not a print style table")) << refused->loadError().toStdString();
    // Refusing a file must leave its bytes alone.
    EXPECT_EQ(contentsOf(pathOf("Foreign.stb")), "PIAFS-ADI\x01\x02 binary");
}

TEST_F(PrintStyleTableEditor, FindsTheTableBesideTheDrawingWhenThePrintStyleFolderLacksIt)
{
    const QTemporaryDir drawingFolder;
    storeNamed("Local.stb", {{"Thick", {}}});
    const QString beside = drawingFolder.filePath("Local.stb");
    // Moving the file instead of copying it leaves the print style folder without the table, so
    // only the drawing's folder can supply it.
    ASSERT_TRUE(QFile::rename(pathOf("Local.stb"), beside));
    // The drawing folder is passed with its closing slash.
    CLuDlgPlotStyleTable editor(nullptr, "Local.stb", drawingFolder.path() + '/');
    ASSERT_TRUE(editor.m_bReady);
    EXPECT_EQ(part<QLabel>(editor, "fullPath")->text(), beside);
}

TEST_F(PrintStyleTableEditor, ShowsVariesForDifferentPensAndWritesAChoiceIntoAllSelectedStyles)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(true);
    // Pens 0 and 3 differ, which makes the box show *VARIES*. Position 5 gets a virtual pen only,
    // and position 3 stays untouched for comparison.
    table->getPlotStyleAt(1)->setData(withPen(0));
    table->getPlotStyleAt(2)->setData(withPen(3));
    OdPsPlotStyleData virtualPen;
    virtualPen.setVirtualPenNumber(200);
    table->getPlotStyleAt(5)->setData(virtualPen);
    store("Pens.ctb", *table);
    const auto editor = open("Pens.ctb");

    select(*editor, {1, 2});
    QSpinBox* pen = part<QSpinBox>(*editor, "pen");
    EXPECT_EQ(pen->text(), "*VARIES*");
    // The number 1 is neither of the two pens, so finding it in both styles proves that both were
    // written.
    pen->setValue(1);
    part<QComboBox>(*editor, "linetype")->setCurrentText("ISO Dash");
    part<QComboBox>(*editor, "fillStyle")->setCurrentText("Solid");
    part<QComboBox>(*editor, "lineEndStyle")->setCurrentText("Diamond");
    pressOk(*editor);
    EXPECT_EQ(editor->result(), QDialog::Accepted);

    const OdPsPlotStyleTablePtr saved = reread("Pens.ctb");
    for (const int position : {1, 2}) {
        const OdPsPlotStyleData data = saved->getPlotStyleAt(position)->data();
        EXPECT_EQ(data.physicalPenNumber(), 1);
        EXPECT_EQ(data.linetype(), OdPs::kISODash);
        EXPECT_EQ(data.fillStyle(), OdPs::kFsSolid);
        EXPECT_EQ(data.endStyle(), OdPs::kLesDiamond);
    }
    // Compares the whole record with a default one, so a stray write to any of its properties
    // would show.
    EXPECT_EQ(saved->getPlotStyleAt(3)->data(), OdPsPlotStyleData()) << "a style not selected stays";

    const auto reopened = open("Pens.ctb");
    select(*reopened, {1});
    EXPECT_EQ(part<QSpinBox>(*reopened, "pen")->value(), 1);
    select(*reopened, {3});
    // The box shows its lowest value, 0, as a word, which is why the text is checked here and not
    // the value.
    EXPECT_EQ(part<QSpinBox>(*reopened, "pen")->text(), "Automatic");
    EXPECT_EQ(part<QSpinBox>(*reopened, "screening")->value(), 100) << "a style's full screening";
    select(*reopened, {5});
    EXPECT_EQ(part<QSpinBox>(*reopened, "virtualPen")->value(), 200) << "virtual pens reach 254";
}

TEST_F(PrintStyleTableEditor, APenNumberBeyondTheBoxShowsItselfAndIsKept)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(true);
    table->getPlotStyleAt(1)->setData(withPen(5));
    // Both numbers lie above what their boxes can be set to, yet a file may hold them. They must
    // be shown as they are and must survive an OK that did not touch them.
    OdPsPlotStyleData beyond = withPen(40);
    beyond.setVirtualPenNumber(300);
    table->getPlotStyleAt(2)->setData(beyond);
    store("Pens.ctb", *table);
    const auto editor = open("Pens.ctb");
    QSpinBox* pen = part<QSpinBox>(*editor, "pen");

    // Pen 5 is shown first on purpose: a box that silently ignored 40 would go on showing 5.
    select(*editor, {1});
    EXPECT_EQ(pen->text(), "5");
    select(*editor, {2});
    EXPECT_EQ(pen->text(), "40") << "not the number of the style shown before";
    pressOk(*editor);

    const OdPsPlotStyleTablePtr saved = reread("Pens.ctb");
    EXPECT_EQ(saved->getPlotStyleAt(1)->data().physicalPenNumber(), 5);
    EXPECT_EQ(saved->getPlotStyleAt(2)->data().physicalPenNumber(), 40);

    // Stepped away and back, the box shows what the style now holds, not the number it had.
    const auto stepped = open("Pens.ctb");
    select(*stepped, {2});
    QSpinBox* steppedPen = part<QSpinBox>(*stepped, "pen");
    QSpinBox* virtualPen = part<QSpinBox>(*stepped, "virtualPen");
    EXPECT_EQ(virtualPen->text(), "300");
    // A box that shows a number beyond its range stands at its lowest value underneath. One step
    // up and one down therefore end at Automatic and not at 40 or 300, and the style now holds 0.
    for (QSpinBox* box : {steppedPen, virtualPen}) {
        box->stepUp();
        box->stepDown();
        EXPECT_EQ(box->text(), "Automatic") << box->objectName().toStdString();
    }
    // Leaving the style and coming back makes the editor fill the boxes from the style again, so
    // the old number must be gone from there too.
    select(*stepped, {1});
    select(*stepped, {2});
    EXPECT_EQ(steppedPen->text(), "Automatic");
    pressOk(*stepped);
    EXPECT_EQ(reread("Pens.ctb")->getPlotStyleAt(2)->data().physicalPenNumber(), 0);
    EXPECT_EQ(reread("Pens.ctb")->getPlotStyleAt(2)->data().virtualPenNumber(), 0);
}

TEST_F(PrintStyleTableEditor, ShowsTheFirstNamedStyleWithoutLettingItChange)
{
    storeNamed("Named.stb", {{"Thick", withPen(32)}});
    const auto editor = open("Named.stb");
    EXPECT_EQ(part<QLabel>(*editor, "regular")->text(), "Regular");
    EXPECT_TRUE(part<QPushButton>(*editor, "addStyle")->isEnabled());
    // Row 0 is Normal. Its values are shown, but the fields are disabled and it cannot be deleted.
    select(*editor, {0});
    EXPECT_FALSE(part<QSpinBox>(*editor, "pen")->isEnabled());
    EXPECT_FALSE(part<QTextEdit>(*editor, "styleDescr")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(*editor, "deleteStyle")->isEnabled());
    select(*editor, {1});
    EXPECT_TRUE(part<QSpinBox>(*editor, "pen")->isEnabled());
    EXPECT_TRUE(part<QPushButton>(*editor, "deleteStyle")->isEnabled());
    EXPECT_EQ(part<QSpinBox>(*editor, "pen")->value(), 32);
}

TEST_F(PrintStyleTableEditor, GrayscaleAndTheObjectsColourClearTheAssignedColour)
{
    storeNamed("Colours.stb", {{"Red", assignedColor(255, 0, 0)}, {"White", assignedColor(255, 255, 255)}});
    const auto editor = open("Colours.stb");
    const OdPsPlotStyleTablePtr table = reread("Colours.stb");
    select(*editor, {1});
    auto* color = part<CLuQtColorComboBox>(*editor, "color");
    EXPECT_FALSE(color->isCustomSelected());
    EXPECT_EQ(color->getColor().rgb(), 0xFF0000u);

    QComboBox* grayscale = part<QComboBox>(*editor, "grayscale");
    // Entry 1 turns grayscale on and entry 0 turns it off.
    grayscale->setCurrentIndex(1);
    pressOk(*editor);
    std::uint16_t policy = reread("Colours.stb")->getPlotStyleAt(1)->data().colorPolicy();
    // Masking with both bits checks two things at once: grayscale is set and the assigned colour
    // is cleared. Other bits, such as dithering, do not matter here.
    EXPECT_EQ(policy & (OdPs::kAssignedColor | OdPs::kGrayscale), OdPs::kGrayscale);

    const auto again = open("Colours.stb");
    select(*again, {1});
    // While grayscale is on, the colour box stands on the object's colour, but the style still
    // remembers its red.
    EXPECT_TRUE(part<CLuQtColorComboBox>(*again, "color")->isCustomSelected()) << "shows the object's colour";
    // Turning grayscale off gives the remembered red its bit back. White is different: it is also
    // the colour stored for the object's own, so after the same round trip the third style does
    // not count as having an assigned colour.
    part<QComboBox>(*again, "grayscale")->setCurrentIndex(0);
    select(*again, {2});
    part<QComboBox>(*again, "grayscale")->setCurrentIndex(1);
    part<QComboBox>(*again, "grayscale")->setCurrentIndex(0);
    pressOk(*again);
    const OdPsPlotStyleTablePtr saved = reread("Colours.stb");
    EXPECT_EQ(saved->getPlotStyleAt(1)->data().colorPolicy() & OdPs::kAssignedColor, OdPs::kAssignedColor)
        << "red is assigned again";
    EXPECT_EQ(saved->getPlotStyleAt(2)->data().colorPolicy() & OdPs::kAssignedColor, 0) << "white stays the object's";
}

TEST_F(PrintStyleTableEditor, TheObjectsColourIsStoredAsWhiteWithoutTheAssignedBit)
{
    storeNamed("Colours.stb", {{"Red", assignedColor(255, 0, 0)}});
    const auto editor = open("Colours.stb");
    select(*editor, {1});
    auto* color = part<CLuQtColorComboBox>(*editor, "color");
    // The test picks entry 0 by position, so it stops here if another entry has taken that place.
    ASSERT_EQ(color->itemText(0), "Use entity LineColor");
    color->setCurrentIndex(0);
    pressOk(*editor);
    const OdPsPlotStyleData data = reread("Colours.stb")->getPlotStyleAt(1)->data();
    // The colour and the policy are checked together, because white alone does not say whether it
    // was assigned: another test stores a style with an assigned white.
    EXPECT_EQ(data.color().color(), 0xC2FFFFFFu);
    EXPECT_EQ(data.colorPolicy() & OdPs::kAssignedColor, 0);
}

namespace {

// A Qt message handler is a plain function pointer, so the lambda that fills this list cannot
// capture a local one. It is cleared before use because it outlives the test.
QStringList g_messages;

} // namespace

// The colour control's handler is connected once, by hand: the form's connection by name finds nothing to warn of.
TEST_F(PrintStyleTableEditor, OpensWithoutAWarningAndItsColourControlStillWrites)
{
    storeNamed("Colours.stb", {{"Red", assignedColor(255, 0, 0)}});
    g_messages.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { g_messages << message; });
    const auto editor = open("Colours.stb");
    // The handler is put back as soon as the editor is open, so that later messages reach their
    // usual output again.
    qInstallMessageHandler(before);
    EXPECT_TRUE(g_messages.filter("connectSlotsByName").isEmpty()) << g_messages.join('\n').toStdString();

    // A missing connection would give no warning either, so the test goes on to prove that a
    // choice of colour still reaches the style.
    select(*editor, {1});
    part<CLuQtColorComboBox>(*editor, "color")->setCurrentIndex(0);
    pressOk(*editor);
    EXPECT_EQ(reread("Colours.stb")->getPlotStyleAt(1)->data().colorPolicy() & OdPs::kAssignedColor, 0);
}

TEST_F(PrintStyleTableEditor, ChoosingVariesGivesNoStyleAColour)
{
    storeNamed("Colours.stb", {{"Red", assignedColor(255, 0, 0)}, {"Green", assignedColor(0, 255, 0)}});
    const auto editor = open("Colours.stb");
    select(*editor, {1, 2});
    auto* color = part<CLuQtColorComboBox>(*editor, "color");
    // The entry is looked up by its text, since its position depends on what else the box lists.
    // Red and green differ, so it must be the current one.
    const int varies = color->findText("*VARIES*");
    ASSERT_GE(varies, 0);
    ASSERT_EQ(color->currentIndex(), varies);
    color->setCurrentIndex(0);
    color->setCurrentIndex(varies);
    // The first choice gave both the object's colour; choosing *VARIES* afterwards must not give them another.
    pressOk(*editor);
    const OdPsPlotStyleTablePtr saved = reread("Colours.stb");
    for (const int position : {1, 2}) {
        EXPECT_EQ(saved->getPlotStyleAt(position)->data().color().color(), 0xC2FFFFFFu);
        EXPECT_EQ(saved->getPlotStyleAt(position)->data().colorPolicy() & OdPs::kAssignedColor, 0);
    }
}

TEST_F(PrintStyleTableEditor, AddsANewNameAndRefusesATakenOne)
{
    storeNamed("Named.stb", {{"Thick", {}}});
    const auto editor = open("Named.stb");
    // The three steps are used in turn during one click: the name thick is given, the message
    // about it is confirmed, and the prompt that comes back is dismissed. Names clash regardless
    // of case, so thick meets Thick.
    dialogs.operate<CLuDlgAddPrintStyle>([](CLuDlgAddPrintStyle& prompt) {
        part<QLineEdit>(prompt, "styleEdit")->setText("thick");
        prompt.accept();
    });
    dialogs.press(QMessageBox::Ok);
    dialogs.operate<CLuDlgAddPrintStyle>([](CLuDlgAddPrintStyle& prompt) { prompt.reject(); });
    QTest::mouseClick(part<QPushButton>(*editor, "addStyle"), Qt::LeftButton);
    EXPECT_THAT(dialogs.messages(), ElementsAre("Duplicate name found."));
    EXPECT_THAT(listed(*editor), ElementsAre("Normal", "Thick"));

    dialogs.operate<CLuDlgAddPrintStyle>([](CLuDlgAddPrintStyle& prompt) {
        part<QLineEdit>(prompt, "styleEdit")->setText("Fine");
        prompt.accept();
    });
    QTest::mouseClick(part<QPushButton>(*editor, "addStyle"), Qt::LeftButton);
    EXPECT_THAT(listed(*editor), ElementsAre("Normal", "Thick", "Fine"));
    QListWidget* list = part<QListWidget>(*editor, "styleList");
    // The new style is the only one selected, and so the screening set below goes to Fine and to
    // no other style.
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(2)});
    EXPECT_TRUE(list->item(2)->flags() & Qt::ItemIsEditable) << "a new style can be renamed";
    // The count includes Normal.
    EXPECT_EQ(part<QLabel>(*editor, "styleNumber")->text(), "3");
    part<QSpinBox>(*editor, "screening")->setValue(40);
    pressOk(*editor);
    EXPECT_EQ(reread("Named.stb")->findPlotStyle("Fine")->data().screening(), 40);
}

TEST_F(PrintStyleTableEditor, RenamesInPlaceKeepingTheStyleAndRefusesAClash)
{
    OdPsPlotStyleData wide = withPen(9);
    wide.setLineweight(4);
    storeNamed("Named.stb", {{"Alpha", wide}, {"Beta", {}}});
    {
        // storeNamed sets only the data records, so the description is added by loading the table
        // and storing it once more.
        const OdPsPlotStyleTablePtr table = reread("Named.stb");
        table->findPlotStyle("Alpha")->setDescription("Wide lines");
        store("Named.stb", *table);
    }
    const auto editor = open("Named.stb");
    QListWidget* list = part<QListWidget>(*editor, "styleList");
    // Makes the row current as well as selected, as a click in the list would, which the select
    // helper does not do.
    list->setCurrentRow(1);
    settle();

    // The answer is prepared first, because the refusal comes up while setText is still running.
    dialogs.press(QMessageBox::Ok);
    // BETA clashes with Beta, as case is ignored, and the row has to go back to the name it had.
    list->item(1)->setText("BETA");
    EXPECT_THAT(dialogs.messages(), ElementsAre("Print style with such name already exists."));
    EXPECT_EQ(list->item(1)->text(), "Alpha");

    // No events are processed between the rename and the next change, so the editor must already
    // know the style by its new name when the screening is written.
    list->item(1)->setText("Gamma");
    part<QSpinBox>(*editor, "screening")->setValue(60);
    pressOk(*editor);
    const OdPsPlotStyleTablePtr saved = reread("Named.stb");
    ASSERT_EQ(saved->plotStyleSize(), 3);
    // The renamed style is still at position 1 with its description, pen and lineweight: it was
    // renamed in place, not deleted and added again.
    const OdPsPlotStylePtr gamma = saved->getPlotStyleAt(1);
    EXPECT_EQ(gamma->name(), "Gamma");
    EXPECT_EQ(gamma->description(), "Wide lines");
    EXPECT_EQ(gamma->data().physicalPenNumber(), 9);
    EXPECT_EQ(gamma->data().lineweight(), 4);
    EXPECT_EQ(gamma->data().screening(), 60) << "a change right after the rename reaches the renamed style";
}

TEST_F(PrintStyleTableEditor, TheFirstRowIsNeverRenamedAndDeletingTwoKeepsTheRest)
{
    storeNamed("Named.stb", {{"A", {}}, {"B", {}}, {"C", {}}});
    const auto editor = open("Named.stb");
    QListWidget* list = part<QListWidget>(*editor, "styleList");
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(list->item(1)->flags() & Qt::ItemIsEditable);

    // The two rows are not neighbours. Once row 1 is gone, C moves from row 3 to row 2, so
    // deleting by the old row numbers would miss it.
    select(*editor, {1, 3});
    QTest::mouseClick(part<QPushButton>(*editor, "deleteStyle"), Qt::LeftButton);
    EXPECT_THAT(listed(*editor), ElementsAre("Normal", "B"));
    // The current row falls back to Normal, which cannot be deleted, and so the button is
    // disabled.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(part<QPushButton>(*editor, "deleteStyle")->isEnabled());
    pressOk(*editor);
    EXPECT_EQ(reread("Named.stb")->plotStyleSize(), 2);
}

TEST_F(PrintStyleTableEditor, KeepsTheScaleFactorForTextThatIsNoNumber)
{
    storeNamed("Named.stb", {});
    const auto editor = open("Named.stb");
    part<QCheckBox>(*editor, "checkScaleFactor")->setChecked(true);
    QLineEdit* factor = part<QLineEdit>(*editor, "scaleFactor");
    EXPECT_TRUE(factor->isEnabled());
    // The field starts with 1.0; selecting it all makes the typed text replace it instead of
    // adding to it.
    factor->selectAll();
    QTest::keyClicks(factor, "0.5");
    // Whether the letter is kept out of the field or leaves 0.5x in it, the last valid number,
    // 0.5, is what must be saved.
    QTest::keyClicks(factor, "x");
    pressOk(*editor);
    const OdPsPlotStyleTablePtr saved = reread("Named.stb");
    EXPECT_TRUE(saved->isApplyScaleFactor());
    EXPECT_EQ(saved->scaleFactor(), 0.5);
}

TEST_F(PrintStyleTableEditor, OkThatCannotWriteWarnsKeepsTheFileAndStaysOpen)
{
    storeNamed("Named.stb", {{"Thick", {}}});
    const QByteArray before = contentsOf(pathOf("Named.stb"));
    const auto editor = open("Named.stb");
    select(*editor, {1});
    part<QSpinBox>(*editor, "pen")->setValue(5);
    {
        // The plain services are in force for this one OK only. Writing straight over the file
        // could leave it cut short, so the editor warns and does not write.
        const PlainFiles plain;
        pressOk(*editor);
    }
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(contentsOf(pathOf("Named.stb")), before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("The print style table could not be saved"));

    // With the opened file gone, OK must warn again and must not create a new file under the old
    // name.
    ASSERT_TRUE(QFile::rename(pathOf("Named.stb"), pathOf("Moved.stb")));
    pressOk(*editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(QFile::exists(pathOf("Named.stb")));

    ASSERT_TRUE(QFile::rename(pathOf("Moved.stb"), pathOf("Named.stb")));
    // The third attempt succeeds with the pen set before the first, so the failed ones have not
    // lost the user's change.
    pressOk(*editor);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(reread("Named.stb")->findPlotStyle("Thick")->data().physicalPenNumber(), 5);
}

TEST_F(PrintStyleTableEditor, SaveAsWritesTheChosenFileAndOkStillTheOpenedOne)
{
    storeNamed("Named.stb", {{"Thick", {}}});
    const auto editor = open("Named.stb");
    select(*editor, {1});
    part<QSpinBox>(*editor, "pen")->setValue(7);
    {
        // The frame stands in for the file dialog and answers with a name that has no extension;
        // the editor adds .stb, as the check on Copy.stb shows.
        const ChoosingFrame frame(pathOf("Copy"));
        QTest::mouseClick(part<QPushButton>(*editor, "saveAs"), Qt::LeftButton);
        EXPECT_EQ(frame.last().folder, GetLuSystemServices()->GetPrintStyleFolder());
        EXPECT_TRUE(frame.last().filter.startsWith("STB files (*.stb)"));
    }
    EXPECT_EQ(reread("Copy.stb")->findPlotStyle("Thick")->data().physicalPenNumber(), 7);
    // The opened file still has pen 0: Save As writes the changes to the copy and leaves the
    // original for OK.
    EXPECT_EQ(reread("Named.stb")->findPlotStyle("Thick")->data().physicalPenNumber(), 0);

    {
        // The chosen folder does not exist. The editor must report the failure, must not create
        // the folder and must stay open.
        const ChoosingFrame frame(pathOf("absent/Lost.stb"));
        QTest::mouseClick(part<QPushButton>(*editor, "saveAs"), Qt::LeftButton);
    }
    EXPECT_EQ(dialogs.messages().size(), 1) << "a failed Save As says so";
    EXPECT_FALSE(QFileInfo::exists(pathOf("absent")));
    EXPECT_TRUE(editor->isVisible());

    pressOk(*editor);
    EXPECT_EQ(reread("Named.stb")->findPlotStyle("Thick")->data().physicalPenNumber(), 7);
}

TEST_F(PrintStyleTableEditor, ShowsLineweightsInTheTablesUnitAndTheSharedOneCurrent)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    table->setLineweights({0.25, 0.5, 1.0});
    OdPsPlotStyleData thick;
    // A style refers to its width by position, counted from 1, and 0 stands for the object's own
    // width. Here 3 means 1.0 mm, and the combo box uses the same numbers because its entry 0 is
    // the object's.
    thick.setLineweight(3);
    table->addNewPlotStyle("A")->setData(thick);
    table->addNewPlotStyle("B")->setData(thick);
    table->addNewPlotStyle("C");
    store("Millimetres.stb", *table);
    // Both files hold the same widths in millimetres and differ only in the unit to show: 0.25 /
    // 25.4 is 0.0098 inches when rounded to four places.
    table->setDisplayCustomLineweightUnits(true);
    store("Inches.stb", *table);

    const auto inches = open("Inches.stb");
    QComboBox* lineweight = part<QComboBox>(*inches, "lineweight");
    EXPECT_EQ(lineweight->itemText(0), "Use entity LineWeight");
    EXPECT_EQ(lineweight->itemText(1), "0.0098''");
    const auto millimetres = open("Millimetres.stb");
    lineweight = part<QComboBox>(*millimetres, "lineweight");
    EXPECT_EQ(lineweight->itemText(1), "0.2500 mm");
    select(*millimetres, {1, 2});
    EXPECT_EQ(lineweight->currentIndex(), 3);
    // B uses width 3 while C uses the object's, so no entry is current.
    select(*millimetres, {2, 3});
    EXPECT_EQ(lineweight->currentIndex(), -1);
}

TEST_F(PrintStyleTableEditor, ListsEachLinetypeAtThePlaceOfTheValueItStandsFor)
{
    storeNamed("Named.stb", {});
    const auto editor = open("Named.stb");
    // The array is in the order of the list, and the values are those stored in the file. The two
    // orders differ: Dash Dot is first in the list but has the value 3.
    const struct {
        const char* text;
        OdPs::LineType value;
    } linetypes[] = {
        {"Dash Dot", OdPs::LineType(3)},
        {"Dashed", OdPs::LineType(1)},
        {"Dotted", OdPs::LineType(2)},
        {"Long Dash", OdPs::LineType(6)},
        {"Long Dash Dot", OdPs::LineType(14)},
        {"Long Dash Dot Dot", OdPs::LineType(13)},
        {"Long Dash Short Dash", OdPs::LineType(12)},
        {"Long Dash X2", OdPs::LineType(9)},
        {"Medium Dash", OdPs::LineType(5)},
        {"Medium Dash Dot Short Dash Dot", OdPs::LineType(15)},
        {"Medium Dash X2", OdPs::LineType(8)},
        {"Medium Dash Short Dash Short Dash", OdPs::LineType(11)},
        {"Medium Long Dash", OdPs::LineType(10)},
        {"Short Dash", OdPs::LineType(4)},
        {"Short Dash X2", OdPs::LineType(7)},
        {"Solid", OdPs::LineType(0)},
        {"Sparse Dot", OdPs::LineType(16)},
        {"Use entity LineStyle", OdPs::LineType(31)},
        {"ISO Dash", OdPs::LineType(17)},
        {"ISO Dash Dot", OdPs::LineType(25)},
        {"ISO Dash Double Dot", OdPs::LineType(27)},
        {"ISO Dash Space", OdPs::LineType(18)},
        {"ISO Dash Triple Dot", OdPs::LineType(29)},
        {"ISO Dot", OdPs::LineType(22)},
        {"ISO Double Dash Dot", OdPs::LineType(26)},
        {"ISO Double Dash Double Dot", OdPs::LineType(28)},
        {"ISO Double Dash Triple Dot", OdPs::LineType(30)},
        {"ISO Long Dash Dot", OdPs::LineType(19)},
        {"ISO Long Dash Double Dot", OdPs::LineType(20)},
        {"ISO Long Dash Double Short Dash", OdPs::LineType(24)},
        {"ISO Long Dash Short Dash", OdPs::LineType(23)},
        {"ISO Long Dash Triple Dot", OdPs::LineType(21)},
    };
    QComboBox* linetype = part<QComboBox>(*editor, "linetype");
    // Stops the test before the loop could read past the end of the array.
    ASSERT_EQ(linetype->count(), int(std::size(linetypes)));
    for (int position = 0; position < linetype->count(); ++position) {
        EXPECT_EQ(linetype->itemText(position), linetypes[position].text);
        // The overload taking a position returns the value, and the one taking a value returns the
        // position. Dash Dot must give 3 for position 0 and 0 for value 3.
        EXPECT_EQ(editor->getLineType(position), linetypes[position].value) << linetypes[position].text;
        EXPECT_EQ(editor->getLineType(linetypes[position].value), position) << linetypes[position].text;
    }
}

TEST(PrintStyleTableMaps, GiveUseTheObjectsOutsideTheirTables)
{
    // The table does not exist, so the editor is not ready, but the maps need no table.
    CLuDlgPlotStyleTable editor(nullptr, "Absent.stb", CLuString());
    EXPECT_EQ(editor.getLineType(-1), OdPs::kUseObjectLinetype);
    // 40 is no linetype, so the answer is 17, the position of Use entity LineStyle in the list
    // checked above. The argument's type picks the overload: a plain int is a position and an
    // enumerator is a value.
    EXPECT_EQ(editor.getLineType(OdPs::LineType(40)), 17);
    EXPECT_EQ(editor.getLineType(18), OdPs::kISODash);
    EXPECT_EQ(editor.getLineType(OdPs::kISODash), 18);
    EXPECT_EQ(editor.getFillStyle(OdPs::FillStyle(63)), 9);
    EXPECT_EQ(editor.getFillStyle(6), OdPs::kFsSolid);
    EXPECT_EQ(editor.getJoinStyle(OdPs::LineJoinStyle(4)), 4);
    EXPECT_EQ(editor.getJoinStyle(7), OdPs::kLjsUseObject);
    EXPECT_EQ(editor.getJoinStyle(OdPs::kLjsMiter), 2);
    EXPECT_EQ(editor.getLineEndStyle(5), OdPs::kLesUseObject);
    EXPECT_EQ(editor.getLineEndStyle(OdPs::kLesSquare), 3);
}

// The lineweight table

class LineweightTable : public WorkbenchTest {
protected:
    // The widths are out of order on purpose, so that sorting must move them. W1, W2 and W3
    // designate positions 1, 2 and 3, which are 2.0, 10.0 and 1.5 mm.
    LineweightTable()
    {
        table->setLineweights({2.0, 10.0, 1.5});
        for (const int position : {1, 2, 3}) {
            OdPsPlotStyleData data;
            data.setLineweight(position);
            table->addNewPlotStyle(QStringLiteral("W%1").arg(position))->setData(data);
        }
    }

    QTableWidget* list(CLuDlgPlotEditLineweights& dialog) { return part<QTableWidget>(dialog, "lineweights"); }

    QStringList widths(CLuDlgPlotEditLineweights& dialog)
    {
        QStringList texts;
        for (int row = 0; row < list(dialog)->rowCount(); ++row)
            texts << list(dialog)->item(row, 0)->text();
        return texts;
    }

    /// The width, in millimetres, that each style designates.
    std::vector<double> widthsOfStyles() const
    {
        std::vector<double> widths;
        // Starts at 1 to skip Normal, which designates no width of its own here. A style counts
        // widths from 1 and getLineweightAt from 0, hence the subtraction.
        for (int position = 1; position < table->plotStyleSize(); ++position)
            widths.push_back(table->getLineweightAt(int(table->getPlotStyleAt(position)->data().lineweight()) - 1));
        return widths;
    }

    // Shared with the dialogs under test, so after OK their changes are read from here directly.
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
};

TEST_F(LineweightTable, SortsWidthsByNumberAndKeepsEachStyleOnItsWidth)
{
    CLuDlgPlotEditLineweights dialog(table.get());
    dialog.show();
    QHeaderView* header = list(dialog)->horizontalHeader();
    // Header clicks go to the header's viewport; five pixels in from the section's left edge is
    // inside the column and clear of its border on that side.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    const QStringList sorted = widths(dialog);
    // Either direction is accepted, because a dialog goes on from the order an earlier one left.
    // As text the widths would come out as 1.5, 10, 2, which matches neither.
    const bool ascending = sorted == QStringList{"1.5000", "2.0000", "10.0000"};
    EXPECT_TRUE((ascending || sorted == QStringList{"10.0000", "2.0000", "1.5000"})) << sorted.join(' ').toStdString();

    const std::vector<double> before = widthsOfStyles();
    part<QRadioButton>(dialog, "inches")->setChecked(true);
    pressOk(dialog);
    // The table stays in millimetres although inches are shown. In ascending order the list
    // becomes 1.5, 2.0, 10.0, so W1 must now refer to position 2, W2 to 3 and W3 to 1 for the
    // styles to keep their widths.
    EXPECT_EQ(table->lineweights(), (ascending ? OdArray<double>{1.5, 2.0, 10.0} : OdArray<double>{10.0, 2.0, 1.5}));
    EXPECT_EQ(widthsOfStyles(), before);
    EXPECT_TRUE(table->isDisplayCustomLineweightUnits()) << "the unit chosen is the table's";
}

TEST_F(LineweightTable, TakesWidthsUpTo200MillimetresInEitherUnit)
{
    CLuDlgPlotEditLineweights dialog(table.get());
    dialog.show();
    part<QRadioButton>(dialog, "inches")->setChecked(true);
    // The shown texts are the millimetres divided by 25.4 and rounded to four places: 2.0 gives
    // 0.0787 and 1.5 gives 0.0591.
    EXPECT_EQ(widths(dialog), (QStringList{"0.0787", "0.3937", "0.0591"}));

    // 7.874 inches are 199.9996 mm and just fit; 7.8741 inches are a little over 200 mm, so that
    // row goes back to its earlier text.
    list(dialog)->item(0, 0)->setText("7.874");
    list(dialog)->item(1, 0)->setText("7.8741");
    EXPECT_EQ(list(dialog)->item(0, 0)->text(), "7.874") << "an accepted entry keeps its typed form";
    EXPECT_EQ(list(dialog)->item(1, 0)->text(), "0.3937");
    part<QRadioButton>(dialog, "millimeters")->setChecked(true);
    // Too large, negative, more than four decimals and empty. Each is refused with a message,
    // which together with the 7.8741 above makes five.
    for (const char* refused : {"200.0001", "-0.1", "0.12345", ""})
        list(dialog)->item(2, 0)->setText(refused);
    EXPECT_EQ(list(dialog)->item(2, 0)->text(), "1.5000");
    EXPECT_EQ(dialogs.messages().size(), 5);
    EXPECT_THAT(dialogs.messages(),
                Contains("Custom LineWeight must be equal or greater than 0 and less or equal to 200mm(7.874\")"));

    pressOk(dialog);
    EXPECT_NEAR(table->getLineweightAt(0), 199.9996, 1e-9);
    // The width is still exactly 10.0. Had it been read back from the shown 0.3937 inches, it
    // would have become 9.99998.
    EXPECT_EQ(table->getLineweightAt(1), 10.0);
    EXPECT_FALSE(table->isDisplayCustomLineweightUnits());
}

// A style that designates a width the list does not have, as a damaged table may hold, keeps it when the list is
// sorted; the first colour of a colour-dependent table counts as any other.
TEST_F(LineweightTable, MarksTheWidthOfTheFirstColourAndLeavesAStyleBeyondTheListAlone)
{
    const OdPsPlotStyleTablePtr colours = services()->createPlotStyleTable(true);
    colours->setLineweights({2.0, 10.0, 1.5});
    // Works on a copy of the style's record and sets it again, so the other properties stay as
    // they were.
    const auto designate = [&](int position, double lineweight) {
        OdPsPlotStyleData data = colours->getPlotStyleAt(position)->data();
        data.setLineweight(lineweight);
        colours->getPlotStyleAt(position)->setData(data);
    };
    // Clears the lineweight of all styles first, so that the marks checked below can only come
    // from the two set next.
    for (int position = 0; position < colours->plotStyleSize(); ++position)
        designate(position, 0);
    // Position 0 is a real colour here, not a Normal to be skipped. It designates the second
    // width, 10.0, in row 1, while the 9 given to the next style lies beyond the three widths.
    designate(0, 2);
    designate(1, 9);
    CLuDlgPlotEditLineweights dialog(colours.get());
    dialog.show();
    const auto inUse = [&](int row) { return list(dialog)->item(row, 1)->data(Qt::UserRole).toInt(); };
    EXPECT_EQ(inUse(0), 0);
    EXPECT_EQ(inUse(1), 1) << "used by the first colour";
    EXPECT_EQ(inUse(2), 0);

    QHeaderView* header = list(dialog)->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    pressOk(dialog);
    // After sorting, the position stored in the first colour may be another one, so the width it
    // leads to is compared and not the number. The 9 has no width to follow and stays as it is.
    EXPECT_EQ(colours->getLineweightAt(int(colours->getPlotStyleAt(0)->data().lineweight()) - 1), 10.0);
    EXPECT_EQ(colours->getPlotStyleAt(1)->data().lineweight(), 9);
}

TEST_F(LineweightTable, CancelLeavesTheTableAsItWas)
{
    {
        CLuDlgPlotEditLineweights dialog(table.get());
        dialog.show();
        // Both the unit and a width are changed before Cancel, as OK would store either of them in
        // the table.
        part<QRadioButton>(dialog, "inches")->setChecked(true);
        list(dialog)->item(0, 0)->setText("1");
        QTest::mouseClick(part<QPushButton>(dialog, "cancelbtn"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(table->lineweights(), (OdArray<double>{2.0, 10.0, 1.5}));
    EXPECT_FALSE(table->isDisplayCustomLineweightUnits());
}

TEST_F(LineweightTable, MarksTheWidthsInUseAndSortsThemAsWholeRowsAcrossDialogs)
{
    // The fourth width is one that none of the three styles designates.
    table->setLineweights({2.0, 10.0, 1.5, 0.5});
    const auto clickHeader = [&](CLuDlgPlotEditLineweights& dialog, int column) {
        QHeaderView* header = list(dialog)->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    // The second column holds 1 under Qt::UserRole for a width in use and 0 for the others;
    // sorting by that column goes by use.
    const auto inUse = [&](CLuDlgPlotEditLineweights& dialog, int row) {
        return list(dialog)->item(row, 1)->data(Qt::UserRole).toInt();
    };

    QStringList firstOrder;
    {
        CLuDlgPlotEditLineweights dialog(table.get());
        dialog.show();
        EXPECT_EQ(inUse(dialog, 3), 0);
        EXPECT_FALSE(list(dialog)->item(3, 1)->data(Qt::DecorationRole).isValid()) << "no style uses 0.5 mm";
        EXPECT_TRUE(list(dialog)->item(0, 1)->data(Qt::DecorationRole).isValid());
        EXPECT_FALSE(list(dialog)->item(0, 1)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable));

        clickHeader(dialog, 1);
        // The first click may sort either way, so a second one follows if the widths in use came
        // out on top. In ascending order 0.5 is then first, being the only width not in use.
        if (inUse(dialog, 0) == 1)
            clickHeader(dialog, 1);
        ASSERT_EQ(inUse(dialog, 0), 0) << "ascending lists the widths that no style uses first";
        EXPECT_EQ(list(dialog)->item(0, 0)->text(), "0.5000");

        clickHeader(dialog, 0);
        firstOrder = widths(dialog);
        clickHeader(dialog, 0);
        EXPECT_NE(widths(dialog), firstOrder) << "a second click turns the order round";

        // Each row shows its own width in the other unit, wherever sorting put it.
        part<QRadioButton>(dialog, "inches")->setChecked(true);
        for (int row = 0; row < list(dialog)->rowCount(); ++row) {
            // The first column keeps the width's position in the table under Qt::UserRole. That
            // position travels with the row and stays valid here, because the table itself is not
            // changed before OK.
            const double millimetres = table->getLineweightAt(list(dialog)->item(row, 0)->data(Qt::UserRole).toInt());
            EXPECT_EQ(list(dialog)->item(row, 0)->text(), QString::number(millimetres / 25.4, 'f', 4)) << row;
        }
    }
    CLuDlgPlotEditLineweights later(table.get());
    later.show();
    // firstOrder was taken in millimetres, and the texts can only be compared in the same unit.
    part<QRadioButton>(later, "millimeters")->setChecked(true);
    // The first dialog ended on the reversed order, so a single click here turns it back to
    // firstOrder.
    clickHeader(later, 0);
    EXPECT_EQ(widths(later), firstOrder) << "a later dialog goes on from the order the last one left";
}

TEST_F(PrintStyleTableEditor, TheContextMenuOffersWhatTheSelectionAllows)
{
    storeNamed("Named.stb", {{"A", {}}, {"B", {}}});
    const auto editor = open("Named.stb");
    QListWidget* list = part<QListWidget>(*editor, "styleList");
    struct Offer {
        bool add = false;
        bool remove = false;
        bool rename = false;
    };
    const auto offered = [&](const QPoint& at) {
        Offer offer;
        // Captures offer by reference and has to run before sendEvent returns, which works because
        // the menu runs its own event loop while it is open. The actions are read in menu order:
        // add, delete, rename.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            const QList<QAction*> actions = menu->actions();
            offer = {actions[0]->isEnabled(), actions[1]->isEnabled(), actions[2]->isEnabled()};
            menu->close();
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        return offer;
    };

    // With two ordinary styles selected, all three entries are available, renaming included.
    select(*editor, {1, 2});
    const Offer onSecond = offered(list->visualItemRect(list->item(2)).center());
    EXPECT_TRUE(onSecond.add && onSecond.remove && onSecond.rename);
    select(*editor, {0, 1});
    const Offer onFirst = offered(list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(onFirst.add);
    EXPECT_FALSE(onFirst.remove) << "the first style is among the selected";
    EXPECT_FALSE(onFirst.rename);

    // A point just above the lower edge of the viewport lies below the three rows, so no item is
    // hit. Adding stays possible, but there is nothing to rename and the list has no current item.
    const Offer onNothing = offered(QPoint(5, list->viewport()->height() - 5));
    EXPECT_TRUE(onNothing.add);
    EXPECT_FALSE(onNothing.rename);
    EXPECT_EQ(list->currentItem(), nullptr);
}

TEST_F(PrintStyleTableEditor, AColourDependentTableHasNoContextMenu)
{
    // The extension is in capitals, so the kind of table must be recognised whatever its case.
    store("Plotter.CTB", *services()->createPlotStyleTable(true));
    const auto editor = open("Plotter.CTB");
    QListWidget* list = part<QListWidget>(*editor, "styleList");
    bool shown = false;
    // If a menu did open, this would close it again, so the test would fail instead of waiting for
    // a user.
    QTimer::singleShot(0, [&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            shown = true;
            menu->close();
        }
    });
    const QPoint at = list->visualItemRect(list->item(2)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    // Without a menu no event loop has run yet. The timer must fire now, while the local variable
    // it refers to still exists.
    settle();
    EXPECT_FALSE(shown);
}

TEST_F(PrintStyleTableEditor, DiffersInDescriptionsUntilOneIsTypedForAll)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    table->addNewPlotStyle("A")->setDescription("First");
    table->addNewPlotStyle("B")->setDescription("Second");
    store("Named.stb", *table);
    const auto editor = open("Named.stb");
    select(*editor, {1, 2});
    QTextEdit* description = part<QTextEdit>(*editor, "styleDescr");
    // Two different descriptions are shown as an empty field, and merely looking at them must not
    // write that emptiness into the styles, as the next selection shows.
    EXPECT_EQ(description->toPlainText(), "");
    select(*editor, {2});
    EXPECT_EQ(description->toPlainText(), "Second");
    select(*editor, {1, 2});
    // Typing is what makes the text common: it is written to both selected styles.
    QTest::keyClicks(description, "Wide");
    pressOk(*editor);
    const OdPsPlotStyleTablePtr saved = reread("Named.stb");
    EXPECT_EQ(saved->findPlotStyle("A")->description(), "Wide");
    EXPECT_EQ(saved->findPlotStyle("B")->description(), "Wide");
    EXPECT_EQ(saved->description(), table->description()) << "the table's own description is another";
}

TEST_F(PrintStyleTableEditor, DitherIsItsOwnBitOfTheColourPolicy)
{
    storeNamed("Named.stb", {{"Red", assignedColor(255, 0, 0)}});
    const auto editor = open("Named.stb");
    select(*editor, {1});
    QComboBox* dither = part<QComboBox>(*editor, "dither");
    EXPECT_EQ(dither->currentText(), "On");
    dither->setCurrentText("Off");
    pressOk(*editor);
    // The comparison is with the whole policy, not a masked part, so switching dither off must
    // clear its bit and leave the assigned colour alone.
    EXPECT_EQ(reread("Named.stb")->findPlotStyle("Red")->data().colorPolicy(), OdPs::kAssignedColor);

    const auto reopened = open("Named.stb");
    select(*reopened, {1});
    part<QComboBox>(*reopened, "dither")->setCurrentText("On");
    pressOk(*reopened);
    EXPECT_EQ(reread("Named.stb")->findPlotStyle("Red")->data().colorPolicy(), OdPs::kAssignedColor | OdPs::kDithering);
}

TEST_F(PrintStyleTableEditor, ListsTheLineweightsOnceAsTheirTableLeftThem)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    table->setLineweights({0.25, 0.5});
    OdPsPlotStyleData thick;
    thick.setLineweight(2);
    table->addNewPlotStyle("Thick")->setData(thick);
    store("Named.stb", *table);
    const auto editor = open("Named.stb");
    select(*editor, {1});
    // Prepared before the button is pressed. Row 1 is the second width, 0.5 mm, which is the one
    // the selected style uses.
    dialogs.operate<CLuDlgPlotEditLineweights>([](CLuDlgPlotEditLineweights& lineweights) {
        part<QTableWidget>(lineweights, "lineweights")->item(1, 0)->setText("0.7");
        pressOk(lineweights);
    });
    QTest::mouseClick(part<QPushButton>(*editor, "editLineweights"), Qt::LeftButton);
    QComboBox* lineweight = part<QComboBox>(*editor, "lineweight");
    // The object's entry and two widths make three. A box that was filled again without being
    // emptied would have more.
    ASSERT_EQ(lineweight->count(), 3);
    EXPECT_EQ(lineweight->itemText(1), "0.2500 mm");
    EXPECT_EQ(lineweight->itemText(2), "0.7000 mm");
    EXPECT_EQ(lineweight->currentIndex(), 2) << "the selected style's width, changed";
}

TEST_F(PrintStyleTableEditor, TheContextMenusAddAsksForTheNewStylesName)
{
    storeNamed("Named.stb", {});
    const auto editor = open("Named.stb");
    QListWidget* list = part<QListWidget>(*editor, "styleList");
    dialogs.operate<CLuDlgAddPrintStyle>([](CLuDlgAddPrintStyle& prompt) {
        part<QLineEdit>(prompt, "styleEdit")->setText("Fine");
        prompt.accept();
    });
    // The table has no style but Normal, whose row offers Add as well.
    addFromTheContextMenuOf(*list, 0);
    settle();
    EXPECT_THAT(listed(*editor), ElementsAre("Normal", "Fine"));
}

namespace {

/// A translation of the word that names the styles of a colour-dependent table.
class ColourInGerman : public QTranslator {
public:
    // Installs itself when created and removes itself when destroyed, so the translation lasts as
    // long as the local variable.
    ColourInGerman() { QCoreApplication::installTranslator(this); }
    ~ColourInGerman() override { QCoreApplication::removeTranslator(this); }

    // A translator that has loaded no file counts as empty, and installTranslator reports failure
    // for an empty one.
    bool isEmpty() const override { return false; }
    // Answers for this one word of the editor only. A null string tells Qt to go on to the other
    // translators and at last to the source text.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "CLuDlgPlotStyleTable") == 0 && qstrcmp(source, "Color") == 0 ? QStringLiteral("Farbe")
                                                                                              : QString();
    }
};

} // namespace

TEST_F(PrintStyleTableEditor, AStyleListedUnderTheTranslatedColourIsTheTablesOwn)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(true);
    // The eighth style gets a space in place of the underscore, so the editor must find the
    // style's own name again for either form.
    table->renamePlotStyle(table->getPlotStyleAt(7).get(), "Color 8");
    store("Plotter.ctb", *table);
    // Installed before the editor opens, because the names are translated when the list is filled.
    const ColourInGerman german;
    const auto editor = open("Plotter.ctb");
    const QStringList names = listed(*editor);
    EXPECT_EQ(names[6], "Farbe_7");
    EXPECT_EQ(names[7], "Farbe 8");
    select(*editor, {6, 7});
    part<QSpinBox>(*editor, "pen")->setValue(9);
    pressOk(*editor);
    const OdPsPlotStyleTablePtr saved = reread("Plotter.ctb");
    // The file keeps the untranslated names. Looking for Farbe_7 in the table would find no style,
    // and the pen would be lost.
    EXPECT_EQ(saved->findPlotStyle("Color_7")->data().physicalPenNumber(), 9);
    EXPECT_EQ(saved->findPlotStyle("Color 8")->data().physicalPenNumber(), 9);
}

TEST_F(PrintStyleTableEditor, TheEditorAndItsDialogsOpenThePrintStyleHelpPage)
{
    const QStringList paths = GetLuSystemServices()->GetSearchPaths();
    ASSERT_TRUE(QDir(folder.path()).mkpath("help"));
    // An empty file is enough: the help page only has to exist below a search path to be opened.
    QFile page(pathOf("help/2206.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    GetLuSystemServices()->SetSearchPaths({folder.path()});
    const OpenedLinks desktop;
    // All three dialogs have a button box of the same name, so one helper serves the editor, the
    // prompt and the lineweight dialog.
    const auto pressHelp = [](QWidget& dialog) {
        part<CLuQtDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Help)->click();
    };

    storeNamed("Named.stb", {});
    const auto editor = open("Named.stb");
    pressHelp(*editor);
    dialogs.operate<CLuDlgAddPrintStyle>([&](CLuDlgAddPrintStyle& prompt) {
        pressHelp(prompt);
        prompt.reject();
    });
    QTest::mouseClick(part<QPushButton>(*editor, "addStyle"), Qt::LeftButton);
    dialogs.operate<CLuDlgPlotEditLineweights>([&](CLuDlgPlotEditLineweights& lineweights) {
        pressHelp(lineweights);
        lineweights.reject();
    });
    QTest::mouseClick(part<QPushButton>(*editor, "editLineweights"), Qt::LeftButton);
    // Put back before the ASSERT below, which leaves the test at once if it fails.
    GetLuSystemServices()->SetSearchPaths(paths);

    ASSERT_EQ(desktop.opened().size(), 3) << dialogs.messages().join('\n').toStdString();
    for (const QUrl& page : desktop.opened())
        EXPECT_EQ(QFileInfo(page.toLocalFile()).fileName(), "2206.html");
}

TEST_F(PrintStyleTableEditor, SaysWhyAColourDependentTableUnderANamedTablesNameTakesNoNewStyle)
{
    // The content is colour-dependent but the extension is that of a named table, so the context
    // menu offers Add and the table itself has to refuse it.
    store("Plotter.stb", *services()->createPlotStyleTable(true));
    const auto editor = open("Plotter.stb");
    QListWidget* list = part<QListWidget>(*editor, "styleList");
    dialogs.operate<CLuDlgAddPrintStyle>([](CLuDlgAddPrintStyle& prompt) {
        part<QLineEdit>(prompt, "styleEdit")->setText("Extra");
        prompt.accept();
    });
    // The refusal is shown after the prompt has been accepted, so its answer is lined up second.
    dialogs.press(QMessageBox::Ok);
    addFromTheContextMenuOf(*list, 3);
    settle();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("colour-dependent")) << dialogs.messages()[0].toStdString();
    EXPECT_EQ(list->count(), 255);
}

TEST_F(LineweightTable, TakesAWidthWrittenWithAPointWhateverTheLanguage)
{
    // A default-constructed QLocale is a copy of the present default, kept here so that it can be
    // set again.
    const QLocale before;
    // German writes decimals with a comma, so reading the width by the locale's rules would not
    // take 0.5 as one half.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        CLuDlgPlotEditLineweights dialog(table.get());
        dialog.show();
        list(dialog)->item(0, 0)->setText("0.5");
        EXPECT_EQ(list(dialog)->item(0, 0)->text(), "0.5");
        pressOk(dialog);
    }
    // Restored before the checks, so the German default is gone whatever their outcome.
    QLocale::setDefault(before);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(table->getLineweightAt(0), 0.5);
}
