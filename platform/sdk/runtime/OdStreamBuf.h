#pragma once

#include "sdk/runtime/OdRxObject.h"

#include <QByteArray>
#include <QIODevice>

#include <cstdint>
#include <memory>

/// A counted stream of bytes over an open device that can seek: to read, to write, or both, as the device was opened.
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
    /// Up to `count` bytes, fewer at the end. Throws eDamagedFile when the device fails.
    QByteArray getBytes(std::int64_t count);
    /// Throws eCannotWriteFile when the device takes fewer.
    void putBytes(const QByteArray& bytes);

protected:
    QIODevice& device() const { return *m_device; }

private:
    std::unique_ptr<QIODevice> m_device;
};

using OdStreamBufPtr = OdSmartPtr<OdStreamBuf>;
