/*
 * Builds the controls of the single-line text tool bar on a dialog handed in by the caller, as two
 * rows with a rule between them in a vertical layout. Controls are created as children of the
 * dialog and appended to their row at once, so the order of the calls is the order on the screen.
 * Most come from the shared helpers of LuToolbarWidgets, the two value edits from a local one. The
 * focus chain is set last, when every widget in it exists.
 */
#include "notes/toolbars/LuSimpleNoteToolbarForm.h"

#include "controls/colour/LuQtColorComboBox.h"
#include "notes/toolbars/LuToolbarWidgets.h"
#include "widgets/combos/LuQtComboBox.h"
#include "widgets/units/LuQtUnitLineEdit.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace LuToolbarWidgets;

namespace {

// The most, in pixels, that the style and colour boxes may grow to.
constexpr int kWideBox = 170;
// The most, in pixels, that the height and rotation edits may grow to.
constexpr int kValueBox = 80;

// Works like the shared helpers: the dialog becomes the parent and so the owner, and the edit goes
// to the end of the row.
CLuQtUnitLineEdit* valueEdit(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip)
{
    auto* made = new CLuQtUnitLineEdit(parent, CLuQtUnitLineEdit::UnitType::kDistance);
    made->setObjectName(name);
    made->setToolTip(tip);
    // The width may shrink below or grow beyond the size hint, up to the maximum set next; the
    // height stays at the hint.
    made->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    made->setMaximumWidth(kValueBox);
    row->addWidget(made);
    return made;
}

} // namespace

// Needs a dialog without a layout and is meant to run once for it, since the fields keep just the
// last set of controls made.
void CLuSimpleNoteToolbarForm::setupUi(QDialog* toolbar)
{
    toolbar->setObjectName("SimpleNoteToolbar");
    toolbar->resize(629, 61);
    toolbar->setWindowTitle(QDialog::tr("SimpleNote"));

    auto* column = new QVBoxLayout(toolbar);
    column->setObjectName("verticalLayout");
    column->setSpacing(0);
    column->setContentsMargins(3, 3, 3, 3);
    // Unlike the note tool bar's form, this one keeps no pointer to its rows; after this method
    // they are reached through the dialog's layout.
    auto* first = row("horizontalLayout_2");
    line = new QFrame(toolbar);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* second = row("horizontalLayout");
    // The order of these three calls puts the rule between the rows. `addLayout` also gives the
    // parentless rows their owner.
    column->addLayout(first);
    column->addWidget(line);
    column->addLayout(second);

    textStylecomboBox = new CLuQtComboBox(toolbar);
    textStylecomboBox->setObjectName("textStylecomboBox");
    textStylecomboBox->setToolTip(QDialog::tr("Text Style Control"));
    textStylecomboBox->setMaximumWidth(kWideBox);
    first->addWidget(textStylecomboBox);
    label_4 = pictureLabel(toolbar, first, "label_4", QDialog::tr("Text Height"));
    lineEditHeight = valueEdit(toolbar, first, "lineEditHeight", QDialog::tr("Text Height"));
    label_2 = pictureLabel(toolbar, first, "label_2", QDialog::tr("Text Rotation"));
    lineEditAngle = valueEdit(toolbar, first, "lineEditAngle", QDialog::tr("Text Rotation"));
    colorComboBox = new CLuQtColorComboBox(toolbar);
    colorComboBox->setObjectName("colorComboBox");
    colorComboBox->setMaximumWidth(kWideBox);
    first->addWidget(colorComboBox);
    pbAddField = button(toolbar, first, "pbAddField", QDialog::tr("Insert Field"), false);
    btnMore = button(toolbar, first, "btnMore", QDialog::tr("Other Options"), false);

    btnUndo = button(toolbar, second, "btnUndo", QDialog::tr("Undo"), false);
    btnRedo = button(toolbar, second, "btnRedo", QDialog::tr("Redo"), false);
    btnCopy = button(toolbar, second, "btnCopy", QDialog::tr("Copy"), false);
    line_10 = separator(toolbar, second, "line_10");
    btnCut = button(toolbar, second, "btnCut", QDialog::tr("Cut"), false);
    btnPaste = button(toolbar, second, "btnPaste", QDialog::tr("Paste"), false);
    btnToUppercase = button(toolbar, second, "btnToUppercase", QDialog::tr("UPPERCASE"), false);
    line_7 = separator(toolbar, second, "line_7");
    btnToLowercase = button(toolbar, second, "btnToLowercase", QDialog::tr("lowercase"), false);
    line_8 = separator(toolbar, second, "line_8");
    btnAlignment = menuButton(toolbar, second, "btnAlignment", QDialog::tr("Alignment"));
    line_6 = separator(toolbar, second, "line_6");
    label_3 = pictureLabel(toolbar, second, "label_3", QDialog::tr("Oblique angle"));
    // The same bounds as `kObliqueLimitDegrees` in LuToolbarValues, whose functions convert
    // between this box and the text's slant.
    obliqueSpinBox = spinBox(toolbar, second, "obliqueSpinBox", QDialog::tr("Angle (-85 to +85)"), -85, 85, 1, 0);
    label_5 = pictureLabel(toolbar, second, "label_5", QDialog::tr("Width factor"));
    widthSpinBox = spinBox(toolbar, second, "widthSpinBox", QDialog::tr("Spacing (0.1 to 10.0)"), 0.1, 10.0, 0.1, 1.0);
    // A minimum of zero counts as none set, so the layout falls back on the box's own minimum size
    // hint.
    widthSpinBox->setMinimumSize(0, 0);
    helpPushButton = button(toolbar, second, "helpPushButton", QDialog::tr("Help"), false);
    line_9 = separator(toolbar, second, "line_9");
    closePushButton = button(toolbar, second, "closePushButton", QDialog::tr("Create SimpleNote"), false);
    // Replaces the no-focus policy that `button` has just set, so that Tab can reach the accept
    // button.
    closePushButton->setFocusPolicy(Qt::StrongFocus);

    // The focus chain from first to last. A new control that takes the focus is added here at its
    // place.
    QWidget* const order[] = {textStylecomboBox, lineEditHeight, lineEditAngle,  colorComboBox,
                              obliqueSpinBox,    widthSpinBox,   closePushButton};
    // Starts at 1 because each step links an entry to the one before it: seven widgets give six
    // links, the first from the style box to the height edit.
    for (std::size_t at = 1; at < std::size(order); ++at)
        QWidget::setTabOrder(order[at - 1], order[at]);
}
