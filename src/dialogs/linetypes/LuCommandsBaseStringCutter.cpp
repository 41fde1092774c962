/*
 * Moves m_position past each comma: "a,b" gives "a" with false, then "b" with true, and afterwards
 * empty fields with true.
 */
#include "dialogs/linetypes/LuCommandsBaseStringCutter.h"

bool CLuCommandsBaseStringCutter::GetNext(CLuString& field)
{
    const auto comma = m_text.indexOf(',', m_position);
    if (comma < 0) {
        field = m_text.mid(m_position);
        m_position = static_cast<int>(m_text.size());
        return true;
    }
    field = m_text.mid(m_position, comma - m_position);
    m_position = static_cast<int>(comma) + 1;
    return false;
}
