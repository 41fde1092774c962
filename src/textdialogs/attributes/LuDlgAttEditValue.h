#pragma once

#include "kernel/ui/LuDialog.h"
#include "notes/dialogs/LuMtextStringFormatter.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QMap>
#include <QPalette>

#include <memory>
#include <optional>

class CLuDatabase;
class CLuOneLineTextEdit;
class OdDbTextStyleTableRecord;
class QComboBox;
class CLuQtUnitLineEdit;
class QPushButton;
class Ui_CLuDlgAttEditValue;

/// The modal dialog in which the attribute values of one block reference are edited.
///
/// Its table lists the reference's attributes with their tags, prompts and values. In simple mode OK writes the
/// typed values. In advanced mode a property panel beside the table edits the text and entity properties of the
/// attribute in the current row, each change written into the drawing at once; Apply and OK then carry the value and
/// the changed properties over to the same attribute of the block's other references where the user asked so. The
/// dialog joins the undo step of the command that runs it, and keeps a snapshot of each attribute so that its owner
/// can take the changes back (`undoChanges`).
///
/// The dialog holds the block reference for its whole life; the caller owns the dialog and runs it until `exec`
/// answers 1 or 0 (see `Result` for the other answers).
class CLuDlgAttEditValue : public CLuDialog, public CLuMtextStringFormatter {
    Q_OBJECT

public:
    /// What `exec` answers besides accepted and rejected: each asks the caller to do something and run it again.
    enum Result : int {
        kEditMultiLine = 2, ///< Edit the multi-line attribute `m_multiLineAttributeId`, then `updateValues`.
        kPickHeight = 4,    ///< Pick a height in the drawing and give it to `setHeight`.
        kPickRotation = 5,  ///< `setRotation`.
        kPickWidth = 6,     ///< `setWidth`.
        kPickForField = 10, ///< A value edit picks an object for a field.
    };

    /// Bits of the change mask of a record.
    enum Change : unsigned {
        kLayer = 0x0001,
        kLinetype = 0x0002,
        kColor = 0x0004,
        kLineWeight = 0x0008,
        kPlotStyle = 0x0010,
        kTextStyle = 0x0020,
        kJustification = 0x0040,
        kHeight = 0x0080,
        kRotation = 0x0100,
        kWidthFactor = 0x0200,
        kBoundaryWidth = 0x0400,
        kBackwards = 0x0800,
        kUpsideDown = 0x1000,
        kAnnotative = 0x2000,
        kValue = 0x4000,
        kOblique = 0x8000,
    };

    /// The text and entity properties of one listed attribute, with what the user changed of them.
    struct PropertiesData {
        unsigned m_nModifiedMask = 0;
        CLuString m_sLayer;
        CLuString m_sLinetype;
        OdCmColor m_color;
        OdDb::LineWeight m_nLineWeight = OdDb::kLnWtByLayer;
        CLuString m_sPlotStyle;
        CLuString m_sTextStyle;
        /// A justification code, 0 to 14 (see `getJustificationMode`).
        int m_nJustification = 0;
        double m_dHeight = 0;
        /// Radians.
        double m_dRotation = 0;
        double m_dWidthFactor = 1;
        /// The width of a multi-line attribute's text; 0 for a single line.
        double m_dBoundaryWidth = 0;
        /// Radians.
        double m_dObliqueAngle = 0;
        bool m_bBackwards = false;
        bool m_bUpsideDown = false;
        bool m_bAnnotative = false;
        /// Check states of the two all-instances boxes for this attribute: 0 off, else on.
        int m_nApplyValueToAll = 0;
        int m_nApplyPropertiesToAll = 0;
        /// The definition paired with the attribute; finds the same attribute in the other references.
        OdDbObjectId m_attDefId;
        CLuString m_sValue;
    };
    using PropertiesMap = QMap<OdDbObjectId, PropertiesData>;

    /// `startRow` (from 0) gets the keyboard focus.
    CLuDlgAttEditValue(OdDbBlockReferencePtr blockReference, unsigned int helpId, int startRow, bool skipActionRecord,
                       bool advancedMode, QWidget* parent = nullptr);
    ~CLuDlgAttEditValue() override;

    /// The multi-line attribute whose editing the dialog hands to its caller.
    OdDbObjectId m_multiLineAttributeId;

    int GetHelpId() const override { return static_cast<int>(m_nHelpId); }
    /// In advanced mode with the sizes and place kept from the last run.
    int exec() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Shows the multi-line values again after the caller edited one.
    void updateValues();
    /// Writes the row's edit into a single-line attribute, then shows the attribute's text there.
    void updateOnelineEdit(OdDbAttributePtr attribute, int row);
    void setBlkName();
    void resetTabOrder();

    /// Checks the numbers of the panel, telling the user of the first that is wrong.
    bool IsValidInputs();
    /// Carries the pending changes over to the other references and clears them.
    void commitData();
    using QWidget::updateGeometry;
    /// Lays out table, panel and dialog; a width of 0 keeps the current one.
    void updateGeometry(double tableWidth, double panelWidth);
    void updateAllInstances(PropertiesMap::iterator entry, OdDbAttributePtr source);
    /// Whether an attribute of another reference is the counterpart of the entry's attribute. The run of equal tags
    /// goes from call to call along one reference's attributes.
    bool IsValidAttribute(PropertiesMap::iterator entry, OdDbAttributePtr candidate, CLuString& lastTag, int& tagCount);

    void insertAttInMap(OdDbAttributePtr attribute, OdDbAttributeDefinition* definition);
    void initPropertiesData();
    void connectSignals();
    void disconnectSignals();
    void initializeCloneIdMap();

    void resetJustificationList(bool multiline);
    /// False only when the drawing's linetype table does not open.
    bool fillLineTypeCombo(OdDbObjectId linetype);
    void updateUI();
    // A value picked in the drawing, for the current attribute.
    void setHeight(double height);
    void setRotation(double rotation);
    void setWidth(double width);

    /// Leaves both as they are when the current row has no attribute, and the entry when it has no record.
    void getCurrentItemIter(PropertiesMap::iterator& entry, OdDbObjectId& id);
    /// The justification code of a pair of text modes; 0 for a pair that has none.
    static int getJustificationMode(OdDb::TextVertMode vertical, OdDb::TextHorzMode horizontal);
    /// A code outside 0 to 14 leaves both as they are.
    static void getJustificationMode(int code, OdDb::TextVertMode& vertical, OdDb::TextHorzMode& horizontal);
    /// From a code to the place in the list of a multi-line attribute, and back; 0 for what has none.
    static int getIndexFromJustification(int code);
    static int getJustificationFromIndex(int index);
    /// Writes every property marked in the entry into the attribute, which is open for write.
    void updateAttributeProperties(PropertiesMap::iterator entry, OdDbAttributePtr attribute);
    /// Takes the current multi-line attribute's text properties back into its record.
    void updateMap();
    /// Gives every listed attribute back its snapshot.
    void undoChanges();

    const PropertiesMap& propertiesMap() const { return m_propertiesMap; }
    const OdDbObjectIdArray& attributeIds() const { return m_attributeIds; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void cellFocusIn(QObject* edit);
    void cellFocusOut(QObject* edit);
    void cellTextChanged(QObject* edit);
    void multiLineBlockAttribute();
    void cellEntered(int, int) {}
    void on_Apply();
    void on_updateProperties();
    void on_showHide();
    void on_textChanged(const QString& text);
    void on_stateChanged(int state);
    void on_heightClicked();
    void on_rotationClicked();
    void on_widthClicked();
    void on_changeValue(int state);
    void on_changeProp(int state);
    void on_editingFinished();
    void setParentResult(int result);
    void showParentWidget();

private:
    enum Column : int { kIdColumn = 0, kTagColumn = 1, kCaptionColumn = 2, kValueColumn = 3, kButtonColumn = 4 };
    /// Where the application's settings keep the dialog's sizes and place, and whether its panel is shown.
    static constexpr const char* kDialogGroup = "dialog_data/";
    static constexpr const char* kMultiLineStyle = "QTextEdit { padding-left:4; padding-top:6;}";
    static constexpr double kMostSpacing = 100;
    /// The most that the oblique angle may lean either way, 85 degrees.
    static constexpr double kMostOblique = OdGe::toRadians(85);

    /// All seven lists of the panel; the sender tells which. No slot, so that the form does not look for a
    /// "comboBox" to connect it to.
    void on_comboBox_indexChanged(int index);
    /// What a choice in one of the lists does to the record: nothing when the choice does not stand, else whether
    /// it changed the record.
    std::optional<bool> takeListChoice(const QComboBox& list, PropertiesData& record, bool multiline,
                                       CLuDatabase& database);
    /// The linetype of the chosen entry, loaded from the linetype file when the drawing lacks it; null for none.
    OdDbObjectId chosenLinetype(CLuDatabase& database) const;
    /// A text style brings its height where it fixes one, its slant, width and mirroring, and its annotative state.
    void takeTextStyle(PropertiesData& record, const OdDbTextStyleTableRecord& style, bool multiline);

    struct Listing;
    void listAttribute(const OdDbAttributePtr& attribute, Listing& listing, int startRow);
    void addRow(const OdDbAttributePtr& attribute, const CLuString& caption, bool locked, int startRow);

    CLuOneLineTextEdit* editOfRow(int row) const;
    int rowOfEdit(const QObject* edit) const;
    /// Whether the row's attribute may be written: its layer is not locked.
    bool isRowWritable(int row) const;
    /// The attribute of a row, open for write; null for a locked or missing one.
    OdDbAttributePtr writableAttribute(int row) const;
    void writeRow(int row);
    /// Gives the focus to the value after the row's, going round to the first.
    void focusValueAfter(int row);
    void selectRow(int row);
    QPushButton* applyButton() const;
    /// Apply and the properties box.
    void enableApply(bool enable);
    void takePicked(double PropertiesData::*field, Change bit, CLuQtUnitLineEdit& edit, double value);
    void warn(const QString& text);
    void showPanel(bool shown);
    /// Whether the panel is shown, kept in the application's settings for the next dialog.
    bool keptPanelShown() const;
    void keepPanelShown(bool shown) const;
    /// The definitions of the block with that tag, in the block's order.
    OdDbObjectIdArray definitionsTagged(const OdString& tag) const;
    int countInstances() const;

    std::unique_ptr<Ui_CLuDlgAttEditValue> m_ui;
    OdDbBlockReferencePtr m_pBlockReference;
    unsigned int m_nHelpId = 0;
    bool m_bSkipActionRecord = false;
    int m_multiLineRow = 0;
    int m_nCurrentRow = 0;
    OdDbObjectIdArray m_attributeIds;
    /// Rows whose attribute lies on a locked layer: shown, never written.
    std::vector<bool> m_lockedRows;
    bool m_bShowProperties = false;
    bool m_bAdvancedMode = false;
    double m_dTableWidth = 0;
    PropertiesMap m_propertiesMap;
    QMap<OdDbObjectId, OdDbAttributePtr> m_cloneIdMap;
    QPalette m_normalPalette;
    QPalette m_errorPalette;
    double m_dScaleFactor = 1;
};
