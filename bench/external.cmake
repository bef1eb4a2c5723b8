# The outside encoders against the raw library calls they wrap.
zebrik_add_benchmark(external_bench
    SOURCES external_bench.cpp
    LIBRARIES zebrik_internal zebrik_zxing_compat PkgConfig::QRENCODE PkgConfig::DMTX)
