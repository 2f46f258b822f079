# Video textures: Theora decoding into textures and the video byte sources.
find_package(PkgConfig REQUIRED)
pkg_check_modules(THEORA REQUIRED IMPORTED_TARGET theora ogg)
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)
# Private: the video texture keeps the decoder state out of its header.
target_link_libraries(jrxcore PRIVATE PkgConfig::THEORA)

target_sources(jrxcore PRIVATE
  services/SoundServices.cpp
  video/VideoHeaderSnapshot.cpp
  video/VideoSourceManager.cpp
  video/TexAnimVideoOgg.cpp
)

vyx_add_test(video_gl_tests
  SOURCES tests/video/VideoSourceManagerTest.cpp tests/video/TexAnimVideoOggTest.cpp tests/video/TheoraClip.cpp
  LIBS jrxcore PkgConfig::THEORAENC
  LABELS gl)

vyx_add_test(video_sound_tests
  SOURCES tests/video/SoundServicesTest.cpp
  LIBS jrxcore)
