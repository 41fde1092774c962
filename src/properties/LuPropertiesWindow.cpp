#include "properties/LuPropertiesWindow.h"

#include "dyninput/completion/LuAutocompleteHandler.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertiesContainer.h"
#include "kernel/properties/LuPropertyBase.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuHelp.h"
#include "kernel/ui/LuMenu.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/ui/LuThemeColors.h"
#include "kernel/ui/LuUIManager.h"
#include "properties/LuAdditionalSelection.h"
#include "properties/LuCustomPropertiesWidget.h"
#include "properties/LuPaletteReturnCatcher.h"
#include "properties/editors/LuCollapsibleGroupBox.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/runtime/OdRxClass.h"
#include "widgets/combos/LuQtComboBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

/// What an update lists: the objects, the class whose properties are shown, and its extension.
struct CLuPropertiesWindow::Choice {
    OdDbObjectIdArray ids;
    const OdRxClass* objectClass = nullptr;
    CLuPropertyBasePtr extension;
    bool nothingSelected = false;
};

namespace {

// The nearest class from which all the given classes derive.
const OdRxClass* commonClass(const std::vector<std::pair<const OdRxClass*, int>>& classes)
{
    if (classes.empty())
        return nullptr;
    // Walking up from the first class is possible only through the registry: the common base is, among the
    // registered classes that all derive from, the one that derives from all the others.
    const OdRxClass* common = nullptr;
    for (const OdRxClass* candidate : OdRxClass::registeredClasses()) {
        const bool sharedByAll = std::ranges::all_of(
            classes, [candidate](const auto& entry) { return entry.first->isDerivedFrom(candidate); });
        if (sharedByAll && (!common || candidate->isDerivedFrom(common)))
            common = candidate;
    }
    return common;
}

constexpr const char* kOptionsGroup = "Properties_Palette";
constexpr int kHelpTopic = 1271;
constexpr const char* kDisplayModeKey = "DisplayMode";

QString className(const OdRxClass* objectClass)
{
    const CLuPropertyExtensionManager* manager = GetPropertyExtensionManager();
    return manager ? QString(manager->GetClassDisplayName(objectClass)) : QString(objectClass->name());
}

} // namespace

CLuPropertiesWindow::CLuPropertiesWindow(QWidget* parent)
    : QWidget(parent), CLuUIControl(nullptr, false), m_classFilter(new CLuQtComboBox(this)),
      m_scrollArea(new QScrollArea(this))
{
    setObjectName("CLuPropertiesWindow");
    setWindowTitle(tr("Properties window"));
    auto* layout = new QVBoxLayout(this);
    m_classFilter->setObjectName("comboBox");
    m_classFilter->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(m_classFilter);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    layout->addLayout(buttons);
    m_pickStyleButton = addToolButton("PICKSTYLE", &CLuPropertiesWindow::OnPICKSTYLEPressed);
    m_pickAddButton = addToolButton("PICKADD", &CLuPropertiesWindow::OnPICKADDPressed);
    m_selectButton = addToolButton("SELECT", &CLuPropertiesWindow::OnSelectPressed);
    m_selectButton->setIcon(QIcon(":/images/palette/select_objects.png"));
    m_selectButton->setToolTip(tr("Select Entities"));
    m_smartSelectButton = addToolButton("SMARTSELECT", &CLuPropertiesWindow::onSmartSelectClicked);
    m_smartSelectButton->setIcon(QIcon(":/images/palette/smart_select.png"));
    m_smartSelectButton->setToolTip(tr("Smart Select"));
    QToolButton* help = addToolButton("HELP", &CLuPropertiesWindow::Help);
    help->setText("...");
    help->setIcon(QIcon(":/images/shared/help.png"));
    help->setFocusPolicy(Qt::TabFocus);
    for (QToolButton* button : {m_pickStyleButton, m_pickAddButton, m_selectButton, m_smartSelectButton, help})
        buttons->addWidget(button);
    buttons->addStretch();
    m_scrollArea->setObjectName("frame_properties");
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    layout->addWidget(m_scrollArea, 1);
    connect(m_classFilter, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuPropertiesWindow::ClassNameChanged);
    m_classFilter->installEventFilter(this);

    InitializePalettes();

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CLuPropertiesWindow::OnContextMenuRequested);
    m_sortByName = GetLuResources()->IsVeltraneEdition();
    On_PICKADD_Changed();
}

void CLuPropertiesWindow::InitializePalettes()
{
    constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    const CLuPropertiesWindowLineEdit sample;
    m_editPalette = sample.palette();
    if (CLuUtils::GetColorTheme() < 2) {
        m_editPalette.setBrush(QPalette::Disabled, QPalette::Text, Qt::black);
        // A read-only value has the background of a disabled one.
        m_readOnlyPalette = m_editPalette;
        for (const QPalette::ColorGroup group : kGroups)
            m_readOnlyPalette.setBrush(group, QPalette::Base, m_editPalette.brush(QPalette::Disabled, QPalette::Base));
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            m_editPalette.setBrush(group, QPalette::Base, Qt::white);
        for (const QPalette::ColorGroup group : kGroups)
            m_editPalette.setBrush(group, QPalette::Text, Qt::black);
        return;
    }
    // Dark: black text would vanish on the dark background while the palette is disabled during a command.
    const QColor base = CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneBackgroundColorRole);
    const QColor text = CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneTextColorRole);
    const QColor quietText = CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneDisabledTextColorRole);
    for (const QPalette::ColorGroup group : kGroups) {
        m_editPalette.setBrush(group, QPalette::Base, base);
        m_editPalette.setBrush(group, QPalette::Text, group == QPalette::Disabled ? quietText : text);
    }
    m_readOnlyPalette = m_editPalette;
    for (const QPalette::ColorGroup group : kGroups)
        m_readOnlyPalette.setBrush(group, QPalette::Text, quietText);
}

QToolButton* CLuPropertiesWindow::addToolButton(const char* name, void (CLuPropertiesWindow::*pressed)())
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, pressed);
    return button;
}

void CLuPropertiesWindow::UpdateProperties()
{
    Invalidate();
    SetEnabled(true);
    Update();
    Invalidate();
}

CLuSelectionSet* CLuPropertiesWindow::GetSelectionSet(CLuDocument* document) const
{
    CLuSelectionSet* own = document ? document->GetSelectionSet() : nullptr;
    if (own && !own->IsEmpty())
        return own;
    for (const CLuAdditionalSelection* additional : m_additionalSelections)
        if (CLuSelectionSet* contributed = additional->Entities(); contributed && !contributed->IsEmpty())
            return contributed;
    return own;
}

void CLuPropertiesWindow::GetAdditionalEntities(OdDbObjectIdArray& ids) const
{
    for (const CLuAdditionalSelection* additional : m_additionalSelections)
        if (const CLuSelectionSet* contributed = additional->Entities(); contributed && !contributed->IsEmpty()) {
            for (const OdDbObjectId& id : contributed->GetIds())
                ids.append(id);
            return;
        }
}

void CLuPropertiesWindow::RemoveSelection(CLuAdditionalSelection* selection)
{
    if (const auto found = std::ranges::find(m_additionalSelections, selection); found != m_additionalSelections.end())
        m_additionalSelections.erase(found);
}

void CLuPropertiesWindow::addCustomWidget(CLuCustomPropertiesWidget* source)
{
    if (!source || std::ranges::find(m_customWidgets, source) != m_customWidgets.end())
        return;
    m_customWidgets.push_back(source);
    Invalidate();
    Update();
}

void CLuPropertiesWindow::removeCustomWidget(CLuCustomPropertiesWidget* source)
{
    if (!source)
        return;
    if (const auto found = std::ranges::find(m_customWidgets, source); found != m_customWidgets.end())
        m_customWidgets.erase(found);
    Invalidate();
    Update();
}

CLuPropertiesWindow::DisplayMode CLuPropertiesWindow::GetDisplayMode()
{
    const int stored = GetLuSystemServices()->GetPreferences()->ReadInt(kOptionsGroup, kDisplayModeKey, kLabelsOnly);
    return static_cast<DisplayMode>(std::clamp(stored, int(kIconsOnly), int(kIconsAndLabels)));
}

void CLuPropertiesWindow::SetDisplayMode(int mode)
{
    const OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt32);
    value->setInt32(mode);
    GetLuSystemServices()->GetPreferences()->Write(kOptionsGroup, kDisplayModeKey, value);
}

void CLuPropertiesWindow::OnContextMenuRequested(const QPoint& position)
{
    auto* menu = new CLuMenu(this);
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    const int stored = GetLuSystemServices()->GetPreferences()->ReadInt(kOptionsGroup, kDisplayModeKey, kLabelsOnly);
    const std::pair<const char*, int> entries[] = {{QT_TR_NOOP("Display only icons"), kIconsOnly},
                                                   {QT_TR_NOOP("Display only labels"), kLabelsOnly},
                                                   {QT_TR_NOOP("Display icons and labels"), kIconsAndLabels}};
    for (const auto& [text, mode] : entries) {
        QAction* action = menu->addAction(tr(text));
        action->setCheckable(true);
        action->setChecked(stored == mode);
        action->setData(mode);
        connect(action, &QAction::triggered, this, &CLuPropertiesWindow::OnAction);
    }
    menu->popup(mapToGlobal(position));
}

void CLuPropertiesWindow::OnAction()
{
    if (const auto* action = qobject_cast<const QAction*>(sender())) {
        SetDisplayMode(action->data().toInt());
        Invalidate();
    }
}

void CLuPropertiesWindow::On_PICKADD_Changed()
{
    switch (int(odGetVar(OdVar::PICKADD))) {
    case 0:
        m_pickAddButton->setToolTip(tr("Add to current Selection Set"));
        m_pickAddButton->setIcon(QIcon(":/images/palette/pick_add.png"));
        break;
    case 1:
    case 2:
        m_pickAddButton->setToolTip(tr("Replace current Selection Set"));
        m_pickAddButton->setIcon(QIcon(":/images/palette/pick_replace.png"));
        break;
    default:
        break;
    }
}

void CLuPropertiesWindow::OnPICKADDPressed()
{
    // The button names the state that it switches to; a value beyond the three is left alone.
    const int now = odGetVar(OdVar::PICKADD);
    if (now == 0)
        odSetVar(OdVar::PICKADD, short(1));
    else if (now == 1 || now == 2)
        odSetVar(OdVar::PICKADD, short(0));
}

void CLuPropertiesWindow::On_PICKSTYLE_Changed()
{
    const int style = odGetVar(OdVar::PICKSTYLE);
    const bool groups = style == 1 || style == 3;
    m_pickStyleButton->setToolTip((groups ? tr("Disable EntityGroup selection") : tr("Enable EntityGroup selection")) +
                                  m_groupSelectionShortcut);
    m_pickStyleButton->setIcon(
        QIcon(groups ? ":/images/palette/group_selection_on.png" : ":/images/palette/group_selection_off.png"));
}

void CLuPropertiesWindow::OnPICKSTYLEPressed()
{
    if (CLuSelectionSet* selection = GetSelectionSet(ACTIVE_DOCUMENT()))
        selection->Clear();
    // Only the group bit changes: 1 and 3 lose it, any other value gains it.
    const int style = odGetVar(OdVar::PICKSTYLE);
    odSetVar(OdVar::PICKSTYLE, short(style == 1 || style == 3 ? style & ~1 : style | 1));
    On_PICKSTYLE_Changed();
}

void CLuPropertiesWindow::UpdateTooltip()
{
    if (!m_groupSelectionShortcut.isEmpty())
        return;
    const CLuUIManager* manager = GetLuSystemServices()->GetUIManager();
    if (!manager)
        return;
    for (const auto& [name, item] : manager->GetCustomizationItems("MAIN"))
        if (name == QLatin1String("ID_TOGGLE_GROUP_SELECTION"))
            m_groupSelectionShortcut =
                QString(" (%1)").arg(item->GetKeySequence().toString(QKeySequence::PortableText));
    if (!m_groupSelectionShortcut.isEmpty())
        m_pickStyleButton->setToolTip(m_pickStyleButton->toolTip() + m_groupSelectionShortcut);
}

void CLuPropertiesWindow::showEvent(QShowEvent* event)
{
    On_PICKADD_Changed();
    UpdateTooltip();
    QWidget::showEvent(event);
}

void CLuPropertiesWindow::OnSelectPressed()
{
    GetLuSystemServices()->ExecuteCommand("_PSELECT");
}

void CLuPropertiesWindow::Help()
{
    if (!CLuUtils::OpenHelpTopic(kHelpTopic))
        CLuMessageBox::information(this, windowTitle(), tr("No help is installed for the properties palette."));
}

void CLuPropertiesWindow::onSmartSelectClicked()
{
    GetLuSystemServices()->ExecuteCommand("'_SMARTSELECT");
}

void CLuPropertiesWindow::sysVarChanged(OdDbDatabase*, const OdString& name)
{
    if (name == QLatin1String("PICKSTYLE") || name == QLatin1String("PICKADD") ||
        name == QLatin1String("CETRANSPARENCY"))
        Invalidate();
}

void CLuPropertiesWindow::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    // Return and Enter go on to the next field or box of the palette.
    const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    CLuUIControl::KeyPressEvent(this, frame ? frame->GetFocusWidget() : nullptr, event);
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    // The value is done with. With the pointer away from the palette the user has turned to the drawing, and what they
    // type next is a command, as it would be had the pointer left after the key.
    const QWidget* next = QApplication::focusWidget();
    const QVariant place = next ? next->property(kEditorNumber) : QVariant();
    m_fieldReachedByEnter = place.isValid() ? place.toInt() : -1;
    if (!underMouse()) {
        m_fieldReachedByEnter = -1;
        focusHome();
    }
}

namespace {

/// Whether the user has typed into the field since it took the keyboard.
bool typedInto(QWidget* field)
{
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (auto* box = qobject_cast<QComboBox*>(field); box && !edit)
        edit = box->lineEdit();
    return edit && edit->isModified();
}

} // namespace

void CLuPropertiesWindow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    QWidget* focus = QApplication::focusWidget();
    // The keyboard goes back to the command line when the pointer leaves, unless the user is typing here: in a field
    // of their own choosing, or in the one that Return moved on to, once they have typed into it.
    // The list may have been built anew since, the field with it: its place tells it.
    const QVariant place = focus ? focus->property(kEditorNumber) : QVariant();
    const bool reachedByEnter =
        place.isValid() && place.toInt() == std::exchange(m_fieldReachedByEnter, -1) && !typedInto(focus);
    if (!reachedByEnter && (qobject_cast<CLuPropertiesWindowLineEdit*>(focus) || qobject_cast<CLuQtComboBox*>(focus))) {
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!reachedByEnter && focus && focus->parentWidget() &&
        qobject_cast<CLuQtComboBox*>(focus->parentWidget()->parentWidget())) {
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The command line's suggestions are being chosen from.
    if (const CLuAutocompleteHandler* suggestions = CLuAutocompleteHandler::getInstance();
        suggestions && suggestions->isAutoCompleteListVisible())
        return;
    focusHome();
    // The drafter went through the fields with Return: one more is the palette's, not a repeat of the last command.
    if (reachedByEnter)
        catchNextReturn();
}

void CLuPropertiesWindow::catchNextReturn()
{
    const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    QWidget* home = frame ? frame->GetFocusWidget() : nullptr;
    if (!home || QApplication::focusWidget() != home)
        return;
    if (!m_returnCatcher)
        m_returnCatcher = std::make_unique<CLuPaletteReturnCatcher>();
    m_returnCatcher->arm(*home);
}

void CLuPropertiesWindow::focusHome()
{
    if (const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame())
        if (QWidget* home = frame->GetFocusWidget())
            home->setFocus(Qt::OtherFocusReason);
}

void CLuPropertiesWindow::resizeEvent(QResizeEvent* event)
{
    UpdateLabels();
    QWidget::resizeEvent(event);
}

void CLuPropertiesWindow::UpdateLabels()
{
    if (GetDisplayMode() == kIconsOnly)
        return;
    for (const auto& [name, label] : m_nameLabels)
        label->setText(fontMetrics().elidedText(name, Qt::ElideRight, width() / 3));
}

// The editors would outlive the window's own parts: the widget part deletes them last, and one that has the keyboard
// then finishes its edit into a window that is half gone. They go first, unheard, with what was typed unwritten.
CLuPropertiesWindow::~CLuPropertiesWindow()
{
    clearList();
}

QWidget* CLuPropertiesWindow::GetControl(const QString& name) const
{
    for (const CLuCollapsibleGroupBox* group : m_groups)
        if (auto* editor = group->findChild<QWidget*>(name))
            return editor;
    return nullptr;
}

void CLuPropertiesWindow::ForcedUpdate()
{
    Invalidate();
    Update();
}

void CLuPropertiesWindow::UpdateInternal()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document) {
        SetEnabled(false);
        return;
    }
    SetEnabled(document->GetCommandState()->IsQuiescent());
    QWidget::update();
}

void CLuPropertiesWindow::SetEnabled(bool enabled)
{
    m_scrollArea->setEnabled(enabled);
    m_classFilter->setEnabled(enabled);
    for (QToolButton* button : {m_pickAddButton, m_selectButton, m_pickStyleButton})
        button->setEnabled(enabled);
}

bool CLuPropertiesWindow::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        InitializePalettes();
    if (event->type() == kUpdateEventType)
        Update();
    // A field keeps the keys that are shortcuts of the application, so that typing a value never runs a command.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        event->accept();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape in a field being typed into leaves it as it was shown, and nothing else: a second one, on the command
        // line, is the one that ends the selection.
        if (auto* field = qobject_cast<CLuPropertiesWindowLineEdit*>(QApplication::focusWidget());
            field && isAncestorOf(field)) {
            field->showValue(field->lastShownText());
            focusHome();
            event->accept();
            return true;
        }
        // Escape anywhere else in the palette is meant for the drawing.
        if (QWidget* main = GetLuSystemServices()->GetMainWindow()) {
            main->activateWindow();
            QKeyEvent copy(QEvent::KeyPress, Qt::Key_Escape, static_cast<QKeyEvent*>(event)->modifiers());
            QCoreApplication::sendEvent(main, &copy);
        }
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CLuPropertiesWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!IsValid())
        QCoreApplication::postEvent(this, new CLuPropertiesUpdateEvent);
}

void CLuPropertiesWindow::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    if (QThread::currentThread() != qApp->thread() || !IsValid())
        return;
    const OdDbObjectId id = object->objectId();
    // A zoom or a pan changes the listed view: its size and centre are shown again without a rebuild.
    if (m_classes.empty() && m_objectIds.size() == 1 && m_objectIds.first() == id)
        UpdateCurrentViewportData(object);
    else if (std::ranges::find(m_objectIds, id) != m_objectIds.end())
        Invalidate();
}

void CLuPropertiesWindow::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    static const QStringList kCurrentSettings = {"CECOLOR",   "CLAYER",    "CELTYPE",
                                                 "CELTSCALE", "CELWEIGHT", "CETRANSPARENCY"};
    if (kCurrentSettings.contains(name, Qt::CaseInsensitive))
        Invalidate();
}

void CLuPropertiesWindow::modelessOperationEnded(const OdString&)
{
    if (!IsValid())
        UpdateInternal();
}

bool CLuPropertiesWindow::anEditorRunsADialog() const
{
    const QWidget* list = m_scrollArea->widget();
    return list && std::ranges::any_of(list->findChildren<CLuQtComboBox*>(), &CLuQtComboBox::GetNestedEventLoopActive);
}

void CLuPropertiesWindow::DocumentActivated(CLuDocument* document)
{
    m_lastSelection.clear();
    CLuUIControl::DocumentActivated(document);
}

void CLuPropertiesWindow::DatabaseDetached(CLuDocument* document, CLuDatabase* database)
{
    m_lastSelection.clear();
    m_objectIds.clear();
    CLuUIControl::DatabaseDetached(document, database);
}

void CLuPropertiesWindow::Update()
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window())
        return;
    // A dialog that has closed may not have returned yet: the editor that opened it, and Qt's code around that
    // editor, still run on it then, so the list that holds it is not taken away before.
    if (anEditorRunsADialog())
        return;
    if (IsValid())
        return;
    if (!isVisible()) {
        m_invalid = false;
        return;
    }
    if (!m_scrollArea->isEnabled() || !ACTIVE_DOCUMENT())
        return;
    m_invalid = false;

    Choice choice = chooseObjects();
    {
        const QSignalBlocker blocked(m_classFilter);
        fillClassFilter(choice);
    }
    m_objectIds = choice.ids;
    // With nothing to list the old editors go too: they would write to objects no longer listed.
    if (choice.ids.empty()) {
        clearList();
        return;
    }
    UpdateControls(choice.objectClass, choice.extension, m_objectIds);
    On_PICKADD_Changed();
    On_PICKSTYLE_Changed();
}

CLuPropertiesWindow::Choice CLuPropertiesWindow::chooseObjects()
{
    Choice choice;
    CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuSelectionSet* selection = GetSelectionSet(document);
    OdDbObjectIdArray selected;
    if (selection)
        for (const OdDbObjectId& id : selection->GetIds())
            if (id.isValid())
                selected.append(id);

    const int selectionCount = selected.size();

    // A viewport's clip boundary stands for its viewport: a selection of clipped viewports and their boundaries,
    // and nothing else, lists the viewports alone. With any other object among them every object is listed.
    OdDbObjectIdArray boundaries;
    OdDbObjectIdArray polylines;
    bool viewportsAndPolylines = true;
    for (const OdDbObjectId& id : selected) {
        if (const auto viewport = id.openAs<OdDbViewport>()) {
            if (!viewport->nonRectClipEntityId().isNull())
                boundaries.append(viewport->nonRectClipEntityId());
        } else if (id.openAs<OdDbPolyline>()) {
            polylines.append(id);
        } else {
            viewportsAndPolylines = false;
        }
    }
    if (viewportsAndPolylines && !boundaries.empty() &&
        std::ranges::all_of(polylines, [&boundaries](const OdDbObjectId& id) { return boundaries.contains(id); }))
        selected.removeIf([&boundaries](const OdDbObjectId& id) { return boundaries.contains(id); });

    m_classes.clear();
    if (selected.empty()) {
        choice.nothingSelected = true;
        const OdDbObjectId view = document->GetDatabase()->activeViewportId();
        if (view.isValid()) {
            choice.ids.append(view);
            choice.objectClass = view.objectClass();
        }
    } else {
        for (const OdDbObjectId& id : selected) {
            const OdRxClass* objectClass = id.objectClass();
            const auto known = std::ranges::find(m_classes, objectClass, &std::pair<const OdRxClass*, int>::first);
            if (known == m_classes.end())
                m_classes.emplace_back(objectClass, 1);
            else
                ++known->second;
        }
        // The class that the user chose in the filter, when it still has objects; else all. A filter of one
        // class holds no choice: its only item is at the place of "All".
        const QString chosen = m_classFilter->currentIndex() >= 1 ? m_classFilter->currentData().toString() : QString();
        const auto filtered = std::ranges::find_if(
            m_classes, [&chosen](const auto& entry) { return QString(entry.first->name()) == chosen; });
        if (m_classes.size() > 1 && filtered != m_classes.end()) {
            choice.objectClass = filtered->first;
            for (const OdDbObjectId& id : selected)
                if (id.objectClass() == choice.objectClass)
                    choice.ids.append(id);
        } else {
            choice.objectClass = commonClass(m_classes);
            choice.ids = selected;
        }
    }
    // Where the boundaries are left out, the drawing-aware boxes are told the viewports: the selection holds more.
    m_followsSelectionSet = choice.nothingSelected || choice.ids.size() == selectionCount;
    // Objects of an additional selection are not the document's: the drawing-aware boxes are told them.
    if (m_followsSelectionSet && !choice.nothingSelected) {
        OdDbObjectIdArray additional;
        GetAdditionalEntities(additional);
        if (additional.size() == choice.ids.size())
            m_followsSelectionSet = false;
    }
    m_lastSelection = selected;
    choice.extension = CLuPropertyBase::GetPropertyPE(choice.objectClass);
    return choice;
}

void CLuPropertiesWindow::fillClassFilter(const Choice& choice)
{
    m_classFilter->clear();
    if (choice.nothingSelected) {
        m_classFilter->addItem(tr("No Selection"));
        m_classFilter->setToolTip(m_classFilter->itemText(0));
        return;
    }
    const int all = std::accumulate(m_classes.begin(), m_classes.end(), 0,
                                    [](int sum, const auto& entry) { return sum + entry.second; });
    if (m_classes.size() > 1) {
        m_classFilter->addItem(tr("All (%1)").arg(all), QString());
        m_classFilter->setToolTip(m_classFilter->itemText(0));
    }
    for (const auto& [objectClass, count] : m_classes) {
        const QString text = QString("%1 (%2)").arg(className(objectClass)).arg(count);
        m_classFilter->addItem(text, QString(objectClass->name()));
        // The only class may have a long name: the box shows its start and its number, the tip all of it.
        if (m_classes.size() < 2) {
            m_classFilter->setToolTip(text);
            m_classFilter->setItemData(0, text, Qt::ToolTipRole);
            shortenOnlyClass();
        }
        if (m_classes.size() > 1 && objectClass == choice.objectClass)
            m_classFilter->setCurrentIndex(m_classFilter->count() - 1);
    }
}

void CLuPropertiesWindow::shortenOnlyClass()
{
    const QVariant whole = m_classFilter->count() == 1 ? m_classFilter->itemData(0, Qt::ToolTipRole) : QVariant();
    if (const int width = m_classFilter->width(); whole.isValid() && width > 0)
        m_classFilter->setItemText(0, fontMetrics().elidedText(whole.toString(), Qt::ElideMiddle, width));
}

bool CLuPropertiesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_classFilter && event->type() == QEvent::Resize)
        shortenOnlyClass();
    return QWidget::eventFilter(watched, event);
}

void CLuPropertiesWindow::ClassNameChanged(int index)
{
    if (index >= 0)
        Invalidate();
}
