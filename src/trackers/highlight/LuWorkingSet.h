#pragma once

class CLuDocument;
class CLuSelectionSet;

/// The objects of the reference edit under way in the document; null while none is.
CLuSelectionSet* luWorkingSetOf(const CLuDocument* document);
