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
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QColor foregroundColor READ foregroundColor WRITE setForegroundColor NOTIFY foregroundColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QuietZone quietZone READ quietZone WRITE setQuietZone NOTIFY quietZoneChanged)
    Q_PROPERTY(int quietZoneModules READ quietZoneModules WRITE setQuietZoneModules NOTIFY quietZoneChanged)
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

    explicit BarcodeImage(QQuickItem *parent = nullptr);
    ~BarcodeImage() override;

    Type type() const;
    /// A value outside the enumeration is ignored with a warning.
    void setType(Type type);
    QString content() const;
    void setContent(const QString &content);
    QColor foregroundColor() const;
    void setForegroundColor(const QColor &color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QuietZone quietZone() const;
    /// A value outside the enumeration is ignored with a warning.
    void setQuietZone(QuietZone zone);
    int quietZoneModules() const;
    void setQuietZoneModules(int modules);
    bool isValid() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void typeChanged();
    void contentChanged();
    void foregroundColorChanged();
    void backgroundColorChanged();
    void quietZoneChanged();
    void validChanged();

protected:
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
