/*
 * Each group enters itself, as it is constructed, in one list kept in menu order, which all()
 * hands out.
 */
#include "workbench/host/CommandGroup.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

namespace workbench {
namespace {

std::vector<const CommandGroup*>& groups()
{
    // Built on first use, so groups in other files can register in whatever order their constants
    // are initialized.
    static std::vector<const CommandGroup*> known;
    return known;
}

/// The customary menus first, then any others by title, and Help last.
auto placeOf(const CommandGroup* group)
{
    constexpr std::array<std::string_view, 8> kMenus{"File",   "Edit", "View",   "Insert",
                                                     "Format", "Draw", "Modify", "Tools"};
    const std::string_view title = group->title();
    // False sorts before true. "Draw" gives (false, 5, "Draw"); an unlisted title gets 8 and so
    // follows Tools.
    return std::tuple(title == "Help", std::find(kMenus.begin(), kMenus.end(), title) - kMenus.begin(), title);
}

} // namespace

CommandGroup::CommandGroup(const char* title, std::vector<Command> commands)
    : m_title(title), m_commands(std::move(commands))
{
    const auto before = [](const CommandGroup* a, const CommandGroup* b) { return placeOf(a) < placeOf(b); };
    // Groups of one title stay adjacent, in order of arrival. The list keeps bare addresses, so a
    // group must not move.
    groups().insert(std::upper_bound(groups().begin(), groups().end(), this, before), this);
}

const std::vector<const CommandGroup*>& CommandGroup::all()
{
    return groups();
}

} // namespace workbench
