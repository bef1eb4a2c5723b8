# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# ImageScanner::scan against zxing-cpp's ReadBarcode and ReadBarcodes over
# the picture set of bench/compare.
zebrik_add_benchmark(pictureset_bench
    SOURCES pictureset_bench.cpp qtbenchmarkmain.cpp
    LIBRARIES Zebrik::Scanner zebrik_zxing_compat)
target_compile_definitions(pictureset_bench PRIVATE ZEBRIK_BENCH_PICTURE_SET="${CMAKE_BINARY_DIR}/pictures")
