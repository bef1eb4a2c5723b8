# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# The fuzz targets: zebrik_add_fuzzer(<name> <source> <library>...
# [TOOL_SOURCES <file>...]), with the source relative to this folder and the
# tool's sources (built in, as the fuzz build leaves the tool out) relative
# to tools/. fuzz/CMakeLists.txt builds them as libFuzzer
# targets; tests/fuzz/CMakeLists.txt replays fuzz/regressions/<name> through
# the same sources in the ordinary build.
zebrik_add_fuzzer(fuzz_mecard mecard_fuzzer.cpp Zebrik::Zebrik)
zebrik_add_fuzzer(fuzz_generator generator_fuzzer.cpp Zebrik::Zebrik)
zebrik_add_fuzzer(fuzz_imagescanner imagescanner_fuzzer.cpp Zebrik::Scanner)
zebrik_add_fuzzer(fuzz_videoframe videoframe_fuzzer.cpp zebrikscanner_internal zebrik_zxing_compat)
zebrik_add_fuzzer(fuzz_generatorprint generatorprint_fuzzer.cpp Zebrik::Zebrik)
zebrik_add_fuzzer(fuzz_imagescanall imagescanall_fuzzer.cpp Zebrik::Scanner)
zebrik_add_fuzzer(fuzz_toolinput toolinput_fuzzer.cpp Zebrik::Zebrik
    TOOL_SOURCES commandline.cpp hexinput.cpp printoptions.cpp symbologynames.cpp)
