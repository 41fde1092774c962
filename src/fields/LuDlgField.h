#pragma once

#include "fields/LuDlgFieldOpFilename.h"
#include "fields/LuFieldSheetSetModel.h"
#include "fields/LuFieldStrGen.h"
#include "fields/SelectedEntity.h"
#include "kernel/ui/LuDialog.h"
#include "sdk/database/fields/OdDbField.h"
#include "tables/LuCellRange.h"

#include <QItemSelection>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CLuCommandContext;
class CLuCustomFieldGenerator;
class CLuDatabase;
class OdDbMText;
class QTableView;
class Ui_CLuDlgField;

/// The modal dialog with which the user inserts a field into a note or a text, or changes an existing one: a category,
/// a field name, for system variables a property, and a format, with a preview of the value and of the field code.
///
/// Everything it offers is built at construction from the active drawing, whose database it keeps for its life, and
/// stays as it is while the dialog lives. It holds the field that it edits or builds (`getField`); `FieldProcess` runs
/// it for the note editor and copies the result into the editor's own field.
class CLuDlgField : public CLuDialog {
    Q_OBJECT

public:
    /// 0 is the ordinary mode; any other value asks for block mode, which offers block placeholders while the block
    /// editor has a block open.
    enum EMode : std::int32_t { eModeNormal = 0, eModeBlock = 1 };

    /// The kind of value of a field name or system variable, which decides the formats offered.
    enum EWidgetVarType : std::int32_t {
        eWidgetVarNone = 0,
        eWidgetVarText = 1,
        eWidgetVarReal = 2,
        eWidgetVarAngle = 3,
        eWidgetVarDate = 4,
        eWidgetVarPoint = 5,
        eWidgetVarFileSize = 6,
        eWidgetVarFileName = 7,
        eWidgetVarScale = 8,
    };

    /// The kind of value of a block-reference property that block placeholder fields offer.
    enum EBlockPropertyType : std::int32_t {
        eBlockPropNone = 0,
        eBlockPropText = 1,
        eBlockPropReal = 2,
        eBlockPropLineweight = 3,
        eBlockPropPoint = 4,
        eBlockPropAngle = 5,
    };

    /// What the field being built is: it decides which preview a refresh runs.
    enum EFlow : std::int32_t {
        eFlowNone = 0,
        eFlowObjectProperty = 1,
        eFlowFormula = 2,
        eFlowBlockPlaceholder = 3,
        eFlowVariable = 4,
        eFlowSheetSet = 5,
    };

    /// The options of the field being built, shared with the additional format dialog: its flow, whether the
    /// previews run, and what the last build found.
    using SOptions = CLuDlgFieldOpFilename::SLuOptions;

    /// The formula buttons: what the reference to the picked cells computes.
    enum EFormulaKind : std::int32_t {
        eFormulaNone = -1,
        eFormulaCount = 0,
        eFormulaAverage = 1,
        eFormulaSum = 2,
        eFormulaCell = 3,
    };

    /// The formula state: the last formula button pressed, the cells picked for it, and the reference made of them.
    struct sTable {
        /// None until a formula button is pressed; a pick then asks for a range.
        EFormulaKind m_FormulaKind = eFormulaNone;
        OdDbObjectId m_TableId;
        /// Zero-based.
        CLuCellRange m_Cells;
        /// "Table(%<\_ObjId 42>%).B2", as a field code names the cells.
        OdString m_strCodeRef;
        /// "Table(42).B2", as the formula text shows them.
        OdString m_strDisplayRef;
    };

    /// For a new field (`field` null) or to edit `field`, of which it keeps a reference; wired and filled, not shown.
    CLuDlgField(QWidget* parent, OdDbField* field, EMode mode);
    ~CLuDlgField() override;

    /// Runs the dialog for a text editor until it is accepted or cancelled, and copies the accepted field into
    /// `field`, which must be writable. 5100 when copied, -5001 when the copy failed (`field` then unchanged), else
    /// the dialog's own result.
    static int FieldProcess(CLuDlgField& dialog, OdSmartPtr<OdDbField>& field);
    /// Runs the dialog until it is accepted (1) or cancelled (0), answering each pick that it hides itself for in
    /// between. `aside` is told when the dialog steps aside for a pick (true) and when the pick is over (false).
    static int execWithPicks(CLuDlgField& dialog, const std::function<void(bool aside)>& aside = {});
    /// The field that the dialog built or edited, also after a cancel.
    OdSmartPtr<OdDbField> getField() const { return m_pField; }
    /// Whether the field given to the constructor was read back whole; false for a new field.
    bool GetResultOfEditMode() const { return m_EditResult; }
    int GetHelpId() const override { return 1288; }

    /// Copies the code of `source` with what its kind needs (the object of an object field, the property of a block
    /// placeholder, the children of a formula, whose references must name the drawing's objects) into `destination`
    /// and evaluates it there; object fields and formulas go into the drawing. `destination` is changed only when
    /// every step and the evaluation succeeded. 0, or the code of the failure: 20 a null field, 106 a placeholder
    /// without its property, 149 a formula's child that cannot be read, 229 a formula that cannot be split into its
    /// children, 241 a formula reference cut short.
    static OdResult copyField(const OdDbFieldPtr& source, OdDbFieldPtr& destination);

    /// Creates `field` from `code` and evaluates it in `database`: 0 or the failing step's code. `value` receives the
    /// evaluated text, or "####".
    static int setField(OdSmartPtr<OdDbField>& field, const OdString& code, OdString& value, OdDbDatabase* database);

    /// The variable name of a variable field's code, after "\AcVar " up to the next blank; empty for other codes.
    static OdString cutAcVarCode(OdString& code);

    // The text field of a note, "TEXT", which holds the note's fields as its children

    /// False for a null note.
    static bool hasFieldsInMText(OdSmartPtr<OdDbMText> note);
    /// Gives `target` the text field of `source` with copies of its children in their order. A target in no drawing
    /// is put into the current space of the command's drawing. 0, also when the source has no fields; 20 for a
    /// missing note; 294 when a field or the target's place cannot be had.
    static OdResult copyFieldsInMText(CLuCommandContext* context, OdSmartPtr<OdDbMText> source,
                                      OdSmartPtr<OdDbMText> target);
    /// No note's fields need checking: always false.
    static bool checkFieldInMText(OdSmartPtr<OdDbMText> note);

    static bool IsItVeltrane();
    static bool IsItSarvic();

    /// Asks for the object of an object field in the drawing while the dialog is hidden. 5100 when an entity was
    /// picked, -5002 when the pick was cancelled, -5001 when nothing could be asked or nothing usable was picked.
    int SpecifyEntityInGA();
    /// False only when the dialog edits an object field whose object is no longer in the drawing.
    bool IsEntityTypeAllowed() const;
    /// After a pick: shows the picked entity's name and reads the properties that a field may show of it.
    void StartUpdateComboBoxes();
    /// The name of the entity's kind as the dialog shows it, each word capitalised.
    static QString GetEntityName(OdSmartPtr<OdDbEntity> entity);
    /// The text of the entity's property of that name, compared without regard to case; empty when its kind
    /// publishes no such property.
    static QString GetValueOfEntity(OdSmartPtr<OdDbEntity> entity, const QString& property);
    /// Builds and evaluates a field of the object's property into `field`: 0 or the failing step's code. `value`
    /// receives the evaluated text, or "####".
    /// The part of the flow's stored additional format that suits a value of `type` in the base format `kind`.
    OdString FilterAdditionalFormat(CLuFieldStrGen::EObject kind, CLuVariant::_Type type);
    /// The additional format stored for the current flow; the formula's own for formulas.
    OdString& additionalFormatOfFlow();
    /// Joins an additional format into the format part of a code, inside its quotes.
    static OdString joinFormat(OdString suffix, const OdString& additional);
    static int setFieldForEntity(OdSmartPtr<OdDbField>& field, OdDbObjectId object, const OdString& property,
                                 const CLuFieldStrGen::EObject& kind, OdString& additionalFormat, OdString& value,
                                 OdDbDatabase* database);

    /// The results of one modal run besides accepted (1) and cancelled (0): the dialog hid itself for a pick.
    static constexpr int kPickEntity = 3;
    static constexpr int kPickCells = 4;

    // Formula fields

    /// Asks for the cells of the formula kind in the drawing while the dialog is hidden: one cell for "Cell", else a
    /// range. 5100 with them in the formula state, -5002 when cancelled, -5001 at once when nothing can be asked.
    int SpecifyCellsInGA();
    /// Builds the reference to the picked cells and puts it into the formula text, in place of its selection or at
    /// its end. Nothing happens without a picked table or a formula kind.
    void StartFormulaCalculation();
    /// Picks one cell or a range of one table of the active document: 5100 with the table and the zero-based cells,
    /// else the result of the request that ended the pick; -5001 at once when there is nothing to ask in.
    static int getCellRangeByMouse(OdDbObjectId& table, CLuCellRange& cells, bool range);
    /// The active drawing's tables, of every layout: their number.
    static int GetTableIdArray(OdArray<OdDbObjectId>& ids);
    /// The formula text with its references made field references, "Table(42)." to "Table(%<\_ObjId 42>%).", and
    /// checked: a reference to no table or object of the drawing is made one to nothing. Empty, with `ok` false, when a
    /// reference is cut short.
    static OdString GetProcessedCode(OdString& code, bool& ok);
    /// One kind of reference, "Table(" or "Object(", of `GetProcessedCode`.
    static OdString GetProcessedCodeInternal(OdString prefix, OdString code, bool& ok);
    static bool CheckFormulaIds(OdString prefix, OdString& code);
    /// The id texts of the field references behind the prefix; false when one is not closed.
    static bool FillCodeIds(OdString& prefix, OdString code, OdArray<OdString>& ids);
    /// Each id that names no table of the drawing is made a reference to nothing in `code`; false when one of them
    /// was not found there.
    static bool TestTableIds(OdArray<OdString>& ids, OdString& code);
    static bool TestEntityIds(OdArray<OdString>& ids, OdString& code);
    /// The expression of a formula code, "\AcExpr (1+2) \f ..." to "1+2"; empty for other codes.
    static OdString cutAcExprCode(OdString& code);
    /// The code of a formula field with its children's codes in their places.
    OdString PrepareFormulaCode(OdSmartPtr<OdDbField> field);
    /// Cuts the object-property children out of a processed formula and gives `field` the formula code with them, then
    /// evaluates it: false when the formula cannot be cut (`field` then unchanged) or does not evaluate.
    static bool PrepareFieldForFormula(OdString& code, OdSmartPtr<OdDbField> field);

    /// The preview of the current flow, as when the dialog is shown.
    void StartActiveWidgetUpdate();
    /// Marks the notice of an erased object as seen: a pending notice (1) becomes seen (2), any other state stays.
    void getMessage();
    /// The notice of the edited field's object: 0 none, 1 erased and not yet shown, 2 shown.
    std::int32_t erasedEntityNotice() const { return m_ErasedEntityState; }
    // The panels that a choice shows. The additional format button is enabled only while an entity is picked.

    /// The entity row (caption, the picked entity's kind, the pick button) and the additional format button.
    void PanelEntitySelect(bool show);
    /// The additional format button alone.
    void PanelAddOptional(bool show);
    /// The custom date panel in place of the property list, or the list again.
    void ShowDateHelp(bool show);

    /// Fills the view with the names, reversed for a descending order, under the title; selects nothing.
    void FillTable(QTableView* view, Qt::SortOrder order, const QStringList& names, const QString& title);

    // Sheet-set fields, which exist only while the sheet-set module is loaded

    /// A display name and the code that it stands for in a sheet-set field.
    using SheetSetField = std::pair<QString, QString>;
    using SheetSetFields = std::vector<SheetSetField>;

    /// Shows or hides the sheet-set chooser, its property chooser and the caption of the tree.
    void drawingSheetSetTypeSelected(bool visible);
    /// Opens the sheet set at `path`, or the one that the drawing belongs to when it is empty, once for the dialog,
    /// and lists it. Unless `registerOnly`, it is chosen and shown as well.
    void generateSheetNavigationTree(const CLuString& path, OdDbDatabase* database, bool registerOnly);
    /// Sets the sheet-set panels for a field name of the sheet-set category.
    void updateCustomPropCB(const QString& fieldName);
    /// The scale formats for the key "ViewportScale", else the text cases; refilled only when that changes.
    void updateFormatTableForSheetSet(const QString& key);
    /// Offers the properties of the item: its kind's, then its custom ones.
    void updateSheetSetPropCB(CLuFieldSheetSetTreeItem* item);
    void updateSheetSetPreview();
    /// The property code of the chosen property: the table's code for one of its names, with ".16.2" put in front of
    /// `code` where the table says so, or the custom property's name.
    QString getPropNameFromMap(const SheetSetFields& table, OdString& code);
    void expandTreeToCurrent(CLuFieldSheetSetModel* model, CLuFieldSheetSetTreeItem* item);
    /// The sheet-set models of the dialog, in the order they were opened.
    const std::vector<std::unique_ptr<CLuFieldSheetSetModel>>& sheetSetModels() const { return m_SheetSetModels; }

public slots:
    void accept() override;
    void reject() override;
    void SlotSelectionChangedType(const QItemSelection& selected = {}, const QItemSelection& deselected = {});

    void SlotEvaluateClicked();

    void SlotSelectionChangedSheetPlaceholders(const QItemSelection& selected, const QItemSelection& deselected);
    void SlotSheetPlaceholderCustomChanged(const QString& text);
    void cbCustomPropIndexChanged(const QString& text);
    void cbSheetSetIndexChanged(const QString& name);
    void cbSheetSetPropIndexChanged(int);
    void onSheetSetBrowseBtnClicked();
    void onTreeItemClicked(const QModelIndex& index);

private slots:
    void SlotSpecifyEntityClicked();
    void SlotTextChanged();
    void SlotFormulaCountClicked();
    void SlotFormulaAverageClicked();
    void SlotFormulaCellClicked();
    void SlotFormulaSumClicked();
    void SlotCustomDateFormatChanged();
    void SlotColumnClickedFormat(int, Qt::SortOrder);
    void SlotColumnClickedProperty(int, Qt::SortOrder);
    void SlotColumnClickedCategory(int, Qt::SortOrder);
    void SlotColumnClickedType(int, Qt::SortOrder);
    void SlotSelectionChangedProperty(const QItemSelection& selected, const QItemSelection& deselected);
    void SlotSelectionChangedFormat(const QItemSelection& selected, const QItemSelection& deselected);
    void SlotSelectionChangedCategory(const QItemSelection& selected, const QItemSelection& deselected);
    void SlotFileNamePanel();
    void SlotOptionsClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static OdResult copyFieldIn(const OdDbFieldPtr& source, OdDbFieldPtr& destination, OdDbDatabase* database);
    /// One pass of the copy by the kind of `code`, the source's: what the kind needs of its data, and the evaluation.
    /// Posts the target into `postIn` where the kind asks for it.
    static OdResult copyInto(const OdDbField& source, const OdString& code, OdDbField& target, OdDbDatabase* postIn,
                             OdDbDatabase* database);

    // Construction and the catalogue
    void SetEditBlockMode();
    void Setup();
    void buildFormatLists();
    bool buildDocumentNames(QStringList& dates, QStringList& documents);
    void buildBlockPropertyTables();
    void buildSystemVariables();
    void buildOptionKinds(const QStringList& all, const QStringList& dates);
    void buildSheetSetFields(QStringList& all);
    /// The sheet-set panels after a field name was chosen in `category`.
    void sheetSetTypeChanged(const QString& category, const QString& name);
    void setupSheetSetWidgets();
    void setAllOpenedDrawingSheetSet();
    CLuFieldSheetSetModel* sheetSetModelOfKind() const;
    CLuFieldSheetSetTreeItem* sheetSetItemOfKind() const;
    /// The generator that serves the current category, if any.
    CLuCustomFieldGenerator* customGenerator() const;
    void restoreLastChoice();
    void setupWidgets();

    // The list views
    void setTable(QTableView* view);
    QString getCurrentTextTable(QTableView* view) const;
    void SetTableElementByNumber(QTableView* view, int row);
    bool SetTableElementByText(QTableView* view, const QString& text);
    bool HasElementInTableByText(QTableView* view, const QString& text) const;
    void cleanTable(QTableView* view);
    void SetTableOrder(QTableView* view, Qt::SortOrder order);
    void toggleOrder(QTableView* view, Qt::SortOrder& order);

    // The flow of choices
    void CategoryChanged(const QString& category);
    void TypeChanged(const QString& name);
    void DateTimeDocumentType();
    void SysVarsType();
    void PropertyChanged(const QString& property);
    QString SpecifyCategoryByTypeForAllCase(const QString& category) const;
    OdString GetFileNameFormat();
    QString SetCorrectFormat(const QString& format) const;
    /// The kind of the system variable that users know under `name`.
    EWidgetVarType sysVarKind(const QString& name) const;
    /// The variable behind a name that the property list shows, and the other way round.
    static QString sysVarInternalName(const QString& shown);
    static QString sysVarDisplayName(const QString& internal);

    // Object fields
    void EntitiesType();
    void EntityProcess();
    CLuFieldStrGen::EObject GetFormatOfEntity(const QString& format, const QString& property) const;
    QString GetFieldValueOfEntityProperty(const OdSmartPtr<OdDbEntity>& entity, const QString& property) const;
    void entityFormats(const QString& property);
    void updateEntityPreview();
    bool readObjectField(QString& property, QString& format);
    /// Whether a pick can be asked for at all: a drawing to pick in, with its input.
    bool canPick() const;

    // Block placeholders
    void BlockPlaceholderType();
    void blockPlaceholderFormats(const QString& property);
    void BlockPlaceholder();

    // Formula fields
    void FormulaType();
    void pickCellsFor(EFormulaKind kind);
    bool readFormulaField(QString& format);

    // The preview
    void refreshCurrentFlow();
    /// Adds or removes the square-foot pair of an area in the flow's stored additional format.
    void applyAreaConversion(const QString& property, const QString& format);
    void UpdatePreview();
    OdString listFieldCode();
    /// The code with the additional codes of the variable field read back, while its choices are those it was read
    /// with: no row writes them, and opening a field and accepting it unchanged must not drop them.
    OdString withReadBackOptions(const OdString& code) const;
    /// Whether the field name, property and format row are those that the field was read back with.
    bool readBackChoiceStands() const;
    /// The additional codes of the field read back that `written` lacks.
    OdString readBackCodesMissingFrom(const OdString& written) const;
    void updatePreviewFieldStr(const OdString& code);
    void RemovePreview();
    void fitFieldStringContentToBox();
    void enableOk(bool enabled);

    // Edit mode
    void SetupEditMode();
    bool readVariableField(QString& category, QString& name, QString& property, QString& format);
    /// Chooses the category, field name, tree part, property or placeholder and format of a sheet-set field.
    bool readSheetSetField();
    QString GetTableFormat(const OdString& format);
    void saveSettings();

    Qt::SortOrder m_PropertySortOrder = Qt::AscendingOrder;
    Qt::SortOrder m_FormatSortOrder = Qt::AscendingOrder;
    Qt::SortOrder m_CategorySortOrder = Qt::AscendingOrder;
    Qt::SortOrder m_TypeSortOrder = Qt::AscendingOrder;
    QString m_FormatTitle;
    QString m_DateFormatHints;
    QString m_PropertyTitle;
    QString m_CategoryTitle;
    QString m_NameTitle;
    QString m_BlockPropertyTitle;
    bool m_IsCustomDateFormat = false;
    bool m_SelectionChanged = false;
    std::unique_ptr<Ui_CLuDlgField> m_ui;
    QMap<QString, QStringList> m_CategoryMap;
    QMap<QString, EWidgetVarType> m_FieldVarTypes;
    QMap<QString, EWidgetVarType> m_SysVarTypes;
    SOptions m_Options;
    SelectedEntity m_SelectedEntity;
    bool m_EditResult = false;
    bool m_IsEditMode = false;
    bool m_EditBlockMode = false;
    EMode m_Mode = eModeNormal;
    /// 0 no warning; 1 the edited field's object was erased and the warning is pending; 2 it was shown.
    std::int32_t m_ErasedEntityState = 0;
    QString m_EditedFieldCode;
    bool m_HasSheetGroupManager = false;
    QStringList m_TextCaseFormats;
    QStringList m_UnitFormats;
    QStringList m_ScaleFormats;
    QStringList m_AngleFormats;
    QStringList m_LineweightFormats;
    QStringList m_DateFormats;
    QStringList m_PointFormats;
    QStringList m_FileSizeFormats;
    QMap<QString, QString> m_BlockPropertyNativeNames;
    QMap<QString, EBlockPropertyType> m_BlockPropertyTypes;
    OdSmartPtr<OdDbField> m_pField;
    /// The additional format strings: of formulas, and of every other flow.
    OdString m_strAddFormatGeneral;
    OdString m_strAddFormatFormula;
    OdString m_strAddFormatNone;
    QStringList m_CustomPropertyNames;
    QStringList m_SysVarNames;
    QMap<QString, QString> m_DocumentFieldNames;
    sTable m_Table;
    /// The format part of a formula field read back, ` \f "..."`, and the format row that stands for it.
    OdString m_EditedFormulaSuffix;
    QString m_EditedFormulaRow;
    /// The format of a variable or object field read back, its additional codes, and its field name, property and
    /// format row.
    OdString m_EditedFormat;
    OdString m_EditedOptions;
    QStringList m_EditedChoice;
    OdArray<OdDbObjectId> m_TableIds;
    bool m_TableIdsRead = false;
    /// The drawing that was active at construction: a pick that ends in another drawing cannot move the field there.
    OdSmartPtr<CLuDatabase> m_database;

    /// The format list of the sheet-set panel: text cases, scales, or none since the category changed.
    EWidgetVarType m_SheetSetFormatType = eWidgetVarText;
    SheetSetFields m_CurrentSheetFields;
    SheetSetFields m_SheetPlaceholderFields;
    SheetSetFields m_SheetSetFields;
    SheetSetFields m_SheetFields;
    SheetSetFields m_SheetViewFields;
    std::vector<std::unique_ptr<CLuFieldSheetSetModel>> m_SheetSetModels;
    /// The models and items that the sheets tree and the views tree show; they belong to `m_SheetSetModels`.
    CLuFieldSheetSetModel* m_SheetSetModel = nullptr;
    CLuFieldSheetSetModel* m_SheetViewModel = nullptr;
    CLuFieldSheetSetTreeItem* m_SheetSetItem = nullptr;
    CLuFieldSheetSetTreeItem* m_SheetViewItem = nullptr;
    QString m_SheetCustomProperty;
    QString m_SheetSetCustomProperty;
    /// Which tree the navigation tree serves: none, the sheets or the views.
    CLuFieldSheetSetModel::TreeType m_SheetNavigationKind = CLuFieldSheetSetModel::eTreeTypeNone;

    static QPair<QString, QString> m_LastUsedCategoryType;
    /// The property chosen last with that field name: a variable, say, that the drafter inserts again and again.
    static QString s_lastProperty;
    static QMap<QString, QString> m_PropertyFormatMap;
    static CLuString m_lastOpenedSheetSet;
    static int s_lastSheetPlaceholder;
};
