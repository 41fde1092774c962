/*
 * Turns key presses into a key sequence and shows it as text in a read-only line edit. The outer
 * widget holds the focus and takes the keys. A press that passes the checks in `keyPressEvent`
 * goes to `record`, which adds it to the sequence, stores the result through `setKeySequence` and
 * emits the change. `m_typed` is the place of the next combination; a new sequence set by code or
 * a loss of focus puts it back to 0, so that the next key starts afresh.
 */
#include "widgets/edits/LuQtKeySequenceEdit.h"

#include "widgets/edits/LuQtClearLineEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>

#include <array>
#include <memory>

namespace {

constexpr int kMostCombinations = 4;

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt ||
           key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_AltGr;
}

} // namespace

CLuQtKeySequenceEdit::CLuQtKeySequenceEdit(QWidget* parent) : QWidget(parent), m_display(new CLuQtClearLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_display);

    m_display->installEventFilter(this);
    m_display->setReadOnly(true);
    m_display->setFocusProxy(this);
    m_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(m_display->focusPolicy());
    setAttribute(Qt::WA_InputMethodEnabled);

    // The inner edit's button empties only the text, so the stored sequence is cleared from here.
    connect(m_display, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            slotClearShortcut();
    });
}

int CLuQtKeySequenceEdit::translateModifiers(Qt::KeyboardModifiers modifiers) const
{
    // Drops other bits, such as the keypad's, which would otherwise pass for a modifier in
    // `isValidKeySequence`.
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// Shift counts as a modifier here, so Shift+A is valid while A alone is not.
bool CLuQtKeySequenceEdit::isValidKeySequence(int key, int modifiers)
{
    return modifiers != 0 || (key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Insert ||
           key == Qt::Key_Delete;
}

void CLuQtKeySequenceEdit::setKeySequence(const QKeySequence& sequence)
{
    if (sequence == m_sequence)
        return;
    m_typed = 0;
    // Stored before the text is set: an empty text calls back into this method, and the comparison
    // above then ends the loop.
    m_sequence = sequence;
    m_display->setText(m_sequence.toString(QKeySequence::NativeText));
}

bool CLuQtKeySequenceEdit::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyRelease && type != QEvent::ShortcutOverride && type != QEvent::Shortcut)
        return QWidget::event(event);
    // An accepted ShortcutOverride makes Qt deliver the key as an ordinary press instead of firing
    // a shortcut.
    event->accept();
    return true;
}

void CLuQtKeySequenceEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int modifiers = translateModifiers(event->modifiers());
    if (key != 0 && key != Qt::Key_unknown && !isModifier(key) && isValidKeySequence(key, modifiers))
        record(modifiers | key);
    // Accepted even when nothing was recorded, so that the key does not go on to the parent.
    event->accept();
}

void CLuQtKeySequenceEdit::record(int combination)
{
    // `setKeySequence` may set `m_typed` to 0, so the place is read before and the count is
    // written after. With Ctrl+K and then Ctrl+C, the second call has place 1, copies Ctrl+K and
    // puts Ctrl+C behind it.
    const int place = m_typed;
    std::array<int, kMostCombinations> keys{};
    for (int earlier = 0; earlier < place; ++earlier)
        keys[earlier] = m_sequence[earlier];
    keys[place] = combination;

    setKeySequence({keys[0], keys[1], keys[2], keys[3]});
    // After the fourth combination this gives 0, so a fifth begins a new sequence.
    m_typed = (place + 1) % kMostCombinations;
    emit keySequenceChanged(m_sequence);
}

void CLuQtKeySequenceEdit::focusInEvent(QFocusEvent* event)
{
    // The focus proxy keeps the focus on this widget, so the line edit is handed the event to
    // react as if it had it.
    m_display->event(event);
    m_display->selectAll();
    QWidget::focusInEvent(event);
}

void CLuQtKeySequenceEdit::focusOutEvent(QFocusEvent* event)
{
    m_typed = 0;
    m_display->event(event);
    QWidget::focusOutEvent(event);
}

bool CLuQtKeySequenceEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_display || event->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    event->accept();
    return true;
}

void CLuQtKeySequenceEdit::showContextMenu(const QPoint& position)
{
    const std::unique_ptr<QMenu> menu(m_display->createStandardContextMenu());
    // Those keys would be recorded here, not obeyed, so the menu does not offer them.
    const QList<QAction*> standard = menu->actions();
    for (QAction* action : standard) {
        action->setShortcut({});
        // Qt writes the key after a tab: "Copy\tCtrl+C" becomes "Copy".
        action->setText(action->text().section(u'\t', 0, 0));
    }

    auto* clear = new QAction(tr("Clear Shortcut"), menu.get());
    clear->setEnabled(!m_sequence.isEmpty());
    connect(clear, &QAction::triggered, this, &CLuQtKeySequenceEdit::slotClearShortcut);
    // The list was read before this entry was added, so its first action is still the old one.
    menu->insertAction(standard.value(0), clear);
    menu->insertSeparator(standard.value(0));
    menu->exec(position);
}
