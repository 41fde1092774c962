/*
 * Files a linetype's name, description and dashes, and adds up the length of its pattern. The
 * total and the rotations are remembered in the form a file gave them, so that an unchanged
 * linetype can be written back with the same numbers. Setting different dashes lets go of the
 * remembered total, and from then on it is computed.
 */
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, "AcDbLinetypeTableRecord", "LTYPE");

namespace {

void describeDash(OdDbFiler& filer, OdDbLinetypeDash& dash, OdDbFileForm<double>& rotationInFile)
{
    enum Kind { kAbsoluteRotation = 1, kText = 2, kShape = 4, kUpright = 8 };

    // Text wins over a shape number if a dash has both. An upright text gives 2 + 8 = 10.
    int kind = !dash.text.isEmpty() ? kText : dash.shapeNumber != 0 ? kShape : 0;
    kind |= (dash.isRotationAbsolute ? kAbsoluteRotation : 0) | (dash.isUpright ? kUpright : 0);
    filer.field(49, dash.length);
    filer.field(74, kind);
    if (filer.isLoading()) {
        dash.isRotationAbsolute = kind & kAbsoluteRotation;
        dash.isUpright = kind & kUpright;
    }
    // A plain dash ends after its length and kind. When loading, the kind just read decides this,
    // so it must be filed before the rest.
    if (!(kind & (kText | kShape)))
        return;

    filer.field(75, dash.shapeNumber);
    filer.field(340, dash.style);
    filer.exact(46, dash.scale);
    rotationInFile.describeDegrees(filer, 50, dash.rotation);
    filer.field(44, dash.offset.x);
    filer.field(45, dash.offset.y);
    if (kind & kText)
        filer.field(9, dash.text);
}

} // namespace

void OdDbLinetypeTableRecord::setDashes(std::vector<OdDbLinetypeDash> dashes)
{
    // The same dashes again, as reloading a linetype may give, are still those whose total a file gave.
    const bool same = dashes == m_dashes;
    // The comparison above must come first, because this moves the new dashes away.
    change(m_dashes, std::move(dashes));
    m_holdsLengthInFile = m_holdsLengthInFile && same;
}

double OdDbLinetypeTableRecord::patternLength() const
{
    double length = 0;
    // Gaps are negative lengths and count in full: 0.5 and -0.25 make 0.75.
    for (const OdDbLinetypeDash& dash : m_dashes)
        length += std::abs(dash.length);
    return length;
}

bool OdDbLinetypeTableRecord::isPermanent() const
{
    using namespace OdDbSymUtil;
    // Case is ignored, so a record named in capitals is permanent too.
    return m_name.iCompare(kByLayerName) == 0 || m_name.iCompare(kByBlockName) == 0 ||
           m_name.iCompare(kContinuousName) == 0;
}

void OdDbLinetypeTableRecord::describe(OdDbFiler& filer)
{
    OdDbSymbolTableRecord::describe(filer);
    describeName(filer, "AcDbLinetypeTableRecord");
    filer.field(3, m_comments);
    if (filer.isFile()) {
        // Alignment and count are locals, so what a file says for them is read but not kept in the
        // record.
        int alignment = 'A';
        int count = numDashes();
        double length = m_holdsLengthInFile ? m_lengthInFile : patternLength();
        filer.field(72, alignment);
        filer.field(73, count);
        // Tells whether the file had a total at all; without one, the next writing computes it.
        const bool held = filer.field(40, length);
        if (filer.isLoading()) {
            m_holdsLengthInFile = held;
            m_lengthInFile = length;
        }
    } else {
        // Other filers carry the remembered total along, together with whether it counts.
        filer.field(OdDbFiler::kFileForm, m_holdsLengthInFile);
        filer.field(OdDbFiler::kFileForm, m_lengthInFile);
    }
    // Pairs each dash with the rotation remembered at the same position, so it must advance once
    // for each dash, plain ones included.
    std::size_t index = 0;
    filer.list(OdDbFiler::kUnstored, 49, m_dashes,
               [&](OdDbLinetypeDash& dash) { describeDash(filer, dash, m_rotationsInFile.at(filer, index++)); });
}
