#pragma once

#include <QString>

/// A file or folder of the source tree, such as a sample drawing or the fuzzers' seeds, by its path inside the tree:
/// below LU_SOURCE_DIR, which the suite sets, or else below the tree these tests were built from, so that a test
/// program run by hand finds them too.
QString sourcePath(const QString& inTree);
