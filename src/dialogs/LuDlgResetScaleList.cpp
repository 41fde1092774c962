/*
 * Shows a scale type and a system-list flag, and hands back the user's answer through the same two
 * references. The registered callback calls SetOptions, exec and GetOptions in that order.
 * on_pbOk_clicked copies the buttons into members before it accepts, and GetOptions reads those
 * members, not the buttons.
 */
#include "dialogs/LuDlgResetScaleList.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "ui_LuDlgResetScaleList.h"

#include <memory>

namespace {

enum ScaleType { kMetric = CLuScaleList::kMetric, kImperial = CLuScaleList::kImperial, kBoth = CLuScaleList::kBoth };

[[maybe_unused]] const bool offered = [] {
    CLuObjectAnnotationContext::SetResetScaleListDialog([](QWidget* parent, int& type, bool& useSystemList) {
        // Made for the parent, and gone with this question.
        const std::unique_ptr<CLuDlgResetScaleList> dialog = std::make_unique<CLuDlgResetScaleList>(parent);
        dialog->SetOptions(type, useSystemList);
        // After a cancel, the caller's type and useSystemList keep the values they came in with.
        if (dialog->exec() != QDialog::Accepted)
            return false;
        dialog->GetOptions(type, useSystemList);
        return true;
    });
    return true;
}();

} // namespace

CLuDlgResetScaleList::CLuDlgResetScaleList(QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(new Ui_CLuDlgResetScaleList)
{
    // setupUi also connects the on_..._clicked slots by name, so renaming pbOk, pbCancel or a slot
    // on its own breaks the link.
    m_form->setupUi(this);
    resize(sizeHint());
    m_form->pbOk->setIcon(QIcon(":/images/shared/ok.png"));
    m_form->pbCancel->setIcon(QIcon(":/images/shared/cancel.png"));
}

CLuDlgResetScaleList::~CLuDlgResetScaleList()
{
    // The form holds pointers; the widgets are children of the dialog, which deletes them itself.
    delete m_form;
}

void CLuDlgResetScaleList::SetOptions(int type, bool useSystemList) const
{
    switch (type) {
    case kMetric:
        m_form->rbMetric->setChecked(true);
        break;
    case kImperial:
        m_form->rbImperial->setChecked(true);
        break;
    case kBoth:
        m_form->rbBoth->setChecked(true);
        break;
    default:
        break;
    }
    m_form->cbSystemScale->setChecked(useSystemList);
}

void CLuDlgResetScaleList::GetOptions(int& type, bool& useSystemList) const
{
    type = m_nScaleType;
    useSystemList = m_bUseSystemList;
}

void CLuDlgResetScaleList::on_pbOk_clicked()
{
    m_bUseSystemList = m_form->cbSystemScale->isChecked();
    // Metric is the fallback, also when no button is checked.
    m_nScaleType = m_form->rbBoth->isChecked() ? kBoth : m_form->rbImperial->isChecked() ? kImperial : kMetric;
    accept();
}

void CLuDlgResetScaleList::on_pbCancel_clicked()
{
    reject();
}
