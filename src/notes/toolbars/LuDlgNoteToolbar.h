#pragma once

#include "notes/toolbars/LuDlgToolbar.h"
#include "notes/toolbars/LuNoteToolbarForm.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/text/OdGiTextStyle.h"

#include <QIcon>
#include <QMetaObject>

#include <vector>

class CLuDatabase;
class CLuNoteEditor;
class QMenu;
class QToolButton;

/// The full formatting tool bar that floats above a note while it is edited in place: text style, font, height,
/// emphasis, colour and character factors; undo, the clipboard and case; line spacing, paragraph alignment, lists,
/// justification and symbols; and the button that accepts the note. It never edits glyphs itself: a change either
/// calls the tracker's active editor or goes to the tracker as a formatting code, and the tracker shows the caret's
/// format back through `updateControls`.
class CLuDlgNoteToolbar : public CLuDlgToolbar {
    Q_OBJECT

public:
    /// A help topic of 0 is the note tool bar's own. The entity is the edited MText.
    CLuDlgNoteToolbar(CLuNoteEditorTracker* tracker, OdDbEntityPtr& entity, int helpId);
    ~CLuDlgNoteToolbar() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void removeHeight(double height) override;
    void addHeight(double height) override;
    void addHeight(const CLuString& text) override;
    OdString heightComboHistory() override;
    void clearComboFocus() override;
    void refreshAlignmentMenu() override;
    void initControls(CLuDocument* document) override;
    void connectSignals() override;
    void disconnectSignals() override;
    void enableUndo(bool on) override;
    void enableRedo(bool on) override;
    bool isFontExist(const CLuString& name) override;
    bool getToolbarControlsFocussed() const override { return m_bToolbarControlsFocussed; }
    void setToolbarControlsFocussed(bool focussed) override { m_bToolbarControlsFocussed = focussed; }
    bool carriesListChanges() const override { return true; }
    void refreshBulletMenu() override;

    // Character formatting

    void fillTextStyleCombobox();
    void applyTextStyle(OdDbTextStyleTableRecordPtr record, bool);
    QString currentFontName() const;
    void heightChanged();
    void populateFontHeightCombo(CLuDatabase* database);
    void UpdateControlsForSelection();
    const OdGiTextStyle& workingStyle() const { return m_textStyle; }

    // Paragraphs

    void updateAlignmentButtons();
    void UpdateParagraphButton();
    void updateSelectionWithBullets(bool hadList);
    void updateBullets(int oldKind, int newKind);
    void addTabMarker();
    int getBaseLine() const;
    bool numbered() const;
    bool bulleted() const;
    bool alphaUpper() const;
    bool alphaLower() const;
    bool bolletMenuOff() const;

    /// Fills the menu with the symbols; attached to the context menu as its submenu when `attach`. Gives the context
    /// menu back.
    QMenu* setupSpecialCharsMenu(QMenu* menu, QMenu* contextMenu, bool attach);

    /// The heights offered since the application started, typed or met at the caret: every new tool bar offers them.
    static std::vector<double>& fontHeightList();

    /// The form's widgets, for the tracker and for tests.
    CLuNoteToolbarForm ui;

signals:
    void currentStyleChanged(OdGiTextStyle style, int code);
    void updateStyleName(OdGiTextStyle style);
    void currentStyleChanged(int code);
    void updateAlignment(int attachment);

public slots:
    void RejectDialog() {}
    void clicked_accept();
    void clicked_bold();
    void clicked_italic();
    void clicked_overline();
    void clicked_underline();
    void clicked_strikeThrough();
    void clicked_ruler();
    void clicked_numbered();
    void clicked_bulleted();
    void updateLower();
    void updateUpper();
    void updateOff();
    void clicked_upperCase();
    void clicked_lowerCase();
    void clicked_paragraph();
    void clicked_AddRemoveSpaceBefore();
    void clicked_AddRemoveSpaceAfter();
    void insertField();
    void editField();
    void fontChanged(int index);
    void styleChanged(int index);
    void setCurrentHeight(int index);
    void textColor();
    void updateControls(OdGiTextStyle giStyle);
    void updateControls(OdCmColor color);
    virtual void clicked_More();
    void clicked_Oblique(double value);
    void clicked_Tracking(double value);
    void clicked_Width(double value);
    void popupSpecialMenu();
    void popupAlignmentMenu();
    void setupAlignmentMenu();
    void setupParaAlignmentMenu();
    void popupBulletMenu();
    void popupParaAlignmentMenu();
    void setupParagraphMenu();
    void popupParagraphMenu();
    void insertSpecialChar();
    void othersSpecialChars();
    void insertNonBreakingSpace();
    void fontHighlighted(int index);
    void obliqueChanged();
    void trackingFactorChanged();
    void widthFactorChanged();
    void clicked_alignLeft();
    void clicked_alignCenter();
    void clicked_alignRight();
    void clicked_alignJustify();
    void clicked_doStack();
    void clicked_multipleLineSpace1_0();
    void clicked_multipleLineSpace1_5();
    void clicked_multipleLineSpace2_0();
    void clicked_multipleLineSpace2_5();
    void clicked_multipleLineSpace3_0();
    QMenu* setupBulletMenu(QMenu* parent = nullptr, bool bPopup = false);

protected:
    bool keyPressed(QObject* watched, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// Whether `connectSignals` joins that control to its slot: every control here.
    virtual bool connectsControl(const QObject* control) const;

private:
    void setupSpecialCharsMenu();
    void installFilters();
    void replaceIcons();
    bool isValueField(const QObject* watched) const;
    /// Shows the text's style in the style box, without acting on it.
    void selectEntityStyle();
    /// Bold, or else italic, turned the other way in the working format.
    void toggleFontFlag(bool bold);
    /// Shows the tip of a disabled emphasis button at the button, for a key that asked for what it cannot do.
    void showWhyEmphasisIsOff(QToolButton* button);
    void setParaAlignment(int alignment);
    void setLineSpacingFactor(double factor);
    void toggleParagraphSpace(bool before);
    /// One of the four list commands: its flag and the kind it makes.
    void setListKind(bool CLuDlgNoteToolbar::*flag, int kind);
    void readListKind();
    /// Selects the height's row, adding one when the box has none.
    void showHeight(double height);

    QMenu* m_pSpecialCharsMenu = nullptr;
    QMenu* m_pAlignmentMenu = nullptr;
    QMenu* m_pParaAlignmentMenu = nullptr;
    QMenu* m_pParagraphMenu = nullptr;
    QMenu* m_pBulletMenu = nullptr;
    OdGiTextStyle m_textStyle;
    OdDbEntityPtr m_pEntity;
    bool m_bNumbered = false;
    bool m_bLowercase = false;
    bool m_bUppercase = false;
    bool m_bBulleted = false;
    bool m_bFontListKeyNavigation = false;
    bool m_bToolbarControlsFocussed = false;
    bool m_bStackMode = true;
    int m_nParaAlignment = 0;
    bool m_bHeightEdited = false;
    /// While a list command runs: whether the selection's first paragraph had a label before the command.
    bool m_selectionStartHadLabel = false;
    /// The connections that `connectSignals` makes and `disconnectSignals` takes away again.
    std::vector<QMetaObject::Connection> m_controlConnections;
};
