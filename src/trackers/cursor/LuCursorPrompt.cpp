/*
 * Holds the single instantiation of the per-document base that the header declares extern.
 */
#include "trackers/cursor/LuCursorPrompt.h"

template class CLuPerDocument<CLuCursorPrompt>;
