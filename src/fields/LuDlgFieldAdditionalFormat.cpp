/*
 * Builds and runs a dialog that edits the format codes of a field while showing a live preview.
 * set() copies a record, works out its present value, enables the controls that suit its value
 * type and units, then plays the stored string into them. Edits pass through slots that rewrite
 * the matching part of m_codes and call Update(), which evaluates a field carrying the joined
 * codes. The index, text and toggle slots ignore disabled controls, so enabling has to come before
 * loading. accept() puts the result in the record and in a static string, from which a later
 * dialog takes some settings when its record has none.
 */
#include "fields/LuDlgFieldOpFilename.h"
#include "fields/LuFieldAdditionalFormat.h"

#include "kernel/documents/LuDocument.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/containers/LuQtTitleLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSignalBlocker>

// The additional format dialog: its controls write an additional format string, and a string is read back into them.

using namespace LuAdditionalFormat;

namespace {

// Holds the leading space and the opening quote only; whoever appends it must add the closing
// quote.
const QLatin1String kFormatOpening(" \\f \"");

/// The most characters a typed separator keeps.
constexpr int kLongestSeparator = 4;

/// The code of a field with its format option replaced by `format`; a link after the option stays after it.
OdString withFormat(const OdString& code, const QString& format)
{
    // The lazy group must still reach a quote that ends the code or stands before a link, so a
    // quote inside the format does not cut it short. Group 2 keeps the spaces before the link.
    // With the format %ds44, the code A \f "%lu2" becomes A \f "%ds44"; with an empty format it
    // becomes plain A.
    static const QRegularExpression kOption(R"re(\s*\\f "(.*?)"(\s*\\href .*)?$)re");
    const QString text = code;
    const QRegularExpressionMatch option = kOption.match(text);
    const QString base = option.hasMatch() ? text.left(option.capturedStart()) : text;
    const QString link = option.hasMatch() ? option.captured(2) : QString();
    return base + (format.isEmpty() ? QString() : kFormatOpening + format + '"') + link;
}

// Null when no document is active, and the null is passed on as the database.
OdDbDatabase* activeDrawing()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

/// The evaluated text of `field` in the active drawing; empty when it does not evaluate.
OdString evaluated(const OdDbFieldPtr& field)
{
    // A null field and a failed evaluation both end as an empty text, so callers show a blank
    // rather than an error.
    if (!field || field->evaluate(OdDbField::kOnDemand, activeDrawing()) != eOk)
        return {};
    return field->getFieldCode(OdDbField::kEvaluatedText);
}

} // namespace

// The string accepted last, shared by all instances of the dialog. setDialog() falls back on it
// when a record brings no format; cancelling leaves it as it was.
OdString CLuDlgFieldOpFilename::m_strOptionDialogFormat;

// The form

struct CLuDlgFieldOpFilename::Form {
    // These pointers only borrow: each widget is created with the dialog as its Qt parent, which
    // deletes it. They are null until buildForm() has run.
    QLabel* labelPreview = nullptr;
    QLabel* labelCurrentValue = nullptr;
    QLineEdit* lineEditPrefix = nullptr;
    QLineEdit* lineEditSuffix = nullptr;
    QComboBox* comboBoxThousands = nullptr;
    QComboBox* comboBoxDecimal = nullptr;
    QCheckBox* checkBoxLeading = nullptr;
    QCheckBox* checkBox0feet = nullptr;
    QCheckBox* checkBoxTrailing = nullptr;
    QCheckBox* checkBox0inches = nullptr;
    QCheckBox* checkBoxX = nullptr;
    QCheckBox* checkBoxY = nullptr;
    QCheckBox* checkBoxZ = nullptr;
    QComboBox* comboBoxPrecision = nullptr;
    QLineEdit* lineEditConversationFactor = nullptr;
    QComboBox* comboBoxListSeparator = nullptr;
    CLuQtDialogButtonBox* buttonBox = nullptr;

    // Slot_toggled() serves these four boxes and the axes alike, and tells the two groups apart by
    // looking the sender up in this list.
    QList<QCheckBox*> zeroBoxes() const { return {checkBoxLeading, checkBox0feet, checkBoxTrailing, checkBox0inches}; }
    QList<QCheckBox*> axes() const { return {checkBoxX, checkBoxY, checkBoxZ}; }
};

// The order matters. The widgets must exist before anything is connected, and the combos are
// filled before connectControls(), so that their first items do not run the slots while no record
// is loaded.
CLuDlgFieldOpFilename::CLuDlgFieldOpFilename(QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Form>())
{
    buildForm();
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &CLuDlgFieldOpFilename::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &CLuDlgFieldOpFilename::reject);
    connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDlgFieldOpFilename::Help);
    for (QLineEdit* edit : {m_form->lineEditPrefix, m_form->lineEditSuffix, m_form->lineEditConversationFactor})
        connect(edit, &QLineEdit::textChanged, this, &CLuDlgFieldOpFilename::Slot_textChanged);
    // Fills the thousands list as well, because that list depends on the decimal character.
    fillCombo(eDecimal);
    fillCombo(eListSeparator);
    connectControls();
}

// Defaulted here, where Form is a complete type, as the unique_ptr needs that to delete it.
CLuDlgFieldOpFilename::~CLuDlgFieldOpFilename() = default;

void CLuDlgFieldOpFilename::buildForm()
{
    setObjectName("CLuDlgFieldOpFilename");
    setWindowTitle(tr("Additional Format Options"));
    // The dialog is still hidden, so Qt holds the resize event back until it is shown.
    // resizeEvent() uses labelPreview, which does not exist yet at this point.
    resize(257, 510);
    // Equal minimum and maximum heights leave only the width open to resizing.
    setMinimumHeight(510);
    setMaximumHeight(510);
    setSizeGripEnabled(true);

    auto* grid = new QGridLayout(this);
    // The next free grid row. The helpers below advance it, so the order of the calls is the order
    // on screen.
    int row = 0;
    // Returns a plain QWidget pointer, hence the static_casts where the result goes into a typed
    // member of the form.
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    const auto title = [&](const char* name, const QString& text) {
        auto* label = new CLuQtTitleLabel(this);
        label->setObjectName(name);
        label->setText(text);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        auto* heading = new QHBoxLayout;
        heading->addWidget(label);
        heading->addWidget(line, 1);
        grid->addLayout(heading, row++, 0, 1, 4);
    };
    const auto labelled = [&](const char* name, const QString& text, QWidget* control) {
        grid->addWidget(named(new QLabel(text, this), name), row, 0);
        grid->addWidget(control, row++, 1, 1, 3);
    };
    const auto editableBox = [&](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        // Must come before setCompleter(), which needs the line edit that this creates. Without a
        // completer, a typed separator is not completed to the text of an item, and NoInsert keeps
        // it out of the list.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        return box;
    };
    const auto check = [&](const char* name, const QString& text) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(name);
        return box;
    };

    Form& form = *m_form;
    title("label_8", tr("Preview"));
    form.labelPreview = static_cast<QLabel*>(named(new QLabel("----", this), "labelPreview"));
    grid->addWidget(form.labelPreview, row++, 0, 1, 4);
    title("label_86", tr("Current value"));
    form.labelCurrentValue = static_cast<QLabel*>(named(new QLabel("----", this), "labelCurrentValue"));
    grid->addWidget(form.labelCurrentValue, row++, 0, 1, 4);

    title("label_88", tr("Additional text"));
    form.lineEditPrefix = static_cast<QLineEdit*>(named(new QLineEdit(this), "lineEditPrefix"));
    labelled("label_4", tr("Prefix:"), form.lineEditPrefix);
    form.lineEditSuffix = static_cast<QLineEdit*>(named(new QLineEdit(this), "lineEditSuffix"));
    labelled("label_3", tr("Suffix:"), form.lineEditSuffix);

    title("label_89", tr("Number separators"));
    form.comboBoxThousands = editableBox("comboBoxThousands");
    labelled("label_5", tr("Thousands:"), form.comboBoxThousands);
    form.comboBoxDecimal = editableBox("comboBoxDecimal");
    labelled("label_6", tr("Decimal:"), form.comboBoxDecimal);

    title("label_85", tr("Zero suppression"));
    form.checkBoxLeading = check("checkBoxLeading", tr("Leading"));
    form.checkBox0feet = check("checkBox0feet", tr("0 feet"));
    form.checkBoxTrailing = check("checkBoxTrailing", tr("Trailing"));
    form.checkBox0inches = check("checkBox0inches", tr("0 inches"));
    grid->addWidget(form.checkBoxLeading, row, 0, 1, 2);
    grid->addWidget(form.checkBox0feet, row++, 2, 1, 2);
    grid->addWidget(form.checkBoxTrailing, row, 0, 1, 2);
    grid->addWidget(form.checkBox0inches, row++, 2, 1, 2);

    title("label_90", tr("General"));
    auto* axes = new QHBoxLayout;
    form.checkBoxX = check("checkBoxX", "X");
    form.checkBoxY = check("checkBoxY", "Y");
    form.checkBoxZ = check("checkBoxZ", "Z");
    for (QCheckBox* axis : form.axes())
        axes->addWidget(axis);
    axes->addStretch();
    grid->addWidget(named(new QLabel(tr("Axis:"), this), "label_9"), row, 0);
    grid->addLayout(axes, row++, 1, 1, 3);
    form.comboBoxPrecision = static_cast<QComboBox*>(named(new QComboBox(this), "comboBoxPrecision"));
    labelled("label", tr("Precision:"), form.comboBoxPrecision);
    // 1 is the neutral factor, for which Slot_textChanged() writes no code.
    form.lineEditConversationFactor =
        static_cast<QLineEdit*>(named(new QLineEdit("1", this), "lineEditConversationFactor"));
    labelled("label_10", tr("Conversion factor:"), form.lineEditConversationFactor);
    form.comboBoxListSeparator = editableBox("comboBoxListSeparator");
    labelled("label_2", tr("List separator:"), form.comboBoxListSeparator);

    grid->setRowStretch(row++, 1);
    form.buttonBox = new CLuQtDialogButtonBox(this);
    form.buttonBox->setObjectName("buttonBox");
    form.buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    grid->addWidget(form.buttonBox, row, 0, 1, 4);

    setTabOrder(form.checkBoxX, form.checkBoxY);
    setTabOrder(form.checkBoxY, form.checkBoxZ);
    setTabOrder(form.checkBoxZ, form.comboBoxPrecision);
    setTabOrder(form.comboBoxPrecision, form.lineEditConversationFactor);
    setTabOrder(form.lineEditConversationFactor, form.comboBoxListSeparator);
}

// Each editable combo reports in two ways: an index change for a chosen item, and its line edit
// for typed text. Slot_LE_textChanged() drops texts that equal an item, so that a choice is coded
// by its number and not as bracketed text.
void CLuDlgFieldOpFilename::connectControls()
{
    for (EComboBox which : {eDecimal, eThousands, eListSeparator}) {
        QComboBox* combo = box(which);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, combo] { Slot_currentIndexChanged(combo); });
        connect(combo->lineEdit(), &QLineEdit::textChanged, this,
                QOverload<const QString&>::of(&CLuDlgFieldOpFilename::Slot_LE_textChanged));
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &CLuDlgFieldOpFilename::Slot_LE_textFinished);
    }
    connect(m_form->comboBoxPrecision, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { Slot_currentIndexChanged(m_form->comboBoxPrecision); });
    for (QCheckBox* check : m_form->zeroBoxes() + m_form->axes())
        connect(check, &QCheckBox::toggled, this, &CLuDlgFieldOpFilename::Slot_toggled);
}

QComboBox* CLuDlgFieldOpFilename::box(EComboBox which) const
{
    switch (which) {
    case eDecimal:
        return m_form->comboBoxDecimal;
    case eThousands:
        return m_form->comboBoxThousands;
    default:
        return m_form->comboBoxListSeparator;
    }
}

// Gives a reference into m_codes, so the callers assign or clear the stored code through it.
OdString& CLuDlgFieldOpFilename::codeOf(EComboBox which)
{
    return which == eDecimal     ? m_codes.m_strDecimal
           : which == eThousands ? m_codes.m_strThousands
                                 : m_codes.m_strListSep;
}

// The word that starts a separator code. It is followed by a character number, as in %ds44, or by
// typed text in brackets, as in %th[ab].
const char* CLuDlgFieldOpFilename::codeWord(EComboBox which)
{
    return which == eDecimal ? "%ds" : which == eThousands ? "%th" : "%ls";
}

// The decimal and list separator combos are filled once, while empty. The thousands list is
// rebuilt on each call, since it leaves out the character now used as decimal sign: with a period
// there, it offers none, comma, space and single quote.
void CLuDlgFieldOpFilename::fillCombo(EComboBox which)
{
    const QStringList separators = {tr(". ( Period )"), tr(", ( Comma )"), tr("  ( Space )")};
    QComboBox* combo = box(which);
    if (which == eDecimal && combo->count() == 0) {
        combo->addItems(separators);
        fillCombo(eThousands);
    } else if (which == eListSeparator && combo->count() == 0) {
        combo->addItems({tr(", ( Comma )"), tr("; ( Semicolon )"), tr("/ ( Slash )")});
    } else if (which == eThousands) {
        // Both characters are read before clear(), which would wipe the chosen one.
        const char decimal = getChar(eDecimal);
        const char chosen = getChar(eThousands);
        // Silences the combo but not its line edit, whose textChanged still reaches
        // Slot_LE_textChanged() and clears the thousands code. A caller that wants the code kept
        // writes it again after the refill.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItem(tr("( None )"));
        for (const QString& item : separators + QStringList{tr("' ( Single quote )")}) {
            if (item[0] != QChar(decimal))
                combo->addItem(item);
        }
        // If the decimal sign has just taken the chosen character, no item starts with it and
        // setChar() falls back to ( None ).
        if (chosen > 0)
            setChar(chosen, eThousands);
    }
}

// Gives the first character of the text, whether chosen or typed, so ", ( Comma )" yields a comma.
// Zero stands for no separator: an empty text, a character above 255, or the ( None ) item of the
// thousands combo.
char CLuDlgFieldOpFilename::getChar(EComboBox which) const
{
    const QComboBox* combo = box(which);
    const QString text = combo->currentText();
    if (text.isEmpty() || text[0].unicode() > 255 ||
        (which == eThousands && combo->currentIndex() == 0 && text == combo->itemText(0)))
        return 0;
    return static_cast<char>(text[0].unicode());
}

// Selects the first item that starts with the character and returns its index. Without a match it
// selects item 0 and returns -1, so the combo changes in either case.
int CLuDlgFieldOpFilename::setChar(char character, EComboBox which)
{
    QComboBox* combo = box(which);
    for (int index = 0; index < combo->count(); ++index) {
        if (combo->itemText(index).startsWith(QChar(character))) {
            combo->setCurrentIndex(index);
            return index;
        }
    }
    combo->setCurrentIndex(0);
    return -1;
}

// Loading the record

bool CLuDlgFieldOpFilename::set(const SLuOptions& options)
{
    // Without a field there is nothing to evaluate, and the dialog keeps its earlier state.
    if (!options.m_pField)
        return false;
    SLuOptions loaded = options;
    // Starts from empty codes, so that nothing of an earlier record stays. Only the parts copied
    // below come from the record directly; the others are filled by the slots as setDialog() moves
    // the controls.
    m_codes = sAddFormat();
    m_codes.m_strFormat = loaded.m_strFormat;
    m_codes.m_strFieldCode = loaded.m_strFieldCode;
    m_codes.m_strProperty = loaded.m_strProperty;
    // currentValue() and the steps after it read m_options, so it is assigned first. If
    // currentValue() then fails, set() returns false with the new record already in place.
    m_options = loaded;
    OdString value;
    if (!currentValue(value))
        return false;
    m_form->labelCurrentValue->setText(value);
    m_form->labelCurrentValue->setToolTip(value);
    // These three steps depend on their order. enableControls() switches the precision combo off
    // and fillPrecision() switches it on again where the units allow it; setDialog() then needs
    // enabled controls, whose slots respond, and a filled precision list.
    enableControls();
    fillPrecision();
    OdString format = m_options.m_strAddFormat;
    setDialog(format);
    m_form->labelPreview->setText("----");
    m_form->labelPreview->setToolTip("----");
    Update();
    return true;
}

// Works out the value without the codes edited here. False means that a child of a formula could
// not be read or tested; a formula whose code is refused still returns true, with an empty value.
// Flows other than formula and object property also give an empty value.
bool CLuDlgFieldOpFilename::currentValue(OdString& value)
{
    value.clear();
    if (m_options.m_nFlow == eCodeFormula) {
        OdDbFieldArray children;
        for (int index = 0; index < m_options.m_pField->childCount(); ++index) {
            OdDbFieldPtr child;
            try {
                child = m_options.m_pField->getChild(index);
            } catch (const OdError&) {
                return false;
            }
            if (!child)
                return false;
            QString text, idText;
            OdDbFieldPtr tested;
            // The children are tested again from their expanded code, and the temporary formula
            // gets the resulting fields instead of the record's own.
            if (testFieldCode(child->getFieldCode(OdDbField::kExpandedCode), text, true, tested, idText) != eOk)
                return false;
            children.append(tested);
        }
        OdDbFieldPtr formula = OdDbField::createObject();
        formula->setEvaluationOption(OdDbField::kAutomatic);
        formula->postInDatabase(activeDrawing());
        // An empty format takes the whole format option out of the code, so the formula shows its
        // plain result.
        if (formula->setFieldCode(withFormat(m_options.m_strFieldCode, {}), 0,
                                  children.empty() ? nullptr : &children) != eOk)
            return true;
        value = evaluated(formula);
    } else if (m_options.m_nFlow == eCodeObjectProperty) {
        OdDbObjectId id = m_options.m_pField->getObjectData("ObjectPropertyId");
        OdDbFieldPtr field = OdDbField::createObject();
        // Only the units part is passed on, which leaves prefix, factor and separators out of the
        // current value.
        OdString units = ExtractUnitsFormat(m_options.m_strFormat);
        value = GetPreviewForEntity(field, m_options.m_strProperty, id, units);
    }
    return true;
}

// Switches everything but prefix and suffix off, then on again by value type, and lastly lets the
// units overrule the zero boxes. The leading/trailing pair and the feet/inches pair are never
// enabled together; Slot_toggled() relies on this when it picks the pair to encode.
void CLuDlgFieldOpFilename::enableControls()
{
    Form& form = *m_form;
    for (QWidget* control : std::initializer_list<QWidget*>{
             form.comboBoxThousands, form.comboBoxDecimal, form.checkBoxLeading, form.checkBox0feet,
             form.checkBoxTrailing, form.checkBox0inches, form.checkBoxX, form.checkBoxY, form.checkBoxZ,
             form.comboBoxPrecision, form.lineEditConversationFactor, form.comboBoxListSeparator})
        control->setEnabled(false);
    form.lineEditPrefix->setEnabled(true);
    form.lineEditSuffix->setEnabled(true);

    switch (m_options.m_eType) {
    case CLuVariant::kVector:
    case CLuVariant::kPoint:
        for (QCheckBox* axis : form.axes()) {
            // Enabled before it is checked, so that Slot_toggled() accepts the change.
            axis->setEnabled(true);
            axis->setChecked(true);
        }
        form.comboBoxListSeparator->setEnabled(true);
        form.checkBoxLeading->setEnabled(true);
        form.checkBoxTrailing->setEnabled(true);
        break;
    case CLuVariant::kDouble:
        form.comboBoxDecimal->setEnabled(true);
        form.comboBoxThousands->setEnabled(true);
        form.lineEditConversationFactor->setEnabled(true);
        form.checkBoxLeading->setEnabled(true);
        form.checkBoxTrailing->setEnabled(true);
        break;
    case CLuVariant::kInt:
        form.comboBoxThousands->setEnabled(true);
        form.lineEditConversationFactor->setEnabled(true);
        // An integer gets a decimal sign only as an object property, not in a formula.
        form.comboBoxDecimal->setEnabled(m_options.m_nFlow == eCodeObjectProperty);
        break;
    default:
        break;
    }

    // Outside the ranges below, the zero boxes stay as the value type left them.
    const int base = m_options.m_eObject;
    if (base >= 1 && base <= 4) {
        for (QCheckBox* zero : form.zeroBoxes())
            zero->setEnabled(false);
    } else if (base >= 5 && base <= 7) {
        form.checkBoxLeading->setEnabled(true);
        form.checkBoxTrailing->setEnabled(true);
        form.checkBox0feet->setEnabled(false);
        form.checkBox0inches->setEnabled(false);
    } else if (base >= 8 && base <= 11) {
        form.checkBox0feet->setEnabled(true);
        form.checkBox0inches->setEnabled(true);
        form.checkBoxLeading->setEnabled(false);
        form.checkBoxTrailing->setEnabled(false);
    }
}

// Item 0 keeps the current precision and writes no code; item n stands for n - 1 digits. For units
// not listed here the combo stays empty and disabled.
void CLuDlgFieldOpFilename::fillPrecision()
{
    QComboBox* precision = m_form->comboBoxPrecision;
    // Keeps the refill from reaching Slot_currentIndexChanged(), which would rewrite the precision
    // code and the preview.
    const QSignalBlocker quiet(precision);
    precision->clear();
    precision->setEnabled(false);
    using Units = OdUnitsFormatter;
    int units = 0;
    switch (m_options.m_eObject) {
    case CLuFieldStrGen::eObjDecimal:
    case CLuFieldStrGen::eObjDecimalDegrees:
        units = Units::kDecimal;
        break;
    case CLuFieldStrGen::eObjArchitectural:
        units = Units::kArchitectural;
        break;
    case CLuFieldStrGen::eObjEngineering:
        units = Units::kEngineering;
        break;
    case CLuFieldStrGen::eObjFractional:
        units = Units::kFractional;
        break;
    case CLuFieldStrGen::eObjScientific:
        units = Units::kScientific;
        break;
    default:
        return;
    }
    precision->setEnabled(true);
    precision->addItem(tr("Current precision"));
    for (int digits = 0; digits <= kHighestPrecision; ++digits) {
        // Architectural steps are powers of two: 3 gives 1 << 3 = 8 and the label 0'-0 1/8".
        if (units == Units::kArchitectural)
            precision->addItem(digits == 0 ? "0'-0\"" : QString("0'-0 1/%1\"").arg(1 << digits));
        else
            precision->addItem(Units::formatL(0, units, digits, 0, 0, {}, {}));
    }
}

// Reading a string into the controls

void CLuDlgFieldOpFilename::setDialog(OdString& format)
{
    // A record's own string sets all the controls. The string remembered from the last accepted
    // dialog sets only zero suppression and separators; prefix, suffix, factor, axes and precision
    // are left alone.
    const bool own = !format.isEmpty();
    QString text = own ? QString(format) : QString(m_strOptionDialogFormat);
    if (text.isEmpty())
        return;
    Form& form = *m_form;

    if (const int at = text.indexOf(kZero); at >= 0) {
        QString run;
        // The number may have more than one digit, so the run goes on to the first character
        // outside the set: 12%ds44 gives 12. An empty run fails toInt() and leaves the boxes
        // untouched.
        for (int next = at + kZero.size(); next < text.size() && QStringLiteral("12348").contains(text[next]); ++next)
            run += text[next];
        bool number = false;
        const int bits = run.toInt(&number);
        if (number) {
            for (QCheckBox* zero : form.zeroBoxes())
                zero->setChecked(false);
            // Only sums within one pair count. A number that mixes feet or inches with leading or
            // trailing leaves all four boxes unchecked.
            const bool known = bits == kZeroFeet || bits == kZeroInches || bits == (kZeroFeet | kZeroInches) ||
                               bits == kLeading || bits == kTrailing || bits == (kLeading | kTrailing);
            if (known) {
                form.checkBox0feet->setChecked(bits & kZeroFeet);
                form.checkBox0inches->setChecked(bits & kZeroInches);
                form.checkBoxLeading->setChecked(bits & kLeading);
                form.checkBoxTrailing->setChecked(bits & kTrailing);
            }
        }
    }

    if (own) {
        if (const int at = text.indexOf(kPreSuf); at >= 0) {
            bool comma = false;
            bool closed = false;
            int next = 0;
            const QString prefix = takeEscaped(text, at + kPreSuf.size(), ',', comma, next);
            // The prefix is taken only if its comma was found, and the suffix only if its closing
            // bracket was; a broken code leaves the edit as it is.
            if (comma) {
                form.lineEditPrefix->setText(unescaped(prefix));
                const QString suffix = takeEscaped(text, next, ']', closed, next);
                if (closed)
                    form.lineEditSuffix->setText(unescaped(suffix));
            }
        }
        if (const int at = text.indexOf(kFactor); at >= 0) {
            const int from = at + kFactor.size();
            if (const int close = text.indexOf(']', from); close >= 0)
                form.lineEditConversationFactor->setText(text.mid(from, close - from));
        } else {
            form.lineEditConversationFactor->setText("1");
        }
        for (QCheckBox* axis : form.axes()) {
            // Silent, because the full set needs no code; m_strAxis is cleared by hand below
            // instead.
            const QSignalBlocker quiet(axis);
            axis->setChecked(true);
        }
        m_codes.m_strAxis.clear();
        if (const int at = text.indexOf(kAxis); at >= 0 && at + kAxis.size() < text.size()) {
            const int digit = text[at + kAxis.size()].digitValue();
            if (digit >= 1 && digit <= kAllAxes - 1) {
                // These changes do run Slot_toggled(). As all boxes start checked and the digit
                // names at least one axis, no step passes through an empty set, which the slot
                // would undo. For Z alone, X goes off first, then Y, and Z stays.
                form.checkBoxX->setChecked(digit & kX);
                form.checkBoxY->setChecked(digit & kY);
                form.checkBoxZ->setChecked(digit & kZ);
            }
        }
    }

    OdString whole(text);
    // The decimal sign goes first, because choosing it refills the thousands list and would
    // disturb a thousands separator set earlier.
    for (EComboBox which : {eDecimal, eThousands, eListSeparator}) {
        OdString word(codeWord(which));
        processSeparators(whole, word, which, true);
    }

    if (own) {
        if (const int at = text.indexOf(kPrecision); at >= 0 && at + kPrecision.size() < text.size()) {
            const int digit = text[at + kPrecision.size()].digitValue();
            // Item 0 is the current precision, so digit 3 selects item 4. The count check covers
            // units for which the list is empty.
            if (digit >= 0 && digit <= kHighestPrecision && digit + 1 < form.comboBoxPrecision->count())
                form.comboBoxPrecision->setCurrentIndex(digit + 1);
        }
    }
}

// Finds one separator code in the string and plays it into its combo; the slots then store it in
// m_codes. A disabled combo is skipped, so a separator that the value type does not allow is
// dropped.
void CLuDlgFieldOpFilename::processSeparators(OdString& format, OdString& code, EComboBox which, bool apply)
{
    QComboBox* combo = box(which);
    if (!apply || !combo->isEnabled())
        return;
    const QString found = processSeparators(format, code);
    if (found.isEmpty())
        return;
    const int word = QString(code).size();
    if (found[word] == '[') {
        // Cuts out what stands between the brackets: %th[ab] has 7 characters and a word of 3, so
        // 7 - 3 - 2 = 2 characters are taken from position 4, giving ab.
        const QString typed = unescaped(found.mid(word + 1, found.size() - word - 2));
        combo->lineEdit()->setText(typed);
        return;
    }
    // Here a character number follows the word: %ds44 gives 44, a comma, and setChar() selects the
    // comma item.
    setChar(static_cast<char>(found.mid(word).toInt()), which);
}

// Controls into codes

void CLuDlgFieldOpFilename::writePrefixSuffix()
{
    QString prefix = m_form->lineEditPrefix->text();
    QString suffix = m_form->lineEditSuffix->text();
    if (prefix.isEmpty() && suffix.isEmpty()) {
        m_codes.m_strPreSuf.clear();
        return;
    }
    processPreSuf(prefix);
    processPreSuf(suffix);
    // The comma is written even if one side is empty, since setDialog() needs it to tell prefix
    // from suffix. The prefix a without a suffix ends in "a,]".
    m_codes.m_strPreSuf = OdString(kPreSuf + prefix + ',' + suffix + ']');
}

// The first item of each combo is the default and gives no code. Otherwise the character is
// written as its number: a decimal comma becomes %ds44 and a list semicolon %ls59.
void CLuDlgFieldOpFilename::writeSeparator(EComboBox which)
{
    const QComboBox* combo = box(which);
    const char character = getChar(which);
    const bool first = combo->currentIndex() == 0 && combo->currentText() == combo->itemText(0);
    codeOf(which) = first || character == 0 ? OdString() : OdString(codeWord(which) + QString::number(character));
}

void CLuDlgFieldOpFilename::Slot_currentIndexChanged(QComboBox* source)
{
    Form& form = *m_form;
    if (!source || !source->isEnabled())
        return;
    if (source == form.comboBoxDecimal) {
        writeSeparator(eDecimal);
        // The refill may drop the chosen thousands separator, and it clears its code by way of the
        // line edit, so the code is written anew right after.
        fillCombo(eThousands);
        if (form.comboBoxThousands->isEnabled())
            writeSeparator(eThousands);
    } else if (source == form.comboBoxThousands) {
        writeSeparator(eThousands);
        // Typing a decimal sign does not refill the thousands list, so the same character can
        // still be chosen there. With a typed decimal comma, choosing the comma falls back to (
        // None ); that index change enters this slot again and clears the code.
        if (getChar(eThousands) != 0 && getChar(eThousands) == getChar(eDecimal))
            form.comboBoxThousands->setCurrentIndex(0);
    } else if (source == form.comboBoxPrecision) {
        const int index = source->currentIndex();
        // The reverse of fillPrecision(): index 4 writes digit 3, and index 0 writes nothing.
        m_codes.m_strPrecision = index <= 0 ? OdString() : OdString(kPrecision + QString::number(index - 1));
    } else if (source == form.comboBoxListSeparator) {
        writeSeparator(eListSeparator);
    }
    Update();
}

void CLuDlgFieldOpFilename::Slot_LE_textChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    // The line edit of an editable combo is a child of the combo, which tells which separator was
    // typed. Any other sender gives null, and the overload returns without a change.
    Slot_LE_textChanged(text, edit ? qobject_cast<QComboBox*>(edit->parentWidget()) : nullptr);
}

void CLuDlgFieldOpFilename::Slot_LE_textChanged(const QString& text, QComboBox* source)
{
    EComboBox which = eDecimal;
    if (source == m_form->comboBoxThousands)
        which = eThousands;
    else if (source == m_form->comboBoxListSeparator)
        which = eListSeparator;
    else if (source != m_form->comboBoxDecimal)
        return;
    // A text that is one of the items comes from choosing it.
    for (EComboBox each : {eDecimal, eThousands, eListSeparator}) {
        if (box(each)->findText(text) >= 0 && !text.isEmpty())
            return;
    }
    if (text.size() > kLongestSeparator + 1) {
        // Both corrections below enter this slot again through textChanged, and the inner call
        // stores the code and updates the preview; hence the plain returns. A fifth typed
        // character is cut off, while a longer text, such as a pasted one, is cleared as a whole.
        source->lineEdit()->clear();
        return;
    } else if (text.size() == kLongestSeparator + 1) {
        const QString kept = text.left(kLongestSeparator);
        // The shortened text comes back through the edit's own signal.
        source->lineEdit()->setText(kept);
        return;
    } else if (text.isEmpty()) {
        codeOf(which).clear();
    } else {
        QString escaped = text;
        processPreSuf(escaped);
        codeOf(which) = OdString(codeWord(which) + ('[' + escaped + ']'));
    }
    Update();
}

// An edit left empty goes back to the first item, the default. This waits for the end of editing
// so that the user can clear the text and type another.
void CLuDlgFieldOpFilename::Slot_LE_textFinished()
{
    for (EComboBox which : {eDecimal, eThousands, eListSeparator}) {
        QComboBox* combo = box(which);
        if (combo->lineEdit() == sender() && combo->lineEdit()->text().isEmpty())
            combo->setCurrentIndex(0);
    }
}

void CLuDlgFieldOpFilename::Slot_textChanged(const QString& text)
{
    Form& form = *m_form;
    auto* source = qobject_cast<QLineEdit*>(sender());
    if (!source || !source->isEnabled())
        return;
    if (source == form.lineEditConversationFactor) {
        source->setStyleSheet({});
        bool number = false;
        const double factor = text.toDouble(&number);
        if (!number || factor == 0)
            source->setStyleSheet("background: red");
        // Six significant digits are kept. 1.0000001 is not equal to 1 but prints as 1, which is
        // why the printed text is compared too.
        const QString printed = QString::number(factor, 'g', 6);
        m_codes.m_strFactor =
            !number || factor == 0 || factor == 1 || printed == "1" ? OdString() : OdString(kFactor + printed + ']');
    } else {
        writePrefixSuffix();
    }
    Update();
}

void CLuDlgFieldOpFilename::Slot_toggled(bool)
{
    Form& form = *m_form;
    auto* source = qobject_cast<QCheckBox*>(sender());
    if (!source || !source->isEnabled())
        return;
    if (form.zeroBoxes().contains(source)) {
        // Stays -1 if neither pair is enabled, and the stored code is then kept. Otherwise only
        // the enabled pair counts, whatever the disabled boxes show.
        int bits = -1;
        if (form.checkBoxLeading->isEnabled())
            bits = (form.checkBoxLeading->isChecked() ? kLeading : 0) |
                   (form.checkBoxTrailing->isChecked() ? kTrailing : 0);
        else if (form.checkBox0feet->isEnabled())
            bits = (form.checkBox0feet->isChecked() ? kZeroFeet : 0) |
                   (form.checkBox0inches->isChecked() ? kZeroInches : 0);
        if (bits >= 0)
            m_codes.m_strZero = bits == 0 ? OdString() : OdString(kZero + QString::number(bits));
    } else if (form.checkBoxX->isEnabled()) {
        const int axes = (form.checkBoxX->isChecked() ? kX : 0) | (form.checkBoxY->isChecked() ? kY : 0) |
                         (form.checkBoxZ->isChecked() ? kZ : 0);
        if (axes == 0) {
            // One axis at least is always shown.
            const QSignalBlocker quiet(source);
            source->setChecked(true);
        } else {
            m_codes.m_strAxis = axes == kAllAxes ? OdString() : OdString(kAxis + QString::number(axes));
        }
    }
    Update();
}

void CLuDlgFieldOpFilename::accept()
{
    // The dialog's copy of the record takes the result before the base class closes the dialog.
    m_options.m_strAddFormat = m_codes.getResult();
    m_strOptionDialogFormat = m_options.m_strAddFormat;
    CLuDialog::accept();
}

void CLuDlgFieldOpFilename::resizeEvent(QResizeEvent* event)
{
    // Caps the label 40 pixels below the dialog width, so a long preview cannot claim more room. A
    // negative maximum is avoided for very narrow sizes.
    m_form->labelPreview->setMaximumWidth(std::max(0, event->size().width() - 40));
    CLuDialog::resizeEvent(event);
}

// Previews

void CLuDlgFieldOpFilename::Update()
{
    // Other flows have no preview and keep the dashes that set() put there.
    switch (m_options.m_nFlow) {
    case eCodeObjectProperty:
        UpdateEntity();
        break;
    case eCodeFormula:
        UpdateFormula();
        break;
    case eCodeBlockPlaceholder:
        UpdateBlock();
        break;
    default:
        break;
    }
}

/// The codes in the order in which a preview gives them to the field.
static OdString codesForPreview(const CLuDlgFieldOpFilename::sAddFormat& codes)
{
    // Parts without a setting are empty strings, so with all controls at their defaults the result
    // is empty; UpdateEntity() tests for that.
    return codes.m_strPreSuf + codes.m_strFactor + codes.m_strDecimal + codes.m_strThousands + codes.m_strPrecision +
           codes.m_strZero + codes.m_strAxis + codes.m_strListSep;
}

void CLuDlgFieldOpFilename::showPreview(const QString& text)
{
    m_form->labelPreview->setText(text);
    m_form->labelPreview->setToolTip(text);
}

void CLuDlgFieldOpFilename::UpdateFormula()
{
    if (!m_options.m_pField)
        return;
    const QString format = QString(ExtractUnitsFormat(m_options.m_strFormat)) + QString(codesForPreview(m_codes));
    // Starts from the field's raw code and replaces its format option, so repeated updates do not
    // pile up codes. The units part comes first, then the codes.
    const OdString code = withFormat(m_options.m_pField->getFieldCode(OdDbField::kRawCode), format);
    // Only the code text changes; kPreserveFields is there to keep the child fields that the raw
    // code refers to. If the code is refused, the last preview stays on show.
    if (m_options.m_pField->setFieldCode(code, OdDbField::kPreserveFields) != eOk)
        return;
    showPreview(evaluated(m_options.m_pField));
}

void CLuDlgFieldOpFilename::UpdateEntity()
{
    if (!m_options.m_pField)
        return;
    // Read before the field is replaced, as the id is held only in the old field's data.
    const OdDbObjectId id = m_options.m_pField->getObjectData("ObjectPropertyId");
    m_options.m_pField = OdDbField::createObject();
    m_options.m_pField->setEvaluationOption(OdDbField::kAutomatic);
    const QString codes = codesForPreview(m_codes);
    // Each update starts from the stored code, not from the last preview. Without a format, A
    // becomes A \f "%ds44". With one, the closing quote is cut off and put back after the codes: A
    // \f "%lu2" becomes A \f "%lu2%ds44". That second form requires the stored code to end with
    // its quote.
    QString code = m_codes.m_strFieldCode;
    if (!codes.isEmpty() && m_codes.m_strFormat.isEmpty())
        code += kFormatOpening + codes + '"';
    else if (!m_codes.m_strFormat.isEmpty())
        code = code.chopped(1) + codes + '"';
    // Stored before the code is set, so the id is on the new field even if the code is refused,
    // and the next update can read it from there.
    if (!id.isNull())
        m_options.m_pField->setData("ObjectPropertyId", id);
    if (m_options.m_pField->setFieldCode(code) != eOk)
        return;
    showPreview(evaluated(m_options.m_pField));
}

// A placeholder has nothing to evaluate, so both labels show the property text and the format
// codes have no effect on it.
void CLuDlgFieldOpFilename::UpdateBlock()
{
    const QString text = m_options.m_strProperty;
    for (QLabel* label : {m_form->labelPreview, m_form->labelCurrentValue}) {
        label->setText(text);
        label->setToolTip(text);
    }
}

// Evaluates one property of an object through the given field, which is changed by the call. A
// null field, a null or invalid id and a refused code all give an empty text.
OdString CLuDlgFieldOpFilename::GetPreviewForEntity(OdSmartPtr<OdDbField>& field, OdString& property, OdDbObjectId& id,
                                                    OdString& unitsFormat)
{
    if (!field || id.isNull() || !id.isValid())
        return {};
    field->setEvaluationOption(OdDbField::kAutomatic);
    // The code names the object by index only; the id itself is handed over as field data, before
    // the code is set and evaluated. The property Area with the units %lu2 ends the code in .Area
    // \f "%lu2".
    OdString code = "\\AcObjProp.16.2 Object(%<\\_ObjIdx 0>%)." + property;
    if (!unitsFormat.isEmpty())
        code += OdString(kFormatOpening) + unitsFormat + "\"";
    field->setData("ObjectPropertyId", id);
    if (field->setFieldCode(code) != eOk)
        return {};
    return evaluated(field);
}
