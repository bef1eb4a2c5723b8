// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Include guard, not #pragma once: the build stages a copy of this header,
// and moc's output includes the original next to the copy.
#ifndef ZEBRIK_SCANRESULT_H
#define ZEBRIK_SCANRESULT_H

#include <Zebrik/format.h>
#include <Zebrik/zebrikscanner_export.h>

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QRect>
#include <QtCore/QSharedDataPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

QT_BEGIN_NAMESPACE
class QDebug;
QT_END_NAMESPACE

namespace Zebrik {

class ScanResultPrivate;

/// The outcome of one scan: the decoded content, its symbology and where the
/// symbol lies in the scanned picture.
///
/// Implicitly shared and immutable: copies are cheap and never detach. A
/// default-constructed result is the empty result of a scan that found
/// nothing (no content, NoFormat, a null bounding rectangle).
class ZEBRIKSCANNER_EXPORT ScanResult
{
    Q_GADGET
    /// Whether a symbol was decoded (hasContent()).
    Q_PROPERTY(bool hasContent READ hasContent)
    /// The decoded text or bytes (content()).
    Q_PROPERTY(QVariant content READ content)
    /// Whether the content is text (hasText()).
    Q_PROPERTY(bool hasText READ hasText)
    /// The decoded text (text()).
    Q_PROPERTY(QString text READ text)
    /// Whether the content is binary data (hasBinaryData()).
    Q_PROPERTY(bool hasBinaryData READ hasBinaryData)
    /// The raw decoded bytes (binaryData()).
    Q_PROPERTY(QByteArray binaryData READ binaryData)
    /// The symbology (format()).
    Q_PROPERTY(Zebrik::Format::BarcodeFormat format READ format)
    /// The box around the symbol in picture pixels (boundingRect()).
    Q_PROPERTY(QRect boundingRect READ boundingRect)

public:
    /// The empty result.
    ScanResult();
    /// Shares @p other's content.
    ScanResult(const ScanResult &other);
    /// Takes @p other's content without copying. A moved-from result may
    /// only be assigned to or destroyed.
    ScanResult(ScanResult &&other) noexcept;
    ~ScanResult();
    /// Shares @p other's content.
    ScanResult &operator=(const ScanResult &other);
    /// Takes @p other's content without copying; @p other may then only be
    /// assigned to or destroyed.
    ScanResult &operator=(ScanResult &&other) noexcept;
    /// Exchanges the contents of this result and @p other; never fails.
    void swap(ScanResult &other) noexcept { d.swap(other.d); }

    /// True when content, bounding rectangle and format are all equal.
    bool operator==(const ScanResult &other) const;
    /// True when content, bounding rectangle or format differ.
    bool operator!=(const ScanResult &other) const { return !(*this == other); }

    /// Whether a symbol was decoded.
    bool hasContent() const;
    /// The decoded content: a QString for text, a QByteArray for binary
    /// data, a null QVariant for the empty result.
    QVariant content() const;

    /// Whether the content is text.
    bool hasText() const;
    /// The decoded text; empty when the content is not text.
    QString text() const;

    /// Whether the content is binary data (also GS1 data holding control
    /// characters such as the group separator).
    bool hasBinaryData() const;
    /// The reader's raw decoded bytes; empty when the content is not binary.
    QByteArray binaryData() const;

    /// The symbology of the decoded symbol; NoFormat for the empty result and
    /// for symbologies the Format enumeration does not name (Micro QR Code).
    Format::BarcodeFormat format() const;
    /// The axis-aligned box around the symbol in the scanned picture's pixel
    /// coordinates; a null rectangle for the empty result.
    QRect boundingRect() const;

private:
    friend class ScanResultPrivate;
    QSharedDataPointer<ScanResultPrivate> d;
};

/// Exchanges @p a and @p b; never fails.
inline void swap(ScanResult &a, ScanResult &b) noexcept
{
    a.swap(b);
}

#ifndef QT_NO_DEBUG_STREAM
/// Writes @p result to @p debug as format, content and bounding rectangle,
/// for example `Zebrik::ScanResult(QRCode, "Hello", QRect(10,10 42x42))`;
/// `Zebrik::ScanResult()` for the empty result.
ZEBRIKSCANNER_EXPORT QDebug operator<<(QDebug debug, const ScanResult &result);
#endif

} // namespace Zebrik

Q_DECLARE_TYPEINFO(Zebrik::ScanResult, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(Zebrik::ScanResult)

#endif // ZEBRIK_SCANRESULT_H
