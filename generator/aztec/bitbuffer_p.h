// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDebug>

namespace Zebrik {

/**
 * A growable sequence of bits. Bit i lives in byte i / 8 under the mask
 * 1 << (i % 8): the first bit is the least significant bit of the first byte.
 * Bits past size() in the last byte are always 0, so equal sequences have
 * equal bytes. Copies share storage until one of them is written.
 *
 * Indices are not checked: readers keep 0 <= index and index + count <= size().
 */
class BitBuffer
{
public:
    class const_iterator
    {
    public:
        const_iterator(const BitBuffer *buffer, int index)
            : m_buffer(buffer)
            , m_index(index)
        {
        }
        bool operator*() const { return m_buffer->bitAt(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const BitBuffer *m_buffer;
        int m_index;
    };

    BitBuffer() = default;

    /// Appends the low @p count bits of @p value, the most significant first.
    void appendHighFirst(int value, int count);
    /// Appends the low @p count bits of @p value, the least significant first.
    void appendLowFirst(int value, int count);
    void appendBit(bool bit);
    void appendBuffer(const BitBuffer &other);

    int size() const { return m_size; }
    bool bitAt(int index) const { return (quint8(m_bytes.constData()[index >> 3]) >> (index & 7)) & 1; }
    /// @p count bits from @p index as an integer, the bit at @p index the most
    /// significant; 0 when @p count <= 0.
    int readHighFirst(int index, int count) const;

    void reserve(int bits);
    void clear();
    const QByteArray &bytes() const { return m_bytes; }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

    friend bool operator==(const BitBuffer &a, const BitBuffer &b)
    {
        return a.m_size == b.m_size && a.m_bytes == b.m_bytes;
    }
    friend bool operator!=(const BitBuffer &a, const BitBuffer &b) { return !(a == b); }

private:
    QByteArray m_bytes;
    int m_size = 0;
};

/// The storage bytes in lowercase hexadecimal, as QDebug writes a QByteArray.
QDebug operator<<(QDebug debug, const BitBuffer &buffer);

} // namespace Zebrik
