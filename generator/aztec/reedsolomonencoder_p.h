// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include "bitbuffer_p.h"

#include <vector>

namespace Zebrik {

/**
 * Systematic Reed–Solomon encoder over GF(2^m), as Aztec Code uses it for its
 * data layers and its mode message (ISO/IEC 24778:2008, Reed–Solomon error
 * correction). α is the element 2; the generator polynomial has the roots
 * α^1 … α^checkWords.
 *
 * The fields of Aztec Code and their polynomials are named once, in
 * aztecfields_p.h.
 *
 * The caller asks for at least one check word and gives one of those
 * polynomials; the encoder is built for one use and not copied.
 */
class ReedSolomonEncoder
{
public:
    ReedSolomonEncoder(int fieldPolynomial, int checkWords);
    ~ReedSolomonEncoder();

    ReedSolomonEncoder(const ReedSolomonEncoder &) = delete;
    ReedSolomonEncoder &operator=(const ReedSolomonEncoder &) = delete;

    /// The check words of @p data read as m-bit words, most significant bit
    /// first; trailing bits that do not make a whole word are ignored. Returns
    /// checkWords × m bits, the check word of highest degree first.
    BitBuffer encode(const BitBuffer &data) const;

    int symbolBits() const { return m_symbolBits; }
    int checkWords() const { return m_checkWords; }
    /// Generator coefficients, lowest degree first; the last one is 1.
    const std::vector<int> &generator() const { return m_generator; }
    /// α^i for i = 0 … 2^m − 2.
    std::vector<int> powersOfAlpha() const;
    /// The product of two field elements.
    int multiply(int a, int b) const
    {
        return a && b ? m_expTable[size_t(m_logTable[size_t(a)] + m_logTable[size_t(b)])] : 0;
    }

private:
    std::vector<int> m_logTable; // logTable[α^i] = i; logTable[0] = 2·(2^m − 1)
    // expTable[i] = α^i for i = 0 … 2·(2^m − 1) − 1, twice the period so that
    // the sum of two logarithms needs no modulo, then one period of zeros
    // that the logarithm given to 0 points into.
    std::vector<int> m_expTable;
    std::vector<int> m_generator;
    int m_checkWords;
    int m_symbolBits;
};

} // namespace Zebrik
