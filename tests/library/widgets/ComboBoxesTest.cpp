/*
 * Drives combo box widgets with real key, mouse and wheel events, or direct calls, and checks the
 * entries, the current row and the signals that follow. Most boxes go through add(), which puts
 * them into the shown form and hands them a context where they take one. Some tests replace state
 * that outlives them, such as the host gate or the font search paths, and put it back before their
 * last checks. Where a key opens a dialog, the handler that works the dialog is registered first.
 */
#include "FormTest.h"
#include "core/host/LuORVELQTGate.h"
#include "kernel/core/LuEvent.h"
#include "widgets/combos/LuDlgTransparency.h"
#include "widgets/combos/LuQtFontCombobox.h"
#include "widgets/combos/LuQtTransparencyComboBox.h"
#include "widgets/combos/LuQtTreeViewComboBox.h"
#include "widgets/pickers/LuQtAnglePrecisionComboBox.h"
#include "widgets/pickers/LuQtFormatCombobox.h"
#include "widgets/pickers/LuQtPrecisionCombobox.h"

#include <QListView>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

using testing::ElementsAre;

namespace {

using ComboBoxes = FormTest;

// Reads the rows in model order through itemText(), so rows that the open list would hide are
// included too. An empty box gives an empty list.
QStringList entriesOf(const QComboBox* combo)
{
    QStringList entries;
    for (int row = 0; row < combo->count(); ++row)
        entries << combo->itemText(row);
    return entries;
}

TEST_F(ComboBoxes, OpenListHidesEmptyRowsAndTheCrosshairUntilTheTitleBarIsClicked)
{
    QWidget drawingView;
    drawingView.setCursor(Qt::CrossCursor);
    document->SetViewWidget(&drawingView);
    QDialog dialog;
    // Declared after the dialog that is its parent, so it is destroyed first and detaches itself.
    // In the other order the dialog would delete an object that lives on the stack.
    CLuQtComboBox combo(&dialog);
    dialog.show();
    QTest::mouseClick(&combo, Qt::LeftButton);
    EXPECT_EQ(drawingView.cursor().shape(), Qt::CrossCursor) << "An empty list does not open";

    // The rows are now 0 "a", 1 "" and 2 the separator. A separator has no text either, so the
    // checks on rows 1 and 2 show that only a genuine empty entry is hidden.
    combo.addItems({"a", ""});
    combo.insertSeparator(2);
    QTest::mouseClick(&combo, Qt::LeftButton);
    const auto* list = qobject_cast<QListView*>(combo.view());
    EXPECT_TRUE(list->isRowHidden(1));
    EXPECT_FALSE(list->isRowHidden(2));
    EXPECT_EQ(drawingView.cursor().shape(), Qt::ArrowCursor);
    // Only a click on the dialog's title bar closes the list, not what else the dialog hears meanwhile.
    QMouseEvent clientPress(QEvent::MouseButtonPress, {}, Qt::LeftButton, Qt::LeftButton, {});
    QEvent update(QEvent::UpdateRequest);
    // The element type is spelled out because the two pointers have different static types, from
    // which a plain braced list could not be deduced.
    for (QEvent* heard : std::initializer_list<QEvent*>{&clientPress, &update}) {
        QCoreApplication::sendEvent(&dialog, heard);
        EXPECT_TRUE(list->isVisible()) << heard->type();
    }

    // Qt reports a press on the window frame, title bar included, with this type of its own, which
    // is what tells it from the client press above.
    QMouseEvent titleClick(QEvent::NonClientAreaMouseButtonPress, {}, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&dialog, &titleClick);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(drawingView.cursor().shape(), Qt::CrossCursor);
}

TEST_F(ComboBoxes, WheelTurnsOnlyAFocusedBox)
{
    auto* combo = add(new CLuQtComboBox);
    combo->addItems({"a", "b"});
    // The box without focus comes first, while "a" is still current. The same notch must leave it
    // at "a", and then move it to "b" once the box has the focus.
    for (QWidget* focused : std::initializer_list<QWidget*>{elsewhere, combo}) {
        focused->setFocus();
        // The fourth argument is the angle delta. 120 units are one notch of a common wheel, and
        // the negative sign turns it towards the user, which means one row down.
        QWheelEvent notch({}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(combo, &notch);
        EXPECT_EQ(combo->currentText(), focused == combo ? "b" : "a");
    }
}

TEST_F(ComboBoxes, ReturnInTheListTakesTheRowAndTellsTheHost)
{
    // Stands in for the host and is its own event receiver, so events sent to the host end up in
    // customEvent(), which Qt calls for event types from QEvent::User upwards.
    struct Host : QObject, CLuORVELQTGate {
        int GetNoteEditor(CLuCommandContext*, OdSmartPtr<OdDbEntity>&, int, int, const CLuString&,
                          std::vector<CLuTracker*>*, const OdGePlane*, bool) override
        {
            return LuResult::kError;
        }
        QObject* GetEventReceiver() override { return this; }
        void customEvent(QEvent* event) override { heard.push_back(event->type()); }
        std::vector<int> heard;
    } gate;
    // The gate is global while the host here is a local object, so the former pointer has to be
    // back in place before this function returns.
    CLuORVELQTGate* const previous = GetLuORVELQTGate();
    SetLuORVELQTGate(&gate);

    auto* combo = add(new CLuQtComboBox);
    combo->addItems({"a", "b"});
    QTest::mouseClick(combo, Qt::LeftButton);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    // Delivers events that are still queued while the test's host is installed, so that they are
    // recorded before the gate is switched back.
    QCoreApplication::processEvents();
    SetLuORVELQTGate(previous);

    EXPECT_EQ(combo->currentText(), "b");
    // ElementsAre also fixes the number: taking a row tells the host exactly once.
    EXPECT_THAT(gate.heard, ElementsAre(LuEvent::kRefreshProperties));
}

TEST_F(ComboBoxes, TreeShowsANestedRowAndStaysOpenForAClickThatIsNoChoice)
{
    auto* combo = add(new CLuQtTreeViewComboBox);
    // The box is the parent of the model and so deletes it. The items belong to the model once
    // they are appended.
    auto* model = new QStandardItemModel(combo);
    auto* leaf = new QStandardItem("leaf");
    model->appendRow(new QStandardItem("branch"));
    model->item(0)->appendRow(leaf);
    combo->setModel(model);
    combo->setCurrentIndex(leaf->index());
    EXPECT_EQ(combo->currentText(), "leaf");

    // Created after the first setCurrentIndex(), so that choice is not counted and the spy must
    // stay empty from here on.
    QSignalSpy choices(combo, &CLuQtTreeViewComboBox::currentIndexChanged);
    QTest::mouseClick(combo, Qt::LeftButton);
    // The open list is the whole tree, without a header, on the row chosen.
    const auto* tree = qobject_cast<QTreeView*>(combo->view());
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->isHeaderHidden());
    EXPECT_EQ(tree->rootIndex(), QModelIndex());
    EXPECT_EQ(tree->currentIndex(), leaf->index());
    // With selection refused, neither closing the view nor the explicit emit may report a choice.
    // hidePopup() then returns with the list still visible, and the list goes only once events are
    // processed, which is why the last check polls instead of looking once.
    combo->setPopupAcceptsSelection(false);
    combo->hideView();
    combo->emitCurrentIndexChanged();
    EXPECT_TRUE(choices.isEmpty());
    combo->hidePopup();
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }));
}

TEST_F(ComboBoxes, PrecisionFollowsTheFormatInSilence)
{
    auto* format = add(new CLuQtFormatCombobox);
    auto* precision = add(new CLuQtPrecisionCombobox(nullptr, kDecimalFormat, 3));
    format->setTypes(0x1FF);
    EXPECT_THAT(entriesOf(format), ElementsAre("Architectural", "Architectural Stacked", "Decimal", "Engineering",
                                               "Fractional", "Fractional Stacked", "Scientific"));
    // Connected after the list was filled, so the precision box hears only of the format changes
    // made below.
    QObject::connect(format, &CLuQtFormatCombobox::currentTypeChanged, precision,
                     &CLuQtPrecisionCombobox::setPrecisionType);
    QSignalSpy changes(precision, &CLuQtPrecisionCombobox::currentPrecisionChanged);

    format->setCurrentType(kArchitecturalFormat);
    // Each Down moves one row on from "Architectural", so the six samples belong to the six rows
    // after it. The precision of 3 is kept throughout: it means three decimals, as in "0.000", or
    // a fraction of 1/2^3, as in "0 1/8".
    for (const char* sample : {"0'-0 1/8''", "0.000", "0'-0.000''", "0 1/8", "0 1/8", "0.000E+00"}) {
        QTest::keyClick(format, Qt::Key_Down);
        EXPECT_EQ(precision->currentText(), sample);
    }
    // The precision box has rewritten its entries six times by now without announcing a change of
    // its own.
    EXPECT_TRUE(changes.isEmpty());
    // This format is not among the seven rows, so the box ends up with no format and does not keep
    // the last one.
    format->setCurrentType(kWindowsDesktopFormat);
    EXPECT_EQ(format->currentType(), kNoFormat);

    // A list filled again holds each format once, with the linear units it stands for; the stacked forms have none.
    format->setTypes(0x1FF);
    const std::pair<const char*, int> units[] = {
        {"Architectural", 4}, {"Architectural Stacked", 0}, {"Decimal", 2},   {"Engineering", 3},
        {"Fractional", 5},    {"Fractional Stacked", 0},    {"Scientific", 1}};
    // Fatal on a mismatch, because the loop uses the row as an index into units and would read
    // past its end if the list were longer.
    ASSERT_EQ(format->count(), int(std::size(units)));
    for (int row = 0; row < format->count(); ++row) {
        EXPECT_EQ(format->itemText(row), units[row].first);
        EXPECT_EQ(format->itemData(row).toInt(), units[row].second) << units[row].first;
    }
}

TEST_F(ComboBoxes, AnglePrecisionTakesTheNearestFinerEntryAndNeedsNoContext)
{
    // Built directly and not through add(), so it never receives a context.
    CLuQtAnglePrecisionComboBox precision;
    precision.setPrecisionType(2);
    precision.setCurrentValue(3);
    EXPECT_EQ(precision.currentText(), "0.000g");
    // The value 3 outlives the change of type. It gave three decimals in "0.000g", and here it
    // selects the entry that goes down to seconds.
    precision.setPrecisionType(4);
    EXPECT_EQ(precision.currentText(), "N 0d00'00\" E");
    // A value of 9 ends on the first row, not on the last.
    precision.setCurrentValue(9);
    EXPECT_EQ(precision.currentIndex(), 0);

    precision.setPrecisionType(0);
    EXPECT_EQ(precision.count(), 9);
    EXPECT_EQ(precision.itemText(precision.count() - 1), "0.00000000");
}

TEST_F(ComboBoxes, FontsAreSortedAndShapeFilesToldApartByTheirHeaders)
{
    const QTemporaryDir first, second;
    // Writes a minimal shape file: a text header naming the kind, the bytes CR, LF and 0x1A, then
    // the first shape number and five zero bytes. A failed ASSERT leaves only this lambda, and the
    // test goes on.
    const auto write = [](const QString& path, const char* kind, char firstShape) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Test ") + kind + " 1.0\r\n\x1a" + firstShape + QByteArray(5, '\0'));
    };
    write(first.filePath("Zed.shx"), "unifont", 7);
    write(first.filePath("symbols.shx"), "shapes", 1);
    write(second.filePath("plain.SHX"), "shapes", 0);
    write(second.filePath("big.shx"), "bigfont", 8);
    // The search paths are shared by the process, so they are replaced only while the box is
    // constructed. The later loadFonts() calls still find the files, although the paths have been
    // restored by then.
    const QStringList paths = GetLuSystemServices()->GetSearchPaths();
    GetLuSystemServices()->SetSearchPaths({first.path(), second.path()});
    auto* fonts = add(new CLuQtFontCombobox);
    GetLuSystemServices()->SetSearchPaths(paths);

    EXPECT_TRUE(fonts->isTtf(fonts->findText("Liberation Sans")));
    QSignalSpy changes(fonts, &QComboBox::currentTextChanged);
    fonts->loadFonts(false, true);
    EXPECT_THAT(entriesOf(fonts), ElementsAre("big.shx"));
    // Of the two files marked "shapes", the one whose first shape is 0 counts as a font and is
    // listed, and the one starting at 1 is left out.
    fonts->loadFonts(false, false);
    EXPECT_EQ(fonts->currentFontName(), "plain.SHX");
    fonts->appendMappedFont("Quill", {}, true);
    fonts->setFillBlank(true);
    // The order ignores case: "Quill" stands between "plain.SHX" and "Zed.shx", whereas by
    // character code both capitals would come before the small p.
    EXPECT_THAT(entriesOf(fonts), ElementsAre("*VARIES*", "plain.SHX", "Quill", "Zed.shx"));
    EXPECT_EQ(fonts->currentIndex(), 0);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(ComboBoxes, AnUnlistedTransparencyIsAnEntryOnlyWhileItIsCurrent)
{
    auto* combo = add(new CLuQtTransparencyComboBox);
    QSignalSpy choices(combo, qOverload<int>(&QComboBox::currentIndexChanged));
    combo->setCurrentTransparency("25");
    EXPECT_EQ(choices.size(), 1) << "The owner hears of the value";
    combo->setCurrentTransparency(CLuQtTransparencyComboBox::GetTransparency(35));
    EXPECT_EQ(combo->itemText(0), "35");
    EXPECT_EQ(combo->count(), 11);
    // 35 percent transparent leaves 65 percent of 255, which is 165.75, cut down to 165.
    EXPECT_EQ(combo->getCurrentTransparency().alpha(), 165);
    EXPECT_FALSE(combo->isCustomSelected()) << "A value of its own is no text of the owner's";

    // The key searches by first character, so it passes over "35" and finds "50". With that a
    // listed entry is current, the extra one goes, and the count falls from 11 to 10.
    QTest::keyClick(combo, '5');
    EXPECT_EQ(combo->currentText(), "50");
    EXPECT_EQ(combo->count(), 10);

    // The owner's own text goes in a blank entry at the top.
    combo->showCustomText(true);
    EXPECT_EQ(combo->itemText(0), "  ");
    // Index 0 held "35" earlier and was not custom then, so the answer depends on the blank entry
    // and not on the position.
    combo->setCurrentIndex(0);
    EXPECT_TRUE(combo->isCustomSelected());
}

TEST_F(ComboBoxes, OtherTransparencyComesFromADialogThatAcceptsOnlyZeroToNinety)
{
    auto* combo = add(new CLuQtTransparencyComboBox);
    combo->addEditItem();
    // Registered before the End key is sent, because the dialog runs its event loop inside that
    // key press and the test gets control back only after it has closed.
    dialogs.operate<CLuDlgTransparency>([&](CLuDlgTransparency& dialog) {
        auto* field = dialog.findChild<QComboBox*>();
        EXPECT_TRUE(combo->GetNestedEventLoopActive());
        EXPECT_EQ(field->lineEdit()->selectedText(), "0");
        for (const char* refused : {"", "95", "x"}) {
            overtype(field, refused);
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << refused;
            EXPECT_EQ(background(field), kLightRed);
        }
        overtype(field, "3");
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(combo->currentText(), "3");
    EXPECT_FALSE(combo->GetNestedEventLoopActive()) << "the palette would take the dialog for still open";

    dialogs.operate<CLuDlgTransparency>([](CLuDlgTransparency& dialog) {
        overtype(dialog.findChild<QComboBox*>(), "70");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(combo->currentText(), "3");
    // Ten listed values, the entry for 3 and the one that opens the dialog. Escape discarded the
    // typed 70, so the value from the first dialog remains.
    EXPECT_EQ(combo->count(), 12);

    // Opaque may be typed too, and is the listed entry, not a value of its own.
    dialogs.operate<CLuDlgTransparency>([](CLuDlgTransparency& dialog) {
        auto* field = dialog.findChild<QComboBox*>();
        overtype(field, "0");
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->currentText(), "0");
    // The entry for 3 is gone now that a listed value is current, which leaves the ten values and
    // the entry that opens the dialog.
    EXPECT_EQ(combo->count(), 11);
}

TEST_F(ComboBoxes, TheTransparencyDialogOffersOkOnlyForTheValueItWasOpenedWithWhenThatIsOne)
{
    // Here listed is the expected row, for example 3 for "30", and -1 skips that check. An empty
    // answer means that the opening text is no value from 0 to 90, and OK must then be disabled.
    const struct {
        const char* opened;
        int listed;
        const char* answer;
    } cases[] = {{"30", 3, "30"}, {"0", 0, "0"}, {"90", 9, "90"}, {"35", -1, "35"}, {"", -1, ""}, {"ByLayer", -1, ""}};
    for (const auto& [opened, listed, answer] : cases) {
        CLuDlgTransparency dialog(opened);
        auto* field = dialog.findChild<QComboBox*>();
        EXPECT_EQ(field->currentText(), opened);
        if (listed >= 0) {
            EXPECT_EQ(field->currentIndex(), listed) << opened;
        }
        EXPECT_EQ(dialog.getCurrentTranspareny(), answer) << opened;
        EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled(), *answer != 0)
            << opened;
    }
}

} // namespace
