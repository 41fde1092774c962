/*
 * Runs the tool bar's buttons, its two popup lists and the rules for when it disappears. Showing
 * it starts a hide countdown and a slower poll of the cursor; hiding it stops both and gives the
 * activation back to the drawing. Cursor and activation events reach eventFilter, which stops or
 * starts the countdown or marks a dismissal as pending, and the two timer slots then decide
 * whether to hide. An open list blocks both ways of hiding. The command buttons all go through
 * executeString, which checks the command before sending it.
 */
#include "dyninput/headsup/LuHeadsUpDisplayDlg.h"

#include "dyninput/headsup/LuHeadsUpSettings.h"
#include "dyninput/headsup/LuQtLineTypeListWidgetBase.h"
#include "dyninput/headsup/LuQtLineWeightListWidgetBase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuThemeColors.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "ui_LuHeadsUpDisplayDlg.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// Milliseconds: once a second the cursor is looked up, since this window gets no mouse events
// while the cursor is over another one.
constexpr int kViewUpdateInterval = 1000;
constexpr int kListWidth = 150;

QWidget* drawingWidget()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetViewWidget() : nullptr;
}

void activateDrawing()
{
    if (QWidget* drawing = drawingWidget())
        drawing->activateWindow();
}

struct ThemedIcon {
    const char* button;
    const char* path;
};

// The first column must match the object names of the buttons in the form, spelling included:
// UpdateIcons looks them up by name and silently skips one it doesn't find.
constexpr ThemedIcon kThemedIcons[] = {
    {"tbZoomSelection", "zoom/zoom_object.svg"},      {"tbLineStyle", "command/linetypes.svg"},
    {"tbLineWeight", "command/lineweight.svg"},       {"tbLayerManager", "command/SM_LAYER.svg"},
    {"tbEntityToActive", "layers/LAYMATCH.svg"},      {"tbChangeEntityLayer", "layers/LAYMCUR.svg"},
    {"tbSmartDimesnion", "dimensions/smart_dim.svg"}, {"tbMakeBlock", "parts/part def.svg"},
};

constexpr char kLightStyle[] = "QDialog#CLuHeadsUpDisplayDlg { border-color: grey; border-width: 2px; border-style: "
                               "outset; padding-top: 5px; padding-bottom: 5px; padding-left: 5px; padding-right: 5px}";
constexpr char kDarkStyle[] = "QDialog#CLuHeadsUpDisplayDlg { background-color: rgb(%1,%2,%3); border-color: black; "
                              "border-width: 1px; border-style: outset; padding-top: 5px; padding-bottom: 5px; "
                              "padding-left: 5px; padding-right: 5px}";

} // namespace

CLuHeadsUpDisplayDlg::CLuHeadsUpDisplayDlg(QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui_CLuHeadsUpDisplayDlg>())
{
    setProperty("LU-IGNORE-DEFAULT-STYLE", false);
    ui->setupUi(this);
    // Both timers come before updateList, which installs the event filter on the lists;
    // eventFilter uses m_hideTimer without a null check. The form must be set up earlier still,
    // because updateList attaches menus to its buttons.
    m_hideTimer = new QTimer(this);
    m_viewTimer = new QTimer(this);
    updateList();

    // The timer repeats, so a timeout that is ignored because a list is open is followed by
    // another one unless something stops the countdown.
    connect(m_hideTimer, &QTimer::timeout, this, &CLuHeadsUpDisplayDlg::slot_HandleTimerEvent);
    connect(m_viewTimer, &QTimer::timeout, this, &CLuHeadsUpDisplayDlg::slot_HandleViewUpdate);
    connect(ui->tbZoomSelection, &QToolButton::clicked, this, &CLuHeadsUpDisplayDlg::slot_zoomToSelection);
    connect(ui->tbLayerManager, &QToolButton::clicked, this, &CLuHeadsUpDisplayDlg::slot_layerManager);
    connect(ui->tbEntityToActive, &QToolButton::clicked, this, &CLuHeadsUpDisplayDlg::slot_entityToActiveLayer);
    connect(ui->tbChangeEntityLayer, &QToolButton::clicked, this, &CLuHeadsUpDisplayDlg::slot_changeEntityLayer);
    connect(ui->tbSmartDimesnion, &QToolButton::clicked, this, &CLuHeadsUpDisplayDlg::slot_smartDimension);
    connect(ui->tbMakeBlock, &QToolButton::clicked, this, &CLuHeadsUpDisplayDlg::slot_makeBlock);
    // The face opens the list as well as the arrow.
    connect(ui->tbLineStyle, &QToolButton::clicked, ui->tbLineStyle, &QToolButton::showMenu);
    connect(ui->tbLineWeight, &QToolButton::clicked, ui->tbLineWeight, &QToolButton::showMenu);

    setMouseTracking(true);
    // The dialog filters its own events; this is how eventFilter comes to see its Enter, Leave,
    // ActivationChange and KeyPress.
    installEventFilter(this);
    // Replaces the title bar flags given to the base class.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

CLuHeadsUpDisplayDlg::~CLuHeadsUpDisplayDlg()
{
    m_hideTimer->stop();
    // Each takes its action and list with it.
    delete m_linetypeMenu.data();
    delete m_lineweightMenu.data();
}

void CLuHeadsUpDisplayDlg::installPopup(QMenu* menu, QWidget* list, QToolButton* button)
{
    // A widget action lets the menu show a whole list widget as its one entry. The action belongs
    // to the menu and takes ownership of the list, so deleting the menu is enough to free all
    // three.
    auto* action = new QWidgetAction(menu);
    list->setMaximumWidth(kListWidth);
    action->setDefaultWidget(list);
    menu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    menu->addAction(action);
    connect(menu, &QMenu::triggered, this, &CLuHeadsUpDisplayDlg::slot_clickedList);
    button->setMenu(menu);
}

void CLuHeadsUpDisplayDlg::updateList()
{
    // On the first call both pointers are null and the deletes do nothing. Later calls drop the
    // old menus before new ones are attached to the buttons.
    delete m_linetypeMenu.data();
    delete m_lineweightMenu.data();
    CLuDatabase* database = ACTIVE_DOCUMENT() ? ACTIVE_DOCUMENT()->GetDatabase() : nullptr;

    m_linetypeMenu = new QMenu(this);
    m_linetypeList = new CLuQtLineTypeListWidgetBase(this, database, false, m_linetypeMenu);
    m_linetypeList->setOtherRow(true);
    installPopup(m_linetypeMenu, m_linetypeList, ui->tbLineStyle);

    m_lineweightMenu = new QMenu(this);
    m_lineweightList = new CLuQtLineWeightListWidgetBase(this, database, false, m_lineweightMenu);
    m_lineweightList->setAutoScroll(false);
    installPopup(m_lineweightMenu, m_lineweightList, ui->tbLineWeight);

    for (QListWidget* list : {static_cast<QListWidget*>(m_linetypeList), static_cast<QListWidget*>(m_lineweightList)}) {
        // A mouse press and a keyboard activation both close the popup.
        connect(list, &QListWidget::itemPressed, this, &CLuHeadsUpDisplayDlg::slot_hideListBox);
        connect(list, &QListWidget::itemActivated, this, &CLuHeadsUpDisplayDlg::slot_hideListBox);
        list->installEventFilter(this);
    }
}

void CLuHeadsUpDisplayDlg::executeString(const CLuString& command)
{
    // Only the first word is looked up, while the whole string is sent: "_ZOOM;_SE" is checked as
    // "_ZOOM", and the rest is input for that command.
    const CLuString name = command.section(';', 0, 0).section(' ', 0, 0);
    if (!odedRegCmds()->lookupCmd(name)) {
        GetLuSystemServices()->WriteMessage("\n" + tr("%1 is not available in this application.").arg(name));
        return;
    }
    GetLuSystemServices()->ExecuteCommand(command);
}

void CLuHeadsUpDisplayDlg::slot_zoomToSelection()
{
    executeString("_ZOOM;_SE");
}

void CLuHeadsUpDisplayDlg::slot_layerManager()
{
    executeString("_LAYER");
}

void CLuHeadsUpDisplayDlg::slot_entityToActiveLayer()
{
    executeString("_TOACTIVELAYER");
}

void CLuHeadsUpDisplayDlg::slot_changeEntityLayer()
{
    executeString("_MATCHLAYER");
}

void CLuHeadsUpDisplayDlg::slot_smartDimension()
{
    executeString("_SMARTDIMENSION");
}

void CLuHeadsUpDisplayDlg::slot_makeBlock()
{
    executeString("_MAKEBLOCK");
}

void CLuHeadsUpDisplayDlg::UpdateIcons()
{
    // Theme values of 2 and above take the dark icon folder and a background read from the theme;
    // lower ones take the light folder and a fixed style.
    const bool dark = CLuUtils::GetColorTheme() >= 2;
    for (const auto& [button, path] : kThemedIcons) {
        const QString file = QString(":/images/svg_icons/%1/%2").arg(dark ? "dark" : "light", path);
        if (auto* tool = findChild<QToolButton*>(button))
            tool->setIcon(QIcon(file));
    }
    if (!dark) {
        setStyleSheet(kLightStyle);
        return;
    }
    const QColor background = CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneBackgroundColorRole);
    setStyleSheet(QString(kDarkStyle).arg(background.red()).arg(background.green()).arg(background.blue()));
}

bool CLuHeadsUpDisplayDlg::isListVisible() const
{
    // A list counts as visible only while its menu is open, because Qt reports a child of a hidden
    // window as not visible.
    return (m_lineweightList && m_lineweightList->isVisible()) || (m_linetypeList && m_linetypeList->isVisible());
}

bool CLuHeadsUpDisplayDlg::isHideCountdownRunning() const
{
    return m_hideTimer && m_hideTimer->isActive();
}

void CLuHeadsUpDisplayDlg::hidePopups()
{
    if (isListVisible()) {
        m_linetypeMenu->hide();
        m_lineweightMenu->hide();
    }
    // Focus on the dialog itself also holds off dismissIfAway, which does nothing while the dialog
    // has it.
    setFocus(Qt::OtherFocusReason);
}

void CLuHeadsUpDisplayDlg::startUpdateViewTimerStart(bool start)
{
    // Starting a running QTimer would begin its interval anew, so repeated calls leave it alone.
    if (start && !m_viewTimer->isActive())
        m_viewTimer->start(kViewUpdateInterval);
    else if (!start && m_viewTimer->isActive())
        m_viewTimer->stop();
}

void CLuHeadsUpDisplayDlg::startHideTimer()
{
    m_hideTimer->start(LuHeadsUpSettings::hideDelay());
}

void CLuHeadsUpDisplayDlg::updateTimerStatus(bool near)
{
    if (!m_hideTimer)
        m_hideTimer = new QTimer(this);
    // A countdown already running is not restarted. Otherwise each cursor move away from the tool
    // bar would put the hiding off by the full delay.
    if (near && m_hideTimer->isActive())
        m_hideTimer->stop();
    else if (!near && !m_hideTimer->isActive())
        startHideTimer();
}

void CLuHeadsUpDisplayDlg::slot_clickedList(QAction* pAction)
{
    if (pAction)
        hidePopups();
}

void CLuHeadsUpDisplayDlg::slot_hideListBox(QListWidgetItem*)
{
    hidePopups();
}

void CLuHeadsUpDisplayDlg::slot_updateHoverEffect()
{
    // Each button is told that the cursor has left, which clears a highlight left over when the
    // real event didn't arrive. The events are sent synchronously, so they can live on the stack.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
    }
}

void CLuHeadsUpDisplayDlg::slot_HandleTimerEvent()
{
    // A timeout finds the repeating timer still active, so a normal expiry passes this check. A
    // direct call with no countdown and no pending dismissal does nothing.
    if ((!m_hideTimer->isActive() && !m_dismissPending) || isListVisible())
        return;
    m_hideTimer->stop();
    m_dismissPending = false;
    hide();
}

bool CLuHeadsUpDisplayDlg::dismissIfAway()
{
    // Unlike the timeout slot, this also gives way to keyboard focus on the dialog, and it reports
    // whether it hid anything.
    if (hasFocus() || !isVisible() || (!m_hideTimer->isActive() && !m_dismissPending) || isListVisible())
        return false;
    m_hideTimer->stop();
    m_dismissPending = false;
    hide();
    return true;
}

void CLuHeadsUpDisplayDlg::slot_HandleViewUpdate()
{
    // No widget means that the cursor is outside this application's windows; the tool bar then
    // waits for the countdown. The drawing, the dialog and its buttons don't dismiss it either, so
    // only some other widget of the application does.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (!under || under == drawingWidget() || under == this ||
        (qobject_cast<QToolButton*>(under) && isAncestorOf(under)))
        return;
    dismissIfAway();
}

void CLuHeadsUpDisplayDlg::showEvent(QShowEvent* event)
{
    // The countdown runs from the moment of showing, so a tool bar that the cursor doesn't
    // approach goes away by itself. Refreshing the icons here picks up a theme changed while it
    // was hidden.
    if (!m_hideTimer->isActive())
        startHideTimer();
    startUpdateViewTimerStart(true);
    UpdateIcons();
    CLuDialog::showEvent(event);
}

void CLuHeadsUpDisplayDlg::hideEvent(QHideEvent* event)
{
    m_hideTimer->stop();
    startUpdateViewTimerStart(false);
    CLuDialog::hideEvent(event);
    if (GetLuSystemServices()->GetMainWindow())
        activateDrawing();
}

bool CLuHeadsUpDisplayDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A list that is being destroyed is a list widget no more, and its pointer must not be taken for one.
    const QObject* list = qobject_cast<QListWidget*>(watched);
    const bool isList = list && (list == m_linetypeList || list == m_lineweightList);
    // An open list keeps the tool bar, and its events are its own: leaving it must not take the activation away.
    if (isList && isListVisible()) {
        m_hideTimer->stop();
        return CLuDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Enter:
        m_hideTimer->stop();
        return true;
    // The countdown starts here only when the cursor has moved onto another widget of the
    // application. Over the drawing it is left to the tracker, which allows a margin round the
    // tool bar and calls updateTimerStatus.
    case QEvent::Leave: {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        if (under && under != drawingWidget() && under != this && !hasFocus() && isVisible() &&
            !m_hideTimer->isActive())
            startHideTimer();
        activateDrawing();
        return true;
    }
    // When another window has become active, the pending flag lets dismissIfAway hide the tool bar
    // without a running countdown. The first button without focus settles it; if the dialog itself
    // is active, the loop finds none and the event goes on to the base class.
    case QEvent::ActivationChange:
        for (const QToolButton* button : findChildren<QToolButton*>()) {
            if (!button->hasFocus() && QApplication::activeWindow() != this) {
                m_dismissPending = true;
                slot_HandleViewUpdate();
                return true;
            }
        }
        break;
    case QEvent::KeyPress:
        // Keys typed while the tool bar is active are passed to the main window. Consuming the
        // event here also keeps QDialog from acting on it, such as closing on Escape. Keys of a
        // list are not redirected.
        if (watched == this) {
            if (QWidget* main = GetLuSystemServices()->GetMainWindow()) {
                main->activateWindow();
                // To where the main window's keys go, the command line or a box at the cursor.
                QApplication::sendEvent(main->focusWidget() ? main->focusWidget() : main, event);
            }
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return CLuDialog::eventFilter(watched, event);
}

void CLuHeadsUpDisplayDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Keeping the offset stops the window jumping to the cursor: with its corner at (100, 50)
        // and a press at (110, 55) the offset is (10, 5), and a move to (210, 155) puts the corner
        // at (200, 150).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        m_dragging = true;
    }
    CLuDialog::mousePressEvent(event);
}

void CLuHeadsUpDisplayDlg::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking delivers moves with no button down as well, so the button state is tested
    // along with the flag.
    if (m_dragging && event->buttons().testFlag(Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    CLuDialog::mouseMoveEvent(event);
}

void CLuHeadsUpDisplayDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    CLuDialog::mouseReleaseEvent(event);
}
