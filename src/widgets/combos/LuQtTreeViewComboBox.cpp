/*
 * Shows a tree in the popup and puts off its closing, so that a click which merely expands a
 * branch can still call it off.
 */
#include "widgets/combos/LuQtTreeViewComboBox.h"

#include <QTimer>
#include <QTreeView>

constexpr int kClosingDelayMs = 100;

CLuQtTreeViewComboBox::CLuQtTreeViewComboBox(QWidget* parent) : CLuQtComboBox(parent)
{
    auto* tree = new QTreeView;
    tree->setHeaderHidden(true);
    setView(tree);
}

void CLuQtTreeViewComboBox::showPopup()
{
    m_acceptsSelection = true;
    // setCurrentIndex leaves the root at the parent of the chosen item; this shows the whole tree
    // again.
    setRootModelIndex({});
    const QSignalBlocker blocker(view());
    CLuQtComboBox::showPopup();
}

void CLuQtTreeViewComboBox::hidePopup()
{
    if (m_acceptsSelection)
        QTimer::singleShot(kClosingDelayMs, this, &CLuQtTreeViewComboBox::hideView);
}

void CLuQtTreeViewComboBox::hideView()
{
    // Asked again, as the flag may have been cleared during the delay.
    if (m_acceptsSelection)
        CLuQtComboBox::hidePopup();
}

void CLuQtTreeViewComboBox::setCurrentIndex(const QModelIndex& index)
{
    view()->setCurrentIndex(index);
    // The base class takes a row below the root, so the root must be set first.
    setRootModelIndex(index.parent());
    QComboBox::setCurrentIndex(index.row());
    emit currentIndexChanged(index);
}

void CLuQtTreeViewComboBox::emitCurrentIndexChanged()
{
    // A refused click is used up here, and the next one counts again.
    if (std::exchange(m_acceptsSelection, true))
        emit currentIndexChanged(view()->currentIndex());
}
