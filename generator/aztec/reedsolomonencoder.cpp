// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "reedsolomonencoder_p.h"

#include <cstring>

namespace Zebrik {

namespace {

// The degree of a field polynomial: the largest m with 2^m <= polynomial.
int degreeOf(int fieldPolynomial)
{
    int m = 0;
    while ((2 << m) <= fieldPolynomial)
        ++m;
    return m;
}

} // namespace

ReedSolomonEncoder::ReedSolomonEncoder(int fieldPolynomial, int checkWords)
    : m_checkWords(checkWords)
    , m_symbolBits(degreeOf(fieldPolynomial))
{
    const int fieldSize = 1 << m_symbolBits;
    const int period = fieldSize - 1;
    m_logTable.assign(size_t(fieldSize), 0);
    m_expTable.assign(size_t(3 * period), 0);
    int x = 1;
    for (int i = 0; i < period; ++i) {
        m_expTable[size_t(i)] = x;
        m_expTable[size_t(i + period)] = x;
        m_logTable[size_t(x)] = i;
        x <<= 1;
        if (x & fieldSize)
            x ^= fieldPolynomial;
    }
    // Zero has no logarithm; this one points into the zeros of expTable, so
    // a product with one factor of known logarithm needs no branch.
    m_logTable[0] = 2 * period;

    // g(x) = (x − α^1)(x − α^2) … (x − α^checkWords), lowest degree first.
    m_generator.assign(size_t(qMax(checkWords, 0) + 1), 0);
    m_generator[0] = 1;
    int *g = m_generator.data();
    const int *log = m_logTable.data();
    for (int j = 1; j <= checkWords; ++j) {
        const int *timesRoot = m_expTable.data() + j % period; // times α^j
        g[j] = 1;
        for (int k = j - 1; k >= 1; --k)
            g[k] = timesRoot[log[g[k]]] ^ g[k - 1];
        g[0] = timesRoot[log[g[0]]];
    }
}

ReedSolomonEncoder::~ReedSolomonEncoder() = default;

std::vector<int> ReedSolomonEncoder::powersOfAlpha() const
{
    const size_t period = m_expTable.size() / 3;
    return std::vector<int>(m_expTable.begin(), m_expTable.begin() + std::ptrdiff_t(period));
}

BitBuffer ReedSolomonEncoder::encode(const BitBuffer &data) const
{
    const int n = m_checkWords;
    BitBuffer checks;
    if (n < 1)
        return checks;

    // Logarithms of the generator coefficients, so that each step of the
    // division costs one lookup per coefficient.
    std::vector<int> generatorLog(size_t(n) + 1);
    for (int k = 0; k <= n; ++k)
        generatorLog[size_t(k)] = m_logTable[size_t(m_generator[size_t(k)])];

    // Shift register computing data(x)·x^n mod g(x); the first word is the
    // coefficient of the highest power.
    std::vector<int> registerWords(size_t(n), 0);
    int *r = registerWords.data();
    const int *gLog = generatorLog.data();
    const int words = data.size() / m_symbolBits;
    for (int i = 0; i < words; ++i) {
        const int feedback = r[n - 1] ^ data.readHighFirst(i * m_symbolBits, m_symbolBits);
        if (feedback == 0) { // every product is zero: a plain shift
            std::memmove(r + 1, r, size_t(n - 1) * sizeof(int));
            r[0] = 0;
            continue;
        }
        const int *product = m_expTable.data() + m_logTable[size_t(feedback)];
        int k = n - 1;
        for (; k >= 4; k -= 4) { // unrolled: this loop is most of the encoder's time
            r[k] = r[k - 1] ^ product[gLog[k]];
            r[k - 1] = r[k - 2] ^ product[gLog[k - 1]];
            r[k - 2] = r[k - 3] ^ product[gLog[k - 2]];
            r[k - 3] = r[k - 4] ^ product[gLog[k - 3]];
        }
        for (; k >= 1; --k)
            r[k] = r[k - 1] ^ product[gLog[k]];
        r[0] = product[gLog[0]];
    }

    checks.reserve(n * m_symbolBits);
    for (int k = n - 1; k >= 0; --k)
        checks.appendHighFirst(r[k], m_symbolBits);
    return checks;
}

} // namespace Zebrik
