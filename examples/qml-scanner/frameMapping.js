// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

.pragma library

// Maps a rectangle in frame pixels to the VideoOutput item's coordinates.
// sourceRect is the frame's rectangle, contentRect where the output draws it:
// inside the item for PreserveAspectFit, larger than the item (and clipped)
// for PreserveAspectCrop, the item itself for Stretch. An empty rectangle
// when there is nothing to map.
function toView(frameRect, sourceRect, contentRect) {
    if (frameRect.width <= 0 || frameRect.height <= 0 || sourceRect.width <= 0 || sourceRect.height <= 0)
        return Qt.rect(0, 0, 0, 0)
    const sx = contentRect.width / sourceRect.width
    const sy = contentRect.height / sourceRect.height
    return Qt.rect(contentRect.x + (frameRect.x - sourceRect.x) * sx,
                   contentRect.y + (frameRect.y - sourceRect.y) * sy,
                   frameRect.width * sx, frameRect.height * sy)
}
