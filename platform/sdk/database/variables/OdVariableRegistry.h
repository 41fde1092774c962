#pragma once

#include "sdk/runtime/OdRxDictionary.h"

/// An OdSysVarInfo for every variable of the table. One such dictionary is published as ODDB_SYSVARDICT on loading.
OdRxDictionaryPtr odMakeVariableDictionary();
