#pragma once

#include <QStringList>

/// The exchange files of the folder that LU_DRAWINGS names, by name, which the tests that open drawings of other
/// programs open besides their own; none without the variable. A name that is no folder fails the test that asks.
QStringList givenDrawings();
