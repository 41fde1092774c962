#pragma once

class CLuDocument;
class CLuSelectionSets;

/// The registry of the selection sets of a document, which the document owns. The documents answer it, so that a
/// selection set needs no more of a document than this.
CLuSelectionSets& LuDocumentSelectionSets(CLuDocument* document);
