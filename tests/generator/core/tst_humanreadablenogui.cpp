// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Human-readable text in a program without a QGuiApplication, which has no
// fonts: images with text are refused with a warning, SVG still has its text.

#include <Zebrik/barcode.h>

#include <QtTest/QtTest>

using namespace Zebrik;

class tst_HumanReadableNoGui : public QObject
{
    Q_OBJECT

private slots:
    void imagesNeedFontsSvgDoesNot();
};

void tst_HumanReadableNoGui::imagesNeedFontsSvgDoesNot()
{
    QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    std::optional<Barcode> ean = Barcode::create(BarcodeType::EAN13);
    ean->setData(QStringLiteral("590123412345"));
    const QImage plain = ean->toImage(2, 100);
    QVERIFY(!plain.isNull());

    ean->setHumanReadableTextVisible(true);
    QTest::ignoreMessage(QtWarningMsg, "human-readable text needs a QGuiApplication for its font");
    QVERIFY(ean->toImage(2, 100).isNull());
    QTest::ignoreMessage(QtWarningMsg, "human-readable text needs a QGuiApplication for its font");
    QVERIFY(ean->toImage(QSizeF(400, 200)).isNull());
    const QByteArray svg = ean->toSvg();
    QCOMPARE(svg.count("<text "), 13);

    // Without text the images are made as before.
    ean->setHumanReadableTextVisible(false);
    QVERIFY(!ean->toImage(2, 100).isNull());
}

QTEST_GUILESS_MAIN(tst_HumanReadableNoGui)
#include "tst_humanreadablenogui.moc"
