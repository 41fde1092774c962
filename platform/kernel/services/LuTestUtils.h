#pragma once

#include <QApplication>

namespace CLuTestUtils {

/// False in a program that can have no widgets. An off-screen run has them.
inline bool IsGUIEnabled()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

/// True while the application runs its own automated tests: then it asks the network for nothing of its own accord.
bool IsATFMode();
void SetATFMode(bool on);

} // namespace CLuTestUtils
