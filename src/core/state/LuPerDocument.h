#pragma once

#include <algorithm>
#include <vector>

class CLuDocument;

/// The base of a kind of object that speaks for one document while it lives, so that a lower layer can ask a higher
/// one without knowing it: the higher one derives from the kind and makes one for each document it serves. Of several
/// for one document, the newest answers; a null document has none.
///
/// `Kind` derives from `CLuPerDocument<Kind>`. Each kind holds its one list in a single place: its own source file
/// instantiates the template explicitly, and its header declares that instantiation `extern`.
template <class Kind>
class CLuPerDocument {
public:
    /// The newest of the document; null when it has none.
    static Kind* Of(const CLuDocument* document);

protected:
    explicit CLuPerDocument(const CLuDocument* document);
    CLuPerDocument(const CLuPerDocument&) = delete;
    CLuPerDocument& operator=(const CLuPerDocument&) = delete;
    ~CLuPerDocument();

private:
    /// In the order they were made.
    static std::vector<CLuPerDocument*>& registered();

    const CLuDocument* m_document;
};

template <class Kind>
Kind* CLuPerDocument<Kind>::Of(const CLuDocument* document)
{
    if (!document)
        return nullptr;
    const std::vector<CLuPerDocument*>& all = registered();
    const auto found = std::find_if(all.rbegin(), all.rend(),
                                    [document](const CLuPerDocument* entry) { return entry->m_document == document; });
    return found == all.rend() ? nullptr : static_cast<Kind*>(*found);
}

template <class Kind>
CLuPerDocument<Kind>::CLuPerDocument(const CLuDocument* document) : m_document(document)
{
    registered().push_back(this);
}

template <class Kind>
CLuPerDocument<Kind>::~CLuPerDocument()
{
    std::erase(registered(), this);
}

template <class Kind>
std::vector<CLuPerDocument<Kind>*>& CLuPerDocument<Kind>::registered()
{
    static std::vector<CLuPerDocument*> entries;
    return entries;
}
