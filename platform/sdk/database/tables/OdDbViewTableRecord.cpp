#include "sdk/database/tables/OdDbViewTableRecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbViewTableRecord, OdDbAbstractViewTableRecord, "AcDbViewTableRecord", "VIEW");

void OdDbViewTableRecord::describe(OdDbFiler& filer)
{
    OdDbAbstractViewTableRecord::describe(filer);
    describeName(filer, "AcDbViewTableRecord");
    // Never nought: a close view rounded to it would read back as one of another size.
    filer.exact(40, m_viewHeight);
    filer.field(10, m_viewCenter);
    // The file holds the width, which the ratio times the height gives back only within a rounding; to every place,
    // as the ratio would else be another one, or nought.
    filer.exact([&] {
        return m_widthInFile.describe(
            filer, 41, m_aspectRatio, [&](double ratio) { return ratio * m_viewHeight; },
            [&](double width) { return width / m_viewHeight; });
    });
    filer.field(11, m_viewDirection);
    filer.field(12, m_viewTarget);
    // Millimetres of a camera's lens, not the drawing's units.
    filer.exact(42, m_lensLength);
    filer.field(43, m_frontClip);
    filer.field(44, m_backClip);
    m_twistInFile.describeDegrees(filer, 50, m_twist);
    describeViewMode(filer, 71);
    filer.field(281, m_renderMode);
    filer.converted(
        72, m_hasUcs, [&](bool) { return isUcsAssociatedToView(); }, [](bool stored) { return stored; });
    if (!filer.isFile() || isUcsAssociatedToView())
        describeUcs(filer);
    describeAidsInMemory(filer);
}
