// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "qrcodebarcode_p.h"

#include <qrencode.h>

#include <cctype>
#include <memory>

namespace Zebrik {

namespace {

struct QRcodeDeleter
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};
struct QRinputDeleter
{
    void operator()(QRinput *input) const { QRinput_free(input); }
};
using QRcodePointer = std::unique_ptr<QRcode, QRcodeDeleter>;
using QRinputPointer = std::unique_ptr<QRinput, QRinputDeleter>;

// ISO/IEC 18004 7.4.1: the quiet zone is four modules wide on every side.
constexpr int QuietZoneModules = 4;

// ISO/IEC 18004 table 7: version 40 at level L, the largest symbol, holds
// 7089 characters in numeric mode, the densest, and 2953 in 8-bit mode.
// Every input byte is at least one numeric character, so longer data can
// never fit; it is refused before libqrencode, which would spend minutes and
// gigabytes splitting megabytes into segments first.
constexpr qsizetype MaxNumericCharacters = 7089;
constexpr qsizetype MaxEightBitCharacters = 2953;

// The levels tried for a string, strongest first: the first that holds the
// data wins, so short payloads get 25 % recovery and long ones still fit.
constexpr QRecLevel LevelCascade[] = {QR_ECLEVEL_Q, QR_ECLEVEL_M, QR_ECLEVEL_L};

QRcodePointer encodeWithLevelCascade(const QByteArray &nulTerminated)
{
    // What libqrencode reads ends at the first NUL.
    if (qstrnlen(nulTerminated.constData(), MaxNumericCharacters + 1) > MaxNumericCharacters)
        return nullptr;
    for (const QRecLevel level : LevelCascade) {
        // Version 0 lets the library pick the smallest version that fits.
        // It splits the string into numeric, alphanumeric and 8-bit
        // segments itself, case-sensitively; the 8-bit hint keeps UTF-8
        // byte pairs out of Kanji mode, which would read them as Shift JIS.
        QRcodePointer code(QRcode_encodeString(nulTerminated.constData(), 0, level, QR_MODE_8, 1));
        if (code)
            return code;
    }
    return nullptr;
}

QRcodePointer encodeAsOneByteSegment(const QByteArray &bytes)
{
    if (bytes.size() > MaxEightBitCharacters)
        return nullptr;
    // QRinput_new() means automatic version and level L.
    const QRinputPointer input(QRinput_new());
    if (!input)
        return nullptr;
    // A failed append shows as a null symbol below.
    QRinput_append(input.get(), QR_MODE_8, int(bytes.size()),
                   reinterpret_cast<const unsigned char *>(bytes.constData()));
    return QRcodePointer(QRcode_encodeInput(input.get()));
}

QRcodePointer encodePayload(const QVariant &payload)
{
    if (payload.metaType().id() == QMetaType::QString) {
        // The bytes travel NUL-terminated: a U+0000 ends the data there.
        return encodeWithLevelCascade(payload.toString().trimmed().toUtf8());
    }
    const QByteArray bytes = payload.toByteArray();
    if (hasControlBytes(bytes))
        return encodeAsOneByteSegment(bytes);
    return encodeWithLevelCascade(bytes);
}

// One pass over the image: quiet zone and light modules in the background
// colour, dark modules (bit 0 of the library's module byte) in the foreground.
QImage paintModules(const QRcode &code, QRgb foreground, QRgb background)
{
    const int modules = code.width;
    const int side = modules + 2 * QuietZoneModules;
    QImage image(side, side, QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    image.fill(background);
    for (int y = 0; y < modules; ++y) {
        const unsigned char *moduleRow = code.data + qsizetype(y) * modules;
        QRgb *pixel = reinterpret_cast<QRgb *>(image.scanLine(y + QuietZoneModules)) + QuietZoneModules;
        for (int x = 0; x < modules; ++x)
            pixel[x] = (moduleRow[x] & 1) ? foreground : background;
    }
    return image;
}

} // namespace

bool hasControlBytes(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        const int value = static_cast<unsigned char>(byte);
        if (std::iscntrl(value) && !std::isspace(value))
            return true;
    }
    return false;
}

QRCodeBarcode::QRCodeBarcode()
    : AbstractBarcodePrivate(Dimensionality::Matrix)
{
}

QRCodeBarcode::~QRCodeBarcode() = default;

QImage QRCodeBarcode::renderImage()
{
    const QRcodePointer code = encodePayload(payload);
    if (!code) {
        return refuse(BarcodeError::DataTooLong,
                      QStringLiteral("too long for QR Code: the largest symbol (version 40, level L) "
                                     "holds %1 digits, 4296 alphanumeric characters or %2 bytes")
                          .arg(MaxNumericCharacters)
                          .arg(MaxEightBitCharacters));
    }
    imageQuietZone = QMargins(QuietZoneModules, QuietZoneModules, QuietZoneModules, QuietZoneModules);
    return paintModules(*code, foreground.rgba(), background.rgba());
}

} // namespace Zebrik
