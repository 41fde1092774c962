#pragma once

#include "sdk/geometry/OdGePoint3d.h"

class CLuDatabase;
class OdGiTextStyle;
class OdString;

/// How the note editor measures a glyph's text: with the drawing's own text metrics, in the drawing that the text is
/// in, whose standard font a style of no font of its own takes. That need not be the drawing shown.
namespace CLuNoteTextMetrics {

/// The corners of the ink and the point where the next text would begin, in drawing units from the text's origin.
struct Extents {
    OdGePoint3d min;
    OdGePoint3d max;
    OdGePoint3d end;
};

Extents measure(const CLuDatabase* database, const OdGiTextStyle& style, const OdString& text);

} // namespace CLuNoteTextMetrics
