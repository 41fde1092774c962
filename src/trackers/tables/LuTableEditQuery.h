#pragma once

class CLuDocument;

/// What the trackers and dynamic input ask of the table editor, which stands above them and answers: whether a table
/// of the document is being edited in place, with a range of its cells. False for no document.
bool IsTableEditActive(CLuDocument* document);
