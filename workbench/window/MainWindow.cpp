/*
 * Ties the open documents to the widgets that show them. A document gets a view in the stack and a
 * tab whose data is the document's number, and through that number a tab leads back to its
 * document. The document manager's notifications add, show and remove views, while other changes
 * start a timer that ends in refresh(), which reads titles, layouts and settings anew. What the
 * user does with the tabs goes the other way, to the document manager or as answers typed into a
 * command. A close asks about the drawings' changes while m_asking is set, which m_actions can
 * read.
 */
#include "workbench/window/MainWindow.h"

#include "core/host/LuCustomEvent.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Feature.h"
#include "workbench/host/Theme.h"
#include "workbench/window/CommandPanel.h"
#include "workbench/window/DrawingView.h"
#include "workbench/window/FileDialog.h"
#include "workbench/window/HistoryWindow.h"
#include "workbench/window/KeyboardHome.h"
#include "workbench/window/StatusBar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>

namespace workbench {
namespace {

/// Lines of history that the command line's panel shows at first.
constexpr int kHistoryLines = 4;

CLuDocumentManager& documents()
{
    return *GetLuSystemServices()->GetDocuments();
}

/// Whether a text is being written in place in the active drawing, which is where an edit runs. Closing the drawing
/// or the window then goes the way of CLOSE or QUIT from the menu: the edit ends with the text kept, its command adds
/// it to the drawing, and only then come the questions about the drawings' changes, which the text is part of.
bool writesATextInPlace(const CLuDocument& document)
{
    // A document in the background gives false whatever it is being asked, and one that asks for
    // nothing has a null request.
    const CLuRequest* request = document.GetUserIO()->GetRequest();
    return &document == ACTIVE_DOCUMENT() && request && request->kind == CLuRequest::Kind::Edit;
}

// The bar takes no focus, so a click on a tab leaves the keyboard where it was.
QTabBar* newTabBar(const char* name)
{
    auto* tabs = new QTabBar;
    tabs->setObjectName(name);
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setFocusPolicy(Qt::NoFocus);
    return tabs;
}

/// An ampersand would mark a shortcut.
QString asTabText(QString name)
{
    // A layout named "A&B" gets the text "A&&B", which the tab shows as "A&B". Whoever needs the
    // plain name must not read it back from the tab's text.
    return name.replace('&', "&&");
}

} // namespace

// Members are initialised in the order of their declarations in the header. The command panel must
// stay before the history window, which takes its input, and the widgets before the two
// registrations, whose notifications use them.
MainWindow::MainWindow()
    : m_drawingTabs(newTabBar("drawings")), m_views(new QStackedWidget), m_layoutTabs(newTabBar("layouts")),
      m_commandPanel(new CommandPanel), m_historyWindow(new HistoryWindow(this, m_commandPanel->input())),
      m_panes(new QSplitter(Qt::Vertical)), m_statusBar(new StatusBar), m_actions(*this, [this] { return m_asking; }),
      m_documentsRegistration(documents().GetReactors().subscribe(this)),
      m_editorRegistration(odedEditor()->reactors().subscribe(this))
{
    GetLuSystemServices()->SetMainFrame(this);
    applyTheme();
    setWindowIcon(themedIcon("workbench"));
    resize(1280, 800);
    arrangeParts();
    // The keyboard given to the window, as making a sheet current gives it, belongs to the command line.
    setFocusProxy(GetFocusWidget());
    m_keyboardHome = std::make_unique<KeyboardHome>(*this, *GetFocusWidget());
    connectTabs();
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, [this] { ShowHistory(!IsHistoryShown()); });
    // A box at the cursor that had the keyboard may go with its request; the next key then belongs to the command
    // line, not to nobody.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The new focus is also null when the user goes to another application. The check for the
        // active window keeps this one from claiming the keyboard then.
        if (!now && isActiveWindow())
            GetFocusWidget()->setFocus(Qt::OtherFocusReason);
    });
    // The interval stays at zero, so the refresh runs once control is back in the event loop. Ten
    // variables set in one go restart the timer ten times and give one refresh.
    m_refresh.setSingleShot(true);
    connect(&m_refresh, &QTimer::timeout, this, &MainWindow::refresh);

    for (const Feature::Setup& feature : Feature::all()) {
        if (feature.furnish)
            feature.furnish(*this);
    }
    // Documents that were open before the subscription sent no notice to this window, so their
    // notices are replayed here. Views and tabs come first, because activating a document shows
    // its view and looks for its tab.
    for (CLuDocument* document : documents().GetAll())
        DocumentCreateStarted(document);
    if (CLuDocument* active = ACTIVE_DOCUMENT())
        DocumentActivated(active);
}

MainWindow::~MainWindow()
{
    // The window's own focus goes as its parts are destroyed, and must not be handed to a part that is gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    m_keyboardHome.reset();
    GetLuSystemServices()->SetMainFrame(nullptr);
}

void MainWindow::arrangeParts()
{
    auto* drawingArea = new QWidget;
    auto* column = new QVBoxLayout(drawingArea);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(m_drawingTabs);
    column->addWidget(m_views, 1);
    column->addWidget(m_layoutTabs);
    m_views->setMinimumSize(200, 100);

    m_panes->setObjectName("panes");
    m_panes->setHandleWidth(1);
    m_panes->setChildrenCollapsible(false);
    m_panes->addWidget(drawingArea);
    m_panes->addWidget(m_commandPanel);
    // Height gained by the window goes to the drawing, and the command panel keeps its own.
    m_panes->setStretchFactor(0, 1);
    setCentralWidget(m_panes);
    setStatusBar(m_statusBar);
    const int panel = m_commandPanel->heightFor(kHistoryLines);
    // With a height of 700, a panel of 90 and the handle of 1, the drawing gets 609. The lower
    // bound of 1 keeps its size positive when the splitter is still smaller than the panel.
    m_panes->setSizes({std::max(m_panes->height() - panel - m_panes->handleWidth(), 1), panel});
}

void MainWindow::connectTabs()
{
    m_drawingTabs->setTabsClosable(true);
    m_drawingTabs->setMovable(true);
    connect(m_drawingTabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        // A click beside the tabs comes with the index -1, so the lookup may find no document.
        if (CLuDocument* document = documentAt(tab))
            documents().ActivateDocument(document);
    });
    // The bar also changes its current tab by itself, as when a tab is added or removed. That must
    // not activate a document; the refresh sets the tab back to the active one.
    connect(m_drawingTabs, &QTabBar::currentChanged, &m_refresh, qOverload<>(&QTimer::start));
    connect(m_drawingTabs, &QTabBar::tabCloseRequested, this, [this](int tab) {
        CLuDocument& document = *documentAt(tab);
        if (writesATextInPlace(document))
            startAfresh({CLuAnswer::Typed("_CLOSE")});
        else
            closeDrawing(document);
    });

    // The name comes from the tab's data, since the text has its ampersands doubled. showLayouts()
    // blocks this signal while it updates the bar; otherwise showing the current layout would
    // start the command again.
    connect(m_layoutTabs, &QTabBar::currentChanged, this, [this](int tab) {
        startAfresh({CLuAnswer::Typed("_SHEET"),
                     CLuAnswer::Typed("_Set"),
                     {.kind = CLuAnswer::Kind::Literal, .text = m_layoutTabs->tabData(tab).toString()}});
    });
}

QWidget* MainWindow::GetFocusWidget() const
{
    return m_commandPanel->input();
}

bool MainWindow::IsHistoryShown() const
{
    return m_historyWindow->isVisible();
}

void MainWindow::ShowHistory(bool show)
{
    // The panel keeps the size that the user gave it; the whole history has a window of its own.
    if (show)
        m_historyWindow->present();
    else
        m_historyWindow->hide();
}

int MainWindow::GetVisibleHistoryLines() const
{
    const int empty = m_commandPanel->heightFor(0);
    // The difference between one line and none is the height of a line. With 30 for the empty
    // panel, 46 for one line and a height of 100, this gives 70 / 16 = 4; a line shown in part
    // does not count.
    return (m_commandPanel->height() - empty) / (m_commandPanel->heightFor(1) - empty);
}

void MainWindow::SetStatusMessage(const CLuString& message)
{
    m_statusBar->showMessage(message);
}

void MainWindow::ShowCoordinates(const OdGePoint3d& point, bool, const OdGePoint3d* base)
{
    m_statusBar->showCoordinates(point, base);
}

CLuString MainWindow::ChooseFile(const CLuString& title, const CLuString& defaultPath, const CLuString& filter,
                                 bool forSaving)
{
    FileDialog dialog(this, title, defaultPath, filter, forSaving);
    // Cancelling gives an empty string, which callers must tell from a path.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

CLuString MainWindow::ChooseFileOver(WId window, const CLuString& title, const CLuString& defaultPath,
                                     const CLuString& filter, bool forSaving)
{
    QWidget* over = QWidget::find(window);
    // The handle may belong to no widget of this application; the dialog then opens over the main
    // window.
    FileDialog dialog(over ? over->window() : this, title, defaultPath, filter, forSaving);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The filter index goes both ways: it selects the kind offered first and is changed only when the
// dialog is accepted. An index out of range starts with an empty filter.
CLuString MainWindow::ChooseFileOfType(const CLuString& title, const CLuString& defaultPath, const QStringList& filters,
                                       int& filterIndex, bool forSaving)
{
    FileDialog dialog(this, title, defaultPath, filters.value(filterIndex), forSaving);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(filterIndex));
    // The suffix follows the kind, so that the question before replacing is about the file that will be written.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // A filter "Drawing (*.dwg)" gives the suffix "dwg", and of several patterns the first one
        // counts. "All files (*)" does not match and gives an empty suffix, so nothing is added to
        // the typed name.
        dialog.setDefaultSuffix(QRegularExpression(R"(\*\.(\w+))").match(filter).captured(1));
    });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().value(0);
}

bool MainWindow::event(QEvent* event)
{
    const auto* posted = dynamic_cast<const CLuCustomEvent*>(event);
    if (!posted)
        return QMainWindow::event(event);
    const std::vector<CLuDocument*> open = GetLuSystemServices()->GetDocuments()->GetAll();
    // A posted event can arrive after its document has closed. The pointer is therefore just
    // compared with the open documents before it is used, and an event without an open document is
    // dropped as handled.
    if (CLuDocument* document = posted->GetDocument(); std::ranges::find(open, document) != open.end())
        document->GetInputContext()->ProcessMessage(posted->type());
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (const CLuDocument* active = ACTIVE_DOCUMENT(); active && writesATextInPlace(*active)) {
        event->ignore();
        return m_actions.quit();
    }
    // A drawing may close while another's question is open, by a command typed meanwhile: each is looked up again.
    const auto isOpen = [](const CLuDocument* one) {
        const std::vector<CLuDocument*> open = documents().GetAll();
        return std::ranges::find(open, one) != open.end();
    };
    // The flag gets its former value back on each way out, including the early return when a
    // drawing's question is cancelled.
    const QScopedValueRollback asking(m_asking, true);
    for (CLuDocument* one : documents().GetAll()) {
        if (isOpen(one) && !settleChanges(*one))
            return event->ignore();
    }
    event->accept();
    // Commands are cancelled only after the changes of the drawings are settled, so that a close
    // that is called off leaves them running.
    for (const CLuDocument* document : documents().GetAll())
        document->GetCommandState()->CancelAll();
}

void MainWindow::DocumentCreateStarted(CLuDocument* document)
{
    auto* view = new DrawingView(*document, GetFocusWidget());
    m_views->addWidget(view);
    // The user can move tabs, so a tab's index does not identify its document; the number in its
    // data does.
    m_drawingTabs->setTabData(m_drawingTabs->addTab(asTabText(document->GetTitle())), document->GetNumber());

    connect(document->GetCommandState(), &CLuCommandState::settled, this, &MainWindow::refresh);
}

void MainWindow::DocumentActivated(CLuDocument* document)
{
    m_views->setCurrentWidget(document->GetViewWidget());
    m_commandPanel->follow(document->GetCommandLine());
    m_historyWindow->follow(document->GetCommandLine());
    GetFocusWidget()->setFocus();
    // This fills the tab bars, which can change the height left for the view, so it comes before
    // the layouts are worked out below.
    refresh();

    // Whoever opened the drawing zooms next, so the view must have its size now.
    m_views->parentWidget()->layout()->activate();
    // The outer layout first gives the stack its size; then the stack's own layout can pass it to
    // the view.
    m_views->layout()->activate();
    document->GetViewManager()->SetSize(m_views->size(), devicePixelRatioF());
}

void MainWindow::DocumentToBeDeactivated(CLuDocument*)
{
    // Until the next activation the panel and the history follow no command line, so neither holds
    // on to that of a document that may be about to go.
    m_commandPanel->follow(nullptr);
    m_historyWindow->follow(nullptr);
}

void MainWindow::DocumentToBeDestroyed(CLuDocument* document)
{
    auto* view = static_cast<DrawingView*>(document->GetViewWidget());
    // Taking the view out of the stack does not delete it; what becomes of it is left to retire().
    m_views->removeWidget(view);
    view->retire();
    // The tab is found by looking its number up in the document manager, so this must run while
    // the manager still knows the document.
    m_drawingTabs->removeTab(tabOf(document));
}

void MainWindow::sysVarChanged(OdDbDatabase*, const OdString& name)
{
    if (name == "COLORTHEME") {
        // The theme changes at once, with the icons painted after it, while the widgets that show
        // settings wait for the timer.
        applyTheme();
        m_actions.paintIcons();
    }
    m_refresh.start();
}

CLuDocument* MainWindow::documentAt(int tab) const
{
    return documents().GetDocument(m_drawingTabs->tabData(tab).toInt());
}

int MainWindow::tabOf(const CLuDocument* document) const
{
    // Searches from the last tab down and ends at -1 when no tab belongs to the document. Qt's tab
    // bar ignores that index, so callers pass it on unchecked.
    int tab = m_drawingTabs->count() - 1;
    while (tab >= 0 && documentAt(tab) != document)
        --tab;
    return tab;
}

void MainWindow::refresh()
{
    const CLuDocument* active = ACTIVE_DOCUMENT();
    if (!active)
        return;
    for (const CLuDocument* document : documents().GetAll()) {
        const QString title = QString(document->GetTitle()) + (document->GetDatabase()->IsModified() ? "*" : "");
        m_drawingTabs->setTabText(tabOf(document), asTabText(title));
        // A tooltip may be read as rich text, so characters such as "<" or "&" in a path are
        // encoded.
        m_drawingTabs->setTabToolTip(tabOf(document), document->GetDatabase()->GetFilePath().EncodeHTML());
        if (document == active)
            setWindowTitle(QString("%1 - %2").arg(title, GetLuResources()->GetProductName()));
    }
    // If this changes the tab, currentChanged starts the timer for one more refresh. That one
    // finds the tab already set, and the chain ends.
    m_drawingTabs->setCurrentIndex(tabOf(active));
    showLayouts(*active->GetDatabase());
    m_statusBar->showSettings();
}

void MainWindow::showLayouts(const CLuDatabase& database)
{
    std::vector<OdDbLayoutPtr> layouts;
    for (const auto& entry : database.getLayoutDictionaryId().openAs<OdDbDictionary>()->entries()) {
        if (const auto layout = entry.object.id().openAs<OdDbLayout>())
            layouts.push_back(layout);
    }
    // Layouts with the same tab order stay in the order of the dictionary, so their tabs do not
    // swap places between refreshes.
    std::ranges::stable_sort(layouts, {}, [](const OdDbLayoutPtr& layout) { return layout->getTabOrder(); });

    const QSignalBlocker quiet(m_layoutTabs);
    // Existing tabs are reused. With three tabs and two layouts, the first two are written anew
    // and the third is removed at the end; with more layouts than tabs, the missing tabs are added
    // on the way.
    int tab = 0;
    for (const OdDbLayoutPtr& layout : layouts) {
        if (tab == m_layoutTabs->count())
            m_layoutTabs->addTab({});
        m_layoutTabs->setTabText(tab, asTabText(layout->getLayoutName()));
        m_layoutTabs->setTabData(tab, QString(layout->getLayoutName()));
        if (layout->objectId() == database.currentLayoutId())
            m_layoutTabs->setCurrentIndex(tab);
        ++tab;
    }
    while (m_layoutTabs->count() > tab)
        m_layoutTabs->removeTab(tab);
}

} // namespace workbench
