#pragma once

#include "kernel/ui/LuDialog.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QTextCharFormat>

#include <memory>
#include <optional>

class CLuDatabase;
class CLuDocument;
class CLuUserIO;
class QMenu;
class QTextBlockFormat;
class Ui_CLuDlgMText;

/// The modal dialog in which a note's contents are edited as rich text.
///
/// It reads the note through the one MText converter of the process when it is built and writes the text back on OK;
/// Cancel and every other way out leave the contents as they were. A text style chosen in the dialog goes onto the
/// note at once, and every way out but OK puts the note's own style and height back. The dialog holds the note, its
/// document's database and the note's first style while it lives; the caller owns the note and reads the result there.
class CLuDlgMText : public CLuDialog {
    Q_OBJECT

public:
    /// The help id is accepted and not used: the dialog has one topic.
    CLuDlgMText(const OdSmartPtr<CLuDocument>& document, CLuUserIO* userIO, const OdSmartPtr<OdDbMText>& mtext,
                unsigned int helpId, QWidget* parent, bool forTable);
    ~CLuDlgMText() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    int GetHelpId() const override { return m_nHelpId; }

    /// Shown point sizes at or above this shrink the whole text's display scale.
    static double s_MaxFontPointSize;

    // Lists: a paragraph that starts with an item, a full stop and a tab.

    bool isList(const QString& text) const;
    /// The label after the one the text starts with ("9.\t" gives "10.\t", "az.\t" gives "ba.\t"); empty for none.
    QString nextItem(const QString& text) const;

public slots:
    void cleanup();
    void popupSpecialMenu();
    void textStyle();
    void textFamily(const QString& family);
    void textHeight(double height);
    void textBold();
    void textItalic();
    void textUnderline();
    void textOverline();
    void textColor();
    void textToUppercase();
    void textToLowercase();
    void textAlignLeft();
    void textAlignRight();
    void textAlignCenterHor();
    void textAlignTop();
    void textAlignCenterVer();
    void textAlignBottom();
    void insertSpecialChar();
    void newNumberedList();
    void newLowercaseAlphaList();
    void newUppercaseAlphaList();
    void currentCharFormatChanged(const QTextCharFormat& format);
    void clipboardDataChanged();
    void closeDialog();
    /// OK and Control+Return. The table-cell variant also stores the current cell.
    virtual void saveAndClose();
    void textChanged();
    void doPaste();
    void insertField();

protected:
    void showEvent(QShowEvent* event) override;
    /// Escape and the window's close button: the note's own style and height go back too.
    void reject() override;

    void connectSignals();
    void disconnectSignals();

    /// Gives the whole note the style's font and height, and the note the style; `force` false asks first.
    void applyTextStyle(OdDbTextStyleTableRecordPtr style, bool force);
    void mergeCharFormat(const QTextCharFormat& format);
    void mergeBlockFormat(const QTextBlockFormat& format);
    void rescaleText(double oldScale, double newScale);
    void checkScaleFactor();
    void addHorizontalAlignment(const QFlags<Qt::AlignmentFlag>& from, QFlags<Qt::AlignmentFlag>& to);
    void addVerticalAlignment(const QFlags<Qt::AlignmentFlag>& from, QFlags<Qt::AlignmentFlag>& to);

    void setupSpecialCharsMenu();
    void textReturnPressed();
    void newList(QString first);

    /// Writes a changed document into the note at its true sizes; false, with the note as it was, when the user
    /// refuses to cut a text that is too long.
    bool writeBack();
    /// The editor's points per drawing unit of height, as the converter read the note.
    double pointsPerUnit() const;

    /// The widgets, by their object names.
    std::unique_ptr<Ui_CLuDlgMText> m_ui;
    OdSmartPtr<CLuDatabase> m_pDb;
    CLuUserIO* m_pUserIO = nullptr;
    OdSmartPtr<OdDbMText> m_pMText;
    OdDbTextStyleTableRecordPtr m_pTextStyle;
    QMenu* m_pSpecialCharsMenu = nullptr;
    QTextCharFormat m_charFormat;
    double m_dScaleFactor = 1.0;
    std::int32_t m_nHelpId = kHelpId;
    CLuDocument* m_pDocument = nullptr;
    bool m_bForTable = false;

private:
    static constexpr std::int32_t kHelpId = 3081;

    /// The note as it came: every way out but OK gives it this style and height back.
    struct Opened {
        OdDbObjectId textStyle;
        double textHeight = 0.0;
    };

    void alignBlocks(Qt::Alignment own, bool horizontal);
    void restoreOpenedStyle();
    /// The drawing height that a text style gives a whole note.
    double styleHeight(const OdDbTextStyleTableRecord& style) const;
    QTextCharFormat styleCharFormat(const OdDbTextStyleTableRecord& style, double height);

    Opened m_opened;
    /// The number of the next field object that the dialog inserts; none until the first.
    std::optional<int> m_nextFieldIndex;
};
