# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# Encoding and scaling of the generation library, side by side with libzint
# and the ZXing writer.
zebrik_add_benchmark(generator_bench
    SOURCES generator_bench.cpp
    LIBRARIES Zebrik::Zebrik zebrik_zxing_compat
    ZINT)
