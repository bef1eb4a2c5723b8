# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# Cold Aztec renders beside zint (optional) and the ZXing writer.
zebrik_add_benchmark(aztec_bench
    SOURCES aztec_bench.cpp
    LIBRARIES Zebrik::Zebrik zebrik_zxing_compat
    ZINT)
