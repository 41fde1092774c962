/*
 * Files a text style's own fields and keeps its TrueType font in extended data instead of members.
 * setFont() packs the style bits, charset and pitch into one integer beside the typeface, and
 * font() takes them apart again, so both depend on the same layout of bits. describe() does not
 * handle the font, as it is no field of this class.
 */
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, "AcDbTextStyleTableRecord", "STYLE");

namespace {

// The TrueType description lives in extended data: the typeface, and a word with these fields.
constexpr int kTypefaceCode = OdResBuf::kDxfXdAsciiString;
constexpr int kFontWordCode = OdResBuf::kDxfXdInteger32;
// Bits 0 to 7 hold the pitch and family, 8 to 15 the charset, 24 italic and 25 bold.
constexpr int kCharsetShift = 8;
constexpr int kItalic = 1 << 24;
constexpr int kBold = 1 << 25;

} // namespace

void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const
{
    // A style without such data ends with an empty typeface, false flags and zeros.
    typeface.clear();
    int word = 0;
    for (OdResBufPtr item = xData(OdDbSymUtil::kFormatApplicationName); item; item = item->next()) {
        if (item->restype() == kTypefaceCode)
            typeface = item->getString();
        else if (item->restype() == kFontWordCode)
            word = item->getInt32();
    }
    bold = word & kBold;
    italic = word & kItalic;
    // Bold with charset 238 and pitch 34 is stored as 33615394. Shifted by 8 that is 131310, whose
    // low byte is 238 again.
    charset = word >> kCharsetShift & 0xFF;
    pitchAndFamily = word & 0xFF;
}

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitchAndFamily)
{
    const OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdDbSymUtil::kFormatApplicationName);
    // With an empty typeface the chain holds just the application's name, and the other arguments
    // are ignored.
    if (!typeface.isEmpty()) {
        const int word =
            (bold ? kBold : 0) | (italic ? kItalic : 0) | (charset & 0xFF) << kCharsetShift | (pitchAndFamily & 0xFF);
        chain->setNext(OdResBuf::newRb(kTypefaceCode, typeface));
        chain->next()->setNext(OdResBuf::newRb(kFontWordCode, word));
    }
    setXData(chain);
}

void OdDbTextStyleTableRecord::describe(OdDbFiler& filer)
{
    OdDbSymbolTableRecord::describe(filer);
    describeName(filer, "AcDbTextStyleTableRecord");
    // A fixed height that the file's places round to nought would read as a height given text by text.
    filer.exact(40, m_textSize);
    filer.exact(41, m_xScale);
    m_obliquingAngleInFile.describeDegrees(filer, 50, m_obliquingAngle);
    filer.field(71, m_mirroring);
    filer.field(42, m_priorSize);
    filer.field(3, m_fileName);
    filer.field(4, m_bigFontFileName);
}
