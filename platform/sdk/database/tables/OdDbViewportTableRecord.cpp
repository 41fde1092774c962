/*
 * Passes a tiled viewport through a filer and sets the size of its view. One run of calls serves
 * loading and saving alike, each call tying a group code to a member. The two switches of the
 * coordinate icon travel packed in one integer, and both angles go through holders that keep the
 * degrees of the file.
 */
#include "sdk/database/tables/OdDbViewportTableRecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord, "AcDbViewportTableRecord", "VPORT");

namespace {

void describeUcsIcon(OdDbFiler& filer, OdDbViewportAids& aids)
{
    enum { kVisible = 1, kAtOrigin = 2 };
    int icon = (aids.ucsIconVisible ? kVisible : 0) | (aids.ucsIconAtOrigin ? kAtOrigin : 0);
    // The bits are unpacked only when a value was loaded, so without one both switches keep their
    // state. Visible but not at the origin packs as 1, both together as 3.
    if (filer.field(74, icon) && filer.isLoading()) {
        aids.ucsIconVisible = icon & kVisible;
        aids.ucsIconAtOrigin = icon & kAtOrigin;
    }
}

} // namespace

void OdDbViewportTableRecord::describe(OdDbFiler& filer)
{
    OdDbAbstractViewTableRecord::describe(filer);
    describeName(filer, "AcDbViewportTableRecord");
    filer.field(10, m_lowerLeft);
    filer.field(11, m_upperRight);
    filer.field(12, m_viewCenter);
    filer.field(13, m_aids.snapBase);
    filer.field(14, m_aids.snapIncrement);
    filer.field(15, m_aids.gridIncrement);
    filer.field(16, m_viewDirection);
    filer.field(17, m_viewTarget);
    // A view's height is never nought: a close view rounded to it would read back as one of another size.
    if (!filer.exact(40, m_viewHeight) && filer.isLoading())
        filer.field(45, m_viewHeight);
    filer.exact(41, m_aspectRatio);
    // Millimetres of a camera's lens, not the drawing's units.
    filer.exact(42, m_lensLength);
    filer.field(43, m_frontClip);
    filer.field(44, m_backClip);
    m_snapAngleInFile.describeDegrees(filer, 50, m_aids.snapAngle);
    m_twistInFile.describeDegrees(filer, 51, m_twist);
    describeViewMode(filer, 71);
    filer.field(72, m_aids.circleSides);
    describeUcsIcon(filer, m_aids);
    filer.field(75, m_aids.snapOn);
    filer.field(76, m_aids.gridOn);
    filer.field(77, m_aids.snapIsometric);
    filer.field(78, m_aids.snapIsoPair);
    filer.field(281, m_renderMode);
    filer.field(65, m_aids.ucsPerViewport);
    describeUcs(filer);
    // For an earlier version both grid settings are passed over and keep what the members hold.
    if (filer.version() >= OdDb::kDwgR2007) {
        filer.field(60, m_aids.gridDisplay);
        filer.field(61, m_aids.gridMajor);
    }
}

void OdDbViewportTableRecord::setViewSize(double width, double height)
{
    // Written as a negation so that NaN is refused too.
    if (!(width > 0))
        throw OdError(eInvalidInput);
    // Goes first because it refuses a height that is not positive, before the division below. A
    // size of 30 by 20 gives the ratio 1.5.
    setViewHeight(height);
    adoptAspectRatio(width / height);
}
