# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# ImageScanner::scan side by side with ZXing::ReadBarcode on the same pixels.
zebrik_add_benchmark(imagescanner_bench
    SOURCES imagescanner_bench.cpp
    LIBRARIES Zebrik::Scanner zebrik_zxing_compat)
