# Video textures: Theora decoding into textures, the colour conversion and
# the video byte sources.
find_package(PkgConfig REQUIRED)
pkg_check_modules(THEORA REQUIRED IMPORTED_TARGET theora ogg)
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)
# Private: the video texture keeps the decoder state out of its header.
target_link_libraries(jrxcore PRIVATE PkgConfig::THEORA)
# A video's sound plays through the audio library's engine and stream player;
# the audio library builds on the core in turn (the two link as a cycle).
target_link_libraries(jrxcore PUBLIC jrxmm)

target_sources(jrxcore PRIVATE
  video/YuvConversion.cpp
  video/YuvRowsSse2.cpp
  video/VideoHeaderSnapshot.cpp
  video/VideoSourceManager.cpp
  video/TexAnimVideoOgg.cpp
)

# The clip encoder: the content generator makes the game's videos with it,
# the tests and benchmarks theirs. The engine itself never encodes.
add_library(jrxvideoenc STATIC video/TheoraClipEncoder.cpp)
target_link_libraries(jrxvideoenc PUBLIC PkgConfig::THEORAENC)
vyx_finish_library(jrxvideoenc)

vyx_add_test(video_gl_tests
  SOURCES tests/video/VideoSourceManagerTest.cpp tests/video/TexAnimVideoOggTest.cpp
  LIBS jrxcore jrxvideoenc
  LABELS gl audio)

vyx_add_test(jrxcore_video_tests
  SOURCES tests/draw/YuvConversionTest.cpp
  LIBS jrxcore)
