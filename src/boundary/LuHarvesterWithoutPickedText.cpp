/*
 * Sorts text rectangles by whether the pick point lies in them and passes each to one of two
 * virtual methods. The base class emits the rectangles that miss the point and only records a hit,
 * while CLuPickedTextHarvester emits just the hit. The pick point must therefore be set before
 * drawing starts.
 */
#include "boundary/LuHarvesterWithoutPickedText.h"
#include "boundary/LuPickedTextHarvester.h"

#include "sdk/entities/dimensions/OdDbFcf.h"

CLuHarvesterWithoutPickedText::CLuHarvesterWithoutPickedText(OdDbDatabase* database, const OdGeMatrix3d& plane)
    : CLuBoundaryHarvesterOverall(database, plane)
{}

void CLuHarvesterWithoutPickedText::textProc(const OdGiFrame& frame, const OdString& text, const OdGiTextStyle& style,
                                             bool raw)
{
    const OdGiDrawable* drawable = currentDrawable();
    if (drawable && drawable->isKindOf(OdDbFcf::desc()))
        return;
    CLuBoundaryHarvesterOverall::textProc(frame, text, style, raw);
}

void CLuHarvesterWithoutPickedText::processTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix)
{
    // The test below reads points[2], so shorter outlines are treated as not picked.
    if (!m_bIgnorePickedText || count < 3) {
        processNormalTextRectangle(count, points, matrix);
        return;
    }
    // The corners are given in the matrix's own coordinates, so the pick point is brought there
    // rather than the corners out.
    const OdGePoint3d pick = matrix.inverse() * m_ptPick;
    const OdGeExtents3d box(points[0], points[2]);
    if (box.contains(pick))
        processPickedTextRectangle(count, points, matrix);
    else
        processNormalTextRectangle(count, points, matrix);
}

void CLuHarvesterWithoutPickedText::processNormalTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix)
{
    emitRectangle(count, points, matrix);
}

void CLuHarvesterWithoutPickedText::processPickedTextRectangle(int, OdGePoint3d*, OdGeMatrix3d&)
{
    // Nothing here lowers the flag again, so one hit holds for later texts too.
    m_bPickInsideText = true;
}

void CLuPickedTextHarvester::processNormalTextRectangle(int, OdGePoint3d*, OdGeMatrix3d&)
{
    // Only the text under the pick point counts.
}

void CLuPickedTextHarvester::processPickedTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix)
{
    emitRectangle(count, points, matrix);
}
