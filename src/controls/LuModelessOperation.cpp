/*
 * Sends both notices with the one stored key; the destructor sends the end, so early returns and
 * exceptions in the scope announce it too.
 */
#include "controls/LuModelessOperation.h"

#include "kernel/services/LuDbExtension.h"
#include "sdk/runtime/commands/OdEditor.h"

CLuModelessOperation::CLuModelessOperation(const OdString& key) : m_key(key)
{
    CLuDbExtension::StaticExecuteInMainThread([this] { odedEditor()->fire_modelessOperationWillStart(m_key); });
}

CLuModelessOperation::~CLuModelessOperation()
{
    CLuDbExtension::StaticExecuteInMainThread([this] { odedEditor()->fire_modelessOperationEnded(m_key); });
}
