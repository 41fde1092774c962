/*
 * Puts an installed style into the terms a drawing uses: saveStyle goes through descriptor, which
 * goes through fileName, which asks the font database. The style itself holds no file name, so
 * each of these calls needs the database to be available.
 */
#include "kernel/fonts/LuTTFStyle.h"

#include "kernel/fonts/LuTTFDatabase.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/text/OdGiTextStyle.h"

namespace {

// The pitch and family byte of a font description: the pitch in the low bits, the kind of face above.
constexpr int kFixedPitch = 1;
constexpr int kVariablePitch = 2;
constexpr int kAnsiCharset = 0;

} // namespace

CLuTTFStyle::CLuTTFStyle(CLuString family, CLuString name, bool bold, bool italic, bool fixedPitch)
    : m_family(std::move(family)), m_name(std::move(name)), m_bold(bold), m_italic(italic), m_fixedPitch(fixedPitch)
{}

CLuString CLuTTFStyle::fileName() const
{
    return CLuTTFDatabase::instance()->fileOf(*this);
}

OdTtfDescriptor CLuTTFStyle::descriptor() const
{
    // Only the pitch part of the byte is filled in; the bits for the kind of face stay 0.
    OdTtfDescriptor described(m_family, m_bold, m_italic, kAnsiCharset, m_fixedPitch ? kFixedPitch : kVariablePitch);
    described.setFileName(fileName());
    return described;
}

void CLuTTFStyle::saveStyle(OdDbTextStyleTableRecord* record) const
{
    const OdTtfDescriptor described = descriptor();
    record->setFileName(described.fileName());
    record->setFont(described.typeface(), described.isBold(), described.isItalic(), described.charSet(),
                    described.pitchAndFamily());
}

bool CLuTTF::isTtfStyle(const OdGiTextStyle& style)
{
    // Decided without the font database, so whether the font is installed plays no part.
    return !style.isShxFont();
}
