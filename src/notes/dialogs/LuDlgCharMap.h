#pragma once

#include "kernel/ui/LuDialog.h"

#include <QString>

#include <memory>

class CharacterWidget;
class QClipboard;
class Ui_LuDlgCharMap;

/// "Character Map": the characters of a font in a grid, from which the user collects characters, each in the font
/// chosen when it was taken. "Copy and Close" puts them on the clipboard as note text with their fonts, in the note
/// editor's own format, and as plain text; the user then pastes them into the note.
class CLuDlgCharMap : public CLuDialog {
    Q_OBJECT

public:
    /// The parent is the note tool bar; the grid starts in `startFont` (the tool bar's current font), or in the first
    /// font of the list when that is empty or not offered.
    explicit CLuDlgCharMap(QWidget* parent, const QString& startFont = {});
    ~CLuDlgCharMap() override;

    /// Adds the character to the collected ones, in the font chosen now.
    void insertCharacter(const QString& character);
    void setStartToken();
    void setFontChange();
    void setFontProperties(int);
    void setEndToken();
    /// Copies and closes, as the button does.
    void copyPastebtnClicked();
    /// Scrolls the grid so that the point shows, with 50 pixels around it.
    void updateScroll(int x, int y);
    /// The note text that the last copy wrote.
    const QString& clipboardData() const { return m_strClipboardData; }

signals:
    void updateCopyPaste();

public slots:
    void updateInsertedCharacter(const QString& character);
    void updateClipboard();
    void textEditTextChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CharacterWidget* m_pCharacterWidget = nullptr;
    QClipboard* m_pClipboard = nullptr;
    QString m_strClipboardData;
    std::unique_ptr<Ui_LuDlgCharMap> m_form;
};
