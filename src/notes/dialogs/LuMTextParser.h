#pragma once

#include "kernel/core/LuString.h"
#include "kernel/documents/LuDocument.h"
#include "notes/dialogs/LuMTextSpecialChar.h"
#include "notes/dialogs/LuTextBlockStyle.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QList>
#include <QTextOption>

#include <map>
#include <memory>
#include <optional>

class QTextBlockFormat;
class QTextDocument;
class QTextEdit;
class QTextStream;

/// Converts between the contents of one MText and the rich-text document in which the note dialogs edit it.
///
/// There is one converter at a time, made by the dialog or toolbar that opened last: `createInstance` deletes the one
/// before it, so a holder of `getInstance` fetches it again after another is made. The converter holds the entity,
/// its document and the entity's "TEXT" field while it lives. Its members are read by the dialogs and toolbars.
class CLuMTextParser {
public:
    static void createInstance(const OdSmartPtr<OdDbMText>& mtext, const OdSmartPtr<CLuDocument>& document);
    /// Null before the first and after `destroyInstance`.
    static CLuMTextParser* getInstance();
    static void destroyInstance();
    /// Takes the current converter away, leaving none; null when there is none.
    static std::unique_ptr<CLuMTextParser> takeInstance();
    /// Makes `parser` current, deleting the one before; null leaves none.
    static void setInstance(std::unique_ptr<CLuMTextParser> parser);

    CLuMTextParser(const OdSmartPtr<OdDbMText>& mtext, const OdSmartPtr<CLuDocument>& document);
    ~CLuMTextParser();
    CLuMTextParser(const CLuMTextParser&) = delete;
    CLuMTextParser& operator=(const CLuMTextParser&) = delete;

    void setupSpecialChars();
    /// The family that shows a shape font: that of "<base name>M.ttf" when the support files have one, else "Courier".
    CLuString getReplacementFont(const CLuString& fontFile);
    void setFontName(CLuTextBlockStyle& style, const CLuString& font, bool isShx);
    QColor toQColor(OdCmColor color) const;
    static OdCmColor toCmColor(const QColor& color);
    /// As the current converter shows the colour; without one, as the palette does, ByLayer and ByBlock as colour 7.
    static QColor showColor(const OdCmColor& color);

    // Reading the entity into a text edit.

    /// False when the contents are empty. The edit is expected to be empty.
    bool read(QTextEdit* edit);
    /// The characters up to the terminator, or to the end, without it. With "%" as terminator, reading goes on to a
    /// "%" that follows ">", so that a value holding a "%" stays whole.
    static QString getTagValue(QTextStream& stream, QChar terminator);

    // Writing the document back.

    /// False, with the entity unchanged, when the user refuses to cut an over-long text.
    bool write(QTextDocument* document);
    QString toMTextFormatString(const QTextBlockFormat& format, const QTextBlockFormat& previous);
    QString toMTextFormatString(const QTextCharFormat& format, const QTextCharFormat& previous) const;
    QString toMTextPlainText(const QTextCharFormat& format, const QString& text) const;
    /// Appends the text that an input method is composing, underlined, to the entity's contents.
    void addPreEditStr(CLuString text);
    static QString toUnicodeHex(unsigned int codePoint);

    QList<CLuMTextSpecialChar> m_specialChars;
    QList<CLuMTextSpecialChar> m_symbolChars;
    /// Font file name -> application font of its replacement, -1 when that could not be loaded.
    std::map<CLuString, int> m_fontIds;
    OdDbFieldPtr m_textField;
    OdSmartPtr<OdDbMText> m_mtext;
    OdSmartPtr<CLuDocument> m_document;
    /// Editor point sizes per drawing unit of height.
    double m_heightScale = 0.0;
    CLuTextBlockStyle m_baseStyle;
    bool m_firstParagraphCode = false;
    int m_defaultAlignment = 0;
    int m_alignment = 0;
    double m_leftMargin = 0.0;
    double m_rightMargin = 0.0;
    double m_firstLineIndent = 0.0;
    QList<QTextOption::Tab> m_tabs;
    /// The indents and tab positions of the paragraph codes being read are in text heights when the first code
    /// says so with its "x", else in drawing units. The document shows them at the size of its text.
    std::optional<bool> m_indentsInTextHeights;

private:
    /// Editor point sizes per drawing unit, also before a read.
    double pointsPerUnit() const;

    /// The text height that `write` gives the entity; paragraph codes are written in it.
    double m_writingHeight = 0.0;

    struct Written;

    void setUpEditor(QTextEdit& edit, const OdString& contents);
    void takeTextStyle();
    /// The entity's text height, or 1 for an entity that has none yet.
    double textHeight() const;
    Written compose(QTextDocument& document);
    void store(const Written& written);
    void openForWrite();
};
