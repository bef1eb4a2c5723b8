// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

import QtQuick
import QtTest
import Zebrik

Item {
    id: root

    VideoScanner {
        id: boundScanner
        formats: Format.QRCode | Format.EAN13
    }

    Component {
        id: scannerComponent
        VideoScanner {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "ScannerTypes"

        function test_format_flags() {
            compare(Format.QRCode, 0x2000)
            compare(Format.EAN13, 0x0200)
            compare(Format.NoFormat, 0)
            compare(Format.QRCode | Format.EAN13, 0x2200)
        }

        function test_formats_binding() {
            compare(boundScanner.formats, Format.QRCode | Format.EAN13)
            compare(boundScanner.videoSink, null)

            let scanner = createTemporaryObject(scannerComponent, root)
            verify(scanner)
            compare(scanner.formats, Format.NoFormat)
            let spy = createTemporaryObject(spyComponent, root, { target: scanner, signalName: "formatsChanged" })
            scanner.formats = Format.DataMatrix | Format.Aztec
            compare(scanner.formats, 0x0081)
            compare(spy.count, 1)
            scanner.formats = Format.DataMatrix | Format.Aztec
            compare(spy.count, 1, "no change, no signal")
        }

        function test_inverted_and_region() {
            let scanner = createTemporaryObject(scannerComponent, root)
            compare(scanner.tryInverted, false)
            compare(scanner.regionOfInterest, Qt.rect(0, 0, 1, 1))
            let invertedSpy = createTemporaryObject(spyComponent, root,
                                                    { target: scanner, signalName: "tryInvertedChanged" })
            let regionSpy = createTemporaryObject(spyComponent, root,
                                                  { target: scanner, signalName: "regionOfInterestChanged" })
            scanner.tryInverted = true
            compare(scanner.tryInverted, true)
            compare(invertedSpy.count, 1)

            scanner.regionOfInterest = Qt.rect(0.25, 0.25, 0.5, 0.5)
            compare(scanner.regionOfInterest, Qt.rect(0.25, 0.25, 0.5, 0.5))
            compare(regionSpy.count, 1)
            scanner.regionOfInterest = Qt.rect(0.5, 0.5, 2, 2)
            compare(scanner.regionOfInterest, Qt.rect(0.5, 0.5, 0.5, 0.5), "clamped to the frame")
            compare(regionSpy.count, 2)
            scanner.regionOfInterest = undefined
            compare(scanner.regionOfInterest, Qt.rect(0, 0, 1, 1), "reset to the whole frame")
            compare(regionSpy.count, 3)
        }

        function test_thorough() {
            let scanner = createTemporaryObject(scannerComponent, root)
            compare(scanner.thorough, false)
            let spy = createTemporaryObject(spyComponent, root, { target: scanner, signalName: "thoroughChanged" })
            scanner.thorough = true
            compare(scanner.thorough, true)
            compare(spy.count, 1)
            scanner.thorough = true
            compare(spy.count, 1, "no change, no signal")
            scanner.thorough = false
            compare(scanner.thorough, false)
            compare(spy.count, 2)
        }

        function test_empty_result() {
            let scanner = createTemporaryObject(scannerComponent, root)
            let result = scanner.result
            compare(result.hasContent, false)
            compare(result.hasText, false)
            compare(result.text, "")
            compare(result.format, Format.NoFormat)
            compare(result.boundingRect.width, 0)
            compare(result.boundingRect.height, 0)
        }

        function test_mecard() {
            let card = MeCard.parse("MECARD:N:Doe,John;TEL:12345;TEL:678;EMAIL:john\\;doe@example.org;;")
            verify(card !== null)
            compare(card.header, "MECARD")
            compare(card.fields.N, "Doe,John")
            compare(card.fields.TEL.length, 2)
            compare(card.fields.TEL[0], "12345")
            compare(card.fields.TEL[1], "678")
            compare(card.fields.EMAIL, "john;doe@example.org")
            compare(JSON.stringify(Object.keys(card.fields).sort()), JSON.stringify(["EMAIL", "N", "TEL"]))
        }

        function test_mecard_refused_data() {
            return [
                { tag: "empty", text: "" },
                { tag: "no colon", text: "just text" },
                { tag: "empty header", text: ":N:Doe;;" },
                { tag: "colon last", text: "MECARD:" },
            ]
        }

        function test_mecard_refused(data) {
            compare(MeCard.parse(data.text), null)
        }
    }
}
