/*
 * Keeps m_percentage as the last real value while the list changes around it. Every change of the
 * current row, by the user or by code, comes to onItemActivated, which drops an outdated custom
 * entry and either records the text or opens the dialog for another value. The result of the
 * dialog goes back through setCurrentTransparency, as any value set from outside does.
 */
#include "widgets/combos/LuQtTransparencyComboBox.h"

#include "widgets/combos/LuDlgTransparency.h"

#include <QIntValidator>
#include <QLineEdit>

namespace {

constexpr int kListedStep = 10;

/// The user data of the entries that are not one of the tens.
constexpr int kOtherEntry = 1;
constexpr int kCustomValueEntry = 2;

} // namespace

CLuQtTransparencyComboBox::CLuQtTransparencyComboBox(QWidget* parent) : CLuQtComboBox(parent)
{
    for (int percent = 0; percent <= kMostTransparent; percent += kListedStep)
        addItem(QString::number(percent));
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtTransparencyComboBox::onItemActivated);
}

void CLuQtTransparencyComboBox::initLineEdit()
{
    if (!isEditable())
        return;
    // Completion would turn a typed 3 into 30.
    setCompleter(nullptr);
    setValidator(new QIntValidator(0, kMostTransparent, this));
    connect(lineEdit(), &QLineEdit::textEdited, this, &CLuQtTransparencyComboBox::onSetTransparency);
    lineEdit()->selectAll();
}

void CLuQtTransparencyComboBox::addEditItem()
{
    addItem(tr("Other..."), kOtherEntry);
    setMaxVisibleItems(count());
}

void CLuQtTransparencyComboBox::setCurrentTransparency(const OdCmTransparency& transparency)
{
    setCurrentTransparency(QString::number(GetTransparency(transparency)));
}

void CLuQtTransparencyComboBox::setCurrentTransparency(QString percentage)
{
    m_percentage = percentage;
    if (const int listed = findText(percentage); listed >= 0) {
        setCurrentIndex(listed);
    } else if (isEditable()) {
        setEditText(percentage);
    } else if (const int custom = findData(kCustomValueEntry); custom >= 0) {
        setItemText(custom, percentage);
        setCurrentIndex(custom);
    } else {
        // Inserting at the top moves the current row, say from 3 to 4. Unblocked, that would call
        // onItemActivated(4), which would remove the new entry at once. The block ends before
        // setCurrentIndex so that the real change is heard.
        QSignalBlocker blocker(this);
        insertItem(0, percentage, kCustomValueEntry);
        blocker.unblock();
        setMaxVisibleItems(count());
        setCurrentIndex(0);
    }
}

void CLuQtTransparencyComboBox::onItemActivated(int index)
{
    // Text and data are read before the removal below, which shifts the rows: in 35, 0, 10, 20 the
    // index 3 means 20, but once 35 is gone 20 is at row 2.
    const QString text = itemText(index);
    const bool wantsOther = itemData(index) == kOtherEntry;
    if (const int custom = findData(kCustomValueEntry); custom >= 0 && index >= 0 && custom != index) {
        const QSignalBlocker blocker(this);
        removeItem(custom);
    }
    if (wantsOther)
        setCurrentTransparency(askForPercentage());
    else
        m_percentage = text;
}

QString CLuQtTransparencyComboBox::askForPercentage()
{
    CLuDlgTransparency dialog(m_percentage);
    SetNestedEventLoopActive(true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    SetNestedEventLoopActive(false);
    return accepted ? dialog.getCurrentTranspareny() : m_percentage;
}

void CLuQtTransparencyComboBox::showCustomText(bool shown)
{
    m_customTextShown = shown;
    insertItem(0, "  ");
}

bool CLuQtTransparencyComboBox::isCustomSelected() const
{
    // A custom percentage can also stand at row 0, but it carries user data and the blank entry
    // has none.
    return m_customTextShown && currentIndex() == 0 && !currentData().isValid();
}
