// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "bitbuffer_p.h"

#include <array>
#include <cstring>

namespace Zebrik {

namespace {

constexpr std::array<quint8, 256> ReversedBytes = [] {
    std::array<quint8, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            if (byte & (1 << bit))
                table[size_t(byte)] |= quint8(0x80 >> bit);
        }
    }
    return table;
}();

// The low @p count bits of @p value in reverse order; 1 <= count <= 32.
quint32 reversedBits(quint32 value, int count)
{
    const quint32 reversed = quint32(ReversedBytes[value & 0xFF]) << 24
        | quint32(ReversedBytes[(value >> 8) & 0xFF]) << 16 | quint32(ReversedBytes[(value >> 16) & 0xFF]) << 8
        | quint32(ReversedBytes[value >> 24]);
    return reversed >> (32 - count);
}

} // namespace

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
    if (count <= 0)
        return;
    appendLowFirst(int(reversedBits(quint32(value), count)), count);
}

// Bit i of the buffer is bit i % 8 of byte i / 8, so appending least
// significant first is an OR of the shifted value into at most five bytes.
void BitBuffer::appendLowFirst(int value, int count)
{
    if (count <= 0)
        return;
    const quint32 mask = count >= 32 ? ~0u : (1u << count) - 1u;
    quint64 bits = quint64(quint32(value) & mask) << (m_size & 7);
    const int newSize = m_size + count;
    const qsizetype oldBytes = m_bytes.size();
    const qsizetype newBytes = (qsizetype(newSize) + 7) / 8;
    if (newBytes > oldBytes) {
        m_bytes.resize(newBytes); // new bytes are uninitialised
        std::memset(m_bytes.data() + oldBytes, 0, size_t(newBytes - oldBytes));
    }
    if (bits) {
        char *byte = m_bytes.data() + (m_size >> 3); // data() detaches
        for (; bits; bits >>= 8)
            *byte++ |= char(bits & 0xFF);
    }
    m_size = newSize;
}

void BitBuffer::appendBuffer(const BitBuffer &other)
{
    const int count = other.size(); // other may be *this
    reserve(m_size + count);
    for (int i = 0; i < count; i += 8) {
        const int bits = qMin(8, count - i);
        // Mask the byte: when other is *this, its last byte gains new bits.
        const int byte = quint8(other.m_bytes.constData()[i >> 3]) & ((1 << bits) - 1);
        appendLowFirst(byte, bits);
    }
}

// The bits from @p index are the low bits of the little-endian window that
// starts at its byte, in reverse order.
int BitBuffer::readHighFirst(int index, int count) const
{
    if (count <= 0)
        return 0;
    const auto *bytes = reinterpret_cast<const quint8 *>(m_bytes.constData()) + (index >> 3);
    const int shift = index & 7;
    const int byteCount = (shift + count + 7) >> 3; // at most 5 for count <= 32
    quint64 window = 0;
    for (int i = 0; i < byteCount; ++i)
        window |= quint64(bytes[i]) << (8 * i);
    return int(reversedBits(quint32(window >> shift), count));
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
