// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "barcodeimage.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

#include <cmath>

// Keeps one library barcode in step with the item's properties and draws it at device resolution.
// A setter that accepts a new value stores it, hands it to m_barcode and then emits its signal.
// Changes that can affect the symbol's size or whether it can be encoded pass through
// symbolChanged(), which refreshes the implicit size and m_valid; colours only schedule a repaint.
// paint() relies on that cached m_valid, so a new setter that alters the symbol has to call
// symbolChanged() too.
Q_LOGGING_CATEGORY(lcBarcodeImage, "zebrik.qml.barcodeimage")

BarcodeImage::BarcodeImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Nearest-neighbour sampling of the texture: whole-pixel modules stay crisp.
    setAntialiasing(false);
    setSmooth(false);
    setOpaquePainting(false);
    // m_barcode is an empty optional until this call, and the setters dereference it without a
    // check.
    rebuild();
}

BarcodeImage::~BarcodeImage() = default;

BarcodeImage::Type BarcodeImage::type() const
{
    return m_type;
}

void BarcodeImage::setType(Type type)
{
    if (type == m_type)
        return;
    // Trial creation before anything is stored: rebuild() dereferences the result of create()
    // unchecked, so m_type must only ever hold a value that create() accepts.
    if (!Zebrik::Barcode::create(Zebrik::BarcodeType(type))) {
        qCWarning(lcBarcodeImage, "BarcodeImage: no symbology %d; the type stays", int(type));
        return;
    }
    m_type = type;
    rebuild();
    emit typeChanged();
}

QString BarcodeImage::content() const
{
    return m_content;
}

void BarcodeImage::setContent(const QString &content)
{
    if (content == m_content)
        return;
    m_content = content;
    m_barcode->setData(m_content);
    symbolChanged();
    emit contentChanged();
}

QColor BarcodeImage::foregroundColor() const
{
    return m_foreground;
}

void BarcodeImage::setForegroundColor(const QColor &color)
{
    if (color == m_foreground)
        return;
    m_foreground = color;
    m_barcode->setForegroundColor(color);
    // Colours leave size and validity alone, so a repaint is enough.
    update();
    emit foregroundColorChanged();
}

QColor BarcodeImage::backgroundColor() const
{
    return m_background;
}

void BarcodeImage::setBackgroundColor(const QColor &color)
{
    if (color == m_background)
        return;
    m_background = color;
    m_barcode->setBackgroundColor(color);
    update();
    emit backgroundColorChanged();
}

BarcodeImage::QuietZone BarcodeImage::quietZone() const
{
    return m_quietZone;
}

void BarcodeImage::setQuietZone(QuietZone zone)
{
    if (zone == m_quietZone)
        return;
    if (zone != Symbology && zone != Standard && zone != Modules) {
        qCWarning(lcBarcodeImage, "BarcodeImage: no quiet zone choice %d; it stays", int(zone));
        return;
    }
    m_quietZone = zone;
    m_barcode->setQuietZone(Zebrik::QuietZone(zone), m_quietZoneModules);
    symbolChanged();
    emit quietZoneChanged();
}

int BarcodeImage::quietZoneModules() const
{
    return m_quietZoneModules;
}

void BarcodeImage::setQuietZoneModules(int modules)
{
    // The barcode gets the number before the comparison because it does the clamping: with 1000
    // stored, setting 5000 is kept as 1000 and returns below without a signal.
    m_barcode->setQuietZone(Zebrik::QuietZone(m_quietZone), modules);
    // The library clamps to 0–1000; show what it keeps.
    if (m_barcode->quietZoneModules() == m_quietZoneModules)
        return;
    m_quietZoneModules = m_barcode->quietZoneModules();
    symbolChanged();
    emit quietZoneChanged();
}

bool BarcodeImage::isValid() const
{
    return m_valid;
}

void BarcodeImage::paint(QPainter *painter)
{
    if (!m_valid)
        return;
    const qreal dpr = devicePixelRatio();
    // Whole device pixels: the library enlarges by whole-number factors and
    // centres the symbol in exactly this many pixels.
    const QSizeF pixels(std::floor(width() * dpr), std::floor(height() * dpr));
    QImage image = m_barcode->toImage(pixels, Zebrik::ImagePlacement::Centred);
    if (image.isNull())
        return; // smaller than the symbol: nothing legible to show
    // Makes one image pixel cover one device pixel: at a ratio of 1.5, an image 150 pixels wide
    // spans 100 item units. Without it the symbol would be drawn 1.5 times too large.
    image.setDevicePixelRatio(dpr);
    painter->drawImage(QPointF(0, 0), image);
}

void BarcodeImage::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Either change can alter devicePixelRatio(), on which the preferred size depends.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        symbolChanged();
    QQuickPaintedItem::itemChange(change, value);
}

void BarcodeImage::rebuild()
{
    // A new barcode knows none of the item's settings, so each stored property is passed on again;
    // a property added later needs a line here as well.
    m_barcode = Zebrik::Barcode::create(Zebrik::BarcodeType(m_type));
    m_barcode->setData(m_content);
    m_barcode->setForegroundColor(m_foreground);
    m_barcode->setBackgroundColor(m_background);
    m_barcode->setQuietZone(Zebrik::QuietZone(m_quietZone), m_quietZoneModules);
    symbolChanged();
}

void BarcodeImage::symbolChanged()
{
    const bool valid = !m_barcode->minimumSize().isEmpty();
    const QSizeF preferred = valid ? m_barcode->preferredSize(devicePixelRatio()) : QSizeF(0, 0);
    setImplicitSize(preferred.width(), preferred.height());
    update();
    if (valid != m_valid) {
        // Stored before the signal, so that handlers reading valid see the new state.
        m_valid = valid;
        emit validChanged();
    }
}

qreal BarcodeImage::devicePixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}
