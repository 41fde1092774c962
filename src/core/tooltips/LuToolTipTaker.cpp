/*
 * Instantiates the per-document template for tooltip takers, whose list lives here.
 */
#include "core/tooltips/LuToolTipTaker.h"

template class CLuPerDocument<CLuToolTipTaker>;
