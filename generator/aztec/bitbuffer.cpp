#include "bitbuffer_p.h"

namespace Zebrik {

void BitBuffer::appendBit(bool bit)
{
    const int offset = m_size & 7;
    if (offset == 0)
        m_bytes.append('\0');
    if (bit)
        m_bytes.data()[m_bytes.size() - 1] |= char(1 << offset); // data() detaches
    ++m_size;
}

void BitBuffer::appendHighFirst(int value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        appendBit((unsigned(value) >> i) & 1u);
}

void BitBuffer::appendLowFirst(int value, int count)
{
    for (int i = 0; i < count; ++i)
        appendBit((unsigned(value) >> i) & 1u);
}

void BitBuffer::appendBuffer(const BitBuffer &other)
{
    const int count = other.size(); // other may be *this
    for (int i = 0; i < count; ++i)
        appendBit(other.bitAt(i));
}

int BitBuffer::readHighFirst(int index, int count) const
{
    int result = 0;
    for (int k = 0; k < count; ++k)
        result = (result << 1) | int(bitAt(index + k));
    return result;
}

void BitBuffer::reserve(int bits)
{
    m_bytes.reserve(bits / 8 + 1);
}

void BitBuffer::clear()
{
    m_bytes.clear();
    m_size = 0;
}

QDebug operator<<(QDebug debug, const BitBuffer &buffer)
{
    return debug << buffer.bytes().toHex();
}

} // namespace Zebrik
