#pragma once

#include <QApplication>

namespace CLuTestUtils {

/// False in a program that can have no widgets. An off-screen run has them.
inline bool IsGUIEnabled()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace CLuTestUtils
