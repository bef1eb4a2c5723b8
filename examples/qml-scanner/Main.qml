// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Zebrik

ApplicationWindow {
    id: window
    width: 640
    height: 520
    visible: true
    title: qsTr("Zebrik scanner")

    /// A video file to play instead of the camera; the application quits at
    /// its end.
    property url videoFile

    readonly property bool playingFile: videoFile.toString() !== ""

    // A video sink takes frames from one source at a time: the camera's
    // session or the player, never both.
    CaptureSession {
        id: session
        videoOutput: window.playingFile ? null : output
    }

    Component {
        id: cameraComponent
        Camera {
            active: true
            onErrorOccurred: (error, errorString) => status.text = errorString
        }
    }

    MediaPlayer {
        id: player
        videoOutput: window.playingFile ? output : null
        onMediaStatusChanged: {
            // The last frames are still being read: quit a moment later.
            if (mediaStatus === MediaPlayer.EndOfMedia)
                quitTimer.start()
        }
        onErrorOccurred: (error, errorString) => {
            console.error("cannot play", window.videoFile, errorString)
            Qt.exit(1)
        }
    }

    Timer {
        id: quitTimer
        interval: 1000
        onTriggered: Qt.quit()
    }

    Component.onCompleted: {
        if (playingFile) {
            player.source = videoFile
            player.play()
        } else {
            session.camera = cameraComponent.createObject(session)
        }
    }

    VideoScanner {
        id: scanner
        objectName: "scanner"
        videoSink: output.videoSink
        formats: Format.NoFormat
        onResultContentChanged: (result) => {
            if (result.hasText)
                resultField.text = result.text
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        VideoOutput {
            id: output
            Layout.fillWidth: true
            Layout.fillHeight: true
            fillMode: VideoOutput.PreserveAspectFit

            ViewfinderOverlay {
                anchors.fill: parent
                output: output
                result: scanner.result
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label { text: qsTr("Look for") }
            Repeater {
                model: [
                    { text: qsTr("every format"), value: Format.NoFormat },
                    { text: qsTr("QR Code"), value: Format.QRCode },
                    { text: qsTr("EAN-13"), value: Format.EAN13 },
                    { text: qsTr("QR Code and Data Matrix"), value: Format.QRCode | Format.DataMatrix },
                ]
                RadioButton {
                    required property var modelData
                    text: modelData.text
                    checked: scanner.formats === modelData.value
                    onToggled: scanner.formats = modelData.value
                }
            }
            Label {
                id: status
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
        }

        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: resultField
                Layout.fillWidth: true
                readOnly: true
                placeholderText: qsTr("Hold a barcode to the camera")
            }
            Button {
                text: qsTr("Copy")
                enabled: resultField.text !== ""
                onClicked: {
                    resultField.selectAll()
                    resultField.copy()
                    resultField.deselect()
                    status.text = qsTr("Copied")
                }
            }
        }
    }
}
