#include "sdk/entities/text/OdDbTaggedText.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"

namespace {

constexpr OdDb::TextHorzMode kColumnModes[] = {OdDb::kTextLeft, OdDb::kTextCenter, OdDb::kTextRight};
constexpr OdDb::TextVertMode kRowModes[] = {OdDb::kTextTop, OdDb::kTextVertMid, OdDb::kTextBottom};

OdDbMText::AttachmentPoint attachmentFor(OdDb::TextHorzMode horizontal, OdDb::TextVertMode vertical)
{
    if (horizontal == OdDb::kTextMid)
        return OdDbMText::kMiddleCenter;
    const int column = horizontal == OdDb::kTextCenter ? 1 : horizontal == OdDb::kTextRight ? 2 : 0;
    const int row = vertical == OdDb::kTextTop ? 0 : vertical == OdDb::kTextVertMid ? 1 : 2;
    return static_cast<OdDbMText::AttachmentPoint>(OdDbMText::kTopLeft + 3 * row + column);
}

} // namespace

void OdDbTaggedText::setTag(const OdString& tag)
{
    assertWriteEnabled();
    m_tag = tag;
}

void OdDbTaggedText::setFlag(Flag flag, bool on)
{
    assertWriteEnabled();
    m_flags = on ? m_flags | flag : m_flags & ~flag;
}

void OdDbTaggedText::setLockPositionInBlock(bool locked)
{
    assertWriteEnabled();
    m_positionLocked = locked;
}

OdDbMTextPtr OdDbTaggedText::getMTextAttribute() const
{
    // The embedded text cannot record undo, so a caller who may change it is taken to do so.
    if (m_mtext && isWriteEnabled())
        const_cast<OdDbTaggedText*>(this)->assertWriteEnabled();
    return m_mtext;
}

void OdDbTaggedText::setMTextAttribute(const OdDbMText* mtext)
{
    assertWriteEnabled();
    if (mtext != m_mtext.get())
        m_mtext = mtext ? OdDbMTextPtr(mtext->clone()) : nullptr;
    if (m_mtext)
        followMText();
}

void OdDbTaggedText::followMText()
{
    OdDbText::setTextString(m_mtext->contents());
    if (m_mtext->textStyle())
        setTextStyle(m_mtext->textStyle());
    if (m_mtext->textHeight() > 0)
        setHeight(m_mtext->textHeight());
    setNormal(m_mtext->normal());
    setRotation(m_mtext->rotation());
    mirrorInX(false);
    mirrorInY(false);
    const auto [row, column] = std::div(m_mtext->attachment() - OdDbMText::kTopLeft, 3);
    setHorizontalMode(kColumnModes[column]);
    setVerticalMode(kRowModes[row]);
    setAlignmentPoint(m_mtext->location());
    updateMTextAttribute();
}

void OdDbTaggedText::updateMTextAttribute()
{
    if (!m_mtext)
        return;
    // Setting the text string reaches both, so a difference comes from a change to the embedded text.
    OdDbText::setTextString(m_mtext->contents());
    m_mtext->setTextStyle(textStyle());
    if (height() > 0)
        m_mtext->setTextHeight(height());
    const auto [forward, upward] = readingAxes();
    m_mtext->setNormal(forward.crossProduct(upward));
    m_mtext->setDirection(forward);
    m_mtext->setAttachment(attachmentFor(horizontalMode(), verticalMode()));
    m_mtext->setLocation(anchor());
}

void OdDbTaggedText::setTextString(const OdString& text)
{
    OdDbText::setTextString(text);
    if (m_mtext)
        m_mtext->setContents(text);
}

void OdDbTaggedText::setTaggedTextFrom(const OdDbTaggedText* source)
{
    setTextFrom(source);
    m_tag = source->m_tag;
    m_flags = source->m_flags;
    m_fieldLength = source->m_fieldLength;
    m_positionLocked = source->m_positionLocked;
    m_mtext = source->m_mtext ? OdDbMTextPtr(source->m_mtext->clone()) : nullptr;
}

bool OdDbTaggedText::isDisplayed(const OdDbDatabase* database) const
{
    enum DisplayMode { kNone, kNormal, kAll };
    const int mode = database ? database->get(OdVar::ATTMODE) : kNormal;
    return mode == kAll || (mode == kNormal && !isInvisible());
}

OdResult OdDbTaggedText::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdDbMText* mtext = shownMText();
    return mtext ? mtext->getGeomExtents(extents) : OdDbText::getGeomExtents(extents);
}

OdResult OdDbTaggedText::explode(OdDbEntityPtrArray& parts) const
{
    const OdDbMText* mtext = shownMText();
    if (!mtext)
        return OdDbText::explode(parts);
    const OdDbEntityPtr copy = mtext->clone();
    copy->setPropertiesFrom(this);
    parts.append(copy);
    return eOk;
}

OdResult OdDbTaggedText::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    const OdResult result = OdDbText::moveGripPointsAt(indexes, offset);
    updateMTextAttribute();
    return result;
}

OdResult OdDbTaggedText::subTransformBy(const OdGeMatrix3d& matrix)
{
    const OdResult result = OdDbText::subTransformBy(matrix);
    if (result == eOk && m_mtext) {
        m_mtext->transformBy(matrix);
        updateMTextAttribute();
    }
    return result;
}

bool OdDbTaggedText::subWorldDraw(OdGiWorldDraw* draw) const
{
    const OdDbMText* mtext = shownMText();
    return mtext ? mtext->subWorldDraw(draw) : OdDbText::subWorldDraw(draw);
}

void OdDbTaggedText::subClose()
{
    updateMTextAttribute();
    OdDbText::subClose();
}

void OdDbTaggedText::describeTagged(OdDbFiler& filer, const char* subclass, OdString* prompt)
{
    describeText(filer);
    filer.subclass(subclass);

    // Group 280 is a version number, and when it comes again the lock. Older files have only the lock.
    int version = 0;
    if (filer.isFile() && filer.version() >= OdDb::kDwgR2010)
        filer.field(280, version);
    if (prompt)
        filer.field(3, *prompt);
    filer.field(2, m_tag);
    filer.field(70, m_flags);
    filer.optional(73, m_fieldLength, 0);
    describeVerticalMode(filer, 74);
    if (filer.version() >= OdDb::kDwgR2007 && !filer.field(280, m_positionLocked) && filer.isLoading())
        m_positionLocked = version != 0;
    describeMText(filer, prompt);
}

void OdDbTaggedText::describeMText(OdDbFiler& filer, bool isDefinition)
{
    bool embeds = isMTextAttribute();
    if (!filer.isFile()) {
        filer.field(OdDbFiler::kUnstored, embeds);
    } else if (filer.isLoading() || (embeds && filer.version() >= OdDb::kDwgR2018)) {
        enum Kind : int { kMultilineAttribute = 2, kMultilineDefinition = 4 };
        Kind kind = isDefinition ? kMultilineDefinition : kMultilineAttribute;
        int unused = 0;
        OdGePoint3d location = anchor();
        filer.field(71, kind);
        filer.field(72, unused);
        filer.field(11, location);
        embeds = filer.embeddedObject();
    } else {
        return;
    }

    if (embeds != isMTextAttribute())
        m_mtext = embeds ? OdDbMText::createObject() : nullptr;
    if (!embeds)
        return;
    m_mtext->describeText(filer);
    if (filer.isFile() && filer.isLoading())
        followMText();
}
