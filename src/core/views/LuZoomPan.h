#pragma once

class CLuDocument;
class CLuView;
class QPoint;
class QRect;

/// The active view, or the sheet's when that is a locked viewport. Null without a document.
CLuView* GetLuViewForZoomPan(CLuDocument* document);

/// Grows a rectangle whose y runs upwards: its top is the largest y. A default one becomes the point. Normalise the
/// result before Qt sees it.
void AddPointToRect(QRect& rect, const QPoint& point);
