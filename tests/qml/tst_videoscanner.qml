// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

import QtQuick
import QtMultimedia
import QtTest
import Zebrik

// A MediaPlayer plays a video of generated symbols into a VideoOutput, and a
// VideoScanner bound to the output's sink reads them, as a QML application
// scanning a camera does.
Item {
    id: root
    width: 480
    height: 272

    property int requestedFormats: Format.NoFormat
    property var found: []

    VideoOutput {
        id: output
        anchors.fill: parent
    }

    MediaPlayer {
        id: player
        videoOutput: output
    }

    // A scanner of its own for each case: a frame the player shows while it
    // stops (its first one, again) must not reach the next case's results.
    Component {
        id: scannerComponent
        VideoScanner {
            videoSink: output.videoSink
            formats: root.requestedFormats
            onResultContentChanged: (result) => {
                // Each content once, as it appears.
                if (result.hasText && (root.found.length === 0 || root.found[root.found.length - 1] !== result.text))
                    root.found = root.found.concat([result.text])
            }
        }
    }

    TestCase {
        name: "VideoScanner"
        when: windowShown

        // QR Code, EAN-13, Code 128 and QR Code again, a second each.
        property url video

        function initTestCase() {
            if (!slideshows.available)
                skip("ffmpeg is not installed (scripts/install-deps.sh installs it)")
            video = slideshows.slideshow([
                { type: BarcodeImage.QRCode, text: "first QR Code" },
                { type: BarcodeImage.EAN13, text: "4006381333931" },
                { type: BarcodeImage.Code128, text: "C128-two" },
                { type: BarcodeImage.QRCode, text: "second QR Code" },
            ], "mixed")
            verify(video.toString() !== "", "the test video could not be made")
        }

        function test_payloads_in_order_data() {
            return [
                { tag: "every format", formats: Format.NoFormat,
                  expected: ["first QR Code", "4006381333931", "C128-two", "second QR Code"] },
                { tag: "QR Code only", formats: Format.QRCode,
                  expected: ["first QR Code", "second QR Code"] },
                { tag: "EAN-13 and Code 128", formats: Format.EAN13 | Format.Code128,
                  expected: ["4006381333931", "C128-two"] },
                { tag: "Data Matrix only", formats: Format.DataMatrix, expected: [] },
            ]
        }

        function test_payloads_in_order(data) {
            root.requestedFormats = data.formats
            root.found = []
            let scanner = createTemporaryObject(scannerComponent, root)
            verify(scanner)
            compare(scanner.videoSink, output.videoSink, "bound to the output's sink")
            verify(scanner.videoSink !== null)
            compare(scanner.formats, data.formats, "the binding reaches the scanner")
            player.source = video
            player.play()
            // Generous: the machine may be loaded; nothing here measures speed.
            tryVerify(function () {
                return player.mediaStatus === MediaPlayer.EndOfMedia || player.error !== MediaPlayer.NoError
            }, 60000, "the video did not play to its end")
            compare(player.error, MediaPlayer.NoError, player.errorString)
            // The video ends on a white slide: once the scanner has given the
            // empty result for it, every symbol before it has been decoded.
            tryVerify(function () { return !scanner.result.hasContent }, 10000)
            compare(root.found, data.expected)
            player.stop()
            player.source = ""
        }
    }
}
