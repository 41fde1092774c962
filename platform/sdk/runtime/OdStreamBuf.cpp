/*
 * Turns the device's failure results into OdError exceptions, so that callers need no checks of
 * their own.
 */
#include "sdk/runtime/OdStreamBuf.h"

void OdStreamBuf::seek(std::int64_t offset, SeekFrom from)
{
    const std::int64_t base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? tell() : length();
    // Compared before adding, so the sum stays in range: with length 10 and base 4, offsets from
    // -4 to 6 pass.
    if (offset < -base || offset > length() - base || !m_device->seek(base + offset))
        throw OdError(eInvalidInput);
}

std::uint8_t OdStreamBuf::getByte()
{
    char byte = 0;
    if (!m_device->getChar(&byte))
        throw OdError(eDamagedFile, "The file ends too early");
    return static_cast<std::uint8_t>(byte);
}

QByteArray OdStreamBuf::getBytes(std::int64_t count)
{
    QByteArray bytes = m_device->read(count);
    // An empty read is an error only when bytes were asked for and the device is not at its end.
    if (bytes.isNull() && !m_device->atEnd() && count > 0)
        throw OdError(eDamagedFile, m_device->errorString());
    return bytes;
}

void OdStreamBuf::putBytes(const QByteArray& bytes)
{
    if (m_device->write(bytes) != bytes.size())
        throw OdError(eCannotWriteFile, m_device->errorString());
}
