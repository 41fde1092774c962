#include "sdk/dxf/groups/OdDxfGroup.h"

#include <charconv>

std::uint64_t OdDxfGroup::handle() const
{
    // Handles beyond this would leave no numbers for new objects.
    constexpr std::uint64_t kLargestHandle = std::uint64_t{1} << 62;

    std::string_view digits = text;
    while (digits.starts_with(' '))
        digits.remove_prefix(1);
    std::uint64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value <= kLargestHandle ? value : 0;
}
