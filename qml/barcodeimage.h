// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

#include <optional>

/**
 * A barcode symbol as a Qt Quick item:
 * BarcodeImage { type: BarcodeImage.QRCode; content: "hello" }.
 *
 * The symbol is enlarged by whole-number factors to the item's size times
 * the window's device pixel ratio and centred, the rest filled with the
 * background colour, so every module covers whole device pixels. The
 * implicit size is the symbol's preferred size; valid is false when the
 * content cannot be encoded (or is empty), and nothing but the background
 * is painted then.
 */
class BarcodeImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    /// The symbology (default QRCode).
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    /// The text to encode; empty gives no symbol.
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    /// The colour of bars and dark modules (default black).
    Q_PROPERTY(QColor foregroundColor READ foregroundColor WRITE setForegroundColor NOTIFY foregroundColorChanged)
    /// The colour of spaces, light modules, the quiet zone and the rest of
    /// the item (default white).
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    /// The quiet zone around the symbol (default Symbology: the encoder's own).
    Q_PROPERTY(QuietZone quietZone READ quietZone WRITE setQuietZone NOTIFY quietZoneChanged)
    /// The modules on every side when quietZone is Modules (default 0).
    Q_PROPERTY(int quietZoneModules READ quietZoneModules WRITE setQuietZoneModules NOTIFY quietZoneChanged)
    /// False when the content cannot be encoded in the type, or is empty.
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)

public:
    /// The symbologies, with the values of Zebrik::BarcodeType.
    enum Type {
        QRCode = int(Zebrik::BarcodeType::QRCode),
        DataMatrix = int(Zebrik::BarcodeType::DataMatrix),
        Aztec = int(Zebrik::BarcodeType::Aztec),
        Code39 = int(Zebrik::BarcodeType::Code39),
        Code93 = int(Zebrik::BarcodeType::Code93),
        Code128 = int(Zebrik::BarcodeType::Code128),
        PDF417 = int(Zebrik::BarcodeType::PDF417),
        EAN13 = int(Zebrik::BarcodeType::EAN13),
        ITF = int(Zebrik::BarcodeType::ITF),
        Codabar = int(Zebrik::BarcodeType::Codabar),
    };
    Q_ENUM(Type)

    /// The quiet zone choices of Zebrik::QuietZone.
    enum QuietZone {
        Symbology = int(Zebrik::QuietZone::Symbology),
        Standard = int(Zebrik::QuietZone::Standard),
        Modules = int(Zebrik::QuietZone::Modules),
    };
    Q_ENUM(QuietZone)

    /// A QR Code item with no content.
    explicit BarcodeImage(QQuickItem *parent = nullptr);
    ~BarcodeImage() override;

    /// The type property.
    Type type() const;
    /// A value outside the enumeration is ignored with a warning.
    void setType(Type type);
    /// The content property.
    QString content() const;
    /// Sets the content property.
    void setContent(const QString &content);
    /// The foregroundColor property.
    QColor foregroundColor() const;
    /// Sets the foregroundColor property.
    void setForegroundColor(const QColor &color);
    /// The backgroundColor property.
    QColor backgroundColor() const;
    /// Sets the backgroundColor property.
    void setBackgroundColor(const QColor &color);
    /// The quietZone property.
    QuietZone quietZone() const;
    /// A value outside the enumeration is ignored with a warning.
    void setQuietZone(QuietZone zone);
    /// The quietZoneModules property.
    int quietZoneModules() const;
    /// Sets the quietZoneModules property, kept within 0 to 1000.
    void setQuietZoneModules(int modules);
    /// The valid property.
    bool isValid() const;

    /// Paints the background and the symbol enlarged by whole numbers.
    void paint(QPainter *painter) override;

Q_SIGNALS:
    /// The type changed.
    void typeChanged();
    /// The content changed.
    void contentChanged();
    /// The foreground colour changed.
    void foregroundColorChanged();
    /// The background colour changed.
    void backgroundColorChanged();
    /// The quiet zone or its number of modules changed.
    void quietZoneChanged();
    /// The content became encodable or stopped being so.
    void validChanged();

protected:
    /// Repaints for the device pixel ratio of a new window.
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void rebuild();
    void symbolChanged();
    qreal devicePixelRatio() const;

    std::optional<Zebrik::Barcode> m_barcode;
    Type m_type = QRCode;
    QString m_content;
    QColor m_foreground = Qt::black;
    QColor m_background = Qt::white;
    QuietZone m_quietZone = Symbology;
    int m_quietZoneModules = 0;
    bool m_valid = false;
};
