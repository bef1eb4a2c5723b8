# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# The time from a QR Code coming into view of a 60 fps video to its read,
# against the decode time of one frame.
zebrik_add_benchmark(firstread_bench
    SOURCES firstread_bench.cpp qtbenchmarkmain.cpp
    LIBRARIES zebrikscanner_internal zebrik_zxing_compat)
