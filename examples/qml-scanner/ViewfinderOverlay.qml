// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

import QtQuick
import QtMultimedia
import "frameMapping.js" as FrameMapping

// Outlines the code found in the frame shown by a VideoOutput. The scanner
// gives the rectangle in frame pixels; the output shows the frame scaled
// into its contentRect, which its fill mode decides.
Item {
    id: overlay

    required property VideoOutput output
    required property var result

    readonly property rect mapped: FrameMapping.toView(result.boundingRect, output.sourceRect, output.contentRect)

    clip: true

    // Darkens the view around a target frame, as viewfinders do.
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) * 0.6
        height: width
        color: "transparent"
        border.color: "#80ffffff"
        border.width: 2
        radius: 8
    }

    Rectangle {
        visible: overlay.result.hasContent && overlay.mapped.width > 0
        x: overlay.mapped.x
        y: overlay.mapped.y
        width: overlay.mapped.width
        height: overlay.mapped.height
        color: "#3000c000"
        border.color: "#00e000"
        border.width: 3
    }
}
