/*
 * Drives an undo or redo action and its drop-down history list. onShow fills the list and picks
 * the newest entry, onCurrentRowChanged stretches or shrinks the selection from the top as the
 * mouse or the keys move, and a click becomes an undo or redo command for that many steps.
 * m_iCurrentRow, the last selected row, links these calls: the selection is taken to run from row
 * 0 to it. The popup widgets belong to the owner and may be null, so the slots check those they
 * use.
 */
#include "controls/undo/LuUndoRedoControl.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuToolbarIcons.h"
#include "kernel/ui/LuUIManager.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

namespace {

/// Beyond this many entries the list scrolls, and is a third of the screen high.
constexpr int kEntriesWithoutScrolling = 16;
constexpr int kListFrame = 4;
constexpr int kScrollingListMargin = 11;

// Only internal names, which start with an asterisk, are replaced. "*GROUP*" becomes "Group of
// commands", while "LINE" and an unknown "*X*" come back unchanged.
QString readableName(const QString& name)
{
    if (!name.startsWith(u'*'))
        return name;
    if (name == QLatin1String("*MARK*"))
        return QCoreApplication::translate("CLuUndoRedoControl", "-MARK-");
    if (name == QLatin1String("*GROUP*"))
        return QCoreApplication::translate("CLuUndoRedoControl", "Group of commands");
    if (name == QLatin1String("*GROUP BEGIN*"))
        return QCoreApplication::translate("CLuUndoRedoControl", "Begin of undo group");
    return name;
}

} // namespace

CLuUndoRedoControl::CLuUndoRedoControl(QObject* parent, CLuUIItemDefinition* item, bool redo)
    : QWidgetAction(parent), CLuUIControl(nullptr, true), m_bRedo(redo)
{
    if (item) {
        // The action's data holds the definition's address as a number, which definition() casts
        // back. Without a definition the data is empty, reads as 0 and gives a null pointer. The
        // action does not own the definition, so that must outlive it.
        setData(QVariant::fromValue(reinterpret_cast<quint64>(item)));
        connect(this, &QAction::triggered, this, &CLuUndoRedoControl::OnTriggered);
        setIcon(item->GetIcon(CLuUtils::GetToolbarsIconSize()));
        setToolTip(item->GetStatusText());
        setStatusTip(item->GetStatusText());
    }
    UpdateInternal();
}

CLuUIItemDefinition* CLuUndoRedoControl::definition() const
{
    return reinterpret_cast<CLuUIItemDefinition*>(data().value<quint64>());
}

void CLuUndoRedoControl::MatrixToolbarWidgetInit()
{
    const CLuUIItemDefinition* item = definition();
    if (!item)
        return;
    setToolTip(item->GetStatusText());
    setStatusTip(item->GetStatusText());
    // When a tool bar shows the action through its own button, the icon is taken from there.
    if (const auto* button = qobject_cast<QToolButton*>(defaultWidget()))
        setIcon(button->icon());
}

void CLuUndoRedoControl::UpdateInternal()
{
    const CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    setEnabled(m_bRedo ? database->hasRedo() : database->hasUndo());
    // Only the undo control goes on to the window title, so the modified state is set in one place
    // and not twice.
    if (m_bRedo)
        return;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // A window whose title has no place for the mark keeps the modified state to itself.
    QWidget* window = document && document->GetViewWidget() ? document->GetViewWidget()->window() : nullptr;
    // "[*]" is Qt's placeholder for the modified mark in a window title; Qt warns when the state
    // is set on a title without it. DBMOD is nonzero while the drawing has unsaved changes.
    if (window && window->windowTitle().contains(QLatin1String("[*]")))
        window->setWindowModified(document->GetDatabase()->get(OdVar::DBMOD) != 0);
}

void CLuUndoRedoControl::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name == QLatin1String("CLAYER"))
        Invalidate();
}

void CLuUndoRedoControl::onShow()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !m_pListWidget)
        return;
    // The history is read anew at each opening, because commands run in between change it.
    m_pListWidget->clear();
    const OdStringArray names = CLuDbExtension::GetUndoHistory(*document->GetDatabase(), m_bRedo);
    const bool scrolls = names.size() > kEntriesWithoutScrolling;
    m_pListWidget->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    int total = 0;
    for (const OdString& name : names) {
        auto* entry = new QListWidgetItem(readableName(name), m_pListWidget);
        entry->setToolTip(entry->text());
        // A count of 1 means this is the first entry, the newest step. Selecting it and resetting
        // m_iCurrentRow restores the rule that rows 0 to m_iCurrentRow are selected.
        if (m_pListWidget->count() == 1) {
            entry->setSelected(true);
            m_pListWidget->setCurrentItem(entry);
            m_iCurrentRow = 0;
        }
        if (!scrolls)
            total += m_pListWidget->visualItemRect(entry).height();
    }

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the limit is 0, which sends the height below to its second branch.
    const int limit = screen ? screen->geometry().height() / 3 : 0;
    // Five entries of 18 pixels give 90 + 4 = 94. With twenty entries on a screen 1080 high,
    // nothing is summed and the height is 360 - 11 = 349. An empty list gets height 0.
    if (!scrolls && total < limit)
        m_pListWidget->setFixedHeight(total > 0 ? total + kListFrame : 0);
    else
        m_pListWidget->setFixedHeight(limit - kScrollingListMargin);
    if (m_pPopupWidget && m_pCountButton)
        m_pPopupWidget->setFixedHeight(m_pCountButton->minimumHeight() + m_pListWidget->height());
    m_pListWidget->setFocus(Qt::OtherFocusReason);
}

void CLuUndoRedoControl::onItemEntered(QListWidgetItem* item)
{
    // Hovering takes the same path as moving with the keys, so both select alike.
    if (item && m_pListWidget)
        onCurrentRowChanged(m_pListWidget->row(item));
}

void CLuUndoRedoControl::onCurrentRowChanged(int row)
{
    // Qt reports row -1 when a list loses its current item, as on clearing; there is nothing to
    // select then.
    if (row < 0 || !m_pListWidget)
        return;
    // setCurrentRow emits the list's own row change, which would lead back into this method while
    // the loops are still running.
    const QSignalBlocker blocked(m_pListWidget);
    const auto mark = [&](int at, QItemSelectionModel::SelectionFlag flag) {
        // m_iCurrentRow can still come from a longer, earlier list, so rows past the end are
        // ignored.
        if (at >= 0 && at < m_pListWidget->count())
            m_pListWidget->setCurrentRow(at, flag);
    };
    if (m_iCurrentRow < row) {
        // Going from row 1 to row 4 selects 2, 3 and 4, so that entries the mouse skipped in a
        // fast move are not left out.
        for (int at = m_iCurrentRow; at <= row; ++at) {
            if (at < m_pListWidget->count() && !m_pListWidget->item(at)->isSelected())
                mark(at, QItemSelectionModel::Select);
        }
    } else {
        // Going back from row 4 to row 1 deselects 4, 3 and 2; row 1 itself stays selected.
        for (int at = m_iCurrentRow; at > row; --at)
            mark(at, QItemSelectionModel::Deselect);
    }
    mark(row, QItemSelectionModel::Select);
    m_iCurrentRow = row;

    if (m_pCountButton) {
        const char* text = m_bRedo ? (row == 0 ? "Redo %1 command" : "Redo %1 commands")
                                   : (row == 0 ? "Undo %1 command" : "Undo %1 commands");
        // Rows count from 0 and steps from 1, so row 2 reads "Undo 3 commands".
        m_pCountButton->setText(QCoreApplication::translate("CLuUndoRedoControl", text).arg(row + 1));
    }
}

void CLuUndoRedoControl::hidePopup()
{
    if (m_pPopupWidget)
        m_pPopupWidget->hide();
}

void CLuUndoRedoControl::OnUndoActionClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    hidePopup();
    const int row = index.row();
    bool backToMark = false;
    if (const CLuDocument* document = ACTIVE_DOCUMENT()) {
        // The raw names are needed here, since the list shows "*MARK*" under a translated text.
        const OdStringArray names = CLuDbExtension::GetUndoHistory(*document->GetDatabase(), m_bRedo);
        const int mark = names.indexOf(OdString(QStringLiteral("*MARK*")));
        // indexOf gives the mark nearest the top, or -1. With a mark at row 3, a click on row 5
        // goes back to the mark, whereas a click on row 2 undoes 3 steps.
        backToMark = mark >= 0 && mark <= row;
    }
    CLuSystemServices* services = GetLuSystemServices();
    if (backToMark)
        services->RunCommandTyped(nullptr, OdResBuf::kRtString, L"_UNDO", OdResBuf::kRtString, L"Back",
                                  OdResBuf::kRtNone);
    else
        services->RunCommandTyped(nullptr, OdResBuf::kRtString, L"_UNDO", OdResBuf::kRtInt32, row + 1,
                                  OdResBuf::kRtNone);
}

void CLuUndoRedoControl::OnRedoActionClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    hidePopup();
    // Redo takes a plain count; marks play no part in it.
    GetLuSystemServices()->RunCommandTyped(nullptr, OdResBuf::kRtString, L"_REDON", OdResBuf::kRtInt32, index.row() + 1,
                                           OdResBuf::kRtNone);
}

void CLuUndoRedoControl::onCancel()
{
    hidePopup();
}

void CLuUndoRedoControl::OnTriggered()
{
    if (const CLuUIItemDefinition* item = definition(); item && item->GetContext())
        item->GetContext()->OnCommand(item);
}
