#pragma once

#include "sdk/runtime/OdRxObject.h"

#include <QIODevice>

#include <cstdint>
#include <memory>

/// A counted stream of bytes to read, over an open device that can seek.
class OdStreamBuf : public OdRxObject {
public:
    enum SeekFrom { kSeekFromStart, kSeekFromCurrent, kSeekFromEnd };

    explicit OdStreamBuf(std::unique_ptr<QIODevice> device) : m_device(std::move(device)) {}

    std::int64_t length() const { return m_device->size(); }
    std::int64_t tell() const { return m_device->pos(); }
    bool isEof() const { return m_device->atEnd(); }
    /// Throws eInvalidInput for a place outside the stream.
    void seek(std::int64_t offset, SeekFrom from = kSeekFromStart);
    /// Throws eDamagedFile at the end.
    std::uint8_t getByte();

private:
    std::unique_ptr<QIODevice> m_device;
};

using OdStreamBufPtr = OdSmartPtr<OdStreamBuf>;
