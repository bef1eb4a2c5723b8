// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Run by installtest.cmake against the installed QML module only: the
// plugin, loaded from the install prefix, finds the installed libraries by
// its RPATH.
import QtQuick
import QtTest
import Zebrik

TestCase {
    name: "InstalledModule"

    BarcodeImage {
        id: code
        type: BarcodeImage.QRCode
        content: "installed module"
    }

    function test_module() {
        compare(Format.QRCode, 0x2000)
        verify(code.valid)
        verify(code.implicitWidth > 0 && code.implicitHeight > 0)
    }
}
