/*
 * Edits lists of scale names in memory and writes them to the objects on OK. The constructor reads
 * the lists through an annotation context; slot_Add and slot_Delete change them, and the radio
 * buttons choose which of the two lists is shown. accept then passes the result to a new context,
 * while reject drops it. A static initialiser registers the dialog with CLuObjectAnnotationContext
 * as a callback, so it can be opened without naming this class.
 */
#include "dialogs/LuDlgAnnEntityScale.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "dialogs/LuDlgAnnEntityScaleList.h"
#include "ui_LuDlgAnnEntityScale.h"

#include <QPushButton>

#include <algorithm>

namespace {

// An absent name is ignored, which slot_Delete relies on: a scale carried by some of the objects
// is in m_allScales but not in m_commonScales.
void eraseFirst(std::vector<CLuString>& names, const CLuString& name)
{
    if (const auto found = std::find(names.begin(), names.end(), name); found != names.end())
        names.erase(found);
}

bool holds(const std::vector<CLuString>& names, const CLuString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

[[maybe_unused]] const bool offered = [] {
    CLuObjectAnnotationContext::SetAddRemoveScalesDialog([](const OdDbObjectIdArray& ids, CLuDatabase* db) {
        CLuDlgAnnEntityScale dialog(ids, db, nullptr);
        dialog.exec();
    });
    return true;
}();

} // namespace

CLuDlgAnnEntityScale::CLuDlgAnnEntityScale(OdDbObjectIdArray ids, CLuDatabase* db, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgAnnEntityScale>()), m_pDatabase(db), m_entityIds(std::move(ids))
{
    m_form->setupUi(this);
    m_form->radioButton_All->setChecked(true);

    const CLuObjectAnnotationContext context(m_entityIds);
    context.GetScales(m_allScales, CLuObjectAnnotationContext::kAllUsed);
    context.GetScales(m_commonScales, CLuObjectAnnotationContext::kCommon);

    // Connected first, so that selecting the first row already sets the state of Delete.
    connect(m_form->listWidget_Scales, &QListWidget::itemSelectionChanged, this,
            &CLuDlgAnnEntityScale::slot_ItemSelectionChanged);
    updateScaleList();

    connect(m_form->pushButton_Add, &QPushButton::clicked, this, &CLuDlgAnnEntityScale::slot_Add);
    connect(m_form->pushButton_Delete, &QPushButton::clicked, this, &CLuDlgAnnEntityScale::slot_Delete);
    connect(m_form->radioButton_All, &QRadioButton::clicked, this, &CLuDlgAnnEntityScale::slot_RadioClick);
    connect(m_form->radioButton_Common, &QRadioButton::clicked, this, &CLuDlgAnnEntityScale::slot_RadioClick);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &CLuDlgAnnEntityScale::reject);
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &CLuDlgAnnEntityScale::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
}

CLuDlgAnnEntityScale::~CLuDlgAnnEntityScale() = default;

void CLuDlgAnnEntityScale::accept()
{
    CLuObjectAnnotationContext context(m_entityIds);
    // Additions first, so that an object whose scales are all deleted still keeps one it was given.
    for (const CLuString& name : m_commonScales)
        context.AddScale(name);
    // An object carrying just 1:2, when 1:5 was added and 1:2 deleted in the dialog, holds both
    // after the loop above and 1:5 after this one.
    for (const CLuString& name : m_removedScales)
        context.RemoveScale(name, false);
    CLuDialog::accept();
}

void CLuDlgAnnEntityScale::reject()
{
    CLuDialog::reject();
}

void CLuDlgAnnEntityScale::slot_Add()
{
    CLuDlgAnnEntityScaleList picker(m_commonScales, m_pDatabase, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    for (const CLuString& name : picker.m_pickedScales) {
        // A scale that some of the objects carry can be picked too; it is in m_allScales already
        // and joins m_commonScales alone.
        if (!holds(m_allScales, name))
            m_allScales.push_back(name);
        m_commonScales.push_back(name);
        // A scale deleted and added again stays.
        eraseFirst(m_removedScales, name);
    }
    if (!picker.m_pickedScales.empty())
        updateScaleList();
}

void CLuDlgAnnEntityScale::slot_Delete()
{
    QListWidget& list = *m_form->listWidget_Scales;
    // selectedItems returns a separate list of pointers, so the selection changes made below do
    // not disturb the loop.
    for (QListWidgetItem* item : list.selectedItems()) {
        const CLuString name = item->text();
        eraseFirst(m_allScales, name);
        eraseFirst(m_commonScales, name);
        m_removedScales.push_back(name);

        // Looked up afresh for each item, since earlier passes shift the rows.
        const int row = list.row(item);
        // Of rows 0 to 2, deleting 0 selects the old row 1, and deleting 2 selects row 1 as well.
        // A lone row asks for row -1 and gets null.
        QListWidgetItem* neighbour = list.item(row < list.count() - 1 ? row + 1 : row - 1);
        // takeItem hands ownership over, so the item must be deleted here; its name was copied
        // before.
        delete list.takeItem(row);
        if (neighbour) {
            list.setCurrentItem(neighbour, QItemSelectionModel::ClearAndSelect);
            list.scrollToItem(neighbour);
        }
    }
    list.setFocus();
}

void CLuDlgAnnEntityScale::slot_ItemSelectionChanged()
{
    // Every listed scale selected would leave the objects with none.
    const QListWidget& list = *m_form->listWidget_Scales;
    const int selected = int(list.selectedItems().size());
    // With three rows, one or two selected enable Delete, none or three disable it.
    m_form->pushButton_Delete->setEnabled(selected > 0 && selected < list.count());
}

void CLuDlgAnnEntityScale::slot_RadioClick()
{
    updateScaleList();
}

void CLuDlgAnnEntityScale::updateScaleList()
{
    fillScaleList(m_form->radioButton_All->isChecked() ? m_allScales : m_commonScales);
    QListWidget& list = *m_form->listWidget_Scales;
    if (list.count() == 0)
        return;
    list.setCurrentItem(list.item(0), QItemSelectionModel::Select | QItemSelectionModel::Current);
    list.setFocus();
}

void CLuDlgAnnEntityScale::fillScaleList(const std::vector<CLuString>& names)
{
    QListWidget& list = *m_form->listWidget_Scales;
    // Keeps slot_ItemSelectionChanged from running against a half-filled list; the row selected
    // afterwards by updateScaleList triggers it.
    const QSignalBlocker quiet(list);
    list.clear();
    for (const CLuString& name : names) {
        auto* item = new QListWidgetItem(name);
        item->setToolTip(name);
        list.addItem(item);
    }
}
