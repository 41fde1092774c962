#pragma once

#include "sdk/geometry/OdGePoint3d.h"

class OdGiTextStyle;
class OdString;

/// How the note editor measures a glyph's text: with the drawing's own text metrics, in the active drawing.
namespace CLuNoteTextMetrics {

/// The corners of the ink and the point where the next text would begin, in drawing units from the text's origin.
struct Extents {
    OdGePoint3d min;
    OdGePoint3d max;
    OdGePoint3d end;
};

Extents measure(const OdGiTextStyle& style, const OdString& text);

} // namespace CLuNoteTextMetrics
