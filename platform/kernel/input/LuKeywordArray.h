#pragma once

#include "kernel/core/LuString.h"

#include <optional>
#include <vector>

/// The keywords of a request, in the order in which its prompt shows them.
///
/// A global name begins with an underscore. The capitals of a local name are its abbreviation ("uniform Scale").
/// Either may be followed by aliases after commas ("_?,?").
class CLuKeywordArray {
public:
    struct Keyword {
        CLuString global;
        CLuString local;
    };

    CLuKeywordArray() = default;
    /// From local names; the global name of "Undo" is "_Undo".
    CLuKeywordArray(std::initializer_list<const char*> localNames);

    void push_back(const CLuString& global, const CLuString& local) { m_keywords.push_back({global, local}); }
    void clear() { m_keywords.clear(); }
    bool empty() const { return m_keywords.empty(); }
    int size() const { return static_cast<int>(m_keywords.size()); }
    const Keyword& operator[](int index) const { return m_keywords.at(index); }
    auto begin() const { return m_keywords.begin(); }
    auto end() const { return m_keywords.end(); }

    enum class Match {
        Whole,  ///< A name, an alias or the abbreviation.
        Prefix, ///< Failing those, the beginning of a name.
    };
    /// The global name, without its aliases, of the keyword that a typed text means in any case.
    std::optional<CLuString> Find(const CLuString& typed, Match match = Match::Prefix) const;
    /// "Undo/Close"
    CLuString GetDisplayText() const;

private:
    std::vector<Keyword> m_keywords;
};
