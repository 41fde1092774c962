#pragma once

#include "dyninput/LuInputBase.h"
#include "kernel/core/LuString.h"

#include <QPoint>

#include <vector>

class CLuCustomInputBox;
class CLuDocument;
class CLuDynamicInputTracker;
class CLuHitTestInfo;
class CLuTrackerContext;
class CLuUserIO;

/// The prompt of the waiting request, shown next to the cursor: one read-only box that holds an error text in bold
/// italics, the prompt line without its bracketed keywords, and a tool-tip text, one under the other. When the
/// request offers keywords the box's menu offers them too.
///
/// It takes no typed values of its own and is never locked. It owns its box, which it makes on its first visible
/// update, and finds its tracker through the active document.
class CLuPromptInput final : public CLuInputBase {
public:
    CLuPromptInput();
    explicit CLuPromptInput(CLuDynamicInputTracker* tracker);
    CLuPromptInput(const CLuPromptInput&) = delete;
    CLuPromptInput& operator=(const CLuPromptInput&) = delete;
    ~CLuPromptInput();

    /// The prompt of the waiting request as marked-up text, in which a default stands between "&lt;" and "&gt;".
    /// Requests keep plain text; empty when none waits.
    static CLuString requestPrompt(const CLuUserIO* io);

    bool validateInputBoxKey(QEvent* event, int key) override;
    int accept() override;
    void updateInputForKeyword() override;
    bool isLockedStrictly() override;

    /// Remembers the document while no box exists; the first update makes the box.
    void CreateInputBox(CLuDocument* document);
    void deleteInputBoxes();
    /// Takes the prompt of a new request; the next update places it at the cursor.
    void initialize(CLuUserIO* io);
    void GeneratePrompt(CLuUserIO* io);
    /// Strips the markup of a kernel prompt, finds its default value, and shows what is left.
    void parsePrompt(CLuString& text);
    void fillText();

    void UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    void DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    /// Whether the prompt may show. Without a context, that of the document's input point manager is taken.
    bool checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit);
    /// Hides the box when it may not show; shows nothing.
    void updateInputVisibility();
    void setVisiblity(bool show);
    /// Places the box for the cursor at `position` (view pixels) and returns where the pointer boxes begin.
    /// `extraWidth` is the width of the pointer boxes that will stand right of it.
    QPoint AlignInputBoxes(QPoint position, int extraWidth);
    bool getPromptLocation(QPoint& where);
    CLuString getPromptString() const;

    /// The default value as plain text.
    CLuString defaultvalue() const;
    void setDefaultValue(const CLuString& value) { m_defaultValue = value; }
    void setDefaultKeyword(const CLuString& keyword) { m_defaultKeyword = keyword; }
    void updateMenu();
    void showList(bool show);
    /// A shown box offers keywords, so that `showList` would open its menu.
    bool canShowList() const;
    bool isMenuVisible() const;
    bool isControlOpenedForEditing() const { return isMenuVisible(); }
    QPoint getMenuPos() const;

    /// Adds a line below the prompt until the next update; the same text twice shows once.
    void attachTooltip(const CLuString& text);
    /// Shows a text above the prompt in bold italics; an empty one removes it.
    void attachErrorPrompt(const CLuString& text);

    const std::vector<CLuCustomInputBox*>& inputBoxes() const { return m_inputBoxes; }
    const CLuString& prompt() const { return m_prompt; }
    const CLuString& tooltip() const { return m_tooltip; }
    const CLuString& errorPrompt() const { return m_errorPrompt; }
    const CLuString& defaultKeyword() const { return m_defaultKeyword; }

private:
    void hideBoxes();
    void showBoxes(bool show);
    /// The line of the prompt that the box shows: without the keyword list, which the menu offers.
    QString promptLine() const;
    /// The drawing area's rectangle in view pixels, into which the boxes must fit.
    QRect drawingArea() const;

    std::vector<CLuCustomInputBox*> m_inputBoxes;
    CLuString m_prompt;
    CLuString m_tooltip;
    CLuString m_errorPrompt;
    CLuString m_defaultValue;
    CLuString m_defaultKeyword;
    CLuString m_circlePrompt;
    CLuDocument* m_pDocument = nullptr;
    bool m_bRegenerate = false;
    QPoint m_promptLocation;
};
