#pragma once

#include "dyninput/LuDynamicInputValues.h"

#include <QString>
#include <QTextEdit>

#include <utility>
#include <vector>

class CLuCustomMenu;
class CLuDocument;
class CLuDynamicInputTracker;
class CLuInputBase;
class QAction;
class QToolButton;

/// The read-only rich-text box in which dynamic input shows the prompt of the waiting request at the cursor.
///
/// It keeps the request's keywords as pairs of the text shown in its menu and the answer that the keyword sends,
/// rebuilt from the request's prompt whenever they are read. While there are any, a small button at its right end
/// says so, and its keyword menu lets the user pick one. The mouse over it is the drawing's.
/// The box owns its button and menu; the prompt input that made it owns the box.
class CLuCustomInputBox : public QTextEdit {
    Q_OBJECT

public:
    using KeywordMap = std::vector<std::pair<QString, QString>>;

    CLuCustomInputBox(CLuDocument* document, CLuInputBase* input, LuDynamicInputValues::eInputType type,
                      LuDynamicInputValues::eInputMode mode);
    ~CLuCustomInputBox() override;

    /// Font, colours and translucency from the dynamic-input preferences.
    void updatePreferences();
    /// Rebuilds the keywords and shows the keyword button exactly while there are any.
    void updateIcon();
    void updateControl();
    /// The default comes first when it is none of the keywords shown. In a keyword request its answer is empty: it
    /// answers as Enter does, with the request's own default keyword, which the text shown need not name.
    void createKeywordMap();
    KeywordMap getKeywordMap();
    /// Answers the waiting request with the answer of a pair: as typed text, or as Enter when it is empty.
    static void sendKeywordAnswer(const QString& answer);

    /// An image of the whole box while it is shown; a null pixmap otherwise.
    QPixmap pixmap();

    /// Adds a paragraph and fits the box to its text.
    void appendTextString(const QString& text);
    void resizeControl();

    LuDynamicInputValues::eInputMode inputMode() const { return m_inputMode; }
    void setInputMode(LuDynamicInputValues::eInputMode mode) { m_inputMode = mode; }
    LuDynamicInputValues::eInputType inputType() const { return m_inputType; }
    void setInputType(LuDynamicInputValues::eInputType type) { m_inputType = type; }
    /// Whether the box is to be painted into the view.
    bool canDrawControl() const { return m_drawControl; }
    void setControlToDraw(bool draw) { m_drawControl = draw; }
    /// The drawing the box belongs to; `QTextEdit::document()` is its text.
    CLuDocument* drawingDocument() const { return m_document; }
    CLuInputBase* input() const { return m_input; }
    /// The tracker of the input that made the box; null for a box of no input.
    CLuDynamicInputTracker* tracker() const;
    CLuCustomMenu* keywordMenu() const { return m_menu; }
    QToolButton* keywordButton() const { return m_arrowButton; }

    bool isMenuVisible() const;
    /// The menu's top-left corner, global, raised by the box's height and 12 pixels.
    QPoint getMenuPos() const;
    /// Opens the keyword menu, only while the keyword button is shown. Returns when the menu closes.
    void showMenu();
    void hideMenu();
    void updateMenu(const CLuString& defaultKeyword);

    /// The opacity of the prompt and its menu, in percent, for the boxes' transparency (a fraction): fully opaque
    /// while dynamic input is off, and never below 60.
    static int promptOpacity(double controlTransparency);

    /// Those of the dynamic-input preferences; empty and 0 without dynamic input.
    QString getFontFamily() const;
    int getFontSize() const;

    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    /// Answers the waiting request with the keyword of the chosen menu item.
    void slot_acceptKeyword(QAction* action);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createIcons();

    LuDynamicInputValues::eInputMode m_inputMode;
    LuDynamicInputValues::eInputType m_inputType;
    bool m_drawControl = false;
    QToolButton* m_arrowButton = nullptr;
    KeywordMap m_keywordMap;
    CLuDocument* m_document;
    CLuInputBase* m_input;
    CLuCustomMenu* m_menu = nullptr;
};
