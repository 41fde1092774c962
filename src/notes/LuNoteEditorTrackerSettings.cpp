#include "notes/LuNoteEditorTracker.h"
#include "notes/toolbars/LuDlgToolbar.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/ILuNoteToolbar.h"

// The editor's settings in the preferences, under "editor_data/".

namespace {

constexpr int kByteMask = 0xFF;

int packed(const OdCmColor& color)
{
    return color.red() + color.green() * 256 + color.blue() * 65536;
}

OdCmColor unpacked(int value)
{
    return OdCmColor(static_cast<std::uint8_t>(value & kByteMask), static_cast<std::uint8_t>((value >> 8) & kByteMask),
                     static_cast<std::uint8_t>((value >> 16) & kByteMask));
}

/// The flags, in the order in which they are kept.
const std::array<std::pair<const char*, bool _editorSettings::*>, 7> kFlags{{
    {"note_toolbar", &_editorSettings::noteToolbar},
    {"simplenote_toolbar", &_editorSettings::simpleNoteToolbar},
    {"ruler", &_editorSettings::ruler},
    {"wysiwyg", &_editorSettings::wysiwyg},
    {"opaque_background", &_editorSettings::opaqueBackground},
    {"autocaps", &_editorSettings::autoCaps},
    {"spellcheck", &_editorSettings::spellCheck},
}};

const std::array<const char*, 4> kOtherKeys{"bkgmask_offset", "selection_color", "height_cmb_history", "spell_option"};

} // namespace

_editorSettings CLuNoteEditorTracker::restoreSettings()
{
    const CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    const CLuString path = GetGroupName();
    // The stacking defaults live in a group inside this one, so only a key of the record itself tells that the
    // editor has stored its settings.
    const bool stored =
        preferences &&
        (std::ranges::any_of(kFlags,
                             [&](const auto& flag) { return preferences->Read(path, flag.first) != nullptr; }) ||
         std::ranges::any_of(kOtherKeys, [&](const char* key) { return preferences->Read(path, key) != nullptr; }));
    if (!stored) {
        // The first run shows the text as the editor lays it out, and not as the drawing will.
        m_settings = _editorSettings{};
        m_settings.wysiwyg = false;
        return m_settings;
    }
    const auto read = [&](const char* key) { return preferences->Read(path, key); };
    for (const auto& [key, field] : kFlags) {
        if (const OdResBufPtr value = read(key); value && value->restype() == OdResBuf::kRtInt32)
            m_settings.*field = value->getInt32() != 0;
    }
    if (const OdResBufPtr value = read("bkgmask_offset"); value && value->restype() == OdResBuf::kRtDouble)
        m_settings.maskOffset = value->getDouble();
    if (const OdResBufPtr value = read("selection_color"); value && value->restype() == OdResBuf::kRtInt32)
        m_settings.selectionColor = unpacked(value->getInt32());
    if (const OdResBufPtr value = read("height_cmb_history"); value && value->restype() == OdResBuf::kRtString)
        m_settings.heightHistory = value->getString();
    if (const OdResBufPtr value = read("spell_option"); value && value->restype() == OdResBuf::kRtInt32)
        m_settings.spellOption = value->getInt32();
    return m_settings;
}

void CLuNoteEditorTracker::saveSettings(const _editorSettings& settings)
{
    CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    if (!preferences)
        return;
    const CLuString path = GetGroupName();
    if (m_toolbar)
        m_settings.heightHistory = m_toolbar->heightComboHistory();
    for (const auto& [key, field] : kFlags)
        preferences->Write(path, key, OdResBuf::newRb(OdResBuf::kRtInt32, std::int64_t(settings.*field ? 1 : 0)));
    preferences->Write(path, "bkgmask_offset", OdResBuf::newRb(OdResBuf::kRtDouble, settings.maskOffset));
    preferences->Write(path, "selection_color",
                       OdResBuf::newRb(OdResBuf::kRtInt32, std::int64_t(packed(settings.selectionColor))));
    // The history is the tool bar's, as it stands now; without a tool bar, the one that was read stays.
    preferences->Write(path, "height_cmb_history",
                       OdResBuf::newRb(OdResBuf::kRtString, OdString(m_settings.heightHistory)));
    preferences->Write(path, "spell_option", OdResBuf::newRb(OdResBuf::kRtInt32, std::int64_t(settings.spellOption)));
    const CLuString history = m_settings.heightHistory;
    m_settings = settings;
    m_settings.heightHistory = history;
}

void CLuNoteEditorTracker::parseHeightComboHistory(const CLuString& history)
{
    ILuNoteToolbar* bar = toolbar();
    if (!bar)
        return;
    for (const QString& entry : history.split(';', Qt::SkipEmptyParts)) {
        bool number = false;
        const double height = entry.toDouble(&number);
        if (number)
            bar->addHeight(height);
    }
}
