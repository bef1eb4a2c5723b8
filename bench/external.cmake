# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# The outside encoders against the raw library calls they wrap.
zebrik_add_benchmark(external_bench
    SOURCES external_bench.cpp
    LIBRARIES zebrik_internal zebrik_zxing_compat PkgConfig::QRENCODE PkgConfig::DMTX)
