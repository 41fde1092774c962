/*
 * Provides the one instantiation of the per-document base that the header declares extern.
 */
#include "trackers/grips/LuDynamicInputGrips.h"

template class CLuPerDocument<CLuDynamicInputGrips>;
