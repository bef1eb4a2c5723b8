# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# Print-ready output: quiet zones and centring against today's toImage(), and
# SVG against PNG encoding and libzint's SVG output.
zebrik_add_benchmark(print_bench
    SOURCES print_bench.cpp
    LIBRARIES Zebrik::Zebrik Qt6::Gui
    ZINT)
