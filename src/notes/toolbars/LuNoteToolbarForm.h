/*
 * Gives the note tool bar's code named access to its controls. The fields are null until `setupUi`
 * has run, and they dangle once the dialog is gone, since the form deletes nothing and is not
 * told.
 */
#pragma once

// Pointers need no more than these names; a source that uses a control includes its header itself.
class CLuQtColorComboBox;
class CLuQtComboBox;
class CLuQtFontCombobox;
class CLuQtUnitComboBox;
class CLuQtUnitSpinBox;
class QCheckBox;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QToolButton;

/// The widgets of the note tool bar, in two rows: character formatting above, editing and paragraphs below. The
/// dialog given to `setupUi` owns them as their Qt parent.
struct CLuNoteToolbarForm {
    void setupUi(QDialog* toolbar);

    // The two rows belong to the grid that `setupUi` installs. They are kept here so that a
    // control can still be added to a row later.
    QHBoxLayout* topRow = nullptr;
    QFrame* line = nullptr;
    QHBoxLayout* bottomRow = nullptr;

    // Top row from left to right; `label_4` is the picture in front of the height box.
    CLuQtComboBox* textStylecomboBox = nullptr;
    CLuQtFontCombobox* fontComboBox = nullptr;
    QLabel* label_4 = nullptr;
    CLuQtUnitComboBox* heightComboBox = nullptr;
    QToolButton* btnTextBold = nullptr;
    QToolButton* btnTextItalic = nullptr;
    QToolButton* btnTextUnderline = nullptr;
    QToolButton* btnTextOverline = nullptr;
    QToolButton* btnTextStrikethrough = nullptr;
    QToolButton* btnStack = nullptr;
    CLuQtColorComboBox* colorComboBox = nullptr;
    QCheckBox* rulerCheckBox = nullptr;
    QToolButton* pbAddField = nullptr;
    QToolButton* btnMore = nullptr;
    QToolButton* helpToolButton = nullptr;

    // Bottom row from left to right; `label`, `label_2` and `label_3` are the pictures in front of
    // the slant, tracking and width boxes.
    QToolButton* btnUndo = nullptr;
    QToolButton* btnRedo = nullptr;
    QFrame* line_10 = nullptr;
    QToolButton* btnCopy = nullptr;
    QToolButton* btnCut = nullptr;
    QToolButton* btnPaste = nullptr;
    QFrame* line_9 = nullptr;
    QToolButton* btnToUppercase = nullptr;
    QToolButton* btnToLowercase = nullptr;
    QFrame* line_8 = nullptr;
    QToolButton* btnLineSpacing = nullptr;
    QToolButton* btnParaAlignment = nullptr;
    QToolButton* btnNumberedList = nullptr;
    QToolButton* btnAlignment = nullptr;
    QToolButton* btnSpecialChars = nullptr;
    QFrame* line_6 = nullptr;
    QLabel* label = nullptr;
    CLuQtUnitSpinBox* obliqueSpinBox = nullptr;
    QLabel* label_2 = nullptr;
    CLuQtUnitSpinBox* trackSpinBox = nullptr;
    QLabel* label_3 = nullptr;
    CLuQtUnitSpinBox* widthSpinBox = nullptr;
    QFrame* line_11 = nullptr;
    QToolButton* closeToolButton = nullptr;
};
