#include "properties/LuPropertiesWindow.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertiesContainer.h"
#include "kernel/properties/LuPropertyBase.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "properties/editors/LuCollapsibleGroupBox.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/OdRxClass.h"
#include "widgets/combos/LuQtComboBox.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QThread>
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
    m_scrollArea->setObjectName("frame_properties");
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    layout->addWidget(m_scrollArea, 1);
    connect(m_classFilter, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuPropertiesWindow::ClassNameChanged);

    const CLuPropertiesWindowLineEdit sample;
    m_editPalette = sample.palette();
    m_editPalette.setBrush(QPalette::Disabled, QPalette::Text, Qt::black);
    m_readOnlyPalette = m_editPalette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        m_readOnlyPalette.setBrush(group, QPalette::Base, m_editPalette.brush(QPalette::Disabled, QPalette::Base));
}

CLuPropertiesWindow::~CLuPropertiesWindow() = default;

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
}

bool CLuPropertiesWindow::event(QEvent* event)
{
    if (event->type() == kUpdateEventType)
        Update();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape in the palette is meant for the drawing.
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
}

CLuPropertiesWindow::Choice CLuPropertiesWindow::chooseObjects()
{
    Choice choice;
    CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuSelectionSet* selection = document->GetSelectionSet();
    OdDbObjectIdArray selected;
    if (selection)
        for (const OdDbObjectId& id : selection->GetIds())
            if (id.isValid())
                selected.append(id);

    // A viewport's clip boundary stands for its viewport: the two selected together list the viewport alone.
    OdDbObjectIdArray boundaries;
    for (const OdDbObjectId& id : selected)
        if (const auto viewport = id.openAs<OdDbViewport>(); viewport && !viewport->nonRectClipEntityId().isNull())
            boundaries.append(viewport->nonRectClipEntityId());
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
        // The class that the filter names, when it still has objects; else all.
        const QString chosen = m_classFilter->currentData().toString();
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
    m_followsSelectionSet = choice.nothingSelected || choice.ids.size() == selected.size();
    m_lastSelection = selected;
    choice.extension = CLuPropertyBase::GetPropertyPE(choice.objectClass);
    return choice;
}

void CLuPropertiesWindow::fillClassFilter(const Choice& choice)
{
    m_classFilter->clear();
    if (choice.nothingSelected) {
        m_classFilter->addItem(tr("No Selection"));
        return;
    }
    const int all = std::accumulate(m_classes.begin(), m_classes.end(), 0,
                                    [](int sum, const auto& entry) { return sum + entry.second; });
    if (m_classes.size() > 1)
        m_classFilter->addItem(tr("All (%1)").arg(all), QString());
    for (const auto& [objectClass, count] : m_classes) {
        m_classFilter->addItem(QString("%1 (%2)").arg(className(objectClass)).arg(count), QString(objectClass->name()));
        if (m_classes.size() > 1 && objectClass == choice.objectClass)
            m_classFilter->setCurrentIndex(m_classFilter->count() - 1);
    }
}

void CLuPropertiesWindow::ClassNameChanged(int)
{
    ForcedUpdate();
}
