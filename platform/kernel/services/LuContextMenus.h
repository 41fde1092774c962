#pragma once

class CLuDocument;
class QPoint;

/// Shows, at a global point, the right-click menu of the innermost running command of the document, from the UI
/// manager of the system services; false when that command has no menu. The trackers ask it without knowing menus.
bool LuShowCommandContextMenu(CLuDocument* document, const QPoint& global);
