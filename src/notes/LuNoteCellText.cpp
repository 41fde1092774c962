#include "notes/LuNoteCellText.h"

#include "notes/LuNoteEditor.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QCoreApplication>

std::array<OdGePoint3d, 4> orderedCellCorners(std::array<OdGePoint3d, 4> corners)
{
    if (corners[0].x > corners[1].x) {
        std::swap(corners[0], corners[1]);
        std::swap(corners[2], corners[3]);
    }
    if (corners[2].y > corners[0].y) {
        std::swap(corners[0], corners[2]);
        std::swap(corners[1], corners[3]);
    }
    return corners;
}

namespace {

[[noreturn]] void refuseCellEdit()
{
    // The drawing keeps a table as the picture its file holds, without cells whose text, style and size the
    // stand-in MText could take.
    throw OdError(eNotApplicable,
                  QCoreApplication::translate("CLuNoteEditor", "The text of a table cell cannot be edited: tables "
                                                               "are kept as they were read, without their cells."));
}

} // namespace

void CLuNoteEditor::initCellText(OdSmartPtr<OdDbMText>)
{
    refuseCellEdit();
}

OdSmartPtr<OdDbMText> CLuNoteEditor::tableCellToMtext(OdDbObjectId, int, int)
{
    refuseCellEdit();
}
