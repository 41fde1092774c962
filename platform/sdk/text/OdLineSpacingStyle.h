#pragma once

namespace OdDb {

enum LineSpacingStyle : int {
    kAtLeast = 1, ///< Taller characters push lines apart.
    kExactly = 2,
};

} // namespace OdDb
