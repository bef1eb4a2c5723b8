// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/zebrik_export.h>

#include <QtCore/QByteArray>
#include <QtCore/QMargins>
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
    /// be allocated; also when the symbol itself could not be allocated, and
    /// toSvg() when the module width makes the size in millimetres overflow.
    ImageTooLarge = 7,
};

/**
 * The light margin around a symbol in the images (and SVG documents) a
 * Barcode makes. Matrix symbols get it on all four sides; linear symbols on
 * the left and the right only, their height being the bar height.
 */
enum class QuietZone : quint8 {
    /// The encoder's own margin, as in earlier releases (the default): QR
    /// Code 4 modules, Data Matrix 2, Aztec none, PDF417 2, Code 39, 93 and
    /// 128 10, EAN-13 4 left and 5 right, ITF and Codabar 5.
    Symbology = 0,
    /// The symbology standard's minimum, per side: see
    /// Barcode::standardQuietZone().
    Standard = 1,
    /// The same number of modules on every side (Barcode::setQuietZone()).
    Modules = 2,
};

/// Where toImage(const QSizeF &, ImagePlacement) puts the enlarged symbol.
enum class ImagePlacement : quint8 {
    /// As large as whole-number factors allow, at the top left, in an image
    /// that may be smaller than requested (what toImage(const QSizeF &) does).
    Fitted = 0,
    /// Enlarged as for Fitted, centred in an image of exactly the requested
    /// size (fractions dropped), the rest filled with the background colour.
    Centred = 1,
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
    /// Takes over @p other's encoder; @p other may then only be destroyed
    /// or assigned to.
    Barcode(Barcode &&other) noexcept;
    /// Takes @p other's encoder and destroys the one held before.
    Barcode &operator=(Barcode &&other) noexcept;
    ~Barcode();

    Barcode(const Barcode &) = delete;
    Barcode &operator=(const Barcode &) = delete;

    /**
     * Sets a text payload. Always drops the cached symbol; does nothing on a
     * moved-from Barcode. What each symbology accepts and changes:
     * - QR Code: trimmed, UTF-8; up to 7089 digits, 4296 alphanumeric
     *   characters or 2953 bytes (version 40, level L). Text beyond ASCII
     *   is one 8-bit segment behind the ECI designator of UTF-8 (ECI 26),
     *   up to 2952 bytes; U+0000 is carried like any other character.
     * - Data Matrix: trimmed, UTF-8; up to 1200 UTF-16 code units, and what
     *   1558 codewords of the 144 x 144 symbol hold.
     * - Aztec Code: any text, up to a data stream of 15375 bits. Latin-1
     *   text is written byte for byte; text with a character outside
     *   Latin-1 is written as UTF-8 behind the ECI designator of UTF-8
     *   (ECI 26, 21 bits that count towards the limit). An unpaired
     *   surrogate is refused (BarcodeError::InvalidCharacter).
     * - Code 39: the 43 data characters; lower-case letters are upper-cased,
     *   any other character is refused (BarcodeError::InvalidCharacter).
     * - Code 93: ASCII 0-127 (full ASCII); other characters are refused.
     * - Code 128: Latin-1; characters outside it are refused. Characters
     *   from U+0080 to U+00FF are written with FNC4 (ISO/IEC 15417).
     * - PDF417: up to 2710 characters through the ZXing writer; Latin-1
     *   text as ISO 8859-1, other text as UTF-8 behind ECI 26.
     * - QR Code, Data Matrix, Aztec Code and PDF417 refuse text with an
     *   unpaired surrogate (BarcodeError::InvalidCharacter).
     * - EAN-13: 12 digits, or 13 with the right check digit (the check digit
     *   is added to 12); ITF: an even number of digits, at most 80;
     *   Codabar: 0-9 - $ : / . + with optional start and stop characters
     *   A-D. Anything else is refused with the reason in errorString().
     */
    void setData(const QString &data);
    /**
     * Sets a byte payload, encoded as it is: no trimming, no character set
     * conversion (Data Matrix included). Code 39 and Code 93 refuse bytes
     * they have no pattern for; Code 128 writes bytes 0x80-0xFF with FNC4.
     * Always drops the cached symbol; does nothing on a moved-from Barcode.
     */
    void setData(const QByteArray &data);
    /// The text payload; a null string when the payload is bytes or absent.
    QString data() const;
    /// The byte payload; a null byte array when the payload is text or absent.
    QByteArray byteArrayData() const;

    /// The colour of bars and dark modules.
    QColor foregroundColor() const;
    /// The colour of spaces, light modules and the quiet zone.
    QColor backgroundColor() const;
    /// Colour of bars and dark modules (default black). Drops the cached
    /// symbol only when the colour really changes.
    void setForegroundColor(const QColor &color);
    /// Colour of spaces, light modules and the quiet zone (default white).
    void setBackgroundColor(const QColor &color);

    /// The symbology this Barcode was created for.
    BarcodeType format() const;
    /// Whether the symbology is linear or a matrix.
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
     * Why there is no symbol, or why the last toImage() (any overload) or
     * toSvg() returned nothing: BarcodeError::NoError when the symbol can be
     * made and the last such call since the payload, a colour or the quiet
     * zone changed, if any, succeeded. Like minimumSize(), it builds the symbol when none is cached.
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
    // Print-ready output: quiet zones, module scale.

    /**
     * Chooses the quiet zone of every image and SVG document made from now
     * on, and of minimumSize() and preferredSize(). With QuietZone::Modules
     * every side gets @p modules modules; with QuietZone::Standard a side
     * whose standard minimum is smaller than @p modules is widened to it,
     * which gives Aztec Code (no quiet zone by its standard) a margin. A
     * negative @p modules counts as 0, one above 1000 as 1000. The payload
     * and the symbol stay as they are.
     */
    void setQuietZone(QuietZone zone, int modules = 0);
    /// The quiet zone choice; QuietZone::Symbology by default.
    QuietZone quietZone() const;
    /// The module count given to setQuietZone(), after clamping to 0–1000.
    int quietZoneModules() const;
    /// The quiet zone that the images have now, in modules per side: what
    /// quietZone() gives for this symbology and payload. Null margins when
    /// there is no symbol.
    QMargins quietZoneMargins() const;
    /**
     * The minimum quiet zone of @p type in modules per side by its standard:
     * QR Code 4 (ISO/IEC 18004), Data Matrix 1 (ISO/IEC 16022), Aztec 0
     * (ISO/IEC 24778), PDF417 2 (ISO/IEC 15438), Code 39 10 (ISO/IEC 16388)
     * and Code 93 10 (AIM USS Code 93) left and right, Code 128 10 (ISO/IEC
     * 15417), EAN-13 11 left and 7 right (ISO/IEC 15420), ITF 10 (ISO/IEC
     * 16390), Codabar 10 (ANSI/AIM BC3). Linear symbologies have 0 at the top
     * and bottom; a value outside the enumeration gives null margins.
     */
    static QMargins standardQuietZone(BarcodeType type);
    /// The name of @p type as people write it, in English: "QR Code", "Data
    /// Matrix", "Aztec Code", "Code 39", "Code 93", "Code 128", "PDF417",
    /// "EAN-13", "ITF", "Codabar". errorString() names the symbology so. An
    /// empty string for a value outside the enumeration.
    static QString symbologyName(BarcodeType type);

    /**
     * The symbol with its quiet zone at @p pixelsPerModule pixels per module
     * (per narrow element for Code 39, ITF and Codabar). Linear symbols are
     * @p barHeight pixels high; 0 or less means 50 modules. Matrix symbols
     * ignore @p barHeight. Returns a null image when there is no symbol, when
     * @p pixelsPerModule is below 1, or when the image would exceed 2^28
     * pixels or cannot be allocated.
     */
    QImage toImage(int pixelsPerModule, int barHeight = 0);
    /**
     * As toImage(const QSizeF &), the symbol enlarged by whole-number factors
     * to fit @p size, placed by @p placement. With ImagePlacement::Centred
     * the image is exactly @p size with its fractions dropped (a NaN extent
     * is the symbol's own), padded with the background colour, and the
     * symbol is centred with any odd pixel on the right and at the bottom.
     * The null results are those of toImage(const QSizeF &).
     */
    QImage toImage(const QSizeF &size, ImagePlacement placement);

    /**
     * The symbol with its quiet zone as a standalone SVG 1.1 document
     * (UTF-8): a viewBox in modules, a physical width and height of
     * @p moduleWidth millimetres per module (0.33 mm, the nominal EAN-13
     * module, unless given), the background as a rectangle unless it is fully
     * transparent, and the dark modules as one path of rectangles with
     * shape-rendering="crispEdges" (runs of dark modules merged). Colours
     * with alpha are written as fill-opacity. Linear symbols are
     * @p barHeight modules high (0 or less means 50). Every module of the
     * viewBox is the pixel of toImage(1, barHeight). Returns an empty byte
     * array when there is no symbol or @p moduleWidth is not a positive
     * finite number, or when the size in millimetres would overflow (a
     * module width near the largest double).
     */
    QByteArray toSvg(qreal moduleWidth = 0.33, int barHeight = 0);

    /**
     * Shows the human-readable text under linear symbols, in the images and
     * the SVG documents, drawn in the foreground colour with the DejaVu Sans
     * font (Debian package fonts-dejavu-core): EAN-13 in the retail layout
     * (the first digit left of the symbol, two groups of six digits under
     * it, the guard bars extended downwards, the check digit added when
     * the payload has 12 digits, and at least the standard quiet zone for
     * the first digit); Code 39 (in upper case, as encoded), Code 93,
     * Code 128, ITF and Codabar with the payload centred under the bars,
     * control characters shown as U+FFFD. The text band is 10 modules high
     * below the bars, and is included in minimumSize() and preferredSize().
     * Matrix symbologies show no text. Drawing it into an image needs a
     * QGuiApplication (for the font): without one the images are null and
     * a warning is logged; the SVG documents need none. Off by default.
     */
    void setHumanReadableTextVisible(bool visible);
    /// Whether the human-readable text is shown; false by default.
    bool isHumanReadableTextVisible() const;

private:
    std::unique_ptr<AbstractBarcodePrivate> d;
};

} // namespace Zebrik
