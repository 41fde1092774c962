/*
 * Offers the scales available to the active viewport in a combo box and sets the chosen one as the
 * drawing's current scale on OK. The constructor and accept each look up the active drawing, so
 * the dialog holds no database pointer while it is open. A static initialiser registers the
 * callback through which CLuObjectAnnotationContext opens the dialog.
 */
#include "dialogs/LuDlgAnnotationScaleBox.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDocument.h"
#include "ui_LuDlgAnnotationScaleBox.h"

#include <QPushButton>

namespace {

CLuDatabasePtr activeDatabase()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

[[maybe_unused]] const bool offered = [] {
    CLuObjectAnnotationContext::SetAnnotationScaleBox([] { CLuDlgAnnotationScaleBox(nullptr).exec(); });
    return true;
}();

} // namespace

CLuDlgAnnotationScaleBox::CLuDlgAnnotationScaleBox(QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgAnnotationScaleBox>())
{
    m_form->setupUi(this);
    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgAnnotationScaleBox::accept);
    const CLuDatabasePtr database = activeDatabase();
    if (!database)
        return;
    std::vector<CLuString> names;
    CLuObjectAnnotationContext(database->activeViewportId()).GetScales(names, CLuObjectAnnotationContext::kAvailable);
    for (const CLuString& name : names)
        m_form->comboBox->addItem(name);
    const OdDbAnnotationScalePtr current = database->cannoscale();
    // findText gives -1 for a name that is not in the list; like a drawing without a current
    // scale, that leaves no row selected.
    m_form->comboBox->setCurrentIndex(current ? m_form->comboBox->findText(current->getName(), Qt::MatchExactly) : -1);
}

CLuDlgAnnotationScaleBox::~CLuDlgAnnotationScaleBox() = default;

void CLuDlgAnnotationScaleBox::accept()
{
    const QString name = m_form->comboBox->currentText();
    if (const CLuDatabasePtr database = activeDatabase(); database && !name.isEmpty()) {
        // A name that finds no scale leaves the current one in place, and the dialog still closes.
        if (const OdDbAnnotationScalePtr scale = CLuObjectAnnotationContext::GetByName(database, name))
            database->setCannoscale(scale);
    }
    CLuDialog::accept();
}
