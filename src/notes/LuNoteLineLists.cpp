#include "notes/LuNoteEditor.h"
#include "notes/LuNoteLine.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/text/OdTextLineRules.h"

namespace {

constexpr int kBulletPitchAndFamily = 34;
/// The text of a bullet that the editor makes, in its own font.
const QString kNewBullet = QStringLiteral("\\U+2022\t");

/// The range that a list type counts over, as its lowest and highest character.
std::optional<std::pair<QChar, QChar>> counterRange(int listType)
{
    switch (listType) {
    case CLuNoteLine::kLowerLetters:
        return std::pair(QChar('a'), QChar('z'));
    case CLuNoteLine::kUpperLetters:
        return std::pair(QChar('A'), QChar('Z'));
    case CLuNoteLine::kNumbered:
        return std::pair(QChar('0'), QChar('9'));
    default:
        return std::nullopt;
    }
}

/// Whether the prefix shows a bullet read from the text, as opposed to a number or letter that a list of another kind
/// left when the paragraph was made a bulleted list.
bool showsReadBullet(const CLuNoteGlyph& prefix)
{
    if (prefix.m_text == kNewBullet)
        return false;
    const QString text = prefix.m_text;
    return OdTextLineRules::listLabelOf(QStringView(text).left(text.indexOf('\t'))) ==
           OdTextLineRules::ListLabel::kBullet;
}

} // namespace

void CLuNoteLine::setList(int type, bool)
{
    m_listType = type;
    if (type == kNoList) {
        m_numberCounter = "1";
        m_lowerCounter = "a";
        m_upperCounter = "A";
    }
}

void CLuNoteLine::addBullet(int type)
{
    CLuNoteGlyphPtr prefix = CLuNoteGlyph::createObject();
    OdGiTextStyle style = m_bulletStyle;
    style.loadStyleRec(database());
    if (m_glyphs.empty()) {
        prefix->m_textStyle = style;
        prefix->m_color = m_bulletColor;
    } else {
        prefix->m_textStyle = m_glyphs.first()->m_textStyle;
        prefix->m_color = m_glyphs.first()->m_color;
    }
    prefix->m_textStyle.setUnderlined(false);
    prefix->m_textStyle.setOverlined(false);
    prefix->m_textStyle.setStriked(false);
    prefix->m_underline = prefix->m_overline = prefix->m_strikeThrough = false;
    prefix->m_direction = m_direction;
    m_listType = type;

    if (counterRange(type)) {
        prefix->m_text = QString("%1.\t").arg(bulletInc());
    } else {
        prefix->m_text = kNewBullet;
        OdGiTextStyle symbol = prefix->m_textStyle;
        symbol.setFont("Symbol", false, false, 0, kBulletPitchAndFamily);
        symbol.loadStyleRec(database());
        prefix->m_textStyle = symbol;
    }
    prefix->setGlyphType(CLuNoteGlyph::kListPrefix);
    prefix->m_editor = m_editor;
    if (m_editor)
        m_editor->createExtent(prefix, this, 0, false, -1);
    m_glyphsWidth += prefix->m_width;
    m_glyphs.insertAt(0, prefix);
}

void CLuNoteLine::removeBullet()
{
    const auto takeEditorStyle = [this] {
        if (!m_editor)
            return;
        if (m_editor->m_styles.size() > 1)
            m_bulletStyle = m_editor->getCurrentOdGiTextStyle();
        m_bulletColor = m_editor->m_currentColor;
    };
    if (m_glyphs.empty()) {
        takeEditorStyle();
        return;
    }
    if (m_glyphs.first()->m_glyphType != CLuNoteGlyph::kListPrefix)
        return;
    m_glyphsWidth -= m_glyphs.first()->m_width;
    takeEditorStyle();
    m_glyphs.removeAt(0);
    m_listType = kNoList;
}

void CLuNoteLine::modifyBullet(int type)
{
    // A bullet read from the text keeps its own character and look, which are written back as they were read: made
    // again, it would stand in the font of new bullets, and the text after it would move.
    const CLuNoteGlyph* prefix = m_glyphs.empty() ? nullptr : m_glyphs.first().get();
    if (type == kBulleted && m_listType == kBulleted && prefix && prefix->m_glyphType == CLuNoteGlyph::kListPrefix &&
        showsReadBullet(*prefix))
        return;
    removeBullet();
    addBullet(type);
    if (m_editor) {
        if (m_editor->m_styles.size() > 1)
            m_bulletStyle = m_editor->getCurrentOdGiTextStyle();
        m_bulletColor = m_editor->m_currentColor;
    }
}

QString CLuNoteLine::bulletInc() const
{
    switch (m_listType) {
    case kNumbered:
        return m_numberCounter;
    case kLowerLetters:
        return m_lowerCounter;
    case kUpperLetters:
        return m_upperCounter;
    default:
        return {};
    }
}

QString CLuNoteLine::bulletValIncrement(const QString& counter) const
{
    const auto range = counterRange(m_listType);
    if (!range || counter.isEmpty())
        return counter;
    const auto [bottom, top] = *range;
    QString next = counter;
    for (int at = next.size() - 1; at >= 0; --at) {
        const ushort code = next[at].unicode();
        // The character just below the range steps up into it, so that a decremented first value comes back.
        if (code >= bottom.unicode() - 1 && code < top.unicode()) {
            next[at] = QChar(code + 1);
            return next;
        }
        next[at] = bottom;
    }
    return (m_listType == kNumbered ? QString("1") : QString(bottom)) + next;
}

QString CLuNoteLine::bulletValDecrement(const QString& counter) const
{
    if (counter.isEmpty())
        return counter;
    QString previous = counter;
    previous.back() = QChar(previous.back().unicode() - 1);
    return previous;
}

void CLuNoteLine::setBulletInc(const QString& counter)
{
    if (counter.isEmpty())
        return;
    const QString next = bulletValIncrement(counter);
    switch (m_listType) {
    case kNumbered:
        m_numberCounter = next;
        break;
    case kLowerLetters:
        m_lowerCounter = next;
        break;
    case kUpperLetters:
        m_upperCounter = next;
        break;
    default:
        break;
    }
}

void CLuNoteLine::SetIsHavingExplicitBullet(bool)
{
    if (!m_glyphs.empty() && m_glyphs.first()->m_glyphType == CLuNoteGlyph::kListPrefix)
        m_isHavingExplicitBullet = true;
}
