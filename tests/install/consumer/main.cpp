// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Builds against the installed package only.
#include <Zebrik/barcode.h>
#include <Zebrik/format.h>
#include <Zebrik/imagescanner.h>
#include <Zebrik/videoscanner.h>

#include <QtCore/QMetaEnum>

#include <cstdio>

// Encodes, draws and scans one text, so that linking and running both exercise the installed
// libraries. The first failed step prints its reason and returns 1; success returns 0.
int main()
{
    std::optional<Zebrik::Barcode> barcode = Zebrik::Barcode::create(Zebrik::BarcodeType::Code128);
    if (!barcode) {
        std::puts("no Code 128 encoder");
        return 1;
    }
    barcode->setData(QStringLiteral("Zebrik"));
    const QImage image = barcode->toImage(QSizeF(600, 100));
    // The height has to be exactly what was asked for; the width is left open and just printed at
    // the end.
    if (image.isNull() || image.height() != 100) {
        std::puts("no Code 128 image");
        return 1;
    }
    // The enum is read through the meta-object, so its registration has to be present in the
    // installed library.
    if (QMetaEnum::fromType<Zebrik::Format::BarcodeFormat>().keyCount() != 17) {
        std::puts("scanner formats not registered");
        return 1;
    }
    const Zebrik::ScanResult scanned = Zebrik::ImageScanner::scan(image, Zebrik::Format::Code128);
    if (scanned.text() != QStringLiteral("Zebrik") || scanned.format() != Zebrik::Format::Code128) {
        std::puts("Code 128 image not read back");
        return 1;
    }
    // Refers to the class without creating a scanner, which is enough to make the linker look for
    // it.
    if (qstrcmp(Zebrik::VideoScanner::staticMetaObject.className(), "Zebrik::VideoScanner") != 0) {
        std::puts("no video scanner");
        return 1;
    }
    std::printf("Code 128 image %dx%d\n", image.width(), image.height());
    return 0;
}
