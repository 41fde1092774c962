#pragma once

class CLuDocument;
struct OdGePoint3d;

/// What the trackers and dynamic input ask of the table editor, which stands above them and answers: whether a table
/// of the document is being edited in place, with a range of its cells. False for no document.
bool IsTableEditActive(CLuDocument* document);
/// The world point of the hovered cell grip of the document's active table editor; false when none is hovered.
bool GetHoveredTableGripPoint(CLuDocument* document, OdGePoint3d& point);
