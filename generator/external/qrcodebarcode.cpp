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

// Byte mode means ISO/IEC 8859-1 unless an ECI says otherwise (ISO/IEC
// 18004:2015, 7.4, data encodation); the AIM ECI number of UTF-8.
constexpr unsigned int Utf8Eci = 26;

// UTF-8 text behind ECI 26, or text holding U+0000, which libqrencode's
// string interface would cut there: one 8-bit segment at the highest level
// that holds it. The ECI header costs 12 bits, one byte of capacity.
QRcodePointer encodeTextSegment(const QByteArray &utf8, bool utf8Eci)
{
    if (utf8.size() > MaxEightBitCharacters)
        return nullptr;
    for (const QRecLevel level : LevelCascade) {
        const QRinputPointer input(QRinput_new2(0, level));
        if (!input || (utf8Eci && QRinput_appendECIheader(input.get(), Utf8Eci) != 0)
            || QRinput_append(input.get(), QR_MODE_8, int(utf8.size()),
                              reinterpret_cast<const unsigned char *>(utf8.constData()))
                != 0)
            return nullptr;
        QRcodePointer code(QRcode_encodeInput(input.get()));
        if (code)
            return code;
    }
    return nullptr;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) > 0x7f)
            return false;
    }
    return true;
}

QRcodePointer encodeBytes(const QByteArray &bytes)
{
    if (hasControlBytes(bytes))
        return encodeAsOneByteSegment(bytes);
    return encodeWithLevelCascade(bytes);
}

// Plain ASCII text takes libqrencode's own segmentation into numeric,
// alphanumeric and 8-bit segments; anything beyond ASCII is UTF-8 and says
// so, since readers otherwise guess a character set (ZBar takes such bytes
// for Shift JIS).
QRcodePointer encodeText(const QByteArray &utf8, bool *utf8Eci)
{
    *utf8Eci = !isAscii(utf8);
    if (*utf8Eci || utf8.contains('\0'))
        return encodeTextSegment(utf8, *utf8Eci);
    return encodeWithLevelCascade(utf8);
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
    bool utf8Eci = false;
    QRcodePointer code;
    if (payload.metaType().id() == QMetaType::QString) {
        const QString text = payload.toString();
        if (!utf8Text(text))
            return QImage(); // an unpaired surrogate, refused
        code = encodeText(text.trimmed().toUtf8(), &utf8Eci);
    } else {
        code = encodeBytes(payload.toByteArray());
    }
    if (!code && utf8Eci) {
        return refuse(BarcodeError::DataTooLong,
                      QStringLiteral("too long for QR Code: the largest symbol (version 40, level L) "
                                     "holds %1 bytes of UTF-8 text after its ECI designator")
                          .arg(MaxEightBitCharacters - 1));
    }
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
