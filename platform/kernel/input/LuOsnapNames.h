#pragma once

class CLuOsnapPoint;
class CLuString;

namespace CLuUtils {

/// The mode is not among those of OSMODE: the user asked for it for this one point.
constexpr int kTemporarySnapMode = 0x1;

/// What the user calls the mode of a snap point. Without a point, nothing is changed.
void GetModeName(const CLuOsnapPoint* snap, CLuString& name, int& flags);

} // namespace CLuUtils
