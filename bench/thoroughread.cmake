# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# The still scanner's further reads on full-HD pictures with nothing
# readable, each alone and all together, side by side with
# ZXing::ReadBarcode on the same pixels.
zebrik_add_benchmark(thoroughread_bench
    SOURCES thoroughread_bench.cpp emptyscene.h
    LIBRARIES zebrikscanner_internal zebrik_zxing_compat)
