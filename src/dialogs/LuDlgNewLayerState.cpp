/*
 * Fills a combo box with names of the drawing's layer states and enables OK while its text is not
 * empty. The caller reads the name and the description from the widgets after exec.
 */
#include "dialogs/LuDlgNewLayerState.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "ui_LuDlgNewLayerState.h"

#include <QPushButton>

namespace {

/// Layer states of this name are the application's own, and are never offered.
constexpr const char* kPrivateMark = "ORVEL_LAYERP_";

} // namespace

CLuDlgNewLayerState::CLuDlgNewLayerState(CLuDatabase* db, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgNewLayerState>())
{
    m_form->setupUi(this);
    connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
    connect(m_form->cbLayerStates, &QComboBox::currentTextChanged, this, &CLuDlgNewLayerState::OnCurrentTextChanged);
    m_form->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);

    OdStringArray names;
    if (db)
        OdDbLayerStateManager(db).getLayerStateNames(names, true, false);
    // Without a drawing the list is empty, so the calls below do not get a null db.
    for (const OdString& name : names) {
        const int mask = OdDbLayerState::mask(db, name);
        if (mask & OdDbLayerState::kHidden)
            continue;
        if (QString(name).contains(kPrivateMark)) {
            // Adding the bit keeps the other bits of the mask. The change is made whatever the
            // user answers, and the test above then skips the state the next time.
            OdDbLayerState::setMask(db, name, mask | OdDbLayerState::kHidden);
            continue;
        }
        m_form->cbLayerStates->addItem(name);
    }
    // The first item added to an empty combo box becomes current, which enables OK through
    // OnCurrentTextChanged. Going back to -1 empties the text and disables OK again.
    m_form->cbLayerStates->setCurrentIndex(-1);
}

CLuDlgNewLayerState::~CLuDlgNewLayerState() = default;

CLuString CLuDlgNewLayerState::getLayerStateName()
{
    return m_form->cbLayerStates->currentText();
}

CLuString CLuDlgNewLayerState::getLayerStateDescription()
{
    return m_form->leDescription->toPlainText();
}

void CLuDlgNewLayerState::OnCurrentTextChanged(QString text)
{
    m_form->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
}
