// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

import QtQuick
import QtTest
import Zebrik

Item {
    id: root
    width: 640
    height: 480

    Component {
        id: barcodeComponent
        BarcodeImage {}
    }

    TestCase {
        name: "BarcodeImage"
        when: windowShown

        // Grabs @p item as the window shows it and returns the QImage.
        function grab(item) {
            let image = null
            verify(item.grabToImage(function (result) { image = result.image }))
            tryVerify(function () { return image !== null }, 5000, "grabToImage gave nothing")
            return image
        }

        function test_decodes_data() {
            return [
                { tag: "QR Code, implicit size", type: BarcodeImage.QRCode, content: "Hello from QML", w: -1, h: -1 },
                { tag: "QR Code, odd size", type: BarcodeImage.QRCode, content: "https://example.org/zebrik?q=1", w: 173, h: 151 },
                { tag: "QR Code, non-Latin", type: BarcodeImage.QRCode, content: "Grüße, Zebrik ✓", w: 200, h: 200 },
                { tag: "Data Matrix", type: BarcodeImage.DataMatrix, content: "ZEBRIK-42", w: 120, h: 97 },
                { tag: "Aztec", type: BarcodeImage.Aztec, content: "Aztec in Qt Quick", w: 210, h: 190 },
                { tag: "PDF417", type: BarcodeImage.PDF417, content: "PDF417 from QML", w: -1, h: -1 },
                { tag: "Code 128", type: BarcodeImage.Code128, content: "Code128-qml", w: 401, h: 80 },
                { tag: "Code 39", type: BarcodeImage.Code39, content: "CODE39 QML", w: -1, h: -1 },
                { tag: "EAN-13", type: BarcodeImage.EAN13, content: "4006381333931", w: 250, h: 90 },
                { tag: "ITF", type: BarcodeImage.ITF, content: "12345678901231", w: -1, h: -1 },
            ]
        }

        function test_decodes(data) {
            let item = createTemporaryObject(barcodeComponent, root,
                                             { type: data.type, content: data.content })
            verify(item)
            verify(item.valid)
            verify(item.implicitWidth > 0 && item.implicitHeight > 0)
            if (data.w > 0) {
                item.width = data.w
                item.height = data.h
            }
            waitForRendering(item)
            let image = grab(item)
            let size = reader.sizeOf(image)
            compare(size.width, Math.floor(item.width))
            compare(size.height, Math.floor(item.height))
            // Whole-number scaling, no smoothing: only the two colours.
            compare(reader.colourCount(image), 2)
            compare(reader.read(image), data.content)
        }

        function test_colours_and_centring() {
            let item = createTemporaryObject(barcodeComponent, root, {
                type: BarcodeImage.QRCode, content: "colours",
                foregroundColor: "darkblue", backgroundColor: "yellow",
                width: 301, height: 203 })
            waitForRendering(item)
            let image = grab(item)
            compare(reader.read(image), "colours")
            compare(reader.colourCount(image), 2)
            // The background fills the item around the centred symbol.
            for (let p of [[0, 0], [300, 0], [0, 202], [300, 202], [0, 101], [150, 0]])
                compare(reader.pixel(image, p[0], p[1]), Qt.color("yellow"), "pixel " + p)
            // Centred: QR Code's finder patterns span the symbol, so the dark
            // modules leave equal margins, any odd pixel on the right/bottom.
            let dark = reader.boundsOf(image, "darkblue")
            verify(dark.width > 0)
            let right = 301 - (dark.x + dark.width)
            let bottom = 203 - (dark.y + dark.height)
            verify(right - dark.x === 0 || right - dark.x === 1, "left " + dark.x + " right " + right)
            verify(bottom - dark.y === 0 || bottom - dark.y === 1, "top " + dark.y + " bottom " + bottom)
        }

        function test_quiet_zone() {
            // Aztec has no quiet zone of its own; with four modules on every
            // side the symbol reads at its implicit size without any margin.
            let item = createTemporaryObject(barcodeComponent, root, {
                type: BarcodeImage.Aztec, content: "quiet",
                quietZone: BarcodeImage.Modules, quietZoneModules: 4 })
            compare(item.quietZone, BarcodeImage.Modules)
            compare(item.quietZoneModules, 4)
            let plain = createTemporaryObject(barcodeComponent, root, {
                type: BarcodeImage.Aztec, content: "quiet" })
            verify(item.implicitWidth > plain.implicitWidth)
            waitForRendering(item)
            let image = grab(item)
            compare(reader.read(image), "quiet")
            compare(reader.pixel(image, 0, 0), Qt.color("white"))
        }

        function test_invalid_content_data() {
            return [
                { tag: "empty", type: BarcodeImage.QRCode, good: "readable", content: "" },
                { tag: "EAN-13 letters", type: BarcodeImage.EAN13, good: "4006381333931", content: "abc" },
                { tag: "ITF letters", type: BarcodeImage.ITF, good: "12345678901231", content: "12a" },
            ]
        }

        function test_invalid_content(data) {
            let item = createTemporaryObject(barcodeComponent, root, {
                type: data.type, content: data.good, width: 250, height: 100 })
            verify(item.valid)
            let validSpy = createTemporaryObject(spyComponent, root, { target: item, signalName: "validChanged" })
            item.content = data.content
            verify(!item.valid)
            compare(validSpy.count, 1)
            compare(item.implicitWidth, 0)
            waitForRendering(item)
            let image = grab(item)
            compare(reader.read(image), null)
            // Becomes valid again with a payload it can encode.
            item.content = data.good
            verify(item.valid)
            waitForRendering(item)
            compare(reader.read(grab(item)), data.good)
            compare(validSpy.count, 2)
        }

        function test_type_change_keeps_content() {
            let item = createTemporaryObject(barcodeComponent, root, {
                type: BarcodeImage.QRCode, content: "SWITCH", width: 300, height: 120 })
            let spy = createTemporaryObject(spyComponent, root, { target: item, signalName: "typeChanged" })
            item.type = BarcodeImage.Code93
            compare(spy.count, 1)
            waitForRendering(item)
            compare(reader.read(grab(item)), "SWITCH")
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
