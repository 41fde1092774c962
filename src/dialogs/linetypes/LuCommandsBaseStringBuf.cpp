#include "dialogs/linetypes/LuCommandsBaseStringBuf.h"

namespace {

bool endsLine(std::uint8_t byte)
{
    return byte == '\r' || byte == '\n';
}

} // namespace

OdString CLuCommandsBaseStringBuf::getString()
{
    QString line;
    while (!isEof()) {
        const std::uint8_t byte = m_stream->getByte();
        if (!endsLine(byte)) {
            line.append(QChar(byte));
            continue;
        }
        // A second CR or LF belongs to the same end of line.
        if (!isEof() && !endsLine(m_stream->getByte()))
            m_stream->seek(-1, OdStreamBuf::kSeekFromCurrent);
        break;
    }
    return line;
}
