# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# Time and peak memory of very large payloads, one process per case; run by
# scripts/payload-limits.sh. A plain program: peak RSS is per process.
add_executable(payloadlimits_probe payloadlimits_probe.cpp)
target_link_libraries(payloadlimits_probe PRIVATE Zebrik::Zebrik)
