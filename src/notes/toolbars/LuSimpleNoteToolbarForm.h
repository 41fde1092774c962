#pragma once

class CLuQtColorComboBox;
class CLuQtComboBox;
class CLuQtUnitLineEdit;
class CLuQtUnitSpinBox;
class QDialog;
class QFrame;
class QLabel;
class QToolButton;

/// The widgets of the single-line text tool bar, in two rows: style, height, rotation, colour, field and options
/// above; undo, the clipboard, case, justification, the slant and width factors, help and accept below. The dialog
/// given to `setupUi` owns them as their Qt parent.
struct CLuSimpleNoteToolbarForm {
    void setupUi(QDialog* toolbar);

    CLuQtComboBox* textStylecomboBox = nullptr;
    QLabel* label_4 = nullptr;
    CLuQtUnitLineEdit* lineEditHeight = nullptr;
    QLabel* label_2 = nullptr;
    CLuQtUnitLineEdit* lineEditAngle = nullptr;
    CLuQtColorComboBox* colorComboBox = nullptr;
    QToolButton* pbAddField = nullptr;
    QToolButton* btnMore = nullptr;
    QFrame* line = nullptr;

    QToolButton* btnUndo = nullptr;
    QToolButton* btnRedo = nullptr;
    QToolButton* btnCopy = nullptr;
    QFrame* line_10 = nullptr;
    QToolButton* btnCut = nullptr;
    QToolButton* btnPaste = nullptr;
    QToolButton* btnToUppercase = nullptr;
    QFrame* line_7 = nullptr;
    QToolButton* btnToLowercase = nullptr;
    QFrame* line_8 = nullptr;
    QToolButton* btnAlignment = nullptr;
    QFrame* line_6 = nullptr;
    QLabel* label_3 = nullptr;
    CLuQtUnitSpinBox* obliqueSpinBox = nullptr;
    QLabel* label_5 = nullptr;
    CLuQtUnitSpinBox* widthSpinBox = nullptr;
    QToolButton* helpPushButton = nullptr;
    QFrame* line_9 = nullptr;
    QToolButton* closePushButton = nullptr;
};
