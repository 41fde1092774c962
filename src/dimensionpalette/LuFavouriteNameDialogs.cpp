/*
 * Two dialogs ask for a favourite's name, one to save under it and one to delete it. Both fill
 * their combo box through favouriteNamesLastFirst and dress their window and buttons through
 * setUpButtons. The caller reads the name after an accepted run: the first dialog reads it from
 * its combo box at that moment, the second keeps what was picked when OK was clicked.
 */
#include "dimensionpalette/LuFavouriteNameDialogs.h"

#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/services/LuResources.h"
#include "kernel/ui/LuMessageBox.h"

#include "ui_LuQtAddUpdateFavourite.h"
#include "ui_LuQtDeleteFavourite.h"

namespace {

/// Those that a favourite's file name cannot hold.
const QString kInvalidNameCharacters = QStringLiteral("<>/\\\":;?*|,=`");

/// The names of the drawing's favourites, the last listed first.
QStringList favouriteNamesLastFirst()
{
    QStringList names;
    const CLuDimFavoriteManager::FavoriteList favourites = CLuDimFavoriteManager::getInstance()->getFavorites();
    if (!favourites)
        return names;
    // Prepending turns the order round: favourites A, B, C are listed as C, B, A.
    for (const CLuDimItem* item : *favourites)
        names.prepend(item->getItemName());
    // The items are handed over with the list, so they are freed here once their names are copied.
    qDeleteAll(*favourites);
    return names;
}

// A template, since the two generated forms have no common type, only buttons of the same names.
template <class Form>
void setUpButtons(CLuDialog& dialog, Form& form)
{
    dialog.setWindowFlags(
        (dialog.windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
        ~Qt::WindowContextHelpButtonHint);
    form.pbCancel->setIcon(QIcon(":/images/dimpalette/DimensionPalette/cancel.png"));
    form.pbOk->setIcon(QIcon(":/images/dimpalette/DimensionPalette/ok.png"));
}

constexpr Qt::WindowFlags kDialogFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

LuQtAddUpdateFavourite::LuQtAddUpdateFavourite(QWidget* parent, bool editable)
    : CLuDialog(parent, true, kDialogFlags), m_form(std::make_unique<Ui_CLuAddUpdateFavorites>())
{
    m_form->setupUi(this);
    setSizeGripEnabled(false);
    setModal(false);
    connect(m_form->pbCancel, &QPushButton::clicked, this, &LuQtAddUpdateFavourite::slot_cancel);
    connect(m_form->pbOk, &QPushButton::clicked, this, &LuQtAddUpdateFavourite::slot_ok);
    setUpButtons(*this, *m_form);
    fillItemsInCombo();
    // The combo box is filled before this choice, because filling selects the first entry. The
    // editable form then clears the text, so OK without typing is refused instead of taking that
    // first favourite.
    if (editable) {
        m_form->lblEnterNewName->setText(tr("Specify a name or select an existing one:"));
        m_form->cbEditBox->setEditable(true);
        m_form->cbEditBox->setEditText(QString());
    } else {
        m_form->lblEnterNewName->setText(tr("Choose an existing name:"));
        m_form->cbEditBox->setEditable(false);
    }
}

LuQtAddUpdateFavourite::~LuQtAddUpdateFavourite() = default;

void LuQtAddUpdateFavourite::fillItemsInCombo()
{
    m_form->cbEditBox->insertItems(0, favouriteNamesLastFirst());
    if (m_form->cbEditBox->count() > 0)
        m_form->cbEditBox->setCurrentIndex(0);
}

CLuString LuQtAddUpdateFavourite::getName() const
{
    return CLuString(m_form->cbEditBox->currentText());
}

// A refusal shows its reason and leaves the dialog open with the focus back in the field. "a:b" is
// refused for its colon; a list with nothing to pick gives an empty text and is refused too.
void LuQtAddUpdateFavourite::slot_ok()
{
    const QString name = m_form->cbEditBox->currentText();
    const QString refusal =
        name.isEmpty() ? tr("Name of the favorite is empty.")
        : std::any_of(name.begin(), name.end(), [](QChar each) { return kInvalidNameCharacters.contains(each); })
            ? tr("The following characters are not valid in favorite name: %1").arg(kInvalidNameCharacters)
            : QString();
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    CLuMessageBox box(QMessageBox::NoIcon, GetLuResources()->GetProductName(), refusal, QMessageBox::Ok, this);
    box.exec();
    m_form->cbEditBox->setFocus();
}

void LuQtAddUpdateFavourite::slot_cancel()
{
    reject();
}

LuQtDeleteFavourite::LuQtDeleteFavourite(QWidget* parent)
    : CLuDialog(parent, true, kDialogFlags), m_form(std::make_unique<Ui_CLuDeleteFavorites>())
{
    m_form->setupUi(this);
    connect(m_form->pbCancel, &QPushButton::clicked, this, &LuQtDeleteFavourite::slot_cancel);
    connect(m_form->pbOk, &QPushButton::clicked, this, &LuQtDeleteFavourite::slot_ok);
    setUpButtons(*this, *m_form);
    updateFavouriteList();
}

LuQtDeleteFavourite::~LuQtDeleteFavourite() = default;

// The constructor calls this once; a further call adds the names again below those already there.
void LuQtDeleteFavourite::updateFavouriteList()
{
    m_form->cbFavoritecomboBox->insertItems(m_form->cbFavoritecomboBox->count(), favouriteNamesLastFirst());
}

void LuQtDeleteFavourite::slot_ok()
{
    // The name is stored before accept, so it is in place when the dialog's run returns.
    m_deletedName = CLuString(m_form->cbFavoritecomboBox->currentText());
    accept();
}

void LuQtDeleteFavourite::slot_cancel()
{
    reject();
}
