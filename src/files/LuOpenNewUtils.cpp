/*
 * Builds the kinds of file for the Open and New dialogs and the filter strings made from them. The
 * Open side starts from one complete list, made anew on each call because it depends on the
 * product's resources and the feature flags, and Offers then narrows it by mode. The New side
 * reads a fixed table. Callers first collect descriptions and patterns, then pass both to the
 * matching filter function.
 */
#include "files/LuOpenNewUtils.h"

#include "files/LuFileSettings.h"
#include "kernel/services/LuResources.h"

#include <QCoreApplication>

#include <array>

namespace {

using Type = CLuFileData::FileType;

enum class Kind { Dwg, Dxf, Dwf, Dws, Dwt, Native, Dae, AllFiles };

struct Entry {
    Kind kind;
    CLuString description;
    CLuString pattern;
    /// Without the dot.
    CLuString extension;
};

QString tr(const char* text)
{
    return QCoreApplication::translate("CLuOpenNewUtils", text);
}

/// The Open list of mode 0 with All files at its end: the numbering of the remembered Open filter.
std::vector<Entry> CompleteOpenList()
{
    // The position in this list is the number that the settings remember. The five fixed kinds
    // come first, so 0 to 4 mean the same whether or not the native format and DAE follow.
    std::vector<Entry> entries = {
        {Kind::Dwg, tr("Drawing (*.dwg)"), "*.dwg", "dwg"},
        {Kind::Dxf, tr("ASCII/Binary Drawing (*.dxf)"), "*.dxf", "dxf"},
        {Kind::Dwf, tr("Design Web Format (*.dwf)"), "*.dwf", "dwf"},
        {Kind::Dws, tr("Drawing Standards (*.dws)"), "*.dws", "dws"},
        {Kind::Dwt, tr("Drawing Template (*.dwt)"), "*.dwt", "dwt"},
    };
    const CLuResources* resources = GetLuResources();
    if (resources->HasNativeFormat()) {
        // The product's own name is not translated.
        const CLuString dotted = resources->GetNativeFormatExtension();
        // The resource's extension starts with a dot: ".abc" would give the pattern "*.abc" and
        // the extension "abc".
        entries.push_back({Kind::Native, QString("%1 (*%2)").arg(resources->GetNativeFormatName(), dotted),
                           QString("*%1").arg(dotted), QString(dotted).remove(0, 1)});
    }
    if (CLuFileSettings::GetFeatureFlags() & CLuFileSettings::kFeatureDae)
        entries.push_back({Kind::Dae, tr("DAE (*.dae)"), "*.dae", "dae"});
    entries.push_back({Kind::AllFiles, tr("All files (*.*)"), "*.*", "*"});
    return entries;
}

// Mode 1, for instance, takes the default branch: all but the web format, with All files included.
bool Offers(int mode, Kind kind)
{
    constexpr int kEverything = 0;
    constexpr int kDxfOnly = 2;
    constexpr int kWebFormatOnly = 3;
    switch (mode) {
    case kDxfOnly:
        return kind == Kind::Dxf;
    case kWebFormatOnly:
        return kind == Kind::Dwf;
    case kEverything:
        return true;
    default:
        return kind != Kind::Dwf;
    }
}

// Joins without closing: two pairs become "A&*.a&B&*.b". The callers add the end, since Open still
// has a pair to append.
void AppendPairs(const std::vector<CLuString>& descriptions, const std::vector<CLuString>& patterns, CLuString& filter)
{
    const std::size_t count = std::min(descriptions.size(), patterns.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            filter += '&';
        filter += descriptions[i] + '&' + patterns[i];
    }
}

struct NewEntry {
    const char* description;
    const char* pattern;
    const char* extension;
    Type type;
};

// The row is the index that GetNewOptionIndex takes, and GetNewOptions lists the rows in the same
// order, so the two agree. The texts are only marked for translation here and translated on each
// call.
constexpr std::array<NewEntry, 4> kNewEntries = {{
    {QT_TRANSLATE_NOOP("CLuOpenNewUtils", "Drawing Template (*.dwt)"), "*.dwt", "dwt", CLuFileData::kDwt},
    {QT_TRANSLATE_NOOP("CLuOpenNewUtils", "Drawing (*.dwg)"), "*.dwg", "dwg", CLuFileData::kDwg},
    {QT_TRANSLATE_NOOP("CLuOpenNewUtils", "ASCII/Binary Drawing (*.dxf)"), "*.dxf", "dxf", CLuFileData::kDxf},
    {QT_TRANSLATE_NOOP("CLuOpenNewUtils", "Drawing Standards (*.dws)"), "*.dws", "dws", CLuFileData::kDws},
}};

} // namespace

int CLuOpenNewUtils::GetOpenOptions(int mode, std::vector<CLuString>& descriptions, std::vector<CLuString>* patterns)
{
    for (const Entry& entry : CompleteOpenList()) {
        // All files is left out because GetFilterOpen adds it itself.
        if (entry.kind == Kind::AllFiles || !Offers(mode, entry.kind))
            continue;
        descriptions.push_back(entry.description);
        if (patterns)
            patterns->push_back(entry.pattern);
    }
    // Counts what the caller's vector already held as well.
    return static_cast<int>(descriptions.size());
}

void CLuOpenNewUtils::GetFilterOpen(const std::vector<CLuString>& descriptions, const std::vector<CLuString>& patterns,
                                    CLuString& filter)
{
    AppendPairs(descriptions, patterns, filter);
    filter += '&' + tr("All files (*.*)") + "&*.*&&";
}

void CLuOpenNewUtils::GetOpenOptionIndex(int mode, int& index, CLuString& extension)
{
    constexpr int kWebFormatOnly = 3;
    // This mode lists a single kind, so its index is 0 and the remembered filter is not read.
    if (mode == kWebFormatOnly) {
        index = 0;
        extension = "dwf";
        return;
    }
    index = CLuFileSettings::GetOpenFilterIndex();
    const std::vector<Entry> entries = CompleteOpenList();
    // The range is tested first because the list can shrink between runs. Without a native format
    // but with DAE, All files is 6; once the DAE flag is cleared the list ends at 5, and a
    // remembered 6 falls back to 0 and "dwg".
    const bool offered = index >= 0 && index < static_cast<int>(entries.size()) && Offers(mode, entries[index].kind);
    if (!offered) {
        index = 0;
        extension = "dwg";
        return;
    }
    extension = entries[index].extension;
}

int CLuOpenNewUtils::GetNewOptions(int, std::vector<CLuString>& descriptions, std::vector<CLuString>* patterns)
{
    for (const NewEntry& entry : kNewEntries) {
        descriptions.push_back(tr(entry.description));
        if (patterns)
            patterns->push_back(entry.pattern);
    }
    return static_cast<int>(descriptions.size());
}

void CLuOpenNewUtils::GetFilterNew(const std::vector<CLuString>& descriptions, const std::vector<CLuString>& patterns,
                                   CLuString& filter)
{
    AppendPairs(descriptions, patterns, filter);
    filter += "&&";
}

void CLuOpenNewUtils::GetNewOptionIndex(int, int& index, CLuString& extension, CLuFileData::FileType& fileType)
{
    // The caller's index is corrected in place: 2 stays and gives "dxf", while 7 becomes 0 and
    // gives "dwt".
    if (index < 0 || index >= static_cast<int>(kNewEntries.size()))
        index = 0;
    extension = kNewEntries[index].extension;
    fileType = kNewEntries[index].type;
}
