#include "widgets/combos/LuQtComboBox.h"

#include "core/host/LuORVELQTGate.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

namespace {

QDialog* dialogAround(const QWidget& widget)
{
    for (QWidget* ancestor = widget.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(ancestor))
            return dialog;
    }
    return nullptr;
}

/// Qt's list takes the highlighted row as soon as it is asked whether the key is a shortcut.
bool confirmsRow(const QEvent& event)
{
    if (event.type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void askHostToRefreshProperties()
{
    CLuORVELQTGate* gate = GetLuORVELQTGate();
    if (QObject* receiver = gate ? gate->GetEventReceiver() : nullptr)
        QCoreApplication::postEvent(receiver, new QEvent(QEvent::Type(LuEvent::kRefreshProperties)));
}

} // namespace

CLuQtComboBox::CLuQtComboBox(QWidget* parent) : QComboBox(parent), m_variesText(tr("*VARIES*"))
{
    setFocusPolicy(Qt::StrongFocus);
}

CLuQtComboBox::~CLuQtComboBox()
{
    restoreViewCursor();
}

void CLuQtComboBox::showPopup()
{
    if (QDialog* dialog = dialogAround(*this))
        dialog->installEventFilter(this);
    view()->installEventFilter(this);
    if (m_hideEmptyText)
        hideEmptyRows();

    QComboBox::showPopup();
    // An empty list does not open, and so would never close.
    m_popupShown = view()->isVisible();
    if (m_popupShown)
        replaceViewCursor();
}

void CLuQtComboBox::hidePopup()
{
    m_popupShown = false;
    QComboBox::hidePopup();
    restoreViewCursor();
}

void CLuQtComboBox::hideEmptyRows()
{
    auto* list = qobject_cast<QListView*>(view());
    for (int row = 0; list && row < count(); ++row) {
        const bool separator = itemData(row, Qt::AccessibleDescriptionRole).toString() == "separator";
        if (itemIcon(row).isNull() && itemText(row).isEmpty() && !separator)
            list->setRowHidden(row, true);
    }
}

void CLuQtComboBox::replaceViewCursor()
{
    restoreViewCursor();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    m_drawingView = document ? document->GetViewWidget() : nullptr;
    if (m_drawingView) {
        m_viewCursor = m_drawingView->cursor();
        m_drawingView->setCursor(Qt::ArrowCursor);
    }
}

void CLuQtComboBox::restoreViewCursor()
{
    if (QWidget* drawingView = std::exchange(m_drawingView, nullptr))
        drawingView->setCursor(m_viewCursor);
}

bool CLuQtComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_popupShown) {
        if (event->type() == QEvent::NonClientAreaMouseButtonPress && qobject_cast<QDialog*>(watched))
            hidePopup();
        else if (confirmsRow(*event) && watched == view())
            askHostToRefreshProperties();
    }
    return QComboBox::eventFilter(watched, event);
}

void CLuQtComboBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void CLuQtComboBox::focusInEvent(QFocusEvent* event)
{
    if (isEditable())
        lineEdit()->blockSignals(false);
    QComboBox::focusInEvent(event);
}

void CLuQtComboBox::focusOutEvent(QFocusEvent* event)
{
    // Opening the list does not finish the editing.
    if (isEditable() && event->reason() == Qt::PopupFocusReason)
        lineEdit()->blockSignals(true);
    QComboBox::focusOutEvent(event);
}
