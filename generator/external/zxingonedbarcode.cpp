// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "zxingonedbarcode_p.h"
#include "zxingwriter_p.h"

#include <core/symbolrow_p.h>

#include <string>
#include <string_view>

namespace Zebrik {

namespace {

// The narrowest character the writer draws, in modules: an EAN-13 digit is
// 7 (ISO/IEC 15420); an ITF digit 9 (two wide elements of three modules and
// three narrow ones); a Codabar character 9 or 10, plus a one-module gap.
constexpr int narrowestCharacter(ZXing::BarcodeFormat format)
{
    return format == ZXing::BarcodeFormat::EAN13 ? 7 : 9;
}

constexpr std::wstring_view Digits = L"0123456789";
// The Codabar character set (ANSI/AIM BC3-1995): the sixteen data characters
// and the start/stop characters A to D with the alternative names T, N, *
// and E that writers accept.
constexpr std::wstring_view CodabarCharacters = L"0123456789-$:/.+ABCDTN*Eabcdtne";

// The position of the first character of @p text outside @p allowed, or -1.
qsizetype firstOutside(const std::wstring &text, std::wstring_view allowed)
{
    const size_t position = text.find_first_not_of(allowed.data(), 0, allowed.size());
    return position == std::wstring::npos ? -1 : qsizetype(position);
}

// ISO/IEC 15420, check digit calculation: the twelve digits weighted 1 and
// 3 alternately from the left, the check digit completing the sum to a
// multiple of ten.
int ean13CheckDigit(const std::wstring &digits)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits[size_t(i)] - L'0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

} // namespace

template<ZXing::BarcodeFormat Format>
QImage ZXingOneDBarcode<Format>::explainRefusal(const QString &writerMessage)
{
    // Only what the writer refused is examined here, so every payload it
    // encodes stays as it was.
    const std::wstring text = toWideString(payload);
    const QString name = symbologyName();
    const qsizetype length = qsizetype(text.size());
    if constexpr (Format == ZXing::BarcodeFormat::EAN13) {
        if (const qsizetype bad = firstOutside(text, Digits); bad >= 0)
            return refuseCharacter(bad, char32_t(text[size_t(bad)]));
        if (length != 12 && length != 13) {
            return refuse(BarcodeError::InvalidData,
                          QStringLiteral("EAN-13 takes 12 digits, or 13 with the check digit, not %1").arg(length));
        }
        const int expected = ean13CheckDigit(text);
        if (length == 13 && text[12] - L'0' != expected) {
            return refuse(BarcodeError::InvalidCheckDigit,
                          QStringLiteral("the EAN-13 check digit of %1 is %2, not %3")
                              .arg(QString::fromStdWString(text.substr(0, 12)))
                              .arg(expected)
                              .arg(int(text[12] - L'0')));
        }
    } else if constexpr (Format == ZXing::BarcodeFormat::ITF) {
        if (const qsizetype bad = firstOutside(text, Digits); bad >= 0)
            return refuseCharacter(bad, char32_t(text[size_t(bad)]));
        if (length % 2 != 0) {
            return refuse(BarcodeError::InvalidData,
                          QStringLiteral("ITF takes an even number of digits, not %1").arg(length));
        }
        if (length > MaxItfDigits) {
            return refuse(BarcodeError::DataTooLong,
                          QStringLiteral("too long for ITF: at most %1 digits, not %2").arg(MaxItfDigits).arg(length));
        }
    } else {
        if (const qsizetype bad = firstOutside(text, CodabarCharacters); bad >= 0)
            return refuseCharacter(bad, char32_t(text[size_t(bad)]));
    }
    return refuse(BarcodeError::InvalidData, QStringLiteral("%1 refuses the payload: %2").arg(name, writerMessage));
}

template<ZXing::BarcodeFormat Format>
QImage ZXingOneDBarcode<Format>::renderImage()
{
    // Megabytes that cannot fit one image row are refused before the writer
    // spends seconds on them; every character the writer does not refuse
    // takes at least the narrowest character's width.
    if (!mayFitSymbolRow(wideCharacterCount(payload), narrowestCharacter(Format)))
        return refuseTooWide();
    // Width and height 1: the narrowest symbol the writer makes, one pixel
    // per module; Barcode::toImage() stretches it.
    const ZXing::MultiFormatWriter writer(Format);
    QString refusal;
    QImage image = renderWithWriter(writer, payload, 1, 1, foreground, background, &imageQuietZone, &refusal);
    if (image.isNull() && !refusal.isEmpty())
        return explainRefusal(refusal);
    return image;
}

template class ZXingOneDBarcode<ZXing::BarcodeFormat::EAN13>;
template class ZXingOneDBarcode<ZXing::BarcodeFormat::ITF>;
template class ZXingOneDBarcode<ZXing::BarcodeFormat::Codabar>;

} // namespace Zebrik
