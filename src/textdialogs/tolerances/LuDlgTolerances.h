#pragma once

#include "kernel/ui/LuDialog.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "textdialogs/tolerances/LuDlgTolerancesForm.h"

#include <map>
#include <utility>

class QStringList;

/// The modal dialog in which one geometric tolerance (feature control frame) is edited: for each of two frame
/// lines a characteristic symbol, two tolerance values with the diameter symbol and a material condition, and three
/// datum references with their conditions; below them the datum identifier and a projected tolerance zone.
///
/// All of the frame's content is its text, in which special symbols are codes of the GDT symbol font: "{\Fgdt;j}" for
/// position, and so on. The text is read into the widgets when the dialog is built and written back on OK, when it
/// differs from what the frame held: a frame whose text holds more than the widgets show keeps it until something is
/// changed. The caller owns the frame and opens it for read at least; a frame that cannot be written is said so and
/// the dialog ends rejected.
class CLuDlgTolerances : public CLuDialog {
    Q_OBJECT

public:
    /// The frame may be null: the dialog then opens empty and OK writes nothing.
    CLuDlgTolerances(OdSmartPtr<OdDbFcf> fcf, QWidget* parent = nullptr);
    ~CLuDlgTolerances() override;

    int GetHelpId() const override { return 1424; }

    // The frame's text. Lines are separated by a line feed and boxes by "%%v": up to two frame lines of six boxes,
    // the height line (the height and the projected zone's symbol) and the datum identifier, each left out when it
    // would be empty. Typed texts are copied as they stand.

    QString getFcfText() const;
    /// Sets what the text holds and leaves the rest as it was.
    void setFcfText(const QString& text);

    /// The code of a picture of the symbol table; empty for the empty picture and for any other path.
    QString getFcfIconText(const QString& path) const;
    /// The code of a characteristic symbol box's item: 1 to 14, else empty.
    QString getFcfIconTextSym(int index) const;
    /// The code of a material condition box's item: 1 to 3, else empty.
    QString getFcfIconText(int index) const;
    /// The item that a letter selects in a symbol box (`symbol`) or a material condition box; 0 for none.
    int getIndexFromChar(const QChar& letter, bool symbol) const;
    /// The part with every symbol code removed: the value that the user sees.
    QString getTextFromFcf(const QString& part) const;
    /// The picture of the part's first or last code that is of this kind ("PRECEDING", "PROJECTED", ...), else the
    /// empty picture.
    QString getImagePathFromFcf(const QString& part, const QString& kind) const;

private slots:
    void saveAndExit();

private:
    struct FrameRow;

    FrameRow frameRow(int line) const;
    QString frameLineText(const FrameRow& row) const;
    void readFrameLine(const FrameRow& row, const QStringList& boxes);
    /// The letter of a symbol code that ends the part, else none: a value that merely ends in "mm" has no material
    /// condition.
    static QChar trailingLetter(const QString& part);
    void fillIconMap();
    void useDarkPictures();

    Ui_CLuDlgTolerances m_ui;
    std::map<QString, std::pair<QChar, QString>> m_iconMap;
    QString m_strPrecedingPath;
    QString m_strProjectedPath;
    QString m_strEmptyPath;
    QString m_strLineBreak;
    QString m_strSeparator;
    OdSmartPtr<OdDbFcf> m_pFcf;
    /// What the widgets made of the frame's text when the dialog opened.
    QString m_openedText;
};
