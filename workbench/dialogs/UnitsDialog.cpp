/*
 * Edits the unit variables of a drawing's database directly, without a copy of its own. Each
 * section first loads its widgets from the variables and then connects them, so opening the dialog
 * writes nothing through these handlers. A change of format, precision, base angle or direction
 * stores its variable and then emits unitsChanged, at which the fields made by followUnits write
 * their values anew. The database and user I/O are borrowed from the document, which must outlive
 * the dialog.
 */
#include "workbench/dialogs/UnitsDialog.h"

#include "kernel/documents/LuDocument.h"
#include "sdk/geometry/OdGeConstants.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/containers/LuQtTitleLabel.h"
#include "widgets/pickers/LuQtAnglePrecisionComboBox.h"
#include "widgets/pickers/LuQtAngleTypeComboBox.h"
#include "widgets/pickers/LuQtFormatCombobox.h"
#include "widgets/pickers/LuQtInsertComboBox.h"
#include "widgets/pickers/LuQtPrecisionCombobox.h"
#include "widgets/units/LuQtUnitLineEdit.h"

#include <QCheckBox>
#include <QFormLayout>

namespace workbench {
namespace {

// The length formats offered, as a bit mask for the format box.
constexpr int kDrawingFormats =
    kScientificFormat | kDecimalFormat | kEngineeringFormat | kArchitecturalFormat | kFractionalFormat;
constexpr int kSectionGap = 10;
// Has enough decimals to make the precision visible: two places give 15.56, four give 15.5625.
constexpr double kSampleLength = 15.5625;
// Held in radians, about 0.5325.
constexpr double kSampleDirection = OdGe::toRadians(30.51);

// Names the overload that takes the index, as Qt 5 has a second one that takes the text.
constexpr auto kIndexChanged = qOverload<int>(&QComboBox::currentIndexChanged);

void addTitle(QFormLayout& form, const QString& text)
{
    auto* title = new CLuQtTitleLabel;
    title->setText(text);
    // The gap separates a title from the section above, so the first title, added while the form
    // has no rows, gets none.
    title->setContentsMargins(0, form.rowCount() == 0 ? 0 : kSectionGap, 0, 0);
    form.addRow(title);
}

// The form makes a label from the text and ties it to the field, so the letter after "&" leads the
// keyboard there.
void addField(QFormLayout& form, const QString& label, QWidget* field, const char* name)
{
    field->setObjectName(name);
    form.addRow(label, field);
}

} // namespace

UnitsDialog::UnitsDialog(const CLuDocument& document)
    : m_database(*document.GetDatabase()), m_context(document.GetUserIO())
{
    setWindowTitle(tr("Units"));
    auto* layout = new QVBoxLayout(this);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    // The order of these calls is the order of the sections on screen.
    addLengthRows(*form);
    addAngleRows(*form);
    addInsertionRows(*form);
    addSampleRows(*form);

    auto* buttons = new CLuQtDialogButtonBox;
    buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addSpacing(kSectionGap);
    layout->addWidget(buttons);
}

void UnitsDialog::addLengthRows(QFormLayout& form)
{
    auto* format = new CLuQtFormatCombobox;
    format->setTypes(kDrawingFormats);
    // LUNITS is looked up among the items' data and not used as an index, since the box lists just
    // the formats in the mask. The handler below writes back the data likewise.
    format->setCurrentIndex(format->findData(m_database.get(OdVar::LUNITS)));
    auto* precision = new CLuQtPrecisionCombobox(nullptr, format->currentType(), m_database.get(OdVar::LUPREC));

    // The precision box changes to the new format first, and the variable is stored before the
    // signal, because the fields rewrite themselves while it is being emitted.
    connect(format, &CLuQtFormatCombobox::currentTypeChanged, this, [this, format, precision](PrecisionType type) {
        precision->setPrecisionType(type);
        m_database.set(OdVar::LUNITS, format->currentData().toInt());
        emit unitsChanged();
    });
    connect(precision, &CLuQtPrecisionCombobox::currentPrecisionChanged, this, [this](int chosen) {
        m_database.set(OdVar::LUPREC, chosen);
        emit unitsChanged();
    });

    addTitle(form, tr("Length"));
    addField(form, tr("&Type:"), format, "lengthType");
    addField(form, tr("&Precision:"), precision, "lengthPrecision");
}

void UnitsDialog::addAngleRows(QFormLayout& form)
{
    auto* type = new CLuQtAngleTypeComboBox;
    // Here the index itself is the value of AUNITS, so the order of the box's items must match the
    // variable's values.
    type->setCurrentIndex(m_database.get(OdVar::AUNITS));
    auto* precision = new CLuQtAnglePrecisionComboBox;
    precision->setContext(m_context);
    precision->setPrecisionType(type->currentIndex());
    precision->setCurrentValue(m_database.get(OdVar::AUPREC));
    auto* base = followUnits(new CLuQtUnitLineEdit(nullptr, LuUnitType::kAngle), m_database.get(OdVar::ANGBASE));
    auto* clockwise = new QCheckBox(tr("&Clockwise"));
    clockwise->setChecked(m_database.get(OdVar::ANGDIR));

    // Stores type and precision together, since a new type can also change what the precision box
    // holds.
    const auto writeFormat = [this, type, precision] {
        m_database.set(OdVar::AUNITS, type->currentIndex());
        m_database.set(OdVar::AUPREC, precision->currentValue());
        emit unitsChanged();
    };
    // Qt calls slots in the order they were connected. This connection must stay ahead of the
    // next, so that writeFormat reads the precision after the box has adapted to the new type.
    connect(type, kIndexChanged, precision, &CLuQtAnglePrecisionComboBox::setPrecisionType);
    connect(type, kIndexChanged, this, writeFormat);
    connect(precision, kIndexChanged, this, writeFormat);
    connect(base, &CLuQtUnitLineEdit::valueChanged, this, [this](double angle) {
        // A turn beyond the full circle is reduced before it is stored.
        m_database.set(OdVar::ANGBASE, OdGe::normalizeAngle(angle));
        emit unitsChanged();
    });
    // Not every way of pressing OK takes the focus from the field.
    connect(this, &QDialog::accepted, base, &CLuQtUnitLineEdit::onEditingFinished);
    connect(clockwise, &QCheckBox::toggled, this, [this](bool checked) {
        m_database.set(OdVar::ANGDIR, checked);
        emit unitsChanged();
    });

    addTitle(form, tr("Angle"));
    addField(form, tr("T&ype:"), type, "angleType");
    addField(form, tr("P&recision:"), precision, "anglePrecision");
    addField(form, tr("&Base angle:"), base, "baseAngle");
    addField(form, {}, clockwise, "clockwise");
}

void UnitsDialog::addInsertionRows(QFormLayout& form)
{
    auto* units = new CLuQtInsertComboBox;
    units->setCurrentUnit(OdDb::UnitsValue(m_database.get(OdVar::INSUNITS)));
    // Emits no unitsChanged: the insertion unit is stored without asking the fields to rewrite
    // themselves.
    connect(units, kIndexChanged, this,
            [this, units] { m_database.set(OdVar::INSUNITS, int(units->getCurrentUnit())); });

    addTitle(form, tr("Inserted blocks"));
    addField(form, tr("&Scale to:"), units, "insertionUnits");
}

// The samples are connected to no variable, so a value typed here changes the sample alone.
void UnitsDialog::addSampleRows(QFormLayout& form)
{
    addTitle(form, tr("Sample"));
    addField(form, tr("&Length:"), followUnits(new CLuQtUnitLineEdit, kSampleLength), "sampleLength");
    addField(form, tr("&Direction:"),
             followUnits(new CLuQtUnitLineEdit(nullptr, LuUnitType::kOrientation), kSampleDirection),
             "sampleDirection");
}

// Takes a field without a parent, loads it and returns it for the form. The value is set before
// the connections exist, so loading does not set off a rewrite.
CLuQtUnitLineEdit* UnitsDialog::followUnits(CLuQtUnitLineEdit* field, double value)
{
    field->setContext(m_context);
    field->options().keepExactValue = true;
    field->setDefaultValue(value);
    field->setValue(value);

    // Setting a field to the value it already has makes it format its text again under the current
    // units. It runs after a change of units and after an entry by the user.
    const auto rewrite = [field] { field->setValue(field->getValue()); };
    connect(this, &UnitsDialog::unitsChanged, field, rewrite);
    connect(field, &CLuQtUnitLineEdit::valueChanged, field, rewrite);
    return field;
}

} // namespace workbench
