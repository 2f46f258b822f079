vyx_add_bench(yuv_conversion_bench
  SOURCES draw/YuvConversionBench.cpp
  LIBS jrxcore)
