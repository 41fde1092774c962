/*
 * Keeps a text style's font description together with a pointer to the font found for it, and
 * fills styles from the drawing's records. Changing the description drops the pointer;
 * loadStyleRec finds it again, and copies made afterwards carry it along. Until then getFont
 * searches on every call.
 */
#include "sdk/text/OdGiTextStyle.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/text/OdFont.h"

#include <tuple>

namespace {

OdTtfDescriptor fontOf(const OdDbTextStyleTableRecord& record)
{
    OdString typeface;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitchAndFamily = 0;
    record.font(typeface, bold, italic, charset, pitchAndFamily);
    OdTtfDescriptor descriptor(typeface, bold, italic, charset, pitchAndFamily);
    descriptor.setFileName(record.fileName());
    return descriptor;
}

} // namespace

void OdGiTextStyle::setTtfDescriptor(const OdTtfDescriptor& descriptor)
{
    m_descriptor = descriptor;
    m_font = nullptr;
}

void OdGiTextStyle::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const
{
    typeface = m_descriptor.typeface();
    bold = m_descriptor.isBold();
    italic = m_descriptor.isItalic();
    charset = m_descriptor.charSet();
    pitchAndFamily = m_descriptor.pitchAndFamily();
}

void OdGiTextStyle::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily)
{
    OdTtfDescriptor descriptor(typeface, bold, italic, charset, pitchAndFamily);
    // The file name is read from the old descriptor, so this must come before setTtfDescriptor
    // replaces it.
    if (typeface.isEmpty())
        descriptor.setFileName(m_descriptor.fileName());
    setTtfDescriptor(descriptor);
}

void OdGiTextStyle::setFileName(const OdString& fileName)
{
    // The character set outlives the change of file; bold, italic and pitch go with the typeface.
    OdTtfDescriptor descriptor({}, false, false, m_descriptor.charSet(), 0);
    descriptor.setFileName(fileName);
    setTtfDescriptor(descriptor);
}

void OdGiTextStyle::loadStyleRec(const OdDbDatabase* database)
{
    // Only the font is taken from the standard record; size, width factor and angle stay the
    // style's own.
    if (database && m_descriptor.typeface().isEmpty() && m_descriptor.fileName().isEmpty()) {
        if (const auto standard = database->getTextStyleStandardId().openAs<OdDbTextStyleTableRecord>())
            m_descriptor = fontOf(*standard);
    }
    m_font = OdFont::find(m_descriptor);
}

const OdFont* OdGiTextStyle::getFont() const
{
    // The result is not stored, so this const method leaves the style unchanged.
    return m_font ? m_font : OdFont::find(m_descriptor);
}

bool OdGiTextStyle::operator==(const OdGiTextStyle& other) const
{
    const auto look = [](const OdGiTextStyle& style) {
        // m_font is left out, so a style equals its copy whether or not the font has been looked
        // up.
        return std::tie(style.m_styleName, style.m_descriptor, style.m_textSize, style.m_xScale, style.m_obliquingAngle,
                        style.m_tracking, style.m_flags);
    };
    return look(*this) == look(other);
}

void giFromDbTextStyle(const OdDbTextStyleTableRecord* record, OdGiTextStyle& style)
{
    // Clears what a record does not set here, such as tracking and underlining, when the caller
    // reuses a style.
    style = {};
    if (record) {
        style.setStyleName(record->getName());
        style.setTtfDescriptor(fontOf(*record));
        style.setTextSize(record->textSize() > 0 ? record->textSize() : record->priorSize());
        style.setXScale(record->xScale() > 0 ? record->xScale() : 1);
        style.setObliquingAngle(record->obliquingAngle());
        style.setBackward(record->isBackwards());
        style.setUpsideDown(record->isUpsideDown());
        style.setVertical(record->isVertical());
    }
    // Without a database a font that has no name stays unnamed, so OdGiDefaultContext::textExtents
    // can still put the standard one in its place.
    style.loadStyleRec(nullptr);
}

void giFromDbTextStyle(OdDbObjectId record, OdGiTextStyle& style)
{
    giFromDbTextStyle(record.openAs<OdDbTextStyleTableRecord>(), style);
}
