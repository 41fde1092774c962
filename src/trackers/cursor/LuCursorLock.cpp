/*
 * Instantiates, once for the whole program, the per-document base declared extern in the header.
 */
#include "trackers/cursor/LuCursorLock.h"

template class CLuPerDocument<CLuCursorLock>;
