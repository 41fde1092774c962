#pragma once

#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

/// What an attribute and its definition have in common: a tag, flags, and for a value of several lines an embedded
/// MText, which is then what is drawn. It is no run-time class of its own.
class OdDbTaggedText : public OdDbText {
public:
    OdString tag() const { return m_tag; }
    void setTag(const OdString& tag);

    bool isInvisible() const { return m_flags & kInvisible; }
    bool isConstant() const { return m_flags & kConstant; }
    void setConstant(bool on) { setFlag(kConstant, on); }
    bool isVerifiable() const { return m_flags & kVerifiable; }
    void setVerifiable(bool on) { setFlag(kVerifiable, on); }
    bool isPreset() const { return m_flags & kPreset; }
    void setPreset(bool on) { setFlag(kPreset, on); }
    bool lockPositionInBlock() const { return m_positionLocked; }
    void setLockPositionInBlock(bool locked);

    bool isMTextAttribute() const { return !m_mtext.isNull(); }
    /// The embedded text itself, or null. Change it only if the attribute was open for write when it was asked for.
    OdDbMTextPtr getMTextAttribute() const;
    /// Embeds a copy and takes its contents, style, height and place. Null makes the value a single line.
    void setMTextAttribute(const OdDbMText* mtext);
    /// Gives the embedded text the attribute's style, height, justification and place. Closing does so too.
    void updateMTextAttribute();

    /// Also sets the contents of the embedded text.
    void setTextString(const OdString& text) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subClose() override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

    /// The embedded text, when it is what is drawn.
    virtual const OdDbMText* shownMText() const { return m_mtext; }
    /// Whether the value is drawn, given the drawing's attribute display mode.
    bool isDisplayed(const OdDbDatabase* database) const;
    /// Takes the text, the tag, the flags and the embedded text.
    void setTaggedTextFrom(const OdDbTaggedText* source);
    /// Everything after the entity's common data; a definition passes its prompt.
    void describeTagged(OdDbFiler& filer, const char* subclass, OdString* prompt);

private:
    enum Flag : int { kInvisible = 1, kConstant = 2, kVerifiable = 4, kPreset = 8 };

    void setFlag(Flag flag, bool on);
    void followMText();
    void describeMText(OdDbFiler& filer, bool isDefinition);

    OdString m_tag;
    int m_flags = 0;
    int m_fieldLength = 0;
    bool m_positionLocked = false;
    OdDbMTextPtr m_mtext;
};
