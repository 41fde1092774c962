/*
 * Checks six kinds of list whose entry opens a dialog, in the case where the list's window is
 * deleted while that dialog runs. A ListKind supplies the steps that differ, and the fixture takes
 * them in order: it makes the list, reaches the dialog, answers it, and the tests then look at the
 * drawing. The answer has to be registered before the dialog is reached, because the dialog may
 * run within that very call. Posted calls are sent afterwards for lists that open their dialog
 * only when their own event has been handled.
 */
#include "StyleControlTest.h"
#include "controls/colour/LuQtStandardColorComboBox.h"
#include "controls/layers/LuQtDetailedLayerComboBox.h"
#include "controls/layers/LuQtDetailedLayerStateComboBox.h"
#include "controls/linetypes/LuQtLineTypeComboBox.h"
#include "dialogs/LuDlgNewLayerState.h"
#include "dialogs/linetypes/LuDlgLinetypeManager.h"
#include "dialogs/printstyles/LuDlgCurrentPlotStyle.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"
#include "properties/boxes/LuQtPropertyColorComboBox.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "widgets/colour/LuQtColorPicker.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Declared ahead because ListKind's functions take the fixture, while the fixture takes ListKind
// as its parameter.
class ListDialogs;

/// One kind of list whose entry opens a dialog: how it is made in its window, how the user reaches the dialog, how
/// the dialog is accepted, what an accepted choice leaves in the drawing, and whether that is written only while the
/// list's drawing is the one worked in.
struct ListKind {
    const char* name;
    std::function<CLuQtComboBox*(ListDialogs& test, QWidget& window)> make;
    std::function<void(ListDialogs& test, CLuQtComboBox& list)> reach;
    std::function<void(QDialog& dialog)> accept;
    std::function<void(ListDialogs& test)> accepted;
    // Where false, the accepted result is expected in the list's own drawing even after the user
    // has gone to another.
    bool onlyInTheDrawingShown;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the struct's bytes.
void PrintTo(const ListKind& kind, std::ostream* out)
{
    *out << kind.name;
}

/// Types a colour into the picker and presses OK.
void pickColor(QDialog& dialog, const QString& typed)
{
    // "tab" and "lineEdit" below are object names inside the dialog; if they change there,
    // findChild returns null and this function crashes.
    dialog.findChild<QTabWidget*>()->setCurrentIndex(0);
    dialog.findChild<QWidget*>("tab")->findChild<QLineEdit*>("lineEdit")->setText(typed);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

/// A list in a window of its own, which goes while the dialog that one of its entries opened runs.
class ListDialogs : public StyleControlTest, public testing::WithParamInterface<ListKind> {
public:
    ListDialogs()
    {
        const auto names = database()->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite);
        // Gives the drawing a style that the accept step can pick by name.
        names->setAt("Style 1", OdDbPlaceHolder::createObject());
        // With PSTYLEMODE off the drawing uses named plot styles, so that an object can carry
        // "Style 1".
        database()->set(OdVar::PSTYLEMODE, false);
        // Done before the list is made, so that its first refresh already meets the two selected
        // lines.
        select(lines);
        window = new QWidget;
        window->setLayout(new QVBoxLayout);
        list = GetParam().make(*this, *window);
        window->layout()->addWidget(list);
        add(window);
        refreshed(list.data());
    }

    /// The user steps with the Down key onto the entry `fromEnd` rows above the last one.
    static void stepOnto(CLuQtComboBox& list, int fromEnd)
    {
        // fromEnd is 0 for the last row and 1 for the one before it: with 10 rows, 1 gives row 8.
        const int row = list.count() - 1 - fromEnd;
        {
            // The row above is made current silently, so that the key press is the only choice the
            // list hears of.
            const QSignalBlocker blocked(&list);
            list.setCurrentIndex(row - 1);
        }
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down);
        // The Down key passes over rows that cannot be chosen, so the landing place is checked.
        ASSERT_EQ(list.currentIndex(), row);
    }

    // Public, like the ids below, because the lambdas in kListKinds are not members of the
    // fixture.
    OdDbEntityPtr line(int at) const { return lines[at].openAs<OdDbEntity>(); }
    using StyleControlTest::database;

    // Member initialisers run before the constructor's body, so linetype, layer and lines exist
    // when the list is made.
    const OdDbObjectId dashed = addLinetype("DASHED", "Dashed __ __ __", {0.5, -0.25});
    const OdDbObjectId walls = drawing.addLayer("Walls");

protected:
    /// What any of the dialogs could have written.
    struct Choosable {
        std::vector<OdDbObjectId> linetypes;
        std::vector<OdCmColor> colors;
        std::vector<OdString> plotStyles;
        OdCmColor wallsColor;
        // Whether the state "Site" exists, which is the name that the accept step types.
        bool stateSaved = false;
        OdCmColor currentColor;
        OdDbObjectId currentLinetype;
        OdString currentPlotStyle;
        // Compares each field, so a field added here takes part once choosable() fills it.
        bool operator==(const Choosable&) const = default;
    };
    Choosable choosable() const
    {
        Choosable now;
        for (const OdDbObjectId id : lines) {
            const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
            now.linetypes.push_back(entity->linetypeId());
            now.colors.push_back(entity->color());
            now.plotStyles.push_back(entity->plotStyleName());
        }
        now.wallsColor = walls.openAs<OdDbLayerTableRecord>()->color();
        now.stateSaved = OdDbLayerStateManager(database()).hasLayerState("Site");
        now.currentColor = database()->get(OdVar::CECOLOR);
        now.currentLinetype = database()->get(OdVar::CELTYPE);
        now.currentPlotStyle = database()->get(OdVar::CPLOTSTYLE);
        return now;
    }

    /// Reaches the dialog; while it runs, its list's window goes, and then the dialog is answered.
    void reachAndLoseTheList(std::function<void(QDialog& dialog)> answer)
    {
        dialogs.operate<QDialog>([this, answer](QDialog& dialog) {
            // The list is a child of the window and goes with it, so the dialog is answered with
            // its opener already destroyed.
            delete window;
            answer(dialog);
        });
        GetParam().reach(*this, *list);
        // A null receiver sends the queued calls of all objects, among them one by which a list
        // opens its dialog late.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    OdDbObjectIdArray lines{drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1})};
    QWidget* window = nullptr;
    // Turns null when the list is deleted, which lets a test check that it really went.
    QPointer<CLuQtComboBox> list;
};

const ListKind kListKinds[] = {
    {"LinetypeManager",
     [](ListDialogs&, QWidget& window) {
         auto* box = new CLuQtLineTypeComboBox(&window, nullptr, true);
         // Set before the fixture refreshes the list and steps onto its last row.
         box->m_bShowOther = true;
         return box;
     },
     [](ListDialogs&, CLuQtComboBox& list) { ListDialogs::stepOnto(list, 0); },
     [](QDialog& dialog) {
         auto* table = dialog.findChild<QTableWidget*>();
         // front() needs a match, which the fixture's own DASHED linetype provides.
         table->selectRow(table->findItems("DASHED", Qt::MatchExactly).front()->row());
         dialog.accept();
     },
     [](ListDialogs& test) {
         EXPECT_EQ(test.line(0)->linetypeId(), test.dashed);
         EXPECT_EQ(test.line(1)->linetypeId(), test.dashed);
     },
     true},
    {"ColourPicker",
     [](ListDialogs&, QWidget& window) { return new CLuQtStandardColorComboBox(&window, nullptr, true); },
     [](ListDialogs&, CLuQtComboBox& list) { ListDialogs::stepOnto(list, 0); },
     [](QDialog& dialog) { pickColor(dialog, "1"); },
     [](ListDialogs& test) {
         EXPECT_EQ(test.line(0)->color(), OdCmColor::fromIndex(1));
         EXPECT_EQ(test.line(1)->color(), OdCmColor::fromIndex(1));
     },
     true},
    {"PaletteColourOutsideAPalette",
     [](ListDialogs&, QWidget& window) { return new CLuQtPropertyColorComboBox(nullptr, &window, nullptr, true); },
     [](ListDialogs&, CLuQtComboBox& list) { ListDialogs::stepOnto(list, 0); },
     [](QDialog& dialog) { pickColor(dialog, "1"); },
     [](ListDialogs& test) { EXPECT_EQ(test.database()->get(OdVar::CECOLOR), OdCmColor::fromIndex(1)); }, true},
    {"PrintStyleTables",
     [](ListDialogs&, QWidget& window) {
         return new CLuQtPlotStylePropertiesComboBox(true, true, &window, nullptr, true, nullptr);
     },
     [](ListDialogs&, CLuQtComboBox& list) { ListDialogs::stepOnto(list, 0); },
     [](QDialog& dialog) {
         // A cast to a reference throws if another kind of dialog came up, so the test cannot go
         // on with the wrong one.
         auto& tables = dynamic_cast<CLuDlgCurrentPlotStyle&>(dialog);
         tables.setCurrentStyle("Style 1");
         tables.Accept();
     },
     [](ListDialogs& test) {
         EXPECT_EQ(test.line(0)->plotStyleName(), "Style 1");
         EXPECT_EQ(test.line(1)->plotStyleName(), "Style 1");
     },
     true},
    {"NewLayerState",
     [](ListDialogs&, QWidget& window) { return new CLuQtDetailedLayerStateComboBox(&window, nullptr, true); },
     [](ListDialogs&, CLuQtComboBox& list) { ListDialogs::stepOnto(list, 1); },
     [](QDialog& dialog) {
         dialog.findChild<QComboBox*>("cbLayerStates")->setEditText("Site");
         dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
     },
     [](ListDialogs& test) { EXPECT_TRUE(OdDbLayerStateManager(test.database()).hasLayerState("Site")); }, false},
    {"LayerColourCell",
     [](ListDialogs&, QWidget& window) {
         auto* box = new CLuQtDetailedLayerComboBox(&window, nullptr, true);
         box->setFixedWidth(400);
         return box;
     },
     [](ListDialogs&, CLuQtComboBox& list) {
         auto& box = dynamic_cast<CLuQtDetailedLayerComboBox&>(list);
         // The rows have a place on the screen only while the list is open, and visualRect below
         // depends on it.
         box.showPopup();
         CLuLayerItemView* view = box.itemView();
         // The picture's cells are 16 pixels wide, so 60 lies in the fourth, the colour; y is the
         // middle of the row.
         const QPoint colourCell(60, view->visualRect(view->model()->index(box.findText("Walls"), 0)).center().y());
         QTest::mousePress(view->viewport(), Qt::LeftButton, {}, colourCell);
     },
     [](QDialog& dialog) { pickColor(dialog, "1"); },
     [](ListDialogs& test) { EXPECT_EQ(test.walls.openAs<OdDbLayerTableRecord>()->color(), OdCmColor::fromIndex(1)); },
     true},
};

} // namespace

using testing::Contains;
using testing::Not;

TEST_P(ListDialogs, AnAcceptedChoiceIsAppliedWhenTheListWentWhileItsDialogRan)
{
    reachAndLoseTheList(GetParam().accept);
    // Without this the test could pass with the list still alive, which is not the case meant.
    EXPECT_TRUE(list.isNull());
    GetParam().accepted(*this);
}

TEST_P(ListDialogs, ACancelledDialogWritesNothingWhenTheListWentWhileItRan)
{
    const Choosable before = choosable();
    // Drops what the setup announced, so that a "write" found below comes from the dialog.
    announcements.events.clear();
    reachAndLoseTheList([](QDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(choosable(), before);
    EXPECT_THAT(announcements.events, Not(Contains("write"))) << "not even what the objects had";
}

// The user went on to another drawing while the dialog ran, and the list went. A choice for the objects selected or
// the current setting, or a layer's colour, is not written into the drawing left, which is no longer what the user
// looks at; a new layer state, named there by the user, is still saved in it.
TEST_P(ListDialogs, ADrawingLeftWhileTheDialogRanGetsOnlyANewLayerState)
{
    const Choosable before = choosable();
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = nullptr;
    dialogs.operate<QDialog>([&](QDialog& dialog) {
        delete window;
        // The other drawing is added after the window went and before the answer, so the choice is
        // accepted while the list's own drawing is no longer the current one.
        other = documents.AddDocument(CLuDatabase::Create());
        GetParam().accept(dialog);
    });
    GetParam().reach(*this, *list);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // Still null if no dialog ran, in which case the checks below would mean nothing.
    ASSERT_TRUE(other);
    documents.CloseDocument(other);
    if (GetParam().onlyInTheDrawingShown) {
        EXPECT_EQ(choosable(), before);
    } else {
        GetParam().accepted(*this);
    }
}

// Three tests for six kinds make 18. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachList, ListDialogs, testing::ValuesIn(kListKinds),
                         [](const testing::TestParamInfo<ListKind>& info) { return std::string(info.param.name); });
