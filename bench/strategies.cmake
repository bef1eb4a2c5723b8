# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# The plain read and each further read strategy alone on the pictures named
# on its command line; bench/compare/strategies.py runs it over the picture
# set and prints what each strategy adds and costs.
add_executable(strategy_probe strategy_probe.cpp)
target_link_libraries(strategy_probe PRIVATE zebrikscanner_internal zebrik_zxing_compat)
