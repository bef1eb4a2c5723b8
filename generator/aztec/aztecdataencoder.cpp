// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// High-level data encoding of Aztec Code (ISO/IEC 24778:2008): payload bytes to
// the data bit stream, greedily and in one pass. Each byte is classified once;
// a character that exists in several modes (a "special") is settled by its
// neighbours; between a shift and a latch the encoder looks one entry ahead.

#include "aztecbarcode_p.h"
#include "aztecmodes_p.h"

#include <core/logging_p.h>

#include <vector>

namespace Zebrik {

using namespace Aztec;

namespace {

std::vector<Entry> classify(const QByteArray &data)
{
    std::vector<Entry> entries;
    entries.reserve(size_t(data.size())); // a pair takes one entry for two bytes
    const auto *bytes = reinterpret_cast<const quint8 *>(data.constData());
    const qsizetype length = data.size();
    for (qsizetype i = 0; i < length; ++i) {
        bool paired = false;
        if (i + 1 < length) {
            for (const PairCode &pair : PunctPairs) {
                if (bytes[i] == pair.first && bytes[i + 1] == pair.second) {
                    entries.push_back({pair.code, Punct});
                    ++i;
                    paired = true;
                    break;
                }
            }
        }
        if (!paired)
            entries.push_back(CharacterEntries[bytes[i]]);
    }
    return entries;
}

const Shift *findShift(quint8 from, quint8 to)
{
    for (const Shift &shift : Shifts) {
        if (shift.from == from && shift.to == to)
            return &shift;
    }
    return nullptr;
}

class DataEncoder
{
public:
    explicit DataEncoder(std::vector<Entry> entries)
        : m_entries(std::move(entries))
    {
    }
    BitBuffer encode();
    quint8 mode() const { return m_mode; }

private:
    int size() const { return int(m_entries.size()); }
    void settleSpecials(int first, quint8 mode);
    void writeOutsideCurrentMode(int p);
    int writeBinaryRun(int p);
    void latchTowards(quint8 target);
    void writeCode(int code, int bits);

    std::vector<Entry> m_entries;
    BitBuffer m_out;
    quint8 m_mode = Upper;
};

BitBuffer DataEncoder::encode()
{
    int p = 0;
    while (p < size()) {
        if (m_entries[size_t(p)].mode == Special) {
            settleSpecials(p, m_mode); // a special never becomes Binary
        } else if (m_entries[size_t(p)].mode == Binary) {
            p = writeBinaryRun(p);
            continue;
        }
        const Entry entry = m_entries[size_t(p)];
        if (entry.mode == m_mode)
            writeCode(entry.code, ModeBits[m_mode]);
        else
            writeOutsideCurrentMode(p);
        ++p;
    }
    return std::move(m_out);
}

// Settles the run of specials at @p first while @p mode is current: first
// forwards into @p mode, then backwards into the mode of the entry after the
// run, and last by the fallback of @p mode, which may hand the next special
// on in the mode just chosen.
void DataEncoder::settleSpecials(int first, quint8 mode)
{
    for (;;) {
        int after = first;
        for (; after < size() && m_entries[size_t(after)].mode == Special; ++after) {
            const Entry settled = SpecialEntries[m_entries[size_t(after)].code][mode];
            if (settled.mode == mode) {
                m_entries[size_t(after)] = settled;
                qCDebug(ZEBRIK_LOG) << "special resolved to current mode by forward search";
            }
        }
        if (after > first && after < size()) {
            const quint8 next = m_entries[size_t(after)].mode;
            for (int i = after - 1; i >= first && m_entries[size_t(i)].mode == Special; --i) {
                const Entry settled = SpecialEntries[m_entries[size_t(i)].code][next];
                if (settled.mode != next)
                    break;
                m_entries[size_t(i)] = settled;
                qCDebug(ZEBRIK_LOG) << "special resolved by backward search";
            }
        }
        Entry &head = m_entries[size_t(first)];
        if (head.mode != Special)
            return;
        head = SpecialEntries[head.code][mode];
        if (first + 1 >= size() || m_entries[size_t(first + 1)].mode != Special)
            return;
        mode = head.mode; // iterate rather than recurse: runs can be long
        ++first;
    }
}

// A character of another mode: a shift when the text returns to the current
// mode right after it and the shift exists, a latch otherwise.
void DataEncoder::writeOutsideCurrentMode(int p)
{
    const Entry entry = m_entries[size_t(p)];
    bool shiftOk = p + 1 == size();
    if (!shiftOk) {
        if (m_entries[size_t(p + 1)].mode == Special)
            settleSpecials(p + 1, entry.mode);
        shiftOk = m_entries[size_t(p + 1)].mode == m_mode;
    }
    qCDebug(ZEBRIK_LOG) << int(m_mode) << int(entry.mode) << shiftOk << 1;

    const Shift *shift = shiftOk ? findShift(m_mode, entry.mode) : nullptr;
    if (shift) {
        qCDebug(ZEBRIK_LOG) << "shift" << int(shift->code) << ModeBits[m_mode];
        m_out.appendHighFirst(shift->code, ModeBits[m_mode]);
    } else {
        latchTowards(entry.mode);
    }
    writeCode(entry.code, ModeBits[entry.mode]);
}

// Binary Shift: the run of Binary entries at @p p, in pieces of at most
// MaxBinaryRun bytes. Returns the position after the run; the current mode
// is the one the Binary Shift was issued from.
int DataEncoder::writeBinaryRun(int p)
{
    int end = p;
    while (end < size() && m_entries[size_t(end)].mode == Binary)
        ++end;
    qCDebug(ZEBRIK_LOG) << "binary length" << end - p;
    while (p < end) {
        const int length = qMin(end - p, MaxBinaryRun);
        latchTowards(Binary);
        if (length <= MaxShortBinaryRun) {
            m_out.appendHighFirst(length, 5);
        } else {
            m_out.appendHighFirst(0, 5);
            m_out.appendHighFirst(length - MaxShortBinaryRun, 11);
        }
        for (const int stop = p + length; p < stop; ++p) {
            qCDebug(ZEBRIK_LOG) << "binary data" << int(m_entries[size_t(p)].code);
            m_out.appendHighFirst(m_entries[size_t(p)].code, 8);
        }
    }
    return end;
}

void DataEncoder::latchTowards(quint8 target)
{
    while (m_mode != target) {
        const Latch step = Latches[m_mode][target];
        qCDebug(ZEBRIK_LOG) << "latch" << int(step.code) << ModeBits[m_mode];
        m_out.appendHighFirst(step.code, ModeBits[m_mode]);
        if (step.reached == Binary)
            return; // B/S leaves the current mode as it is
        m_mode = step.reached;
    }
}

void DataEncoder::writeCode(int code, int bits)
{
    qCDebug(ZEBRIK_LOG) << code << bits;
    m_out.appendHighFirst(code, bits);
}

} // namespace

BitBuffer AztecBarcode::encodeData(const QByteArray &data, int *endMode)
{
    DataEncoder encoder(classify(data));
    BitBuffer stream = encoder.encode();
    if (endMode)
        *endMode = encoder.mode();
    return stream;
}

BitBuffer AztecBarcode::eciDesignator(int eci)
{
    Q_ASSERT(eci >= 0 && eci <= 999999);
    const QByteArray digits = QByteArray::number(eci);
    BitBuffer out;
    out.appendHighFirst(findShift(Upper, Punct)->code, ModeBits[Upper]);
    out.appendHighFirst(FlagCode, ModeBits[Punct]);
    out.appendHighFirst(int(digits.size()), FlagLengthBits);
    for (const char digit : digits)
        out.appendHighFirst(CharacterEntries[quint8(digit)].code, ModeBits[Digit]);
    return out;
}

} // namespace Zebrik
