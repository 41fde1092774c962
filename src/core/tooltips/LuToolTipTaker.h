#pragma once

#include "core/state/LuPerDocument.h"

class CLuString;

class CLuToolTipTaker;
extern template class CLuPerDocument<CLuToolTipTaker>;

/// Something at a document's cursor, such as dynamic input, that may show tooltips in place of their labels. It is
/// asked for as long as it lives.
class CLuToolTipTaker : public CLuPerDocument<CLuToolTipTaker> {
public:
    /// True when it shows the text. An empty text says that the tooltip has gone.
    virtual bool processTooltip(const CLuString& text, bool force) = 0;

protected:
    explicit CLuToolTipTaker(const CLuDocument* document) : CLuPerDocument(document) {}
    ~CLuToolTipTaker() = default;
};
