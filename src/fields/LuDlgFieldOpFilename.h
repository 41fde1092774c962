#pragma once

#include "fields/LuFieldStrGen.h"
#include "kernel/core/LuString.h"
#include "kernel/properties/LuVariant.h"
#include "kernel/ui/LuDialog.h"
#include "sdk/database/fields/OdDbField.h"

#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

/// The "Additional Format Options" dialog, and the operations on field codes that the field dialog shares between
/// its panels: the kind of a code, the text by which a field code names an object, the cutting of a formula into its
/// child fields, and the writing and splitting of additional format strings.
///
/// An additional format string refines a field's base format: "%ps[prefix,suffix]%ct8[factor]%ds44%zs8%pr2" and the
/// like. Inside the brackets a backslash, comma or square bracket is escaped with a backslash. The dialog writes a
/// code only for a control that applies to the field's value and base format, and never a code equal to its default.
///
/// An object is named in codes and formulas by the decimal number of its handle, which the drawing looks up again;
/// a number is never taken for an object before the drawing has found it.
class CLuDlgFieldOpFilename : public CLuDialog {
    Q_OBJECT

public:
    /// What the field dialog hands to this dialog and gets back from it.
    struct SLuOptions {
        SLuOptions() { clear(); }
        /// The defaults: nothing built, previews on.
        void clear();

        /// The text of the field's last evaluation in the field dialog.
        CLuString m_strValue;
        /// The base format chosen in the field dialog.
        CLuFieldStrGen::EObject m_eObject = CLuFieldStrGen::eObjNone;
        /// The kind of the field's value.
        CLuVariant::_Type m_eType = CLuVariant::kNone;
        /// The field being built; shared, not copied, with the record.
        OdSmartPtr<OdDbField> m_pField;
        /// The field was built and evaluated without error, so additional options may be offered.
        bool m_bAvailable = false;
        QString m_strEditFormat;
        /// Off while an existing field is read back, so that its selections do not rebuild the field.
        bool m_bUpdate = true;
        /// The additional format string: this dialog's input, and after OK its result.
        OdString m_strAddFormat;
        /// The field's format as the field reports it, without the additional codes.
        OdString m_strFormat;
        /// The field's code without the additional codes.
        OdString m_strFieldCode;
        /// An object field's native property name, or the text a block placeholder shows.
        OdString m_strProperty;
        /// The kind of field, numbered as `ECodeKind`; 0 before any.
        std::int32_t m_nFlow = 0;
    };

    /// The additional codes split apart, each complete (code word and argument) or empty.
    struct sAddFormat {
        OdString m_strFormat;
        OdString m_strFieldCode;
        OdString m_strProperty;
        OdString m_strPreSuf;
        OdString m_strFactor;
        OdString m_strDecimal;
        OdString m_strThousands;
        OdString m_strPrecision;
        OdString m_strZero;
        OdString m_strAxis;
        OdString m_strListSep;

        /// The codes joined in their written order: %ps, %ct8, %ds, %th, %zs, %pt, %pr, %ls.
        OdString getResult() const;
    };

    /// The separator boxes.
    enum EComboBox : int { eDecimal = 0, eThousands = 1, eListSeparator = 2 };
    /// What a zero-suppression code suppresses: nothing known, leading and trailing zeros, or zero feet and inches.
    enum EZero : int { eZeroNone = 0, eZeroLeadingTrailing = 1, eZeroFeetInches = 2 };

    /// Kinds of code, by the code word at its very start; what the dialog's preview runs for it.
    enum ECodeKind : int {
        eCodeObjectProperty = 1,
        eCodeFormula = 2,
        eCodeBlockPlaceholder = 3,
        eCodeVariable = 4,
        eCodeSheetSet = 5,
    };
    /// The results of `testFieldCode` that are not the SDK's own.
    enum ETestResult : int {
        eTestNoObject = 21,
        eTestNoField = 26,
    };

    explicit CLuDlgFieldOpFilename(QWidget* parent);
    ~CLuDlgFieldOpFilename() override;

    /// Loads the record and shows what applies to it. False, with the controls untouched, when there is no field or
    /// a formula's child field does not hold; the dialog is then not to be shown.
    bool set(const SLuOptions& options);
    /// After OK its `m_strAddFormat` is the result.
    SLuOptions get() const { return m_options; }
    int GetHelpId() const override { return 2420; }

    /// The additional format string of the dialog accepted last, in this process.
    static OdString m_strOptionDialogFormat;

    /// The codes of an additional format string, each as it is stored there (escapes included).
    static sAddFormat ExtractAdditionalFormat(OdString format);
    /// The zero-suppression code, "%zs" and its run of the digits 1, 2, 3, 4 and 8; empty when none.
    static OdString ExtractZeroLeading(OdString& format, EZero& zeroClass);
    /// The separator code "%ds", "%th" or "%ls" as it stands in `format`, two-digit or bracketed; empty when none.
    static OdString processSeparators(OdString& format, OdString& code);
    /// "%lu" and its digit, or empty.
    static OdString ExtractUnitsFormat(OdString& format);

    /// The value of an object's property, evaluated through `field` in the active drawing; empty without an object.
    static OdString GetPreviewForEntity(OdSmartPtr<OdDbField>& field, OdString& property, OdDbObjectId& id,
                                        OdString& unitsFormat);

    /// Reads an additional format string into the controls. An empty one takes the zero suppression and the
    /// separators of the dialog accepted last.
    void setDialog(OdString& format);

public slots:
    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void Slot_LE_textChanged(const QString& text);
    void Slot_LE_textFinished();
    void Slot_textChanged(const QString& text);
    void Slot_toggled(bool checked);

private:
    struct Form;

    void buildForm();
    void connectControls();
    void enableControls();
    void fillPrecision();
    void Slot_currentIndexChanged(QComboBox* source);
    void Slot_LE_textChanged(const QString& text, QComboBox* source);
    void fillCombo(EComboBox box);
    QComboBox* box(EComboBox which) const;
    OdString& codeOf(EComboBox which);
    static const char* codeWord(EComboBox which);
    char getChar(EComboBox which) const;
    int setChar(char character, EComboBox which);
    void processSeparators(OdString& format, OdString& code, EComboBox which, bool apply);
    void writeSeparator(EComboBox which);
    void writePrefixSuffix();
    bool currentValue(OdString& value);

    void Update();
    void UpdateFormula();
    void UpdateEntity();
    void UpdateBlock();
    void showPreview(const QString& text);

    std::unique_ptr<Form> m_form;
    SLuOptions m_options;
    sAddFormat m_codes;

public:
    /// 2 for a formula and for every code of no other kind, the empty one too.
    static int getCodeTypeFlow(OdString& code);

    /// The id's number, empty for the null id.
    static OdString getID(OdDbObjectId id);
    /// The object of the active drawing that the number names; null for no number, 0, or an object that the drawing
    /// does not hold or has erased.
    static OdDbObjectId getID(OdString text);
    static OdDbObjectId getID(QString text);

    /// Builds `field` from one code and evaluates it in the active drawing. With `withObjectId` the code must name an
    /// object (`%<\_ObjId n>%`) that the drawing holds; `idText` then receives its number. 0 with the value in `text`,
    /// else the code of the failing step.
    static int testFieldCode(const QString& code, QString& text, bool withObjectId, OdSmartPtr<OdDbField>& field,
                             QString& idText);

    /// Cuts the object-property children out of a processed formula, each into a field of `fields` and its place into
    /// "%<\_FldIdx n>%", and collects the tables that its cell references name. False, with `code` unchanged, when a
    /// property is not written as a child or a table reference is malformed.
    static bool cutFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                        OdArray<OdDbObjectId>& tableIds);
    /// The object-property children that evaluate: their fields, where each stands, and its text as written.
    static bool cutEntityChildFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                                   QList<int>& positions, OdArray<OdString>& texts);
    /// The table references that evaluate: where each stands, its text and its table.
    static bool cutObjectTableChildFieldCodeFromFormula(OdString& code, QList<int>& positions, OdArray<OdString>& texts,
                                                        OdArray<OdDbObjectId>& tableIds);
    /// As above, with each table reference made a field of its own; `texts` is added to.
    static bool cutTableChildFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                                  QList<int>& positions, OdArray<OdString>& texts);
    /// Replaces the texts, in the order in which they stand in `code`, by `tag` and their number from 0, and ">%".
    static void ReplaceInCode(const OdString& tag, const OdArray<OdString>& texts, OdString& code);

    /// Byte `n` of `value`, 0 being the lowest, from 0 to 255; `n` counts round after the fourth byte.
    static int get_byte_in_integer(int n, int value);
    /// `to` gets the text of `from`, character by character.
    static void convert(QString& from, OdString& to);
};

/// Escapes a prefix, suffix or typed separator for its place between the brackets of a code.
void processPreSuf(QString& text);
/// Deletes every "%ps", "%ct8", "%pr", "%th" and "%ds" code word; their arguments stay.
void removeCommand(QString& text);
