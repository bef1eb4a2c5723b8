#include "reedsolomonencoder_p.h"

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
    : m_checkWords(checkWords), m_symbolBits(degreeOf(fieldPolynomial))
{
    const int fieldSize = 1 << m_symbolBits;
    const int period = fieldSize - 1;
    m_logTable.assign(size_t(fieldSize), 0);
    m_expTable.assign(size_t(2 * period), 0);
    int x = 1;
    for (int i = 0; i < period; ++i) {
        m_expTable[size_t(i)] = x;
        m_expTable[size_t(i + period)] = x;
        m_logTable[size_t(x)] = i;
        x <<= 1;
        if (x & fieldSize)
            x ^= fieldPolynomial;
    }

    // g(x) = (x − α^1)(x − α^2) … (x − α^checkWords), lowest degree first.
    m_generator.assign(size_t(qMax(checkWords, 0) + 1), 0);
    m_generator[0] = 1;
    for (int j = 1; j <= checkWords; ++j) {
        const int root = m_expTable[size_t(j % period)];
        m_generator[size_t(j)] = 1;
        for (int k = j - 1; k >= 1; --k)
            m_generator[size_t(k)] = multiply(m_generator[size_t(k)], root) ^ m_generator[size_t(k - 1)];
        m_generator[0] = multiply(m_generator[0], root);
    }
}

ReedSolomonEncoder::~ReedSolomonEncoder() = default;

int ReedSolomonEncoder::multiply(int a, int b) const
{
    if (a == 0 || b == 0)
        return 0;
    return m_expTable[size_t(m_logTable[size_t(a)] + m_logTable[size_t(b)])];
}

std::vector<int> ReedSolomonEncoder::powersOfAlpha() const
{
    const size_t period = m_expTable.size() / 2;
    return std::vector<int>(m_expTable.begin(), m_expTable.begin() + std::ptrdiff_t(period));
}

BitBuffer ReedSolomonEncoder::encode(const BitBuffer &data) const
{
    const int n = m_checkWords;
    BitBuffer checks;
    if (n < 1)
        return checks;

    // Logarithms of the generator coefficients, −1 for a zero coefficient,
    // so that each step of the division costs one lookup per coefficient.
    std::vector<int> generatorLog(size_t(n) + 1);
    for (int k = 0; k <= n; ++k)
        generatorLog[size_t(k)] = m_generator[size_t(k)] ? m_logTable[size_t(m_generator[size_t(k)])] : -1;

    // Shift register computing data(x)·x^n mod g(x); the first word is the
    // coefficient of the highest power.
    std::vector<int> r(size_t(n), 0);
    const int words = data.size() / m_symbolBits;
    for (int i = 0; i < words; ++i) {
        const int feedback = r[size_t(n - 1)] ^ data.readHighFirst(i * m_symbolBits, m_symbolBits);
        if (feedback == 0) {
            for (int k = n - 1; k >= 1; --k)
                r[size_t(k)] = r[size_t(k - 1)];
            r[0] = 0;
            continue;
        }
        const int feedbackLog = m_logTable[size_t(feedback)];
        for (int k = n - 1; k >= 1; --k) {
            const int g = generatorLog[size_t(k)];
            r[size_t(k)] = r[size_t(k - 1)] ^ (g < 0 ? 0 : m_expTable[size_t(feedbackLog + g)]);
        }
        r[0] = generatorLog[0] < 0 ? 0 : m_expTable[size_t(feedbackLog + generatorLog[0])];
    }

    checks.reserve(n * m_symbolBits);
    for (int k = n - 1; k >= 0; --k)
        checks.appendHighFirst(r[size_t(k)], m_symbolBits);
    return checks;
}

} // namespace Zebrik
