/*
 * Builds the widgets of the tolerance dialog, lays them out in a grid and sets their texts. Small
 * helpers make the recurring kinds of widget as named children of the dialog, and setupUi places
 * them row by row: titles, headers, the two frame lines, the lower part and the buttons. Tab
 * order, texts and connections by name come last, since they need the finished widgets. The item
 * numbers of the combo boxes are shared with the dialog's code, which turns them into symbol
 * letters and back.
 */
#include "textdialogs/tolerances/LuDlgTolerancesForm.h"

#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/combos/LuQtComboBox.h"
#include "widgets/containers/LuQtTitleLabel.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// One symbol, two tolerances of three widgets and three datums of two: 1 + 2 * 3 + 3 * 2 = 13. It
// sizes the arrays of both frame lines and is the span of the rows below them.
constexpr int kColumns = 13;
const QString kLightPictures = QStringLiteral(":/images/tol/Resources/svg_icons/light/");
const QString kEmptyPicture = QStringLiteral(":/images/tol/Resources/tolempty.png");

/// Keeps the widget's own height-for-width flag.
void setPolicy(QWidget& widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    // setSizePolicy replaces the old policy as a whole and a new QSizePolicy starts with this flag
    // off, so it is carried over first.
    policy.setHeightForWidth(widget.sizePolicy().hasHeightForWidth());
    widget.setSizePolicy(policy);
}

// The dialog becomes the parent and so deletes the widget. findChildren reaches the widget through
// this parent, and connectSlotsByName also needs the name set here.
template <class Widget>
Widget* make(QDialog* dialog, const char* name)
{
    auto* widget = new Widget(dialog);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFrame* makeRule(QDialog* dialog, const char* name)
{
    auto* rule = make<QFrame>(dialog, name);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

/// A group title over a rule, spanning the grid's columns from `column`.
QVBoxLayout* makeTitle(QDialog* dialog, QGridLayout& grid, int column, int span, const char* boxName,
                       CLuQtTitleLabel*& label, const char* labelName, QFrame*& rule, const char* ruleName)
{
    // Made without a parent, because addLayout below hands it to the grid, which then owns it.
    auto* box = new QVBoxLayout();
    box->setObjectName(QString::fromLatin1(boxName));
    box->setSpacing(1);
    // Five pixels above the title. A -1 sets no margin for that side, which for a layout inside
    // another one comes to 0.
    box->setContentsMargins(-1, 5, -1, -1);
    // Label and rule go back to the form's fields through the reference parameters; the label's
    // text comes later, from retranslateUi.
    label = make<CLuQtTitleLabel>(dialog, labelName);
    setPolicy(*label, QSizePolicy::Preferred, QSizePolicy::Fixed);
    box->addWidget(label);
    rule = makeRule(dialog, ruleName);
    box->addWidget(rule);
    grid.addLayout(box, 0, column, 1, span);
    return box;
}

QLabel* makePictureHeader(QDialog* dialog, const char* name, const QString& picture)
{
    auto* label = make<QLabel>(dialog, name);
    setPolicy(*label, QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setPixmap(QPixmap(picture));
    return label;
}

// Made without a text; retranslateUi gives all five of them the same one.
QLabel* makeConditionHeader(QDialog* dialog, const char* name)
{
    auto* label = make<QLabel>(dialog, name);
    setPolicy(*label, QSizePolicy::Minimum, QSizePolicy::Fixed);
    return label;
}

// The item gets no text, so its position in the box is all that identifies it: the dialog's code
// works with the current index alone.
void addPicture(QComboBox& box, const QString& path)
{
    QIcon icon;
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
    box.addItem(icon, QString());
}

// An item's number equals the number in its picture's name: 0 is the empty picture, 1 is
// tolsym1.svg, 14 is tolsym14.svg. The dialog's code turns item 1 into the letter 'j' by that
// number, so a picture added or moved here needs the matching change in fillIconMap,
// getFcfIconTextSym and getIndexFromChar. A QComboBox selects the first item it receives, so a new
// box stands at no symbol.
CLuQtComboBox* makeSymbolBox(QDialog* dialog, const char* name)
{
    auto* box = make<CLuQtComboBox>(dialog, name);
    addPicture(*box, kEmptyPicture);
    for (int symbol = 1; symbol <= 14; ++symbol)
        addPicture(*box, kLightPictures + QStringLiteral("tolsym%1.svg").arg(symbol));
    return box;
}

// Follows the same numbering rule as the symbols: items 1, 2 and 3 belong to the letters 'm', 'l'
// and 's' in fillIconMap and getIndexFromChar.
CLuQtComboBox* makeConditionBox(QDialog* dialog, const char* name)
{
    auto* box = make<CLuQtComboBox>(dialog, name);
    addPicture(*box, kEmptyPicture);
    for (int condition = 1; condition <= 3; ++condition)
        addPicture(*box, kLightPictures + QStringLiteral("tolmat%1.svg").arg(condition));
    return box;
}

QLineEdit* makeValueEdit(QDialog* dialog, const char* name, int width)
{
    auto* edit = make<QLineEdit>(dialog, name);
    setPolicy(*edit, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Equal minimum and maximum widths pin the field: 80 pixels for a tolerance, 40 for a datum.
    edit->setMinimumSize(width, 22);
    edit->setMaximumWidth(width);
    return edit;
}

QLineEdit* makeLowerEdit(QDialog* dialog, const char* name)
{
    auto* edit = make<QLineEdit>(dialog, name);
    setPolicy(*edit, QSizePolicy::Minimum, QSizePolicy::Fixed);
    edit->setMinimumHeight(20);
    return edit;
}

} // namespace

void Ui_CLuDlgTolerances::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CLuDlgTolerances"));
    dialog->resize(756, 243);

    gridLayout = new QGridLayout(dialog);
    gridLayout->setSpacing(6);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Comes after setSpacing, which sets both directions: the columns get 12 and the rows stay 6
    // apart.
    gridLayout->setHorizontalSpacing(12);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    gridLayout->setContentsMargins(-1, -1, 9, -1);

    // The title row over the column groups.
    verticalLayout_108 =
        makeTitle(dialog, *gridLayout, 0, 1, "verticalLayout_108", label_130, "label_130", line_108, "line_108");
    // Start column and span follow the widgets under the title, three columns for a tolerance and
    // two for a datum. The spans 1, 3, 3, 2, 2 and 2 fill the thirteen columns without a gap.
    verticalLayout_109 =
        makeTitle(dialog, *gridLayout, 1, 3, "verticalLayout_109", label_131, "label_131", line_109, "line_109");
    verticalLayout_110 =
        makeTitle(dialog, *gridLayout, 4, 3, "verticalLayout_110", label_132, "label_132", line_110, "line_110");
    verticalLayout_112 =
        makeTitle(dialog, *gridLayout, 7, 2, "verticalLayout_112", label_134, "label_134", line_112, "line_112");
    verticalLayout_111 =
        makeTitle(dialog, *gridLayout, 9, 2, "verticalLayout_111", label_133, "label_133", line_111, "line_111");
    verticalLayout_101 =
        makeTitle(dialog, *gridLayout, 11, 2, "verticalLayout_101", label_123, "label_123", line_101, "line_101");

    // The header row: the symbol that may precede a value, and "M.C." over every material condition.
    label_15 = make<QLabel>(dialog, "label_15");
    setPolicy(*label_15, QSizePolicy::Preferred, QSizePolicy::Preferred);
    label_15->setMinimumSize(0, 0);
    label_15->setPixmap(QPixmap(kLightPictures + QStringLiteral("tolempty.svg")));
    gridLayout->addWidget(label_15, 1, 0);
    // Stands over column 1, the check boxes that put the diameter symbol before the first
    // tolerance; label_19 does the same for the second in column 4.
    label_16 = makePictureHeader(dialog, "label_16", kLightPictures + QStringLiteral("tolpre.svg"));
    gridLayout->addWidget(label_16, 1, 1);
    label_17 = makeConditionHeader(dialog, "label_17");
    gridLayout->addWidget(label_17, 1, 3);
    label_19 = makePictureHeader(dialog, "label_19", kLightPictures + QStringLiteral("tolpre.svg"));
    gridLayout->addWidget(label_19, 1, 4);
    label_18 = makeConditionHeader(dialog, "label_18");
    gridLayout->addWidget(label_18, 1, 6);
    label0 = makeConditionHeader(dialog, "label0");
    gridLayout->addWidget(label0, 1, 8);
    label2 = makeConditionHeader(dialog, "label2");
    gridLayout->addWidget(label2, 1, 10);
    label4 = makeConditionHeader(dialog, "label4");
    gridLayout->addWidget(label4, 1, 12);

    // The two lines of the frame, in grid rows 2 and 3.
    cbSymbol1 = makeSymbolBox(dialog, "cbSymbol1");
    checkBoxPre1Tol1 = make<QCheckBox>(dialog, "checkBoxPre1Tol1");
    le1Tol1 = makeValueEdit(dialog, "le1Tol1", 80);
    cbSucc1Tol1 = makeConditionBox(dialog, "cbSucc1Tol1");
    checkBoxPre1Tol2 = make<QCheckBox>(dialog, "checkBoxPre1Tol2");
    le1Tol2 = makeValueEdit(dialog, "le1Tol2", 80);
    cbSucc1Tol2 = makeConditionBox(dialog, "cbSucc1Tol2");
    le1Date1 = makeValueEdit(dialog, "le1Date1", 40);
    cb1Date1 = makeConditionBox(dialog, "cb1Date1");
    le1Date2 = makeValueEdit(dialog, "le1Date2", 40);
    cb1Date2 = makeConditionBox(dialog, "cb1Date2");
    le1Date3 = makeValueEdit(dialog, "le1Date3", 40);
    cb1Date3 = makeConditionBox(dialog, "cb1Date3");

    cbSymbol2 = makeSymbolBox(dialog, "cbSymbol2");
    checkBoxPre2Tol1 = make<QCheckBox>(dialog, "checkBoxPre2Tol1");
    le2Tol1 = makeValueEdit(dialog, "le2Tol1", 80);
    cbSucc2Tol1 = makeConditionBox(dialog, "cbSucc2Tol1");
    checkBoxPre2Tol2 = make<QCheckBox>(dialog, "checkBoxPre2Tol2");
    le2Tol2 = makeValueEdit(dialog, "le2Tol2", 80);
    cbSucc2Tol2 = makeConditionBox(dialog, "cbSucc2Tol2");
    le2Date1 = makeValueEdit(dialog, "le2Date1", 40);
    cb2Date1 = makeConditionBox(dialog, "cb2Date1");
    le2Date2 = makeValueEdit(dialog, "le2Date2", 40);
    cb2Date2 = makeConditionBox(dialog, "cb2Date2");
    le2Date3 = makeValueEdit(dialog, "le2Date3", 40);
    cb2Date3 = makeConditionBox(dialog, "cb2Date3");

    // An entry's position is its grid column, so the order has to agree with the title spans and
    // header columns above. The second line repeats it, which puts each widget under its
    // counterpart.
    QWidget* const firstLine[kColumns] = {cbSymbol1, checkBoxPre1Tol1, le1Tol1,  cbSucc1Tol1, checkBoxPre1Tol2,
                                          le1Tol2,   cbSucc1Tol2,      le1Date1, cb1Date1,    le1Date2,
                                          cb1Date2,  le1Date3,         cb1Date3};
    QWidget* const secondLine[kColumns] = {cbSymbol2, checkBoxPre2Tol1, le2Tol1,  cbSucc2Tol1, checkBoxPre2Tol2,
                                           le2Tol2,   cbSucc2Tol2,      le2Date1, cb2Date1,    le2Date2,
                                           cb2Date2,  le2Date3,         cb2Date3};
    for (int column = 0; column < kColumns; ++column) {
        gridLayout->addWidget(firstLine[column], 2, column);
        gridLayout->addWidget(secondLine[column], 3, column);
    }

    // The lower part: datum identifier, height and projected zone.
    gridLayout1 = new QGridLayout();
    // A grid of its own keeps the long labels of this part from widening the narrow columns of the
    // frame.
    gridLayout1->setSpacing(6);
    gridLayout1->setObjectName(QStringLiteral("gridLayout1"));
    gridLayout1->setHorizontalSpacing(12);
    gridLayout1->setVerticalSpacing(6);
    gridLayout1->setContentsMargins(0, 0, -1, -1);
    line = makeRule(dialog, "line");
    gridLayout1->addWidget(line, 0, 0, 1, 3);
    label6 = make<QLabel>(dialog, "label6");
    setPolicy(*label6, QSizePolicy::Minimum, QSizePolicy::Fixed);
    label6->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    gridLayout1->addWidget(label6, 1, 0);
    leDateId = makeLowerEdit(dialog, "leDateId");
    gridLayout1->addWidget(leDateId, 1, 1);
    // Takes up the spare width, so that the fields stay next to their labels.
    gridLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    label7 = make<QLabel>(dialog, "label7");
    setPolicy(*label7, QSizePolicy::Minimum, QSizePolicy::Preferred);
    label7->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    gridLayout1->addWidget(label7, 2, 0);
    leHeight = makeLowerEdit(dialog, "leHeight");
    gridLayout1->addWidget(leHeight, 2, 1);
    label8 = make<QLabel>(dialog, "label8");
    setPolicy(*label8, QSizePolicy::Minimum, QSizePolicy::Preferred);
    gridLayout1->addWidget(label8, 3, 0);
    checkBoxProjTolZone = make<QCheckBox>(dialog, "checkBoxProjTolZone");
    setPolicy(*checkBoxProjTolZone, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout1->addWidget(checkBoxProjTolZone, 3, 1);
    gridLayout->addLayout(gridLayout1, 4, 0, 1, kColumns);

    gridLayout->addItem(new QSpacerItem(10, 7, QSizePolicy::Minimum, QSizePolicy::Fixed), 5, 0, 1, kColumns);
    buttonBox = make<CLuQtDialogButtonBox>(dialog, "buttonBox");
    // The dialog's constructor looks up these three buttons and connects them; button() returns
    // null for one that is not in the box.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    gridLayout->addWidget(buttonBox, 6, 0, 1, kColumns);

    // A letter marked with & in a label acts as a shortcut only when the label has a buddy. In the
    // untranslated texts D leads to the identifier and H to the height.
    label6->setBuddy(leDateId);
    label7->setBuddy(leHeight);
    label8->setBuddy(checkBoxProjTolZone);

    // Down the columns of the frame, then through the lower part.
    QWidget* const tabOrder[] = {cbSymbol1,
                                 cbSymbol2,
                                 checkBoxPre1Tol1,
                                 le1Tol1,
                                 cbSucc1Tol1,
                                 checkBoxPre2Tol1,
                                 le2Tol1,
                                 cbSucc2Tol1,
                                 checkBoxPre1Tol2,
                                 le1Tol2,
                                 cbSucc1Tol2,
                                 checkBoxPre2Tol2,
                                 le2Tol2,
                                 cbSucc2Tol2,
                                 le1Date1,
                                 cb1Date1,
                                 le2Date1,
                                 cb2Date1,
                                 le1Date2,
                                 cb1Date2,
                                 le2Date2,
                                 cb2Date2,
                                 le1Date3,
                                 cb1Date3,
                                 le2Date3,
                                 cb2Date3,
                                 leDateId,
                                 leHeight,
                                 checkBoxProjTolZone,
                                 buttonBox};
    // Each call puts one widget right after another, so the chain grows from its start: 30 widgets
    // take 29 calls, the first joining cbSymbol1 and cbSymbol2. Without it the focus would follow
    // the order of creation and cross the whole first line before the second.
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        QWidget::setTabOrder(tabOrder[index - 1], tabOrder[index]);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_CLuDlgTolerances::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(tr("Insert Tolerance"));
    label_130->setText(tr("Symbol"));
    label_131->setText(tr("First tolerance values"));
    label_132->setText(tr("Second tolerance values"));
    label_134->setText(tr("First datum"));
    label_133->setText(tr("Second datum"));
    label_123->setText(tr("Third datum"));
    label_15->setText(QString());
    for (QLabel* header : {label_17, label_18, label0, label2, label4})
        header->setText(tr("M.C."));
    label7->setText(tr("&Height:"));
    label6->setText(tr("&Datum identifier:"));
    label8->setText(tr("Projected tolerance zone:"));
    // The lookup by the base class finds all twelve boxes, two for symbols and ten for conditions.
    // It relies on their items being there already.
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        for (int item = 0; item < box->count(); ++item)
            box->setItemText(item, QString());
    }
}
