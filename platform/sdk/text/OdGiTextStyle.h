#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/text/OdTtfDescriptor.h"

class OdDbTextStyleTableRecord;
class OdFont;

/// How a run of text looks: a value that is cheap to copy.
class OdGiTextStyle {
public:
    enum Flag : unsigned {
        kBackward = 1,
        kUpsideDown = 2,
        kVertical = 4,
        kUnderlined = 8,
        kOverlined = 16,
        kShxFont = 32,
        kStriked = 512,
    };

    const OdString& styleName() const { return m_styleName; }
    void setStyleName(const OdString& name) { m_styleName = name; }

    // The font keeps the name it was given, whichever font stands in for it.

    const OdTtfDescriptor& ttfDescriptor() const { return m_descriptor; }
    void setTtfDescriptor(const OdTtfDescriptor& descriptor);
    void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
    /// A typeface replaces the font file; with an empty one, the file stays.
    void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
    /// Replaces the typeface.
    void setFileName(const OdString& fileName);
    /// Looks the font up once, for this style and its copies. A style that names none takes the drawing's standard one.
    void loadStyleRec(const OdDbDatabase* database);
    /// Never null.
    const OdFont* getFont() const;

    /// The height of capitals.
    double textSize() const { return m_textSize; }
    void setTextSize(double size) { m_textSize = size; }
    double xScale() const { return m_xScale; }
    void setXScale(double factor) { m_xScale = factor; }
    double obliquingAngle() const { return m_obliquingAngle; }
    void setObliquingAngle(double radians) { m_obliquingAngle = radians; }
    /// A factor on the distance from one character to the next; 1 is normal.
    double trackingPercent() const { return m_tracking; }
    void setTrackingPercent(double factor) { m_tracking = factor; }

    unsigned flags() const { return m_flags | (isShxFont() ? kShxFont : 0u); }
    bool isShxFont() const { return m_descriptor.isShapeFont(); }
    bool isBackward() const { return m_flags & kBackward; }
    void setBackward(bool on) { setFlag(kBackward, on); }
    bool isUpsideDown() const { return m_flags & kUpsideDown; }
    void setUpsideDown(bool on) { setFlag(kUpsideDown, on); }
    /// Has an effect only with a font that supports it.
    bool isVertical() const { return m_flags & kVertical; }
    void setVertical(bool on) { setFlag(kVertical, on); }
    bool isUnderlined() const { return m_flags & kUnderlined; }
    void setUnderlined(bool on) { setFlag(kUnderlined, on); }
    bool isOverlined() const { return m_flags & kOverlined; }
    void setOverlined(bool on) { setFlag(kOverlined, on); }
    bool isStriked() const { return m_flags & kStriked; }
    void setStriked(bool on) { setFlag(kStriked, on); }

    bool operator==(const OdGiTextStyle& other) const;

private:
    void setFlag(Flag flag, bool on) { m_flags = on ? m_flags | flag : m_flags & ~flag; }

    OdString m_styleName;
    OdTtfDescriptor m_descriptor;
    const OdFont* m_font = nullptr;
    double m_textSize = 1;
    double m_xScale = 1;
    double m_obliquingAngle = 0;
    double m_tracking = 1;
    unsigned m_flags = 0;
};

Q_DECLARE_METATYPE(OdGiTextStyle)

/// Fills a style from a record of the drawing and loads its font. A record without a fixed height gives the height it
/// was last used with; an id that leads to no record gives the default style.
void giFromDbTextStyle(const OdDbTextStyleTableRecord* record, OdGiTextStyle& style);
void giFromDbTextStyle(OdDbObjectId record, OdGiTextStyle& style);
