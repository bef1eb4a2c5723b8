# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# The video scanner's owner-thread cost per frame and its decode rate under a
# flood of frames, against the ZXing reader alone.
zebrik_add_benchmark(videoscanner_bench
    SOURCES videoscanner_bench.cpp qtbenchmarkmain.cpp
    LIBRARIES zebrikscanner_internal zebrik_zxing_compat)
