#pragma once

#include "sdk/runtime/OdStreamBuf.h"

/// Reads lines of bytes from a stream: each byte is one character of the same code, and CR, LF or a pair of them
/// ends a line.
class CLuCommandsBaseStringBuf {
public:
    explicit CLuCommandsBaseStringBuf(OdStreamBufPtr stream) : m_stream(std::move(stream)) {}
    virtual ~CLuCommandsBaseStringBuf() = default;

    /// The next line without its end; at the end of the stream what was read so far, empty when nothing was left.
    virtual OdString getString();
    bool isEof() const { return !m_stream || m_stream->isEof(); }

private:
    OdStreamBufPtr m_stream;
};
