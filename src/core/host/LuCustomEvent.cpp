#include "core/host/LuCustomEvent.h"

// Out of line, so that the host's casts see the library's one type description.
CLuCustomEvent::~CLuCustomEvent() = default;
