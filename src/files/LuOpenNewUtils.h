#pragma once

#include "kernel/core/LuString.h"
#include "kernel/documents/LuFileData.h"

#include <vector>

/// The kinds of file that the Open and New dialogs offer: their descriptions, patterns and filter strings, and the
/// extension of a remembered or chosen filter. A filter string pairs each description with its pattern, each part
/// followed by "&" and the whole closed by "&&", as Save As writes it. Stateless.
///
/// Open modes: 2 offers DXF alone, 3 the web format alone, 0 everything, any other value everything but the web
/// format. The native format is offered where the product has one, DAE where the feature flags ask for it.
class CLuOpenNewUtils {
public:
    /// Appends the descriptions of the kinds `mode` offers, and their patterns when asked; returns the number of
    /// descriptions afterwards.
    static int GetOpenOptions(int mode, std::vector<CLuString>& descriptions, std::vector<CLuString>* patterns);
    /// Appends the pairs, then "All files (*.*)" with "*.*", and closes the string. `patterns` holds at least as many
    /// entries as `descriptions`; the descriptions past the last pattern are left out.
    static void GetFilterOpen(const std::vector<CLuString>& descriptions, const std::vector<CLuString>& patterns,
                              CLuString& filter);
    /// The remembered Open filter, numbered as in the list of mode 0 followed by All files (DWG 0, DXF 1, ...), and
    /// its extension without the dot ("*" for All files). One that `mode` does not offer becomes 0 and "dwg".
    static void GetOpenOptionIndex(int mode, int& index, CLuString& extension);

    /// Appends the four kinds a new drawing can be made from; `mode` is ignored.
    static int GetNewOptions(int mode, std::vector<CLuString>& descriptions, std::vector<CLuString>* patterns);
    /// Appends the pairs and closes the string, with no All files entry.
    static void GetFilterNew(const std::vector<CLuString>& descriptions, const std::vector<CLuString>& patterns,
                             CLuString& filter);
    /// The extension and type of the New filter at `index`; an index out of range becomes 0, the template.
    static void GetNewOptionIndex(int mode, int& index, CLuString& extension, CLuFileData::FileType& fileType);
};
