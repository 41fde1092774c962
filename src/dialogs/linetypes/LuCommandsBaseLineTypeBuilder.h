#pragma once

#include "kernel/core/LuString.h"

#include <functional>
#include <optional>
#include <vector>

/// One linetype of a definition file as far as its header line tells: "*NAME,description". The pattern line that
/// follows is the drawing SDK's to read.
class CLuCommandsBaseLineTypeBuilder {
public:
    struct Header {
        /// Without the leading "*".
        CLuString name;
        CLuString description;
    };

    /// The longest description that is kept.
    static constexpr int kDescriptionLength = 47;

    /// Removes leading white space and a ";;" comment; true when nothing is left, and the line is to be skipped.
    bool PrepareString(CLuString& line) const;
    /// Takes a prepared line that begins with "*" as a header; otherwise returns false and changes nothing.
    bool TryMeAsNameDescription(const CLuString& line);

    /// The name as read, with its "*".
    const CLuString& name() const { return m_name; }
    const CLuString& description() const { return m_description; }

    /// The headers of a file whose lines `nextLine` gives, until it gives none. A header's next line that is not empty
    /// is its pattern, whatever it holds; other lines where a header is expected are skipped.
    static std::vector<Header> readHeaders(const std::function<std::optional<CLuString>()>& nextLine);

private:
    CLuString m_name;
    CLuString m_description;
};
