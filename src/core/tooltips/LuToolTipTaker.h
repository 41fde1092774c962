#pragma once

class CLuDocument;
class CLuString;

/// Something at a document's cursor, such as dynamic input, that may show tooltips in place of their labels. It is
/// asked for as long as it lives.
class CLuToolTipTaker {
public:
    /// The newest of the document; null when it has none.
    static CLuToolTipTaker* Of(const CLuDocument* document);

    /// True when it shows the text. An empty text says that the tooltip has gone.
    virtual bool processTooltip(const CLuString& text, bool force) = 0;

protected:
    explicit CLuToolTipTaker(const CLuDocument* document);
    CLuToolTipTaker(const CLuToolTipTaker&) = delete;
    CLuToolTipTaker& operator=(const CLuToolTipTaker&) = delete;
    ~CLuToolTipTaker();

private:
    const CLuDocument* m_toolTipDocument;
};
