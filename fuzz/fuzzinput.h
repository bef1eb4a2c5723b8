// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Takes fixed-size fields from the front of a fuzzer input; the remainder is
// the payload. Reads past the end give zeros, so every input is usable.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    template<typename T>
    T take()
    {
        T value{};
        const size_t n = sizeof(T) < m_size ? sizeof(T) : m_size;
        std::memcpy(&value, m_data, n);
        m_data += n;
        m_size -= n;
        return value;
    }

    /// A real number that is often one of the values that break arithmetic:
    /// NaN, the infinities, zero of either sign, the largest and the
    /// smallest (subnormal) values, else a small fraction or any bit pattern.
    double takeReal()
    {
        using limits = std::numeric_limits<double>;
        switch (take<uint8_t>() % 12) {
        case 0:
            return limits::quiet_NaN();
        case 1:
            return limits::infinity();
        case 2:
            return -limits::infinity();
        case 3:
            return -0.0;
        case 4:
            return limits::max();
        case 5:
            return -limits::max();
        case 6:
            return limits::denorm_min();
        case 7:
            return take<double>();
        default:
            return double(take<int16_t>()) / 1024.0; // -32 to 32 in steps of 1/1024
        }
    }

    /// Drops @p count bytes (at most what is left) from the front.
    void skip(size_t count)
    {
        const size_t n = count < m_size ? count : m_size;
        m_data += n;
        m_size -= n;
    }

    const uint8_t *rest() const { return m_data; }
    size_t restSize() const { return m_size; }

private:
    const uint8_t *m_data;
    size_t m_size;
};
