/*
 * Builds the palette's rows from the property descriptions published for the first listed object,
 * and fills the editors with its values or a mark that the objects differ. A rebuild reads what
 * must survive from the old editors, deletes them, gathers the descriptions into m_container,
 * makes a group box for each category with editors chosen by property type, and last puts back
 * points, scroll position and keyboard. The editors refer to descriptions in m_container, so they
 * must be deleted before it. Later refreshes find an editor by its object name: the type GUID or,
 * without one, the property's name.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertiesContainer.h"
#include "kernel/properties/LuPropertyBase.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "kernel/properties/LuPropertyType.h"
#include "kernel/properties/LuVariantCollection.h"
#include "kernel/services/LuSystemServices.h"
#include "properties/LuCustomPropertiesWidget.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/boxes/LuQtLayerComboBoxProperties.h"
#include "properties/boxes/LuQtLineTypePropertiesComboBox.h"
#include "properties/boxes/LuQtLineWeightPropertiesCombobox.h"
#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"
#include "properties/boxes/LuQtPropertyColorComboBox.h"
#include "properties/editors/LuCollapsibleGroupBox.h"
#include "properties/editors/LuCollapsibleGroupHeaderWidget.h"
#include "properties/editors/LuPropertiesButtonLineEdit.h"
#include "properties/editors/LuPropertiesStyleComboBox.h"
#include "properties/editors/LuPropertiesWindowComboBox.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "properties/editors/LuPropertiesWindowSpinBox.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/OdRxClass.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace {

// The navigators through the points of one object and the coordinates that each of them names.
const std::vector<std::pair<const CLuString*, std::vector<const CLuString*>>>& navigators()
{
    // This table is the one source for what belongs to a navigator. UpdateControls saves point
    // numbers by position in it and compares navigators by address, so the entries must keep their
    // order and stay the same pointers while the program runs; a static local gives both.
    static const std::vector<std::pair<const CLuString*, std::vector<const CLuString*>>> kNavigators = {
        {&CLuPropertyType::kVertexGUID,
         {&CLuPropertyType::kVertexXGUID, &CLuPropertyType::kVertexYGUID, &CLuPropertyType::kVertexZGUID,
          &CLuPropertyType::kVertexStartWidthGUID, &CLuPropertyType::kVertexEndWidthGUID}},
        {&CLuPropertyType::kSplineControlPointGUID,
         {&CLuPropertyType::kSplineControlPointXGUID, &CLuPropertyType::kSplineControlPointYGUID,
          &CLuPropertyType::kSplineControlPointZGUID, &CLuPropertyType::kSplineCvWeightGUID}},
        {&CLuPropertyType::kSplineFitPointGUID,
         {&CLuPropertyType::kSplineFitPointXGUID, &CLuPropertyType::kSplineFitPointYGUID,
          &CLuPropertyType::kSplineFitPointZGUID}},
    };
    return kNavigators;
}

// True for the navigators themselves as well as for their coordinates, unlike navigatorOf, which
// knows the coordinates alone. UpdateControls uses it to leave the whole family out when several
// objects are listed.
bool isPointProperty(const CLuString& guid)
{
    return std::ranges::any_of(navigators(), [&guid](const auto& navigator) {
        return *navigator.first == guid ||
               std::ranges::any_of(navigator.second, [&guid](const CLuString* type) { return *type == guid; });
    });
}

const CLuString& guidOf(const CLuPropertyDescription& description)
{
    return description.GetType().GetCustomTypeGuid();
}

// Becomes the editor's object name in addRow, and GetControl looks editors up by it. Two
// properties of one type therefore share a name, and a lookup finds the first of them in the list.
QString editorName(const CLuPropertyDescription& description)
{
    return guidOf(description).isEmpty() ? QString(description.GetName()) : QString(guidOf(description));
}

// The boxes of the drawing-aware controls, which read and write their property through it themselves.
bool isDrawingAwareBox(const QWidget* editor)
{
    // The casts also accept derived classes. Both users of this test, UpdateControl and the end of
    // UpdateControls, go on to treat the box as a CLuUIControl, so a type added here has to
    // implement that interface.
    return qobject_cast<const CLuQtPropertyColorComboBox*>(editor) ||
           qobject_cast<const CLuQtLayerComboBoxProperties*>(editor) ||
           qobject_cast<const CLuQtLineTypePropertiesComboBox*>(editor) ||
           qobject_cast<const CLuQtLineWeightPropertiesCombobox*>(editor) ||
           qobject_cast<const CLuQtPlotStylePropertiesComboBox*>(editor);
}

} // namespace

CLuVariant CLuPropertiesWindow::firstValue(const CLuPropertyDescription& description, const CLuVariant& context) const
{
    // With nothing listed, or a first object that does not open, the result is an empty variant,
    // which callers convert to text like any other value.
    if (m_objectIds.empty())
        return {};
    const OdDbObjectPtr first = m_objectIds.first().openObject();
    return first ? description.GetValue(first, context) : CLuVariant();
}

const CLuString* CLuPropertiesWindow::navigatorOf(const QString& editorName)
{
    // Only the coordinates are searched, so a navigator's own name gives null. The pointer
    // returned is the table's own entry and may be compared by address with navigators().
    for (const auto& [navigator, coordinates] : navigators())
        if (std::ranges::any_of(coordinates, [&editorName](const CLuString* type) { return *type == editorName; }))
            return navigator;
    return nullptr;
}

CLuVariant CLuPropertiesWindow::pointContext(const QString& editorName) const
{
    const CLuString* navigator = navigatorOf(editorName);
    // The spin box counts points from 1 for the user, while the descriptions take them from 0: a
    // navigator showing 3 gives the context 2. An editor that shows no coordinate, or whose
    // navigator is not in the list, gets the empty context.
    if (const auto* spinBox = navigator ? qobject_cast<const QSpinBox*>(GetControl(*navigator)) : nullptr)
        return CLuVariant(spinBox->value() - 1);
    return {};
}

// The properties that objects of one class need not all have are listed only when every listed object has them.
void CLuPropertiesWindow::removeUncommonDynamicProperties(const OdRxClass* objectClass, const OdDbObjectIdArray& ids)
{
    // Works by intersecting sets of category and name pairs. If the first object has A and B and
    // the second has B and C, only B is common, so A is removed; C needs no removal, because the
    // container was built from the first object. The list of ids must not be empty.
    const CLuPropertyExtensionManager* manager = GetPropertyExtensionManager();
    const auto keysOf = [&](const OdDbObjectId& id) {
        std::set<std::pair<QString, QString>> keys;
        const OdDbObjectPtr object = id.openObject();
        // An object that does not open, or has no extension, has none of them.
        const CLuPropertyBasePtr own = object ? CLuPropertyBase::GetPropertyPE(object) : nullptr;
        if (!own)
            return keys;
        // GetPropertyNames hands a new container back through the pointer, and the unique_ptr
        // takes it over at once, so the early returns below release it. The descriptions
        // themselves are not kept: the keys copy their category and name.
        CLuPropertiesContainer* made = nullptr;
        own->GetPropertyNames(object, made, objectClass, nullptr, true);
        const std::unique_ptr<CLuPropertiesContainer> dynamic(made);
        if (!dynamic)
            return keys;
        if (manager)
            manager->AddDynamicProperties(object, dynamic.get(), objectClass, true);
        for (unsigned index = 0; index < dynamic->GetCount(); ++index) {
            const CLuPropertyDescription* description = dynamic->GetPropertyDescriptionByIndex(index);
            keys.emplace(description->GetCategory(), description->GetName());
        }
        return keys;
    };
    const std::set<std::pair<QString, QString>> candidates = keysOf(ids.first());
    std::set<std::pair<QString, QString>> common = candidates;
    // Ends as soon as nothing is common, which spares opening the remaining objects. One object
    // without dynamic properties is enough to empty the set, and then every candidate goes.
    for (int index = 1; index < ids.size() && !common.empty(); ++index) {
        const std::set<std::pair<QString, QString>> theirs = keysOf(ids[index]);
        std::erase_if(common, [&theirs](const auto& key) { return !theirs.contains(key); });
    }
    // The container owns what it holds as dynamic, and gives it up by Remove.
    for (const auto& [category, name] : candidates)
        if (!common.contains({category, name}))
            if (const CLuPropertyDescription* description = m_container->GetPropertyDescriptionByName(name, category);
                description && m_container->Remove(name, category) && description->IsDynamic())
                delete description;
}

void CLuPropertiesWindow::UpdateCurrentViewportData(const OdDbObject* viewport)
{
    static const CLuString* const kViewTypes[] = {
        &CLuPropertyType::kWidthGUID, &CLuPropertyType::kHeightGUID, &CLuPropertyType::kCoordinateXGUID,
        &CLuPropertyType::kCoordinateYGUID, &CLuPropertyType::kCoordinateZGUID};
    // Without a list there is nothing to refresh, and a null viewport has no values to read.
    if (!m_container || !viewport)
        return;
    for (unsigned index = 0; index < m_container->GetCount(); ++index) {
        const CLuPropertyDescription* description = m_container->GetPropertyDescriptionByIndex(index);
        if (!(description->GetVisibility() & CLuPropertyDescription::kShownInPalette))
            continue;
        const CLuString& guid = guidOf(*description);
        // The value comes from the viewport passed in, not from the first listed object.
        // GetControl may find no editor for the type, for instance when addRow gave it none;
        // UpdateControl accepts the null and does nothing.
        if (std::ranges::any_of(
                kViewTypes, [&guid](const CLuString* type) { return guid.compare(*type, Qt::CaseInsensitive) == 0; }))
            UpdateControl(GetControl(guid), description, m_objectIds, description->GetValue(viewport, {}));
    }
}

void CLuPropertiesWindow::SetVertex(const QString& navigatorName, int index)
{
    // The index counts from 0. With several objects listed there are no point editors to fill,
    // since UpdateControls leaves them out.
    if (!m_container || m_objectIds.size() != 1)
        return;
    const auto navigator = std::ranges::find_if(
        navigators(), [&navigatorName](const auto& entry) { return *entry.first == navigatorName; });
    if (navigator == navigators().end())
        return;
    // A coordinate that the object does not publish, or that has no line editor, is passed over.
    // For the vertex navigator at index 2 this reads the third vertex's X, Y, Z and both widths,
    // as far as they are listed.
    for (const CLuString* coordinate : navigator->second) {
        const CLuPropertyDescription* description = m_container->GetPropertyDescriptionByGUID(*coordinate);
        auto* edit = qobject_cast<CLuPropertiesWindowLineEdit*>(GetControl(*coordinate));
        // What the field shows is also what a later Return compares with.
        if (description && edit)
            edit->showValue(ConvertVariantToText(firstValue(*description, CLuVariant(index)), description));
    }
}

void CLuPropertiesWindow::clearList()
{
    // The old editors go first: none of them may reach the window, or the descriptions they show, any more.
    m_groups.clear();
    // takeWidget ends the scroll area's ownership, so the old content must be deleted here. Each
    // child is disconnected from the window first: a line edit that loses the keyboard while it is
    // destroyed can still emit editingFinished, and that would run LineEditChanged in the middle
    // of a rebuild.
    if (QWidget* old = m_scrollArea->takeWidget()) {
        for (QWidget* editor : old->findChildren<QWidget*>())
            editor->disconnect(this);
        delete old;
    }
    m_contentWidget = nullptr;
    // Released only now that the editors are gone, because they were given pointers to its
    // descriptions. The label list below must be emptied too, as its labels were deleted with the
    // old content.
    m_container.reset();
    m_nameLabels.clear();
}

// Whatever is read from the old editors has to be read before clearList, and whatever is put back
// has to wait until the new content is in the scroll area. The first object supplies the
// descriptions, the values and the read-only state; the others are consulted to find differences
// and missing dynamic properties.
void CLuPropertiesWindow::UpdateControls(const OdRxClass* objectClass, const CLuPropertyBase* extension,
                                         OdDbObjectIdArray& ids)
{
    // Returns before anything is touched, so an empty array leaves the present list standing.
    if (ids.empty())
        return;
    // Painting stays off until the matching call near the end, so the half-built list is never
    // drawn. There is no return between the two; one added there would leave the palette without
    // painting.
    setUpdatesEnabled(false);
    const QSignalBlocker blocked(this);

    // The point that each navigator stood at survives the rebuild, while the same object is listed; another object
    // starts at its first point.
    std::vector<int> pointIndexes;
    const bool sameObject = ids.first() == m_pointsOf;
    // The typed point counts for one rebuild: taking it resets the member, so the next rebuild
    // hides the marker unless another point has been typed meanwhile.
    const CLuString* markedNavigator = std::exchange(m_typedNavigator, nullptr);
    if (!sameObject)
        markedNavigator = nullptr;
    for (const auto& navigator : navigators()) {
        // One entry for each navigator, in the table's order, counted from 0. A spin box at 4 is
        // saved as 3; -1 stands for no navigator in the old list or for another object, and
        // nothing is put back for it.
        const auto* spinBox = qobject_cast<const QSpinBox*>(GetControl(*navigator.first));
        pointIndexes.push_back(spinBox && sameObject ? spinBox->value() - 1 : -1);
    }
    m_pointsOf = ids.first();

    // The editor that has the keyboard gets it back in the new list, by its place among the editors.
    const QWidget* focused = QApplication::focusWidget();
    // The number is read from the focused widget itself. A focus outside the palette, or on a
    // widget without the property, gives -1, and then restoreFocus looks for no editor.
    const QVariant focusedNumber = focused && isAncestorOf(focused) ? focused->property(kEditorNumber) : QVariant();
    const int focusNumber = focusedNumber.isValid() ? focusedNumber.toInt() : -1;

    const int scrolled = m_scrollArea->verticalScrollBar() ? m_scrollArea->verticalScrollBar()->value() : 0;
    // Has to precede clearList, which empties the groups that this reads.
    rememberGeneralGroup();
    clearList();

    // A typed point keeps its marker over the rebuild; it is drawn again at the end, where the
    // point's new position is known.
    if (!markedNavigator)
        hideVertexMarker();
    const OdDbObjectPtr first = ids.first().openObject();
    // When the object does not open or its class has no extension, the container stays null and no
    // property groups are made, though custom sections still appear.
    if (first && extension) {
        CLuPropertiesContainer* made = nullptr;
        extension->GetPropertyNames(first, made, objectClass, nullptr, false);
        m_container.reset(made);
        if (const CLuPropertyExtensionManager* manager = GetPropertyExtensionManager(); manager && m_container)
            manager->AddDynamicProperties(first, m_container.get(), objectClass, false);
        if (ids.size() > 1 && extension->HasDynamicProperties())
            removeUncommonDynamicProperties(objectClass, ids);
    }

    m_contentWidget = new QWidget(m_scrollArea);
    auto* layout = new QVBoxLayout(m_contentWidget);
    layout->setObjectName("vboxLayoutScroll");
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, layout->contentsMargins().right(), 0);

    // Before the groups are counted, since it exchanges descriptions in the container.
    if (ids.size() == 1 && first)
        OverrideOverallVP(first);
    std::vector<std::pair<QString, int>> groups;
    // The groups stay empty unless the first object is open, and the loop over them relies on that
    // when it dereferences the object.
    if (m_container && first)
        m_container->GetGroups(groups, CLuPropertyDescription::kDefaultVisibility);
    addCustomSections(*layout, groups);
    // The class's whole name, also where the box shows it shortened.
    const QVariant fullText = m_classFilter->currentData(Qt::ToolTipRole);
    // The filter's entries carry the number of objects after the name, so "Line (3)" becomes
    // "Line". The result is part of the key under which each group's folding is kept, which must
    // not change with the count.
    const QString filter =
        (fullText.isValid() ? fullText.toString() : m_classFilter->currentText()).section(" (", 0, 0);
    const DisplayMode mode = GetDisplayMode();
    int editors = 0;
    for (const auto& [category, count] : groups) {
        auto* group = new CLuCollapsibleGroupBox(m_contentWidget);
        group->setContentWidget(new QWidget(group));
        group->setText(" " + category);
        group->setCheckable(false);
        auto* grid = new QGridLayout(group->getContentWidget());
        grid->setSpacing(0);
        grid->setVerticalSpacing(2);
        grid->setContentsMargins(grid->contentsMargins().left(), 0, 0, 0);
        // With pictures and names there are three columns, and the names share the free width
        // equally with the editors. Otherwise there are two; the first takes half of the width for
        // names, but no share of it when it holds pictures. addRow places its widgets by the same
        // columns.
        if (mode == kIconsAndLabels) {
            grid->setColumnStretch(1, 1);
            grid->setColumnStretch(2, 1);
        } else {
            grid->setColumnStretch(0, mode == kLabelsOnly ? 1 : 0);
            grid->setColumnStretch(1, 1);
            if (mode == kLabelsOnly)
                grid->setColumnMinimumWidth(0, 30);
        }
        // Rows start at 1 in each group, while the editor number runs on through all groups: after
        // a first group with three editors, the second group's first editor is number 3. Both
        // advance only when addRow made a row, so the numbers have no gaps.
        int row = 1;
        for (const CLuPropertyDescription* description : groupMembers(category, count, *first)) {
            // The points of one object only: several objects have no current point in common.
            if (ids.size() > 1 && isPointProperty(guidOf(*description)))
                continue;
            if (addRow(*group, *description, *first, ids, row, mode, editors)) {
                ++row;
                ++editors;
            }
        }
        // Needs the counts of the previous list, which is why m_listedCount is written only at the
        // end of the rebuild.
        restoreCollapsed(*group, category, filter, int(ids.size()));
        if (!group->findChild<QComboBox*>())
            grid->setContentsMargins(12, 0, 4, 0);
        layout->addWidget(group);
        m_groups.push_back(group);
    }
    layout->addStretch();
    m_scrollArea->setWidget(m_contentWidget);
    // The bar limits the value to its own range, so a position past the end of a shorter list is
    // not kept.
    if (QScrollBar* bar = m_scrollArea->verticalScrollBar())
        bar->setValue(scrolled);

    // The drawing-aware boxes fill themselves only while they are shown.
    m_contentWidget->show();
    for (QComboBox* box : m_contentWidget->findChildren<QComboBox*>())
        if (isDrawingAwareBox(box))
            dynamic_cast<CLuUIControl*>(box)->Update();

    // Back to the points that the navigators stood at.
    for (std::size_t at = 0; at < navigators().size(); ++at)
        if (auto* spinBox = qobject_cast<QSpinBox*>(GetControl(*navigators()[at].first));
            spinBox && pointIndexes[at] >= 0 && pointIndexes[at] < spinBox->maximum()) {
            // addRow filled the coordinates without a point as context, so they are written again
            // for the restored one. The spin box is kept quiet because SetVertex is called
            // directly. The index must lie below the maximum: with five points, index 4 returns as
            // 5, while a saved index 5 is dropped and the navigator keeps the point it was built
            // with.
            const QSignalBlocker quiet(spinBox);
            spinBox->setValue(pointIndexes[at] + 1);
            SetVertex(*navigators()[at].first, pointIndexes[at]);
            // The typed point may have moved: the marker follows it.
            if (navigators()[at].first == markedNavigator)
                drawVertexMarkerOnPolyline(first, pointIndexes[at]);
        }
    setUpdatesEnabled(true);
    restoreFocus(focusNumber);
    // Written last: until here both members describe the previous list, which rememberGeneralGroup
    // and restoreCollapsed have to see.
    m_listedDocument = ACTIVE_DOCUMENT();
    m_listedCount[m_listedDocument] = int(ids.size());
}

// One object, another class or another number of objects: each group as it was last left for its class filter.
// The same objects again under "All": every group as General was when the list was last replaced.
void CLuPropertiesWindow::restoreCollapsed(CLuCollapsibleGroupBox& group, const QString& category,
                                           const QString& filter, int shown)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    const QString all = tr("All");
    const QString general = tr("General");
    const auto listed = m_listedCount.find(document);
    const bool sameCount = listed != m_listedCount.end() && listed->second == shown;
    // A toggle writes the key of its filter and group, also where the group took General's state.
    group.propertiesSettings()->setEntityGroupName(filter);
    // Three objects listed after five, or the first list of a document, count as another number
    // and take this branch. Five again after five under "All" take the other one.
    if (shown == 1 || filter.compare(all, Qt::CaseInsensitive) != 0 || !sameCount) {
        // A toggle writes the heading as shown, its ampersands doubled; a category with a single one is read back by
        // that key, not by its own spelling.
        const QString heading = QString(category).replace("&&", "&").replace("&", "&&");
        // Filter "Line" and category "A & B" give the key "Line A && B". Reducing double
        // ampersands to single ones before doubling keeps a category that already has them from
        // ending up with four.
        group.setCollapse(group.initializeSettings(filter + " " + heading));
        // A single object, whatever the group, and General under a class filter also reset the
        // entry "All General" to false.
        if (shown == 1 || (category == general && filter != all))
            group.setInitializeSettings(all + " " + general, false);
    } else {
        // A document without an entry gets one here with the value false, so its groups start
        // open.
        group.setCollapse(m_generalCollapsed[document]);
    }
    if (category == general)
        m_generalCollapsed[document] = group.isCollapsed();
}

void CLuPropertiesWindow::restoreFocus(int editorNumber)
{
    // The numbers are given anew in every rebuild, so the keyboard returns to the same place in
    // the list, which may be another property if the rows have changed. A number beyond the last
    // editor finds nothing and falls through to the groups.
    if (editorNumber >= 0)
        for (QWidget* editor : m_contentWidget->findChildren<QWidget*>())
            if (const QVariant number = editor->property(kEditorNumber);
                number.isValid() && number.toInt() == editorNumber) {
                editor->setFocus(Qt::OtherFocusReason);
                return;
            }
    for (CLuCollapsibleGroupBox* group : m_groups)
        if (group->isUpdateFocus()) {
            // The request is used up here. The search stops at the first group that asks.
            group->setUpdateFocus(false);
            setFocus(Qt::OtherFocusReason);
            return;
        }
}

// The General group may have been folded or opened since it was built: the next list remembers it as it is now.
void CLuPropertiesWindow::rememberGeneralGroup()
{
    // After a change of document the groups still belong to the earlier one, and its state stays
    // as last recorded.
    if (m_listedDocument != ACTIVE_DOCUMENT())
        return;
    // The leading space matches the heading that UpdateControls gives its groups; without it no
    // group would be found. Custom sections are not in m_groups, so one titled General is not
    // mistaken for the group.
    const QString general = " " + tr("General");
    for (const CLuCollapsibleGroupBox* group : m_groups)
        if (group->header()->text() == general)
            m_generalCollapsed[m_listedDocument] = group->isCollapsed();
}

std::vector<const CLuPropertyDescription*> CLuPropertiesWindow::groupMembers(const QString& category, int count,
                                                                             const OdDbObject& first) const
{
    std::vector<const CLuPropertyDescription*> members;
    // The count comes from GetGroups and lets the scan stop once the group is complete. The
    // container must exist here.
    for (unsigned index = 0; index < m_container->GetCount() && int(members.size()) < count; ++index) {
        const CLuPropertyDescription* description = m_container->GetPropertyDescriptionByIndex(index);
        if ((description->GetVisibility() & CLuPropertyDescription::kShownInPalette) &&
            QString(description->GetCategory()) == category)
            members.push_back(description);
    }
    // By name, those that can be written first.
    if (m_sortByName)
        std::ranges::stable_sort(members, [&first](const CLuPropertyDescription* a, const CLuPropertyDescription* b) {
            // A writable property named Z therefore comes before a read-only one named A. The
            // read-only state is asked of the first object alone, and properties of equal name
            // keep the container's order.
            const bool aReadOnly = a->IsReadOnly(&first);
            const bool bReadOnly = b->IsReadOnly(&first);
            if (aReadOnly != bReadOnly)
                return bReadOnly;
            return a->GetName().compare(b->GetName()) < 0;
        });
    return members;
}

bool CLuPropertiesWindow::addRow(CLuCollapsibleGroupBox& group, const CLuPropertyDescription& description,
                                 const OdDbObject& first, const OdDbObjectIdArray& ids, int row, DisplayMode mode,
                                 int editorNumber)
{
    // Read once, without a context, and used three times: to choose the editor class, to create
    // the editor and to fill it.
    const CLuVariant value = description.GetValue(&first, {});
    const QMetaObject* editorClass = GetControlMetaobject(&description, value);
    // Leaving before any widget is made for the row means there is nothing to undo, and the caller
    // keeps its row and editor numbers.
    if (!editorClass)
        return false;
    QWidget* editor = CreateControl(editorClass, &description, value);
    if (!editor)
        return false;
    QWidget* rows = group.getContentWidget();
    // The cast is unchecked and relies on the grid that UpdateControls installs in each group
    // before it adds rows.
    auto* grid = static_cast<QGridLayout*>(rows->layout());
    const QString name = description.GetName();
    auto* label = new QLabel(rows);
    label->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // Cut to a third of the window's width at the time of building. The full name stays in the tip
    // and, wherever the label is kept, in m_nameLabels, from which it can be shortened again for
    // another width.
    label->setText(fontMetrics().elidedText(name, Qt::ElideRight, width() / 3));
    label->setToolTip(name);
    const QIcon* icon = GetLuSystemServices()->IsDarkTheme() ? description.GetDarkIcon() : description.GetLightIcon();
    if (!icon)
        icon = description.GetIcon();
    // A row without a picture keeps the pictures' column as wide as in the other rows.
    auto* picture = new QLabel(rows);
    picture->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    picture->setMinimumWidth(30);
    if (icon) {
        picture->setPixmap(icon->pixmap(20, 20));
        if (mode != kIconsAndLabels)
            picture->setToolTip(name);
    }
    // The editor was created as a child of the window; moving it into the group's content makes
    // clearList delete it with the rest of the list.
    editor->setParent(rows);
    editor->setProperty(kEditorNumber, editorNumber);
    editor->setObjectName(editorName(description));
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (mode == kIconsAndLabels) {
        grid->addWidget(picture, row, 0);
        grid->addWidget(label, row, 1);
        grid->addWidget(editor, row, 2);
        m_nameLabels.emplace_back(name, label);
    } else if (mode == kIconsOnly && icon) {
        // The picture alone stands for the property, with its name as the tip.
        delete label;
        picture->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        grid->addWidget(picture, row, 0);
        grid->addWidget(editor, row, 1);
    } else {
        // Reached with names only, and also with pictures only when the property has none: the
        // name then takes the picture's column.
        delete picture;
        grid->addWidget(label, row, 0);
        grid->addWidget(editor, row, 1);
        m_nameLabels.emplace_back(name, label);
    }
    if (mode == kIconsOnly)
        grid->setSpacing(2);
    // Comes after the object name and number are set and the editor stands in its grid.
    UpdateControl(editor, &description, ids, value);
    return true;
}

void CLuPropertiesWindow::addCustomSections(QVBoxLayout& layout, std::vector<std::pair<QString, int>>& groups)
{
    // The position counts the boxes actually inserted, while the object name takes the source's
    // place in the list. If the first source returns no widget, the second is named
    // custom_properties_widget_1 and still stands at the top.
    int position = 0;
    for (std::size_t k = 0; k < m_customWidgets.size(); ++k) {
        QWidget* widget = m_customWidgets[k]->GetWidget(this);
        if (!widget)
            continue;
        widget->setObjectName(QString("custom_properties_widget_%1").arg(k));
        const QString title = widget->windowTitle();
        // The section stands in for the group of the same name.
        if (widget->property("Hide Duplicate Property").toBool())
            if (const auto same = std::ranges::find(groups, title, &std::pair<QString, int>::first);
                same != groups.end())
                groups.erase(same);
        auto* box = new CLuCollapsibleGroupBox(m_contentWidget);
        box->setContentWidget(new QWidget(box));
        box->setCollapse(false);
        box->setText(" " + title);
        auto* inside = new QVBoxLayout(box->getContentWidget());
        inside->setSpacing(0);
        inside->setContentsMargins(inside->contentsMargins().left(), 0, 0, 0);
        // The box now owns the source's widget, so the next clearList deletes it. Each rebuild
        // asks the source again, and a source must not go on using a widget that it handed out
        // earlier.
        widget->setParent(box->getContentWidget());
        inside->addWidget(widget);
        layout.insertWidget(position++, box);
    }
}

void CLuPropertiesWindow::OverrideOverallVP(const OdDbObjectPtr& object)
{
    // Applies to an object of exactly this class that is its database's active viewport; any other
    // object keeps its own descriptions.
    if (!m_container || object->isA() != OdDbViewport::desc() || !object->database() ||
        object->objectId() != object->database()->activeViewportId())
        return;
    // The drawing's current settings are published by the extension of the active record in the
    // viewport table. Its descriptions are requested for the sheet's viewport, but under the
    // record's class.
    const auto table = object->database()->getViewportTableId().openAs<OdDbViewportTable>();
    const OdDbObjectPtr record = table ? table->getActiveViewportId().openObject() : nullptr;
    const CLuPropertyBasePtr extension = record ? CLuPropertyBase::GetPropertyPE(record) : nullptr;
    if (!extension)
        return;
    CLuPropertiesContainer* made = nullptr;
    extension->GetPropertyNames(object, made, OdDbViewportTableRecord::desc(), nullptr, false);
    const std::unique_ptr<CLuPropertiesContainer> settings(made);
    if (!settings)
        return;
    const QString general = QCoreApplication::translate("property_groups", "General");
    for (const char* name : {"LineColor", "Layer", "LineStyle", "LineScale", "LineWeight", "Transparency"}) {
        const CLuString translated = QCoreApplication::translate("property_types", name);
        const CLuPropertyDescription* setting = settings->GetPropertyDescriptionByName(translated, general);
        const CLuPropertyDescription* own = m_container->GetPropertyDescriptionByName(translated, general);
        // Remove stands last in the condition, so the viewport's own description leaves the
        // container only once a visible replacement is known to exist.
        if (!setting || !(setting->GetVisibility() & CLuPropertyDescription::kShownInPalette) || !own ||
            !m_container->Remove(translated, general))
            continue;
        // Removing a dynamic description passes its ownership to the caller, so it is deleted
        // here.
        if (own->IsDynamic())
            delete own;
        // A description that the settings' container owns moves with its ownership.
        if (setting->IsDynamic())
            settings->Remove(translated, general);
        m_container->Add(setting);
    }
}

const QMetaObject* CLuPropertiesWindow::GetControlMetaobject(const CLuPropertyDescription* description,
                                                             const CLuVariant& value) const
{
    // The type GUID decides first, then a value that holds a collection, and last the kind of
    // value. kNoAdditionalTypesColorGUID is absent here: such a property reaches its colour box
    // through its kind, and CreateControl then narrows the choices.
    const CLuString& guid = guidOf(*description);
    for (const auto& navigator : navigators())
        if (guid == *navigator.first)
            return &CLuPropertiesWindowSpinBox::staticMetaObject;
    if (guid == CLuPropertyType::kBackgroundColorGUID || guid == CLuPropertyType::kBackgroundColorWithNoneGUID)
        return &CLuQtPropertyBackgroundColorComboBox::staticMetaObject;
    if (guid == CLuPropertyType::kLayerGUID)
        return &CLuQtLayerComboBoxProperties::staticMetaObject;
    if (guid == CLuPropertyType::kLinetypeGUID || guid == CLuPropertyType::kNoAdditionalTypesLineTypeGUID)
        return &CLuQtLineTypePropertiesComboBox::staticMetaObject;
    if (guid == CLuPropertyType::kPlotStyleGUID)
        return &CLuQtPlotStylePropertiesComboBox::staticMetaObject;
    if (guid == CLuPropertyType::kLineweightGUID || guid == CLuPropertyType::kNoAdditionalTypesLineWeightGUID)
        return &CLuQtLineWeightPropertiesCombobox::staticMetaObject;
    if (guid == CLuPropertyType::kTransparencyGUID || guid == CLuPropertyType::kHyperlinkGUID)
        return &CLuPropertiesWindowLineEdit::staticMetaObject;
    if (guid == CLuPropertyType::kHatchColorGUID)
        return &CLuQtPropertyHatchColorComboBox::staticMetaObject;
    if (guid == CLuPropertyType::kLineEditToolButtonGUID)
        return &CLuPropertiesButtonLineEdit::staticMetaObject;
    if (guid == CLuPropertyType::kDimStyleGUID)
        return &CLuPropertiesDimStyleComboBox::staticMetaObject;
    if (guid == CLuPropertyType::kTextStyleGUID)
        return &CLuPropertiesTextStyleComboBox::staticMetaObject;
    if (guid == CLuPropertyType::kMLeaderStyleGUID)
        return &CLuPropertiesMLeaderStyleComboBox::staticMetaObject;
    // A value with choices gets a list even where the type declares another kind, such as a
    // string.
    if (value.GetType() == CLuVariant::kCollection)
        return &CLuPropertiesWindowComboBox::staticMetaObject;
    const CLuVariant::_Type declared = description->GetType().GetType();
    // A type that declares no kind takes that of the first object's value. If that has none
    // either, the property still gets a line editor; a kind not listed below gets no row.
    const CLuVariant::_Type kind = declared == CLuVariant::kNone ? value.GetType() : declared;
    switch (kind) {
    case CLuVariant::kNone:
    case CLuVariant::kDouble:
    case CLuVariant::kString:
    case CLuVariant::kInt:
        return &CLuPropertiesWindowLineEdit::staticMetaObject;
    case CLuVariant::kColor:
        return &CLuQtPropertyColorComboBox::staticMetaObject;
    case CLuVariant::kCollection:
        return &CLuPropertiesWindowComboBox::staticMetaObject;
    default:
        return nullptr;
    }
}

// Compares meta-objects by address, so each class that GetControlMetaobject can return needs its
// own branch here; one without a branch ends in null and its property is left out. The line
// editor, the spin box and the box of choices are connected to slots of the window; the others are
// not.
QWidget* CLuPropertiesWindow::CreateControl(const QMetaObject* editorClass, const CLuPropertyDescription* description,
                                            const CLuVariant& value)
{
    if (editorClass == &CLuPropertiesWindowLineEdit::staticMetaObject) {
        auto* edit = new CLuPropertiesWindowLineEdit(this);
        connect(edit, &QLineEdit::editingFinished, this, &CLuPropertiesWindow::LineEditChanged);
        // Keeps the tip equal to the text, so a value too long for the field can be read in full.
        connect(edit, &QLineEdit::textChanged, edit, &QWidget::setToolTip);
        // Runs the style's polishing now, so that it does not come after the palette is set.
        edit->ensurePolished();
        edit->setPalette(m_editPalette);
        return edit;
    }
    if (editorClass == &CLuPropertiesWindowSpinBox::staticMetaObject) {
        auto* spinBox = new CLuPropertiesWindowSpinBox(this, description);
        spinBox->setWrapping(true);
        spinBox->setSingleStep(1);
        spinBox->setMinimum(1);
        const CLuVariantCollection* points = value.GetCollection();
        // No collection and an empty one both give the range 1 to 1. With wrapping on, a step up
        // from the last point leads to the first.
        spinBox->setMaximum(points ? std::max(1, points->GetCount()) : 1);
        // Connected after the range is set: raising the minimum from 0 to 1 moves the value and
        // would otherwise run spinBoxChanged during the build.
        connect(spinBox, qOverload<int>(&QSpinBox::valueChanged), this, &CLuPropertiesWindow::spinBoxChanged);
        return spinBox;
    }
    // Colours of types that allow no ByLayer or ByBlock: a background takes None and White, another only White
    // besides the colours themselves.
    if (editorClass == &CLuQtPropertyBackgroundColorComboBox::staticMetaObject) {
        auto* box = new CLuQtPropertyBackgroundColorComboBox(description, this, nullptr, true);
        if (guidOf(*description) == CLuPropertyType::kBackgroundColorWithNoneGUID)
            box->setAdditionalTypes(true, false, false, false, false, true);
        return box;
    }
    if (editorClass == &CLuQtPropertyHatchColorComboBox::staticMetaObject)
        return new CLuQtPropertyHatchColorComboBox(description, this, nullptr, true);
    if (editorClass == &CLuQtPropertyColorComboBox::staticMetaObject) {
        auto* box = new CLuQtPropertyColorComboBox(description, this, nullptr, true);
        if (guidOf(*description) == CLuPropertyType::kNoAdditionalTypesColorGUID)
            box->setAdditionalTypes(false, false, false, false, false, true);
        return box;
    }
    if (editorClass == &CLuQtLayerComboBoxProperties::staticMetaObject)
        return new CLuQtLayerComboBoxProperties(this, description, nullptr, true);
    if (editorClass == &CLuQtLineTypePropertiesComboBox::staticMetaObject) {
        auto* box = new CLuQtLineTypePropertiesComboBox(this, description, nullptr, true);
        box->m_bShowOther = true;
        // Both line type GUIDs lead to this box, and the restricted one leaves ByBlock and ByLayer
        // out. The lineweight box below does the same.
        box->m_bShowByBlockByLayer = guidOf(*description) != CLuPropertyType::kNoAdditionalTypesLineTypeGUID;
        return box;
    }
    if (editorClass == &CLuQtLineWeightPropertiesCombobox::staticMetaObject) {
        auto* box = new CLuQtLineWeightPropertiesCombobox(description, this, nullptr, true);
        box->m_bShowByBlockByLayer = guidOf(*description) != CLuPropertyType::kNoAdditionalTypesLineWeightGUID;
        return box;
    }
    if (editorClass == &CLuQtPlotStylePropertiesComboBox::staticMetaObject)
        return new CLuQtPlotStylePropertiesComboBox(true, true, this, nullptr, true, description);
    if (editorClass == &CLuPropertiesButtonLineEdit::staticMetaObject) {
        auto* edit = new CLuPropertiesButtonLineEdit(description, this, nullptr, false);
        edit->ensurePolished();
        edit->setPalette(m_editPalette);
        return edit;
    }
    if (editorClass == &CLuPropertiesMLeaderStyleComboBox::staticMetaObject)
        return new CLuPropertiesMLeaderStyleComboBox(this, description);
    if (editorClass == &CLuPropertiesTextStyleComboBox::staticMetaObject)
        return new CLuPropertiesTextStyleComboBox(this, description);
    if (editorClass == &CLuPropertiesDimStyleComboBox::staticMetaObject)
        return new CLuPropertiesDimStyleComboBox(this, description);
    if (editorClass == &CLuPropertiesWindowComboBox::staticMetaObject) {
        auto* box = new CLuPropertiesWindowComboBox(this);
        // As narrow as the row allows; Qt 5.15 keeps only the variant that leaves room for an icon, which the
        // rows have none of.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        const CLuVariantCollection* choices = value.GetCollection();
        // The line edit exists only once the box is editable, so the connection has to follow
        // setEditable. NoInsert keeps typed text from becoming a row of its own, and without a
        // completer the text is not extended to match an existing row.
        if (choices && choices->IsEditable()) {
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr);
            connect(box->lineEdit(), &QLineEdit::editingFinished, this, &CLuPropertiesWindow::ComboBoxEditingFinished);
        }
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuPropertiesWindow::ComboBoxChanged);
        return box;
    }
    return nullptr;
}

bool CLuPropertiesWindow::varies(const CLuPropertyDescription& description, const OdDbObjectIdArray& ids,
                                 const CLuVariant& first)
{
    // The first object needs no comparison, so a single one never varies. An object that does not
    // open is passed over and does not count as different. The search ends at the first
    // difference.
    for (int index = 1; index < ids.size(); ++index)
        if (const OdDbObjectPtr object = ids[index].openObject(); object && description.GetValue(object, {}) != first)
            return true;
    return false;
}

void CLuPropertiesWindow::UpdateControl(QWidget* editor, const CLuPropertyDescription* description,
                                        const OdDbObjectIdArray& ids, const CLuVariant& value)
{
    // A null editor is allowed, so callers may pass the result of GetControl straight on.
    if (!editor || ids.empty())
        return;
    const OdDbObjectPtr first = ids.first().openObject();
    // The first object alone decides whether the property can be written, also when several are
    // listed.
    const bool readOnly = description->IsReadOnly(first);
    // The drawing-aware boxes show and write the value themselves; they are told which objects unless those are
    // simply the selection.
    if (auto* control = dynamic_cast<CLuUIControl*>(editor); control && isDrawingAwareBox(editor)) {
        if (auto* widget = dynamic_cast<CLuPropertiesWidget*>(editor))
            widget->SetPropertyDesc(description);
        editor->setEnabled(!readOnly);
        if (!m_followsSelectionSet)
            control->SetIdsOverride(ids);
        control->Update();
        return;
    }
    // A style box compares the objects' styles itself.
    if (auto* styles = qobject_cast<CLuPropertiesStyleComboBox*>(editor)) {
        styles->SetPropertyDesc(description);
        styles->setEnabled(!readOnly);
        styles->Update();
        return;
    }

    // A property that its button sets shows its value, or that the objects differ, and is never typed into.
    if (auto* button = qobject_cast<CLuPropertiesButtonLineEdit*>(editor)) {
        const QString shown = varies(*description, ids, value) ? CLuPropertiesButtonLineEdit::quoted(tr("Varies"))
                                                               : QString(ConvertVariantToText(value, description));
        {
            // The text is replaced without signals, so showing a value is not taken for an edit.
            // The original text is set along with it, which keeps the two equal after a refresh.
            const QSignalBlocker blocked(button);
            if (button->text() != shown) {
                button->setText(shown);
                button->setOriginalText(shown);
                button->setToolTip(shown);
            }
        }
        button->disableToolButton(readOnly);
        button->ensurePolished();
        // The field looks read-only even when the property can be written; the button alone is
        // switched by the property's state.
        button->setPalette(m_readOnlyPalette);
        button->SetPropertyDesc(description);
        return;
    }

    // A grouped property answers for all objects at once, so its values are not compared.
    CLuString grouped;
    // Called with empty arguments, the action yields the value to show for all the objects. An
    // empty text counts as no answer, and then the values are compared after all.
    if (description->IsGroupedAction())
        grouped = ConvertVariantToText(description->DoGroupedAction(ids, {}, {}), description);
    const bool differ = grouped.isEmpty() && varies(*description, ids, value);

    if (auto* spinBox = qobject_cast<CLuPropertiesWindowSpinBox*>(editor)) {
        const QSignalBlocker blocked(spinBox);
        const CLuVariantCollection* points = value.GetCollection();
        // Indexes from 0 are shown from 1, so active index 0 appears as 1. When the objects differ
        // or there are no points, the range and value that the box already has are left alone.
        if (!differ && points && !points->IsEmpty()) {
            spinBox->setRange(1, points->GetCount());
            spinBox->setValue(points->GetActiveIndex() + 1);
        }
        spinBox->SetPropertyDesc(description);
        spinBox->setEnabled(!readOnly);
        return;
    }
    if (auto* box = qobject_cast<CLuPropertiesWindowComboBox*>(editor)) {
        const QSignalBlocker blocked(box);
        box->clear();
        const CLuVariantCollection* choices = value.GetCollection();
        const QString shown = differ    ? tr("*VARIES*")
                              : choices ? QString(ConvertVariantToText(choices->GetActiveItemValue(), description))
                                        : QString();
        // This one row stands for the closed box; the choices are read when the popup opens. Its
        // data marks it as a summary, which is how isSummaryItem tells it from a choice. Without a
        // collection the row is empty and the box disabled.
        box->addItem(shown, CLuPropertiesWindowComboBox::kSummaryItem);
        box->SetPropertyDesc(description);
        box->setEnabled(!readOnly && choices);
        return;
    }
    if (auto* edit = qobject_cast<CLuPropertiesWindowLineEdit*>(editor)) {
        const QString shown = !grouped.isEmpty() ? QString(grouped)
                              : differ           ? tr("*VARIES*")
                                                 : QString(ConvertVariantToText(value, description));
        edit->showValue(shown);
        edit->setReadOnly(readOnly);
        edit->setPalette(readOnly ? m_readOnlyPalette : m_editPalette);
        // A long read-only text then shows its beginning instead of its end.
        if (readOnly)
            edit->setCursorPosition(0);
        edit->SetPropertyDesc(description);
    }
}

bool CLuPropertiesWindowComboBox::isSummaryItem(int index) const
{
    // The type of the data is enough: the summary row carries an int, while the rows that
    // showPopup adds carry a pointer-sized unsigned number. An index without a row has no data and
    // gives false.
    return itemData(index).userType() == QMetaType::Int;
}

// The elements of the objects' collection, each shortened in the middle to the palette's width with its whole text
// as the tip of the current one; then the varies row where the objects differ.
void CLuPropertiesWindowComboBox::showPopup()
{
    // The value is read from the first object on each opening, so the rows follow the objects as
    // they are now. If the window, the description or an open object is lacking, the value stays
    // empty and the popup shows the rows already there.
    const CLuPropertyDescription* description = GetPropertyDesc();
    const CLuPropertiesWindow* window = GetPropertiesWindow();
    const OdDbObjectIdArray* ids = window ? &window->GetSelectedEntities() : nullptr;
    const OdDbObjectPtr first = description && ids && !ids->empty() ? ids->first().openObject() : nullptr;
    const CLuVariant value = first ? description->GetValue(first, {}) : CLuVariant();
    if (const CLuVariantCollection* choices = value.GetCollection()) {
        // Clearing and refilling changes the current index several times; blocked signals keep
        // ComboBoxChanged from taking that for a choice by the user.
        const QSignalBlocker blocked(this);
        // The row chosen earlier is kept if it is still a valid choice. The bound also catches the
        // varies row: with four choices it stands at index 4, so the collection's active index is
        // used instead.
        int current = currentIndex() >= 0 && !isSummaryItem(currentIndex()) ? currentIndex() : -1;
        if (current < 0 || current >= choices->GetCount())
            current = choices->GetActiveIndex();
        const bool differ = CLuPropertiesWindow::varies(*description, *ids, value);
        clear();
        // The number is the description's address. Its type matters as well, since anything but an
        // int keeps these rows from counting as the summary.
        const QVariant data = QVariant::fromValue(reinterpret_cast<quintptr>(description));
        for (int at = 0; at < choices->GetCount(); ++at) {
            const QString text =
                CLuPropertiesWindow::ConvertVariantToText(choices->GetElement(at).GetValue(), description);
            addItem(window->fontMetrics().elidedText(text, Qt::ElideMiddle, window->width()), data);
            if (at == current)
                setToolTip(text);
        }
        if (differ) {
            const QString variesText = QCoreApplication::translate("CLuPropertiesWindowComboBox", "*VARIES*");
            addItem(variesText, data);
            setToolTip(variesText);
            // The varies row is current when the list opens, so no single object's value appears
            // to be chosen for all of them.
            setCurrentIndex(count() - 1);
        } else {
            // An active index outside the list falls back to the first row, and an empty
            // collection leaves no row current.
            setCurrentIndex(current >= 0 && current < count() ? current : (count() > 0 ? 0 : -1));
        }
        setEnabled(!description->IsReadOnly(first));
    }
    CLuQtComboBox::showPopup();
}
