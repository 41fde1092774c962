/*
 * Builds the controls of the two-row note tool bar on a dialog handed in by the caller: window
 * settings first, then a grid of row, rule and row, then the controls, and last the focus chain.
 * The helpers of LuToolbarWidgets create a control as a child of the dialog and append it to the
 * given row, so the order of the calls is the order on the screen from left to right. The pointers
 * are left in the form's fields for the code that connects, fills and updates the controls. No
 * signal is connected here, no picture is set and no list is filled.
 */
#include "notes/toolbars/LuNoteToolbarForm.h"

#include "controls/colour/LuQtColorComboBox.h"
#include "notes/toolbars/LuToolbarWidgets.h"
#include "widgets/combos/LuQtFontCombobox.h"
#include "widgets/units/LuQtUnitComboBox.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace LuToolbarWidgets;

// Meant to run once for a dialog that has no layout yet. Qt refuses a second top-level layout on a
// widget, and a second call would overwrite the fields while the first set of controls still lives
// under the dialog.
void CLuNoteToolbarForm::setupUi(QDialog* toolbar)
{
    toolbar->setObjectName("NoteToolbar");
    toolbar->resize(892, 61);
    // With this policy Qt passes a right click on to the dialog's parent instead of raising a
    // context menu here.
    toolbar->setContextMenuPolicy(Qt::NoContextMenu);
    toolbar->setWindowOpacity(1.0);
    toolbar->setSizeGripEnabled(false);
    // The form is no QObject and has no `tr` of its own, so its texts are looked up in the QDialog
    // context. Translations must stand under that context to be found.
    toolbar->setWindowTitle(QDialog::tr("Note"));

    // Passing the dialog to the constructor installs the grid as its layout. The two rows start
    // without a parent, and `addLayout` below hands them to the grid, which then owns them.
    auto* grid = new QGridLayout(toolbar);
    grid->setObjectName("gridLayout");
    grid->setSpacing(0);
    grid->setContentsMargins(3, 3, 3, 3);
    auto* first = topRow = row("horizontalLayout_2");
    line = new QFrame(toolbar);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* second = bottomRow = row("horizontalLayout");
    grid->addLayout(first, 0, 0);
    grid->addWidget(line, 1, 0);
    grid->addLayout(second, 2, 0);

    textStylecomboBox = new CLuQtComboBox(toolbar);
    textStylecomboBox->setObjectName("textStylecomboBox");
    textStylecomboBox->setMaximumWidth(160);
    // Click focus lets the box take the keyboard when it is clicked, while Tab does not stop at
    // it.
    textStylecomboBox->setFocusPolicy(Qt::ClickFocus);
    // The stretch factors, 3 here, 1 for the font box and 2 for the colour box, share out the
    // row's width among the three in that ratio, each up to its maximum of 160 pixels. The other
    // controls of the row have no stretch.
    first->addWidget(textStylecomboBox, 3);
    fontComboBox = new CLuQtFontCombobox(toolbar);
    fontComboBox->setObjectName("fontComboBox");
    fontComboBox->setMaximumWidth(160);
    fontComboBox->setFocusPolicy(Qt::ClickFocus);
    fontComboBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    first->addWidget(fontComboBox, 1);
    label_4 = pictureLabel(toolbar, first, "label_4", QDialog::tr("Text Height"));
    heightComboBox = new CLuQtUnitComboBox(toolbar, CLuQtUnitComboBox::UnitType::kDistance);
    heightComboBox->setObjectName("heightComboBox");
    heightComboBox->setFixedWidth(80);
    heightComboBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    heightComboBox->setEditable(true);
    // A height that the user types and confirms is put at the head of the list, not at its end.
    heightComboBox->setInsertPolicy(QComboBox::InsertAtTop);
    heightComboBox->setFocusPolicy(Qt::ClickFocus);
    heightComboBox->setInputMethodHints(Qt::ImhNone);
    first->addWidget(heightComboBox);
    // Checkable, so the button can stay pressed to show that the format is on. `button` also
    // denies it the focus, so a click does not take the keyboard away from the widget that has it.
    btnTextBold = button(toolbar, first, "btnTextBold", QDialog::tr("Bold"), true);
    btnTextItalic = button(toolbar, first, "btnTextItalic", QDialog::tr("Italic"), true);
    btnTextUnderline = button(toolbar, first, "btnTextUnderline", QDialog::tr("Underline"), true);
    btnTextOverline = button(toolbar, first, "btnTextOverline", QDialog::tr("Overline"), true);
    btnTextOverline->setLayoutDirection(Qt::LeftToRight);
    btnTextStrikethrough = button(toolbar, first, "btnTextStrikethrough", QDialog::tr("Strikethrough"), true, true);
    btnStack = button(toolbar, first, "btnStack", QDialog::tr("Stack/Unstack"), true, true);
    colorComboBox = new CLuQtColorComboBox(toolbar);
    colorComboBox->setObjectName("colorComboBox");
    colorComboBox->setMinimumWidth(100);
    colorComboBox->setMaximumWidth(160);
    colorComboBox->setFocusPolicy(Qt::ClickFocus);
    first->addWidget(colorComboBox, 2);
    rulerCheckBox = new QCheckBox(QDialog::tr("Ruler"), toolbar);
    rulerCheckBox->setObjectName("rulerCheckBox");
    rulerCheckBox->setToolTip(QDialog::tr("Show/Hide Ruler"));
    // As with the buttons, ticking the box leaves the keyboard focus where it was.
    rulerCheckBox->setFocusPolicy(Qt::NoFocus);
    first->addWidget(rulerCheckBox);
    // Takes up the width that the capped boxes leave over and so pushes the field, options and
    // help buttons to the right end of the row.
    first->addSpacerItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbAddField = button(toolbar, first, "pbAddField", QDialog::tr("Insert Field"), false);
    btnMore = button(toolbar, first, "btnMore", QDialog::tr("Other Options"), false);
    helpToolButton = button(toolbar, first, "helpToolButton", QDialog::tr("Help"), false);

    btnUndo = button(toolbar, second, "btnUndo", QDialog::tr("Undo"), false);
    btnRedo = button(toolbar, second, "btnRedo", QDialog::tr("Redo"), false);
    line_10 = separator(toolbar, second, "line_10");
    btnCopy = button(toolbar, second, "btnCopy", QDialog::tr("Copy"), false);
    btnCut = button(toolbar, second, "btnCut", QDialog::tr("Cut"), false);
    btnPaste = button(toolbar, second, "btnPaste", QDialog::tr("Paste"), false);
    line_9 = separator(toolbar, second, "line_9");
    btnToUppercase = button(toolbar, second, "btnToUppercase", QDialog::tr("UPPERCASE"), false);
    btnToLowercase = button(toolbar, second, "btnToLowercase", QDialog::tr("lowercase"), false);
    line_8 = separator(toolbar, second, "line_8");
    btnLineSpacing = menuButton(toolbar, second, "btnLineSpacing", QDialog::tr("Line spacing"));
    btnLineSpacing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    btnParaAlignment = menuButton(toolbar, second, "btnParaAlignment", QDialog::tr("Paragraph Alignment"));
    btnNumberedList = menuButton(toolbar, second, "btnNumberedList", QDialog::tr("Bullets and Lists"));
    btnAlignment = menuButton(toolbar, second, "btnAlignment", QDialog::tr("Justification"));
    btnSpecialChars = menuButton(toolbar, second, "btnSpecialChars", QDialog::tr("Insert symbol"));
    line_6 = separator(toolbar, second, "line_6");
    label = pictureLabel(toolbar, second, "label", QDialog::tr("Oblique angle"));
    // These bounds equal `kObliqueLimitDegrees` in LuToolbarValues, on which the conversions of
    // the slant rest, and the tip repeats them as text. Change the three together.
    obliqueSpinBox = spinBox(toolbar, second, "obliqueSpinBox", QDialog::tr("Angle (-85 to +85)"), -85, 85, 1, 0);
    label_2 = pictureLabel(toolbar, second, "label_2", QDialog::tr("Tracking factor"));
    // Starts at the neutral factor 1.0, so one step up gives 1.05 and one step down 0.95. The
    // bounds stand in the translated tip as well.
    trackSpinBox =
        spinBox(toolbar, second, "trackSpinBox", QDialog::tr("Tracking factor (0.75 to 4.0)"), 0.75, 4.0, 0.05, 1.0);
    label_3 = pictureLabel(toolbar, second, "label_3", QDialog::tr("Width factor"));
    widthSpinBox = spinBox(toolbar, second, "widthSpinBox", QDialog::tr("Spacing (0.1 to 10.0)"), 0.1, 10.0, 0.1, 1.0);
    widthSpinBox->setAccessibleDescription({});
    line_11 = separator(toolbar, second, "line_11");
    closeToolButton = button(toolbar, second, "closeToolButton", QDialog::tr("Create Note"), false);
    // Must follow `button`, which sets the policy to no focus. The accept button can thus be
    // reached with Tab as well as by a click.
    closeToolButton->setFocusPolicy(Qt::StrongFocus);

    // Each call puts its second widget right after its first in the focus chain, so the calls have
    // to run from the front of the chain to its end. The chain only gives the order; whether Tab
    // stops at a control depends on its focus policy.
    QWidget::setTabOrder(textStylecomboBox, fontComboBox);
    QWidget::setTabOrder(fontComboBox, heightComboBox);
    QWidget::setTabOrder(heightComboBox, colorComboBox);
    QWidget::setTabOrder(colorComboBox, obliqueSpinBox);
    QWidget::setTabOrder(obliqueSpinBox, trackSpinBox);
    QWidget::setTabOrder(trackSpinBox, widthSpinBox);
    QWidget::setTabOrder(widthSpinBox, closeToolButton);
}
