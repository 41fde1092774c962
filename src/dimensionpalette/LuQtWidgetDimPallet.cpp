/*
 * Builds the dimension palette's window and looks after its single instance, icons, option menus,
 * favourites menu and message box. The constructor sets up the form, makes the menus, connects the
 * controls to their slots and asks for a first layout. Layout requests go through postAdjustSize,
 * which refreshes the controls' geometry at once and posts an event that event() answers later.
 * getPalette makes the instance on demand, and UnInitlize deletes it. CPaletteWorkingInternal
 * marks the time in which a favourite flow runs, and first sees to it that the changes fall into
 * an undo step.
 */
#include "dimensionpalette/LuQtWidgetDimPallet.h"

#include "dimensionpalette/LuDimSymbolCodes.h"
#include "dimensionpalette/LuQtWidgetFavoriteList.h"
#include "dimensions/palette/LuDimItem.h"
#include "dimensions/palette/LuDimOffsetThumbWheel.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuHelp.h"
#include "kernel/ui/LuStyleSheets.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/OdError.h"

#include "ui_LuQtWidgetDimPallet.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>

// The one palette, made by getPalette. The destructor clears the pointer too, so a palette deleted
// along with its parent window is not handed out again.
LuQtWidgetDimPallet* LuQtWidgetDimPallet::m_pInstance = nullptr;
QPoint LuQtWidgetDimPallet::lastMousePoint;

namespace {

const QString kIconSuffix = QStringLiteral(".svg");
// The placeholder takes the theme's name, and the icon's name and suffix follow it, as in
// svg_icons/dark/AddFavorite.svg.
const QString kIconFolder = QStringLiteral(":/images/dimpalette/DimensionPalette/svg_icons/%1/");
const QString kHelpIcon = QStringLiteral(":/images/shared/svg_icons/%1/help.svg");
constexpr int kHelpTopic = 132517;
/// The entry of every option menu that stands for values that differ.
constexpr int kVariesOfTolerance = 5;
// Both values lie just past the ordinary indices: the tolerance display menu uses 0 to 4, the
// tolerance precision and justification menus 0 to 8.
constexpr int kVariesOfOthers = 9;

const CLuString kOptionsGroup = "DimensionPalette";
const CLuString kFolderKey = "FavoritesFolder";

QString themeName()
{
    return GetLuSystemServices()->IsDarkTheme() ? QStringLiteral("dark") : QStringLiteral("light");
}

/// Checkable entries with their index as data, then the hidden and disabled "Varies".
QMenu* optionMenu(QWidget* owner, const QStringList& entries, int variesData, const QString& varies)
{
    auto* menu = new QMenu(owner);
    for (int i = 0; i < entries.size(); ++i) {
        QAction* action = menu->addAction(entries[i]);
        action->setCheckable(true);
        // The index travels with the action, so a slot can tell the choice without comparing
        // translated text.
        action->setData(i);
    }
    QAction* action = menu->addAction(varies);
    action->setCheckable(true);
    action->setData(variesData);
    action->setVisible(false);
    action->setEnabled(false);
    return menu;
}

struct ButtonsOfFlags {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

/// A set of buttons that only the palette's box offers, beside those of LuMessageFlag.
constexpr unsigned int kSaveDiscardCancel = 9;
// The low four bits of the flags choose the buttons and the next four the icon; higher bits are
// masked off. 0x21 means button set 1 with icon 0x20, while for 0x1000, which slot_help passes,
// both parts are 0.
constexpr unsigned int kButtonBits = 0xF;
constexpr unsigned int kIconBits = 0xF0;

ButtonsOfFlags buttonsOf(unsigned int flags)
{
    using Box = QMessageBox;
    switch (flags & kButtonBits) {
    case LuMessageFlag::kOk:
        return {Box::Ok, Box::Ok};
    case LuMessageFlag::kOkCancel:
        return {Box::Ok | Box::Cancel, Box::Ok};
    case LuMessageFlag::kAbortRetryIgnore:
        return {Box::Abort | Box::Retry | Box::Ignore, Box::Retry};
    case LuMessageFlag::kYesNoCancel:
        return {Box::Yes | Box::No | Box::Cancel, Box::Yes};
    case LuMessageFlag::kYesNo:
        return {Box::Yes | Box::No, Box::Yes};
    case kSaveDiscardCancel:
        return {Box::Save | Box::Discard | Box::Cancel, Box::Save};
    default:
        // A button set that is not listed still gets an OK button, so the box can be closed, but
        // no preset default.
        return {Box::Ok, Box::NoButton};
    }
}

QMessageBox::Icon iconOf(unsigned int flags)
{
    switch (flags & kIconBits) {
    case LuMessageFlag::kError:
        return QMessageBox::Critical;
    case LuMessageFlag::kQuestion:
        return QMessageBox::Question;
    case LuMessageFlag::kWarning:
        return QMessageBox::Warning;
    case LuMessageFlag::kInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Save answers as yes and Discard as no, so a caller can treat the save box like a yes, no and
// cancel box.
int answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return LuMessageAnswer::kYes;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return LuMessageAnswer::kNo;
    case QMessageBox::Cancel:
        return LuMessageAnswer::kCancel;
    case QMessageBox::Retry:
        return LuMessageAnswer::kRetry;
    default:
        return LuMessageAnswer::kOk;
    }
}

/// The view's cursor is the arrow while a message box is open.
class ArrowOverView {
public:
    ArrowOverView()
    {
        const CLuDocument* document = ACTIVE_DOCUMENT();
        m_widget = document ? document->GetViewWidget() : nullptr;
        if (!m_widget)
            return;
        // The old cursor has to be read before it is replaced, since the destructor puts it back.
        m_previous = m_widget->cursor();
        m_widget->setCursor(Qt::ArrowCursor);
    }
    ~ArrowOverView()
    {
        if (m_widget)
            m_widget->setCursor(m_previous);
    }
    // A copy would restore the cursor a second time, so copying is barred.
    ArrowOverView(const ArrowOverView&) = delete;
    ArrowOverView& operator=(const ArrowOverView&) = delete;

private:
    // Turns null by itself when the view's widget is destroyed while the box is open, and the
    // destructor then has nothing to restore.
    QPointer<QWidget> m_widget;
    QCursor m_previous;
};

} // namespace

// The message box is made once, empty; MessageBox fills it for each use.
LuQtWidgetDimPallet::LuQtWidgetDimPallet(QWidget* parent, CLuDocument* document)
    : QDialog(parent), m_messageBox(QMessageBox::NoIcon, {}, {}, QMessageBox::NoButton, this),
      m_form(std::make_unique<Ui_CLuQtWidgetDimPallet>())
{
    Ui_CLuQtWidgetDimPallet& ui = *m_form;
    // This comes first, because the steps below reach their widgets through the form.
    ui.setupUi(this);
    // The form's own title names no window; this one is seen in the window manager's lists.
    setWindowTitle(tr("Dimension Palette"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // It opens as the pointer rests beside the selection, where the user may be typing a command: the keyboard stays
    // where it was until a field is clicked.
    setAttribute(Qt::WA_ShowWithoutActivating);

    addIcons();
    addToleranceDisplayActions();
    addUnitPrecisionActions();
    addTolerancePrecisionActions();
    addTextJustificationsActions();
    addFavoriteListWidget();

    // The layout makes the wheel fill its holder. The holder starts hidden and takes no room until
    // it is shown.
    m_thumbWheel = new CLuDimOffsetThumbWheel(ui.arrangeWidget);
    auto* wheelLayout = new QVBoxLayout(ui.arrangeWidget);
    wheelLayout->setContentsMargins(0, 0, 0, 0);
    wheelLayout->setSpacing(0);
    wheelLayout->addWidget(m_thumbWheel);
    ui.arrangeWidget->hide();

    // A QTextEdit receives mouse events at its viewport, so the filter watches the viewport of
    // these three fields. On lePreText and lePostText it watches the widget itself, which is where
    // key and focus events arrive.
    ui.leAboveText->viewport()->installEventFilter(this);
    ui.leDimensionValue->viewport()->installEventFilter(this);
    ui.leBelowText->viewport()->installEventFilter(this);
    ui.lePreText->installEventFilter(this);
    ui.lePostText->installEventFilter(this);

    connect(ui.lePostText, &QTextEdit::textChanged, this, &LuQtWidgetDimPallet::slot_postText);
    connect(ui.lePreText, &QTextEdit::textChanged, this, &LuQtWidgetDimPallet::slot_preText);
    connect(ui.leAboveText, &QTextEdit::textChanged, this, &LuQtWidgetDimPallet::slot_aboveText);
    connect(ui.leBelowText, &QTextEdit::textChanged, this, &LuQtWidgetDimPallet::slot_belowText);
    connect(ui.leDimensionValue, &QTextEdit::textChanged, this, &LuQtWidgetDimPallet::slot_DimensionValue);
    connect(ui.tbParenthesis, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_parenthesis);
    connect(ui.tbCenterDimension, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_centreDimension);
    connect(ui.tbOffsetText, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_offsetText);
    connect(ui.tbAutoArrange, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_autoArrange);
    connect(ui.tbApplyDefault, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_applyDefault);
    connect(ui.tbAddFavorite, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_addFavorite);
    connect(ui.tbDeleteFavorite, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_deleteFavorite);
    connect(ui.tbLoadFavorite, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_importFavorite);
    connect(ui.tbSaveFavorite, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_exportFavorite);
    connect(ui.tbToleranceDisplay, &QToolButton::clicked, this, &LuQtWidgetDimPallet::popupToleranceDisplayMenu);
    connect(ui.tbUnitPrecision, &QToolButton::clicked, this, &LuQtWidgetDimPallet::popupUnitPrecisionMenu);
    connect(ui.tbTolerancePrecision, &QToolButton::clicked, this, &LuQtWidgetDimPallet::popupTolerancePrecisionMenu);
    connect(ui.tbTextJustification, &QToolButton::clicked, this, &LuQtWidgetDimPallet::popupTextJustificationMenu);
    connect(ui.tbFavoriteList, &QToolButton::clicked, this, &LuQtWidgetDimPallet::popupFavoriteListMenu);
    connect(ui.tbHelp, &QToolButton::clicked, this, &LuQtWidgetDimPallet::slot_help);
    connect(ui.cbToleranceLowerLimit->lineEdit(), &QLineEdit::editingFinished, this,
            &LuQtWidgetDimPallet::slot_toleranceLowerLimitEditingFinished);
    connect(ui.cbToleranceUpperLimit->lineEdit(), &QLineEdit::editingFinished, this,
            &LuQtWidgetDimPallet::slot_toleranceUpperLimitEditingFinished);
    // The signal carries an index, while the slot takes the entry's text, so the lambda looks it
    // up. An index of -1, as after clearing the list, gives an empty text.
    connect(ui.cbToleranceLowerLimit, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { slot_toleranceLowerLimitChanged(m_form->cbToleranceLowerLimit->itemText(index)); });
    connect(ui.cbToleranceUpperLimit, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { slot_toleranceUpperLimitChanged(m_form->cbToleranceUpperLimit->itemText(index)); });
    connect(ui.cbToleranceLowerLimit, &QComboBox::editTextChanged, this,
            &LuQtWidgetDimPallet::slot_toleranceTextChanged);
    connect(ui.cbToleranceUpperLimit, &QComboBox::editTextChanged, this,
            &LuQtWidgetDimPallet::slot_toleranceTextChanged);

    // A palette made without a document leaves the limit fields without context and unit type
    // here.
    if (document)
        bindLimitCombos(document);

    CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    // A folder stored earlier is kept; only an empty entry is filled, with the first of the search
    // paths.
    if (preferences->ReadString(kOptionsGroup, kFolderKey).isEmpty()) {
        // Without a support folder there is nothing better than the file dialog's own start.
        const QStringList folders = GetLuSystemServices()->GetSearchPaths();
        if (!folders.isEmpty()) {
            const auto value = OdResBuf::newRb(OdResBuf::kRtString, OdString(CLuString(folders.front())));
            preferences->Write(kOptionsGroup, kFolderKey, value);
        }
    }

    // This only posts the request; the event is handled when the event loop runs, after the
    // constructor has ended.
    postAdjustSize(kAll);
    setFocusPolicy(Qt::StrongFocus);
    ui.leAboveText->setFocus();
    CLuUtils::SetStyleSheet(this, objectName());
}

// Members such as m_controller are destroyed before QObject deletes the child widgets, so the
// favourites list, which points to the controller, cannot be left to that.
LuQtWidgetDimPallet::~LuQtWidgetDimPallet()
{
    // The list goes before the data it shows; its menu lets go of it first.
    if (m_favoritesMenu)
        m_favoritesMenu->clear();
    delete m_favoriteList;
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

// The document counts only in the call that makes the palette; later calls ignore it and return
// the existing instance. The main window becomes the parent, so the palette goes with it at the
// latest.
LuQtWidgetDimPallet* LuQtWidgetDimPallet::getPalette(CLuDocument* document)
{
    if (!m_pInstance)
        m_pInstance = new LuQtWidgetDimPallet(GetLuSystemServices()->GetMainWindow(), document);
    return m_pInstance;
}

// Drops the pointer without deleting anything, so it belongs before the first getPalette;
// UnInitlize is the one that deletes.
void LuQtWidgetDimPallet::Initlize()
{
    m_pInstance = nullptr;
}

// Without a palette this does nothing, so it can be called twice. The local pointer is needed
// because the destructor clears m_pInstance.
void LuQtWidgetDimPallet::UnInitlize()
{
    if (!m_pInstance)
        return;
    LuQtWidgetDimPallet* palette = m_pInstance;
    palette->setParent(nullptr);
    delete palette;
    m_pInstance = nullptr;
}

int LuQtWidgetDimPallet::parseText(QString& text)
{
    return LuDimSymbolCodes::parseText(text);
}

void LuQtWidgetDimPallet::maximumLengthString(QString& text, QString& longest)
{
    LuDimSymbolCodes::maximumLengthString(text, longest);
}

// The menus show the controller's own marker, so the wording for differing values is the same in
// both.
QString LuQtWidgetDimPallet::variesText()
{
    return CLuDimDataController::variesMarker();
}

CLuString LuQtWidgetDimPallet::applicationTitle()
{
    return GetLuResources()->GetProductName();
}

// The document must not be null; the constructor checks that before it calls.
void LuQtWidgetDimPallet::bindLimitCombos(CLuDocument* document)
{
    for (CLuSmartComboBox* combo : {m_form->cbToleranceUpperLimit, m_form->cbToleranceLowerLimit}) {
        combo->setContext(document->GetUserIO());
        combo->setUnitType(CLuQtUnitComboBox::UnitType::kDistance);
    }
}

// Icons and menus

QIcon LuQtWidgetDimPallet::loadIcon(const QString& name) const
{
    // Adding a picture's file reads the whole picture to check it, which took a fifth of making the palette: each
    // file is read once. The application's end lets go of them.
    static QHash<QString, QIcon> loaded;
    // The theme is part of the path and so of the key. After a change of theme the icons are read
    // anew, and those of the other theme stay ready for a change back.
    const QString path = kIconFolder.arg(themeName()) + name + kIconSuffix;
    if (const auto found = loaded.constFind(path); found != loaded.cend())
        return *found;
    QIcon icon;
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
    // The map is empty only before the first icon, so the routine is registered once. It runs as
    // the application object is destroyed, which comes before the end of static objects, when
    // icons could no longer be released properly.
    if (loaded.isEmpty())
        qAddPostRoutine([] { loaded.clear(); });
    loaded.insert(path, icon);
    return icon;
}

void LuQtWidgetDimPallet::addIcons()
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    const std::pair<QToolButton*, const char*> buttons[] = {
        {ui.tbToleranceDisplay, "Tolerance_ToleranceDisplay"},
        {ui.tbUnitPrecision, "Primary_units_AnglePrecision"},
        {ui.tbTolerancePrecision, "Tolerance_TolerancePrecision"},
        {ui.tbParenthesis, "Parenthesis"},
        {ui.tbCenterDimension, "Text_PosHor"},
        {ui.tbOffsetText, "Text_Offset"},
        {ui.tbTextJustification, "Text_Justify"},
        {ui.tbAutoArrange, "AutoArrangeDim"},
        {ui.tbApplyDefault, "ApplyFavorite"},
        {ui.tbAddFavorite, "AddFavorite"},
        {ui.tbDeleteFavorite, "DeleteFavorite"},
        {ui.tbSaveFavorite, "SaveFavorite"},
        {ui.tbLoadFavorite, "LoadFavorite"},
        {ui.tbFavoriteList, "FavoriteList"},
    };
    // Records the theme from which the icons below are taken.
    m_darkIcons = GetLuSystemServices()->IsDarkTheme();
    for (const auto& [button, name] : buttons)
        button->setIcon(loadIcon(QString::fromLatin1(name)));
    // The help icon lies in a shared folder with a path of its own, so it does not go through
    // loadIcon.
    QIcon help;
    help.addFile(kHelpIcon.arg(themeName()), QSize(), QIcon::Normal, QIcon::Off);
    ui.tbHelp->setIcon(help);
}

void LuQtWidgetDimPallet::addToleranceDisplayActions()
{
    // The order fixes each entry's data, from 0 for None to 4 for Basic. An entry added here must
    // go with a new value for kVariesOfTolerance, or the two would share a number.
    const QStringList entries = {tr("None"), tr("Symmetrical"), tr("Deviation"), tr("Limits"), tr("Basic")};
    m_toleranceDisplayMenu = optionMenu(this, entries, kVariesOfTolerance, variesText());
    connect(m_toleranceDisplayMenu, &QMenu::triggered, this, &LuQtWidgetDimPallet::slot_toleranceDisplayMenu);
    m_form->tbToleranceDisplay->setMenu(m_toleranceDisplayMenu);
}

// Can run again to rebuild the menu, since the entries are asked of the controller each time. The
// button gets the new menu before the old one is given up.
void LuQtWidgetDimPallet::addUnitPrecisionActions()
{
    QStringList entries;
    m_controller.getUnitPrecisionList(entries);
    QMenu* previous = m_unitPrecisionMenu;
    m_unitPrecisionMenu = optionMenu(this, entries, kVariesOfOthers, variesText());
    connect(m_unitPrecisionMenu, &QMenu::triggered, this, &LuQtWidgetDimPallet::slot_unitPrecisionMenu);
    m_form->tbUnitPrecision->setMenu(m_unitPrecisionMenu);
    // The menu may be the one whose choice led here, so it goes once the choice has been handled.
    if (previous)
        previous->deleteLater();
}

void LuQtWidgetDimPallet::addTolerancePrecisionActions()
{
    QStringList entries;
    QString sample = QStringLiteral("0");
    // Each round adds one decimal place: "0", "0.0", "0.00" and so on up to eight places. An
    // entry's index therefore equals its number of decimals.
    for (int precision = 0; precision <= 8; ++precision) {
        entries << sample;
        sample += precision == 0 ? QStringLiteral(".0") : QStringLiteral("0");
    }
    m_tolerancePrecisionMenu = optionMenu(this, entries, kVariesOfOthers, variesText());
    connect(m_tolerancePrecisionMenu, &QMenu::triggered, this, &LuQtWidgetDimPallet::slot_tolerancePrecisionMenu);
    m_form->tbTolerancePrecision->setMenu(m_tolerancePrecisionMenu);
}

void LuQtWidgetDimPallet::addTextJustificationsActions()
{
    // The entries run row by row, so the index is row * 3 + column: Middle Right is 1 * 3 + 2 = 5.
    const QStringList entries = {tr("Top Left"),    tr("Top Center"),    tr("Top Right"),
                                 tr("Middle Left"), tr("Middle Center"), tr("Middle Right"),
                                 tr("Bottom Left"), tr("Bottom Center"), tr("Bottom Right")};
    m_textJustificationMenu = optionMenu(this, entries, kVariesOfOthers, variesText());
    connect(m_textJustificationMenu, &QMenu::triggered, this, &LuQtWidgetDimPallet::slot_textJustificationMenu);
    m_form->tbTextJustification->setMenu(m_textJustificationMenu);
}

void LuQtWidgetDimPallet::addFavoriteListWidget()
{
    // The old menu and list may be the ones whose choice led here, so they go once the choice has been handled; the
    // list leaves its menu at once, so that the menu never lays out a list that is going.
    if (m_favoritesMenu) {
        // actions() returns a list of its own, so removing entries from the menu does not disturb
        // the loop.
        for (QAction* old : m_favoritesMenu->actions()) {
            m_favoritesMenu->removeAction(old);
            old->deleteLater(); // and the list it holds with it
        }
        m_favoritesMenu->deleteLater();
    }
    // A menu holds actions, not widgets, so the list is wrapped in an action, which takes
    // ownership of it.
    auto* action = new QWidgetAction(this);
    m_favoriteList = new LuQtWidgetFavoriteList(this, &m_controller);
    action->setDefaultWidget(m_favoriteList);
    m_favoritesMenu = new QMenu(this);
    m_favoritesMenu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_favoritesMenu->addAction(action);
    connect(m_favoritesMenu, &QMenu::triggered, this, &LuQtWidgetDimPallet::slot_favoriteList);
    m_form->tbFavoriteList->setMenu(m_favoritesMenu);
}

void LuQtWidgetDimPallet::updateFavoriteListGUI()
{
    try {
        // The list is made anew here, so both of its tabs have to be filled again afterwards.
        addFavoriteListWidget();
        m_favoriteList->updateRecentList();
        m_favoriteList->updateFavList();
    } catch (const OdError&) {
        // A damaged record leaves the tabs as far as they got; the palette stays usable.
    }
}

// Rebuilds the list like updateFavoriteListGUI, but fills the tabs in the other order and lets an
// OdError go on to the caller.
void LuQtWidgetDimPallet::updateRecentListGUI()
{
    addFavoriteListWidget();
    m_favoriteList->updateFavList();
    m_favoriteList->updateRecentList();
}

void LuQtWidgetDimPallet::adjustFavoriteMenuSize(int)
{
    if (m_favoritesMenu)
        m_favoritesMenu->adjustSize();
}

void LuQtWidgetDimPallet::slot_favoriteList(QAction* action)
{
    // A choice in the favourites menu counts as work in the palette.
    if (action)
        m_working = true;
}

// popup returns at once, unlike exec; the choice arrives later through the menu's triggered
// signal. The other popup methods work the same way.
void LuQtWidgetDimPallet::popupToleranceDisplayMenu()
{
    if (m_toleranceDisplayMenu)
        m_toleranceDisplayMenu->popup(QCursor::pos());
}

void LuQtWidgetDimPallet::popupUnitPrecisionMenu()
{
    if (m_unitPrecisionMenu)
        m_unitPrecisionMenu->popup(QCursor::pos());
}

void LuQtWidgetDimPallet::popupTolerancePrecisionMenu()
{
    if (m_tolerancePrecisionMenu)
        m_tolerancePrecisionMenu->popup(QCursor::pos());
}

void LuQtWidgetDimPallet::popupTextJustificationMenu()
{
    if (m_textJustificationMenu)
        m_textJustificationMenu->popup(QCursor::pos());
}

void LuQtWidgetDimPallet::popupFavoriteListMenu()
{
    if (m_favoritesMenu)
        m_favoritesMenu->popup(QCursor::pos());
}

QList<QMenu*> LuQtWidgetDimPallet::menus() const
{
    return {m_favoritesMenu, m_toleranceDisplayMenu, m_unitPrecisionMenu, m_tolerancePrecisionMenu,
            m_textJustificationMenu};
}

QList<QTextEdit*> LuQtWidgetDimPallet::textFields() const
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    return {ui.leDimensionValue, ui.leAboveText, ui.leBelowText, ui.lePreText, ui.lePostText};
}

// The message box

int LuQtWidgetDimPallet::MessageBox(QWidget* parent, const CLuString& text, const CLuString& title, unsigned int flags)
{
    const ButtonsOfFlags buttons = buttonsOf(flags);
    // The box is shared between calls and still holds the last title, text, buttons and icon, so
    // all four are set again.
    m_messageBox.setWindowTitle(title.isEmpty() ? tr("Alert") : QString(title));
    m_messageBox.setText(text);
    // The buttons come before the default button, which has to be one that the box already has.
    m_messageBox.setStandardButtons(buttons.buttons);
    m_messageBox.setDefaultButton(buttons.defaultButton);
    m_messageBox.setIcon(iconOf(flags));
    // The box is the palette's own; a parent of the caller's only places it.
    if (parent && parent != this)
        m_messageBox.move(parent->mapToGlobal(parent->rect().center()) - m_messageBox.rect().center());

    // Lives until the method returns, so the view's cursor changes before the box opens and comes
    // back after it closes.
    const ArrowOverView arrow;
    m_messageBox.exec();
    QAbstractButton* clicked = m_messageBox.clickedButton();
    return answerOf(clicked ? m_messageBox.standardButton(clicked) : QMessageBox::NoButton);
}

// Help

void LuQtWidgetDimPallet::slot_help()
{
    if (!CLuUtils::OpenHelpTopic(kHelpTopic))
        MessageBox(this, tr("No help is installed for the dimension palette."), applicationTitle(), 0x1000);
}

void LuQtWidgetDimPallet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        slot_help();
    // The base class gets the key in each case, F1 included, which keeps QDialog's handling of
    // Escape and Enter.
    QDialog::keyPressEvent(event);
}

// Deferred re-layout

void LuQtWidgetDimPallet::postAdjustSize(eControlEnum which)
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    const auto geometry = [](QWidget* widget) { widget->updateGeometry(); };
    // A single control is refreshed alone, and kAll covers them all. leAboveText, leBelowText and
    // leDimensionValue also get updateHeight, after their geometry was marked as changed.
    switch (which) {
    case kAll:
        for (QWidget* widget : std::initializer_list<QWidget*>{ui.leBelowText, ui.lePostText, ui.cbToleranceUpperLimit,
                                                               ui.cbToleranceLowerLimit, ui.leDimensionValue,
                                                               ui.lePreText, ui.leAboveText})
            geometry(widget);
        ui.leAboveText->updateHeight();
        ui.leBelowText->updateHeight();
        ui.leDimensionValue->updateHeight();
        geometry(ui.arrangeWidget);
        break;
    case kAboveText:
        geometry(ui.leAboveText);
        ui.leAboveText->updateHeight();
        break;
    case kPreText:
        geometry(ui.lePreText);
        break;
    case kDimensionValue:
        geometry(ui.leDimensionValue);
        ui.leDimensionValue->updateHeight();
        break;
    case kLowerLimit:
        geometry(ui.cbToleranceLowerLimit);
        break;
    case kUpperLimit:
        geometry(ui.cbToleranceUpperLimit);
        break;
    case kPostText:
        geometry(ui.lePostText);
        break;
    case kBelowText:
        geometry(ui.leBelowText);
        ui.leBelowText->updateHeight();
        break;
    }
    // Posted rather than sent, so the change that led here is finished before the event is
    // handled. Qt's queue owns the event and deletes it.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kAdjustSizeEvent)));
}

bool LuQtWidgetDimPallet::event(QEvent* event)
{
    if (event->type() != QEvent::Type(kAdjustSizeEvent))
        return QDialog::event(event);
    event->accept();
    // While limits are shown, the layout is done in two passes. The first event finds
    // m_relayoutPass false, requests the layout of all controls, which posts a second event, and
    // sets the flag. The second finds the flag set and only clears it, which ends the round;
    // without the flag each event would post the next for ever. For the other displays nothing
    // more is posted.
    const int display = m_controller.getToleranceDisplay();
    const bool limitsShown = display == CLuDimDataController::kSymmetrical ||
                             display == CLuDimDataController::kDeviation || display == CLuDimDataController::kLimits;
    if (!m_relayoutPass && limitsShown) {
        postAdjustSize(kAll);
        // Setting the flag after the request is early enough, since the posted event waits until
        // control is back in the event loop.
        m_relayoutPass = true;
    } else if (m_relayoutPass && limitsShown) {
        m_relayoutPass = false;
    }
    return true;
}

void LuQtWidgetDimPallet::keepChangesInStep()
{
    // Showing the palette begins its step, but a command that keeps the palette, such as a pan, ends it with its own.
    // Written then, a setting would stand beside the steps: U could not take it back, and while a step waited to be
    // redone, the redo would give the drawing's dictionary back without the recent list written meanwhile.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // Without an active document there is no database, and nothing is started.
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    // A step that is already open is left alone, so the changes join it and are undone together
    // with it.
    if (database && !database->undoHistory().isStepOpen())
        database->startUndoRecord(kUndoName);
}

// The guard of the favourite flows

CPaletteWorkingInternal::CPaletteWorkingInternal()
{
    // The undo step is secured first, before the flow that this guard surrounds can write
    // anything. getWorking and getInternalWorking return references, so the assignments set the
    // palette's own flags.
    LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::getPalette();
    palette->keepChangesInStep();
    palette->getWorking() = true;
    palette->getInternalWorking() = true;
}

CPaletteWorkingInternal::~CPaletteWorkingInternal()
{
    // Only the internal flag is cleared; the working flag stays set, so the palette still counts
    // as in use after the flow. As a destructor this also runs when the flow ends by an exception.
    // The palette is asked for anew, so no pointer to one deleted meanwhile is used.
    LuQtWidgetDimPallet::getPalette()->getInternalWorking() = false;
}
