#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"
#include "notes/LuAutoStackSettings.h"

#include <QButtonGroup>

#include <memory>

class CLuNoteEditor;
class CLuNoteGlyph;
class CLuPreviewWidget;
class Ui_LuDlgNoteStack;

/// The note editor's dialog for stacked text, in one of two modes.
///
/// Stack Properties edits one stack glyph of the open editor: its upper and lower text, its kind, its size and the
/// editor's stack alignment, with a preview. AutoStack Defaults edits how typed fractions are stacked; those settings
/// go to the preferences on Ok. The last confirmed properties are remembered for the process, so that the next stack
/// starts from them.
///
/// The dialog changes the glyph and the editor only on Ok; it owns neither.
class CLuDlgNoteStack : public CLuDialog {
    Q_OBJECT

public:
    /// The parent is the note tool bar when there is one. The glyph may be null in the AutoStack mode
    /// (`properties` false).
    CLuDlgNoteStack(QWidget* toolbar, CLuNoteEditor* editor, CLuNoteGlyph* glyph, bool properties);
    ~CLuDlgNoteStack() override;

    /// Shows the dialog modally: 1 when the user confirmed it, else 0.
    static int run(QWidget* parent, CLuNoteEditor& editor, CLuNoteGlyph* glyph, bool properties);

    bool showAutoStackDialog() const { return m_settings.showDialog; }
    bool removeBlankSpace() const { return m_settings.removeBlank; }
    bool isAutoStackEnabled() const { return m_settings.enabled; }
    bool autoStackDiagonally() const { return m_settings.diagonal; }

    /// 1993 while the properties are shown, 1992 for the AutoStack defaults.
    int GetHelpId() const override;

    /// A text for one side of a stack, with a backslash before each character that would end or split it.
    static CLuString escapeStackText(const CLuString& text);

    /// The remembered values of the last confirmed stack, for the process.
    static CLuString s_szNumerator;
    static CLuString s_szDenominator;
    static CLuString s_scale;
    /// -1 for none yet.
    static int s_position;
    /// 64 for none yet.
    static int s_type;

public slots:
    void stackPropCheckBox(bool);
    void autoStackCheckBox(bool);
    void autoStackUseSetting(int state);
    void autoStackDiagonalFrac(bool checked);
    void autoStackHorizontalFrac(bool checked);
    void autoStackOnCheckbox(bool on);
    void autoStackRemoveBlank(bool on);
    void autoStackOk();
    void autoStackCancel();
    void stackPropDecimalFrac(bool checked);
    void stackPropDiagonalFrac(bool checked);
    void stackPropHorizontalFrac(bool checked);
    void stackPropToleranceFrac(bool checked);
    void stackPropAlignChange(int index);
    void onTextChanged(const QString&);

private:
    void initSettings();
    void saveSettings();
    void initStackProperties(CLuNoteGlyph* glyph);
    void stackPreview(wchar_t type);
    void setStackType(wchar_t type);
    /// The position box's index for the editor's stack alignment: Top 0, Center 1, Bottom 2.
    int alignmentIndex() const;

    std::unique_ptr<Ui_LuDlgNoteStack> m_form;
    CLuNoteEditor* m_editor = nullptr;
    QWidget* m_toolbar = nullptr;
    CLuNoteGlyph* m_glyph = nullptr;
    CLuAutoStackSettings m_settings;
    int m_position = 0;
    int m_percent = 70;
    wchar_t m_stackType = L'/';
    CLuString m_numerator;
    CLuString m_denominator;
    QButtonGroup m_modeGroup;
    /// A child of the preview frame.
    CLuPreviewWidget* m_preview = nullptr;
};
