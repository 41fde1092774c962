#include "dimensionpalette/LuFavouriteNameDialogs.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

using namespace testing;

class FavouriteNameDialogs : public DocumentTest {
protected:
    /// Saves favourites so that the store lists them in the order given.
    void favourites(std::initializer_list<const char*> names)
    {
        const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
        for (const char* name : names) {
            CLuDimItem item;
            item.setItemName(name);
            store->addItem(item);
        }
    }

    static QStringList listed(const QDialog& dialog)
    {
        // Found by type alone, so a dialog is expected to have a single combo box.
        const auto* combo = dialog.findChild<QComboBox*>();
        QStringList names;
        for (int row = 0; row < combo->count(); ++row)
            names.append(combo->itemText(row));
        return names;
    }

    // click() runs the connected slots before it returns, so the dialog's result can be read
    // straight away.
    static void ok(QDialog& dialog) { dialog.findChild<QPushButton*>("pbOk")->click(); }

    DialogAnswers answers;
};

TEST_F(FavouriteNameDialogs, ListTheFavouritesAgainstTheStoresOrder)
{
    favourites({"C", "B", "A"});
    const CLuDimFavoriteManager::FavoriteList stored = CLuDimFavoriteManager::getInstance()->getFavorites();
    // The order is read from the store instead of being assumed from the order of saving.
    QStringList storeOrder;
    for (const CLuDimItem* item : *stored)
        storeOrder.append(item->getItemName());
    // The items belong to the caller, who must delete them; their names have been copied by now.
    qDeleteAll(*stored);

    QStringList reversed = storeOrder;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(listed(LuQtAddUpdateFavourite(nullptr, true)), reversed);
    EXPECT_EQ(listed(LuQtDeleteFavourite(nullptr)), reversed);
}

TEST_F(FavouriteNameDialogs, SaveAcceptsAGoodNewNameAndRefusesABadOne)
{
    favourites({"F1"});
    LuQtAddUpdateFavourite dialog(nullptr, true);
    EXPECT_EQ(dialog.getName(), "") << "the field starts empty";

    for (const char* refused : {"", "a,b", "x=y", "tick`", "a<b", "a\\b", "quote\"", "semi;colon"}) {
        // The answer is set anew for each name, as each refusal raises one message that needs its
        // Ok.
        answers.press(QMessageBox::Ok);
        dialog.findChild<QComboBox*>()->setEditText(refused);
        ok(dialog);
        EXPECT_NE(dialog.result(), QDialog::Accepted) << refused;
    }
    // Eight refused names give eight messages. Asserted, because front() and back() need a list
    // that is not empty.
    ASSERT_EQ(answers.messages().size(), 8);
    EXPECT_EQ(answers.messages().front(), "Name of the favorite is empty.");
    EXPECT_EQ(answers.messages().back(), "The following characters are not valid in favorite name: <>/\\\":;?*|,=`");

    // A space and a full stop are allowed, and the same dialog accepts a good name after its
    // refusals.
    dialog.findChild<QComboBox*>()->setEditText("a name.2");
    ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.getName(), "a name.2");
}

TEST_F(FavouriteNameDialogs, ImportOffersOnlyTheExistingNames)
{
    favourites({"F1", "F2"});
    LuQtAddUpdateFavourite dialog(nullptr, false);
    EXPECT_FALSE(dialog.findChild<QComboBox*>()->isEditable());
    // A list that cannot be edited starts on its first entry, so a name is chosen without any
    // input.
    EXPECT_EQ(dialog.getName(), listed(dialog).front());
    ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(FavouriteNameDialogs, DeleteGivesThePickedNameOrNoneWithoutFavourites)
{
    LuQtDeleteFavourite empty(nullptr);
    ok(empty);
    // Ok is accepted even with nothing to pick, so a caller has to check for the empty name before
    // deleting.
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_EQ(empty.getDeletedFavouriteName(), "");

    favourites({"F1", "F2"});
    LuQtDeleteFavourite dialog(nullptr);
    // The second entry, since the first is current anyway and would not show that the pick counts.
    dialog.findChild<QComboBox*>()->setCurrentIndex(1);
    ok(dialog);
    EXPECT_EQ(dialog.getDeletedFavouriteName(), listed(dialog)[1]);
}

TEST_F(FavouriteNameDialogs, CancelClosesEitherDialogWithoutAName)
{
    favourites({"F1"});
    LuQtAddUpdateFavourite save(nullptr, true);
    save.findChild<QComboBox*>()->setEditText("a,b");
    LuQtDeleteFavourite remove(nullptr);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&save, &remove}) {
        EXPECT_FALSE(dialog->findChild<QPushButton*>("pbCancel")->icon().isNull());
        EXPECT_FALSE(dialog->findChild<QPushButton*>("pbOk")->icon().isNull());
        dialog->show();
        // A new dialog already has the result 0, which is Rejected. Setting -1 makes sure that the
        // value checked below was written by the cancel button.
        dialog->setResult(-1);
        dialog->findChild<QPushButton*>("pbCancel")->click();
        EXPECT_FALSE(dialog->isVisible()) << dialog->windowTitle().toStdString();
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << dialog->windowTitle().toStdString();
    }
    EXPECT_TRUE(answers.messages().isEmpty()) << "a refused name is not checked on cancel";
    // F1 is listed and current, yet no name is given, because the dialog was not confirmed.
    EXPECT_EQ(remove.getDeletedFavouriteName(), "");
}

} // namespace
