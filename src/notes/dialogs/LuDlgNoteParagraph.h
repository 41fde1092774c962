#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"
#include "notes/LuTabulation.h"

#include <QItemSelection>

#include <array>
#include <memory>

class CLuNoteEditor;
class CLuNoteLine;
class CLuQtUnitLineEdit;
class QStandardItemModel;
class Ui_LuDlgNoteParagraph;

/// "Paragraph Options": the alignment, indents, tab stops, paragraph spacing and line spacing of the caret's
/// paragraph or of the selected ones. Everything is read from the editor once, when the dialog is made, checked
/// against limits that follow the text height, and written through the editor's paragraph operations on Ok only.
///
/// The lines keep indents in text heights; the dialog shows them, and the "At least" and "Exactly" spacings, in
/// drawing units. The editor is not owned.
class CLuDlgNoteParagraph : public CLuDialog {
    Q_OBJECT

public:
    /// The parent is the tool bar that opens the dialog, of whichever kind.
    CLuDlgNoteParagraph(QWidget* toolbar, CLuNoteEditor* editor);
    ~CLuDlgNoteParagraph() override;

    int GetHelpId() const override { return 1297; }

    void updateControls();
    void loadSettings();
    void loadLineParaAlignment();
    void loadLineIndentation();
    void loadLineTabs();
    void loadLineParaSpacing();
    void loadLineSpacing();

    void addTabItem(const CLuTabulation& tab);
    void updateTabControls();

    /// Each check that fails says why and gives false.
    bool validateControls();
    bool lineSpacingValidation();
    bool lineParaSpacingValidation();
    bool indentationValidation(bool& firstLineError, CLuString& message);

    void saveSettings();
    void saveSettingLineAlignment();
    void saveSettingLineSpacing();
    void saveSettingsLineParaSpacing();
    void saveSettingLineIndent();
    void saveSettingsLineTabs();

    bool hasSelection() const;
    /// The first and last line concerned, in order: the selection's, or the caret's line twice.
    void getLimits(int& first, int& last) const;
    /// The first line concerned, whose settings the dialog shows; null when the editor has no such line.
    const CLuNoteLine* firstLine() const;

public slots:
    void onOk();
    void OnCancel();
    void lineSpacingIndexChanged(int index);
    /// Whether a listed stop shows the same position.
    bool checkDuplicate(double position);
    void addTabs(bool);
    void deleteTabs(bool);
    void deleteAllTabs(bool);
    void handleSelectionChanged(const QItemSelection& selected);
    void selectionChanged(const QModelIndex& index);
    void tabClicked(bool);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The order of the last good values.
    enum Field { kBefore, kAfter, kAt, kLeft, kRight, kFirstLine, kFieldCount };

    double textHeight() const;
    CLuString distance(double value) const;
    /// The number a text means in the drawing's units; none for a text that cannot be read.
    std::optional<double> parseDistance(const QString& text) const;
    /// What a field now holds: its text read, else the value it last accepted.
    double valueOf(const CLuQtUnitLineEdit* field) const;
    std::array<CLuQtUnitLineEdit*, kFieldCount> fields() const;
    void rememberGoodValues();
    void restoreGoodValues();
    void warn(const QString& message);
    CLuTabulationArray listedTabs() const;

    std::unique_ptr<Ui_LuDlgNoteParagraph> m_form;
    CLuNoteEditor* m_editor = nullptr;
    QWidget* m_toolbar = nullptr;
    QStandardItemModel* m_tabs = nullptr;
    int m_alignment = 0;
    double m_spaceBefore = 0;
    double m_spaceAfter = 0;
    int m_lineSpacingIndex = 0;
    double m_lineSpacingValue = 1.0;
    double m_right = 0;
    double m_firstLine = 0;
    double m_left = 0;
    std::array<double, kFieldCount> m_goodValues{};
    /// The tab stops as they were loaded, to write them only when the list changed.
    CLuTabulationArray m_loadedTabs;
    bool m_validateOnFocus = true;
    bool m_lineSpacingChanged = false;
    bool m_validating = false;
};
