#pragma once

#include <QCoreApplication>

class CLuQtComboBox;
class CLuQtDialogButtonBox;
class CLuQtTitleLabel;
class QCheckBox;
class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

/// The widgets of the geometric tolerance dialog: a grid of thirteen columns, with a title row over the column groups
/// (symbol, two tolerances, three datums), a header row, the two lines of the frame, and below them the datum
/// identifier, the height of a projected tolerance zone and its switch.
///
/// In the names of the frame's widgets the first digit is the frame line; `Tol1`, `Tol2` are the two tolerances and
/// `Date1` to `Date3` the three datums. Every combo box lists the empty picture first, for no symbol or condition.
/// The widgets belong to the dialog; the form only points at them.
class Ui_CLuDlgTolerances {
public:
    QGridLayout* gridLayout = nullptr;

    QVBoxLayout* verticalLayout_108 = nullptr;
    CLuQtTitleLabel* label_130 = nullptr;
    QFrame* line_108 = nullptr;
    QVBoxLayout* verticalLayout_109 = nullptr;
    CLuQtTitleLabel* label_131 = nullptr;
    QFrame* line_109 = nullptr;
    QVBoxLayout* verticalLayout_110 = nullptr;
    CLuQtTitleLabel* label_132 = nullptr;
    QFrame* line_110 = nullptr;
    QVBoxLayout* verticalLayout_112 = nullptr;
    CLuQtTitleLabel* label_134 = nullptr;
    QFrame* line_112 = nullptr;
    QVBoxLayout* verticalLayout_111 = nullptr;
    CLuQtTitleLabel* label_133 = nullptr;
    QFrame* line_111 = nullptr;
    QVBoxLayout* verticalLayout_101 = nullptr;
    CLuQtTitleLabel* label_123 = nullptr;
    QFrame* line_101 = nullptr;

    QLabel* label_15 = nullptr;
    QLabel* label_16 = nullptr;
    QLabel* label_17 = nullptr;
    QLabel* label_19 = nullptr;
    QLabel* label_18 = nullptr;
    QLabel* label0 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label4 = nullptr;

    CLuQtComboBox* cbSymbol1 = nullptr;
    QCheckBox* checkBoxPre1Tol1 = nullptr;
    QLineEdit* le1Tol1 = nullptr;
    CLuQtComboBox* cbSucc1Tol1 = nullptr;
    QCheckBox* checkBoxPre1Tol2 = nullptr;
    QLineEdit* le1Tol2 = nullptr;
    CLuQtComboBox* cbSucc1Tol2 = nullptr;
    QLineEdit* le1Date1 = nullptr;
    CLuQtComboBox* cb1Date1 = nullptr;
    QLineEdit* le1Date2 = nullptr;
    CLuQtComboBox* cb1Date2 = nullptr;
    QLineEdit* le1Date3 = nullptr;
    CLuQtComboBox* cb1Date3 = nullptr;

    CLuQtComboBox* cbSymbol2 = nullptr;
    QCheckBox* checkBoxPre2Tol1 = nullptr;
    QLineEdit* le2Tol1 = nullptr;
    CLuQtComboBox* cbSucc2Tol1 = nullptr;
    QCheckBox* checkBoxPre2Tol2 = nullptr;
    QLineEdit* le2Tol2 = nullptr;
    CLuQtComboBox* cbSucc2Tol2 = nullptr;
    QLineEdit* le2Date1 = nullptr;
    CLuQtComboBox* cb2Date1 = nullptr;
    QLineEdit* le2Date2 = nullptr;
    CLuQtComboBox* cb2Date2 = nullptr;
    QLineEdit* le2Date3 = nullptr;
    CLuQtComboBox* cb2Date3 = nullptr;

    QGridLayout* gridLayout1 = nullptr;
    QFrame* line = nullptr;
    QLabel* label6 = nullptr;
    QLineEdit* leDateId = nullptr;
    QLabel* label7 = nullptr;
    QLineEdit* leHeight = nullptr;
    QLabel* label8 = nullptr;
    QCheckBox* checkBoxProjTolZone = nullptr;

    CLuQtDialogButtonBox* buttonBox = nullptr;

    /// Builds the widgets on the dialog, names it "CLuDlgTolerances" unless it has a name, and sets the texts.
    void setupUi(QDialog* dialog);
    /// The window title, the titles and labels; every combo box item's text is empty, its picture stays.
    void retranslateUi(QDialog* dialog);

private:
    static QString tr(const char* text) { return QCoreApplication::translate("CLuDlgTolerances", text); }
};
