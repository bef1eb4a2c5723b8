# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# What the inverted pass costs on full-HD pictures with nothing readable,
# side by side with ZXing::ReadBarcode on the same pixels.
zebrik_add_benchmark(inversion_bench
    SOURCES inversion_bench.cpp
    LIBRARIES zebrikscanner_internal zebrik_zxing_compat)
