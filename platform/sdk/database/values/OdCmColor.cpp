#include "sdk/database/values/OdCmColor.h"

// Without a comparator Qt compares the addresses of two variants' values, and could not merge equal text formats.
[[maybe_unused]] static const bool registeredComparator = QMetaType::registerEqualsComparator<OdCmColor>();
