// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/zebrik_export.h>

#include <QtCore/QByteArray>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>
#include <optional>

namespace Zebrik {

/// The symbologies the generator can make. The values are stable.
enum class BarcodeType : qint32 {
    QRCode = 0,     ///< QR Code (through libqrencode)
    DataMatrix = 1, ///< Data Matrix ECC 200 (through libdmtx)
    Aztec = 2,      ///< Aztec Code, compact and full-range
    Code39 = 3,     ///< Code 39, the 43 data characters
    Code93 = 4,     ///< Code 93, full ASCII
    Code128 = 5,    ///< Code 128, code sets A, B and C
    PDF417 = 6,     ///< PDF417 (through the ZXing writer)
    EAN13 = 7,      ///< EAN-13 (through the ZXing writer)
    ITF = 8,        ///< Interleaved 2 of 5 (through the ZXing writer)
    Codabar = 9,    ///< Codabar (through the ZXing writer)
};

/// How a symbol is scaled: linear bar codes stretch freely in height, matrix
/// codes keep square modules.
enum class Dimensionality : quint8 {
    Linear = 1,
    Matrix = 2,
};

/**
 * Why a Barcode gave no symbol or no image. Barcode::errorString() gives the
 * specifics in English: the limit, the character and its position, the
 * expected check digit, the minimum size. The values are stable.
 */
enum class BarcodeError : qint32 {
    /// The symbol can be made, and the last toImage() (if any since the
    /// payload or a colour changed) gave an image.
    NoError = 0,
    /// The payload is empty or was never set.
    EmptyData = 1,
    /// The payload does not fit the symbology's largest symbol, or a linear
    /// symbol would be wider than one QImage row; errorString() names the
    /// limit.
    DataTooLong = 2,
    /// The payload holds a character the symbology cannot carry;
    /// errorString() names the first one and its position, counted from 1 in
    /// Unicode characters of a text payload or in bytes of a byte payload.
    InvalidCharacter = 3,
    /// EAN-13: the thirteenth digit is not the check digit of the first
    /// twelve; errorString() gives the expected one.
    InvalidCheckDigit = 4,
    /// The payload has a length or structure the symbology does not allow
    /// (an EAN-13 of other than 12 or 13 digits, an odd number of ITF
    /// digits, a Codabar start character without a stop character...);
    /// errorString() says what is expected.
    InvalidData = 5,
    /// toImage(): the requested size is smaller than minimumSize() in at
    /// least one dimension; errorString() gives the minimum size.
    SizeTooSmall = 6,
    /// toImage(): the enlarged image would exceed 2^28 pixels or could not
    /// be allocated; also when the symbol itself could not be allocated.
    ImageTooLarge = 7,
};

class AbstractBarcodePrivate;

/**
 * A barcode of one symbology: give it a payload and colours, ask it for an
 * image. Move-only.
 *
 * The symbol is built once at one pixel per module (per narrow element for
 * Code 39) in the chosen colours, cached, and enlarged by whole-number factors
 * for toImage(). A Barcode must not be used from two threads at once: even
 * its const size queries fill the cache.
 */
class ZEBRIK_EXPORT Barcode
{
public:
    /// A barcode of @p type with an empty payload, black on white; an empty
    /// optional for a value outside the enumeration.
    static std::optional<Barcode> create(BarcodeType type);

    /// Takes ownership of an encoder; the argument is left empty. Meant for
    /// the factory: the encoder classes are not part of the public API.
    explicit Barcode(std::unique_ptr<AbstractBarcodePrivate> &&d) noexcept;
    Barcode(Barcode &&other) noexcept;
    /// Takes @p other's encoder and destroys the one held before.
    Barcode &operator=(Barcode &&other) noexcept;
    ~Barcode();

    Barcode(const Barcode &) = delete;
    Barcode &operator=(const Barcode &) = delete;

    /// Sets a text payload. Encoders that take bytes (Aztec, Code 39, 93 and
    /// 128) encode it as Latin-1; the others as UTF-8. Always drops the
    /// cached symbol. Does nothing on a moved-from Barcode.
    void setData(const QString &data);
    /// Sets a byte payload, encoded as it is. Always drops the cached symbol.
    /// Does nothing on a moved-from Barcode.
    void setData(const QByteArray &data);
    /// The text payload; a null string when the payload is bytes or absent.
    QString data() const;
    /// The byte payload; a null byte array when the payload is text or absent.
    QByteArray byteArrayData() const;

    QColor foregroundColor() const;
    QColor backgroundColor() const;
    /// Colour of bars and dark modules (default black). Drops the cached
    /// symbol only when the colour really changes.
    void setForegroundColor(const QColor &color);
    /// Colour of spaces, light modules and the quiet zone (default white).
    void setBackgroundColor(const QColor &color);

    BarcodeType format() const;
    Dimensionality dimensions() const;

    /// The size of the symbol at one pixel per module; (0, 0) when the
    /// payload is empty or cannot be encoded. Payloads longer than the
    /// symbology's largest symbol holds are refused before encoding; linear
    /// symbologies have no length limit, but their symbol must fit one QImage
    /// row (about 67 million pixels), so megabytes of data may give (0, 0).
    QSizeF minimumSize() const;
    /// A comfortable display size for the given device pixel ratio: four
    /// pixels per module below ratio 2, two from ratio 2 (matrix codes);
    /// two or one pixel per module and at least 50 pixels high (linear codes).
    QSizeF preferredSize(qreal devicePixelRatio) const;

    /**
     * The symbol enlarged by whole-number factors to fit inside @p size.
     * Matrix codes use one factor for both axes; linear codes stretch each
     * axis on its own. The result is not centred or padded, so it may be
     * smaller than @p size. Returns a null image when there is no symbol,
     * when @p size is smaller than minimumSize() in either dimension
     * (negative sizes included), or when the enlarged image would exceed
     * 2^28 pixels (1 GiB at 32 bits per pixel; an infinite extent always
     * does) or cannot be allocated. A NaN extent counts as the symbol's own.
     */
    QImage toImage(const QSizeF &size);

    /**
     * Why there is no symbol, or why the last toImage() returned a null
     * image: BarcodeError::NoError when the symbol can be made and the last
     * toImage() call since the payload or a colour changed, if any, gave an
     * image. Like minimumSize(), it builds the symbol when none is cached.
     * The same refusals are logged as warnings on the "ox.zebrik" logging
     * category (all but an empty payload and toImage()'s size refusals).
     * NoError on a moved-from Barcode.
     */
    BarcodeError error() const;
    /**
     * The reason for error() in one English sentence without a final full
     * stop, e.g. "Code 39 cannot encode \"*\" (U+002A) at position 2";
     * an empty string for BarcodeError::NoError. Positions count from 1.
     */
    QString errorString() const;

private:
    std::unique_ptr<AbstractBarcodePrivate> d;
};

} // namespace Zebrik
