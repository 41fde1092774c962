#include "widgets/combos/LuQtComboBox.h"

#include "core/host/LuORVELQTGate.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

/// Between the text of the current item and the edges of the field that shows it, as the styles draw it.
constexpr int kTextMargins = 4;
/// Between an item's icon and its text.
constexpr int kIconSpacing = 4;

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

QSize CLuQtComboBox::sizeHint() const
{
    return withRoomForItems(QComboBox::sizeHint());
}

QSize CLuQtComboBox::minimumSizeHint() const
{
    return withRoomForItems(QComboBox::minimumSizeHint());
}

// A sheet that gives a box a border of its own sizes it without the drop-down arrow, while the style under the sheet
// may still draw the text in the field it knows, left of its own arrow: the arrow then covers the end of the name,
// "Standar" in place of "Standard". The box takes the room that both fields need.
QSize CLuQtComboBox::withRoomForItems(QSize hint) const
{
    if (isEditable() || (sizeAdjustPolicy() != AdjustToContents && sizeAdjustPolicy() != AdjustToContentsOnFirstShow))
        return hint;
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        const int icon = itemIcon(row).isNull() ? 0 : iconSize().width() + kIconSpacing;
        widest = std::max(widest, icon + fontMetrics().horizontalAdvance(itemText(row)));
    }
    hint.rwidth() += std::max(0, widest + kTextMargins - editFieldWidth(hint));
    return hint;
}

int CLuQtComboBox::editFieldWidth(const QSize& size) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(), size);
    int field = size.width();
    // Asked without the widget, a style sheet answers as the style under it.
    for (const QWidget* asking : {static_cast<const QWidget*>(this), static_cast<const QWidget*>(nullptr)})
        field = std::min(
            field, style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, asking).width());
    return field;
}

int CLuQtComboBox::currentTextRoom() const
{
    const int icon = itemIcon(currentIndex()).isNull() ? 0 : iconSize().width() + kIconSpacing;
    return editFieldWidth(size()) - icon - kTextMargins;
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
