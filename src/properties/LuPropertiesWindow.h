#pragma once

#include "properties/LuPropertiesWidget.h"
#include "sdk/database/OdDbObjectId.h"
#include "widgets/controls/LuUIControl.h"

#include <QPalette>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

class CLuAdditionalSelection;
class CLuPaletteReturnCatcher;
class CLuCollapsibleGroupBox;
class CLuCustomPropertiesWidget;
class CLuDocument;
class CLuPropertiesContainer;
class CLuPropertyBase;
class CLuQtComboBox;
class CLuSelectionSet;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

/// The properties palette: the properties of the selected objects, or of the active view when nothing is selected,
/// in collapsible groups with one editor a property, and a filter by class. An edit is written to every listed
/// object through the property descriptions that their class publishes, as one undo step.
///
/// Notifications only mark the palette out of date; the next paint posts an update to it, which rebuilds the list
/// once. No rebuild takes an editor away while the dialog that it opened from its list has not returned. The host
/// creates, places and owns the window.
class CLuPropertiesWindow : public QWidget, public CLuUIControl {
    Q_OBJECT

public:
    /// The event that the palette answers by updating; a refused write posts it to the main window, which hands it on.
    class CLuPropertiesUpdateEvent : public QEvent {
    public:
        CLuPropertiesUpdateEvent() : QEvent(static_cast<QEvent::Type>(kUpdateEventType)) {}
    };
    static constexpr int kUpdateEventType = 1268;

    explicit CLuPropertiesWindow(QWidget* parent = nullptr);
    ~CLuPropertiesWindow() override;

    /// The objects listed: the selection, or those of the chosen class, or the active view.
    const OdDbObjectIdArray& GetSelectedEntities() const { return m_objectIds; }
    /// Removes them from the listed objects too.
    OdDbObjectIdArray& GetSelectedEntities() { return m_objectIds; }
    /// The first editor of that name, group by group; null when none.
    QWidget* GetControl(const QString& name) const;
    /// The class filter.
    CLuQtComboBox* GetClassFilter() const { return m_classFilter; }
    const std::vector<CLuCollapsibleGroupBox*>& GetGroups() const { return m_groups; }

    /// The size that the palette opens at, wide enough for its names and the drawing's boxes side by side.
    QSize sizeHint() const override { return {421, 561}; }

    void ForcedUpdate();
    /// An update at once, and another at the next paint.
    void UpdateProperties();

    /// The selection that counts for the document: its own, or while that is empty the first additional selection
    /// that contributes objects. Null without a usable one.
    CLuSelectionSet* GetSelectionSet(CLuDocument* document) const;
    /// Appends the objects of the first additional selection that contributes any.
    void GetAdditionalEntities(OdDbObjectIdArray& ids) const;
    /// The host's; each is registered as often as it is added, and removed once a call.
    void AddSelection(CLuAdditionalSelection* selection) { m_additionalSelections.push_back(selection); }
    void RemoveSelection(CLuAdditionalSelection* selection);

    /// Extra sections above the groups; a source is registered once.
    void addCustomWidget(CLuCustomPropertiesWidget* source);
    void removeCustomWidget(CLuCustomPropertiesWidget* source);

    /// How the rows show their properties.
    enum DisplayMode { kIconsOnly = 0, kLabelsOnly = 1, kIconsAndLabels = 2 };
    static DisplayMode GetDisplayMode();
    static void SetDisplayMode(int mode);

    /// The state of PICKADD and PICKSTYLE on their buttons.
    void On_PICKADD_Changed();
    void On_PICKSTYLE_Changed();
    /// Adds the key of the main menu's group selection toggle to the group selection button's tip, once found.
    void UpdateTooltip();
    /// Shows the listed view's size and centre again, after a zoom or a pan, without rebuilding the list.
    void UpdateCurrentViewportData(const OdDbObject* viewport);

    // The palette's text forms of values, in the active drawing's units.
    static CLuString ConvertVariantToText(const CLuVariant& value, const CLuPropertyDescription* description);
    static CLuString ConvertTransparencyToText(const CLuVariant& value);
    static CLuVariant ConvertTextToTransparency(const QString& text);
    static CLuVariant ConvertTextToVariant(const QString& text, CLuVariant::_Type kind);
    /// A full turn in the drawing's angle units; empty without a drawing.
    static CLuString getOda2PIString();
    /// Whether an object after the first has another value than `first`, that of the first.
    static bool varies(const CLuPropertyDescription& description, const OdDbObjectIdArray& ids,
                       const CLuVariant& first);

    // CLuUIControl
    void Update() override;
    void UpdateInternal() override;
    /// Begins the undo step and drops the objects on locked layers from the listed ones.
    void ValueModified() override;
    QObject* GetQObject() override { return this; }
    void SetEnabled(bool enabled) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    void DocumentActivated(CLuDocument* document) override;
    void DatabaseDetached(CLuDocument* document, CLuDatabase* database) override;
    /// The drawing's current settings are what the palette lists when nothing is selected.
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override;
    void sysVarChanged(OdDbDatabase* database, const OdString& name) override;
    /// An update put off while an editor's dialog ran is asked for again once the edit is over.
    void modelessOperationEnded(const OdString& name) override;

protected slots:
    void ClassNameChanged(int index);
    void LineEditChanged();
    void ComboBoxChanged(int index);
    void ComboBoxEditingFinished();
    void spinBoxChanged(int value);
    void onSmartSelectClicked();
    void OnContextMenuRequested(const QPoint& position);
    void OnAction();
    void OnSelectPressed();
    void OnPICKADDPressed();
    void OnPICKSTYLEPressed();
    /// The palette's page of the help.
    void Help();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// The filter's only class follows the filter's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Choice;

    /// The property of each editor that holds its place among those of the list, from 0.
    static constexpr const char* kEditorNumber = "index";

    Choice chooseObjects();
    void fillClassFilter(const Choice& choice);
    /// Whether an editor is still inside a dialog that it opened from its list.
    bool anEditorRunsADialog() const;
    void UpdateControls(const OdRxClass* objectClass, const CLuPropertyBase* extension, OdDbObjectIdArray& ids);
    /// Takes every group and editor away, with the descriptions they show.
    void clearList();
    void removeUncommonDynamicProperties(const OdRxClass* objectClass, const OdDbObjectIdArray& ids);
    /// The descriptions of a group, in the order they are listed.
    std::vector<const CLuPropertyDescription*> groupMembers(const QString& category, int count,
                                                            const OdDbObject& first) const;
    /// False when the property gets no editor.
    bool addRow(CLuCollapsibleGroupBox& group, const CLuPropertyDescription& description, const OdDbObject& first,
                const OdDbObjectIdArray& ids, int row, DisplayMode mode, int editorNumber);
    const QMetaObject* GetControlMetaobject(const CLuPropertyDescription* description, const CLuVariant& value) const;
    QWidget* CreateControl(const QMetaObject* editorClass, const CLuPropertyDescription* description,
                           const CLuVariant& value);
    void UpdateControl(QWidget* editor, const CLuPropertyDescription* description, const OdDbObjectIdArray& ids,
                       const CLuVariant& value);
    /// The index of the point that an editor's navigator stands at, as a context; empty without one.
    CLuVariant pointContext(const QString& editorName) const;
    /// The navigator whose point an editor shows a coordinate of; null for any other editor.
    static const CLuString* navigatorOf(const QString& editorName);
    /// Shows the values of the point that a navigator stands at in the editors of its coordinates.
    void SetVertex(const QString& navigatorName, int index);
    /// Moves the drawing's vertex marker to point `index` of `object`, or hides it where that has no such point.
    static void drawVertexMarkerOnPolyline(const OdDbObjectPtr& object, int index);
    /// The list is rebuilt: the marker no longer stands for a point shown.
    static void hideVertexMarker();
    CLuVariant firstValue(const CLuPropertyDescription& description, const CLuVariant& context = {}) const;
    /// Folds or opens a new group as the user last left it.
    void restoreCollapsed(CLuCollapsibleGroupBox& group, const QString& category, const QString& filter, int shown);
    void rememberGeneralGroup();
    /// Gives the keyboard to the editor of that number, else to the palette if a group asks for it.
    void restoreFocus(int editorNumber);
    /// A sheet's active viewport shows the drawing's current colour, layer, linetype and the like in its own place.
    void OverrideOverallVP(const OdDbObjectPtr& object);
    void addCustomSections(QVBoxLayout& layout, std::vector<std::pair<QString, int>>& groups);
    /// Shortens the names to a third of the window's width.
    void UpdateLabels();
    QToolButton* addToolButton(const char* name, void (CLuPropertiesWindow::*pressed)());
    /// The colours of editable and of read-only values, in the application's light or dark theme.
    void InitializePalettes();
    /// Shortens the filter's only class in the middle to the filter's width.
    void shortenOnlyClass();
    /// The keyboard goes back to the host's widget for it, where typed commands go.
    static void focusHome();
    /// After the keyboard went back from a field that Return reached, the Return that comes next at the command line.
    void catchNextReturn();

    CLuQtComboBox* m_classFilter = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contentWidget = nullptr;
    std::vector<CLuCollapsibleGroupBox*> m_groups;
    QPalette m_editPalette;
    QPalette m_readOnlyPalette;
    OdDbObjectIdArray m_objectIds;
    OdDbObjectIdArray m_lastSelection;
    std::unique_ptr<CLuPropertiesContainer> m_container;
    /// The object whose points the navigators step through.
    OdDbObjectId m_pointsOf;
    /// The navigator of a point just typed: the rebuild that follows keeps the marker on that point, where the
    /// drafter may type the next; null otherwise.
    const CLuString* m_typedNavigator = nullptr;
    bool m_followsSelectionSet = true;
    /// The classes of the selection in its order, and how many objects each has.
    std::vector<std::pair<const OdRxClass*, int>> m_classes;
    /// By document: whether General was folded, and how many objects were listed, when its list was last built.
    std::unordered_map<CLuDocument*, bool> m_generalCollapsed;
    std::unordered_map<CLuDocument*, int> m_listedCount;
    /// The document whose objects the list shows.
    CLuDocument* m_listedDocument = nullptr;
    std::vector<CLuCustomPropertiesWidget*> m_customWidgets;
    std::vector<CLuAdditionalSelection*> m_additionalSelections;
    /// Each row's full name and its label.
    std::vector<std::pair<QString, QLabel*>> m_nameLabels;
    /// The edition that lists each group's properties by name, those that can be written first.
    bool m_sortByName = false;
    QToolButton* m_pickStyleButton = nullptr;
    QToolButton* m_pickAddButton = nullptr;
    QToolButton* m_selectButton = nullptr;
    QToolButton* m_smartSelectButton = nullptr;
    /// " (key)" of the main menu's group selection toggle; empty until it is found.
    QString m_groupSelectionShortcut;
    /// The place of the field that Return or Enter moved the keyboard on to, or -1: it holds the keyboard for a next
    /// value only while the pointer stays over the palette or the user types there.
    int m_fieldReachedByEnter = -1;
    /// Keeps the Return that comes next from the command line, once the keyboard went there from such a field.
    std::unique_ptr<CLuPaletteReturnCatcher> m_returnCatcher;
};
