# Video textures: one 640x480 Theora frame decoded, converted and uploaded.
find_package(PkgConfig REQUIRED)
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)
vyx_add_bench(video_bench
  SOURCES video/VideoFrameBench.cpp ${CMAKE_SOURCE_DIR}/jrxkit/core/tests/video/TheoraClip.cpp
  LIBS jrxcore PkgConfig::THEORAENC)
