# Video textures: Theora decoding into textures and the video byte sources.
find_package(PkgConfig REQUIRED)
pkg_check_modules(THEORA REQUIRED IMPORTED_TARGET theora ogg)
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)
target_link_libraries(jrxcore PUBLIC PkgConfig::THEORA)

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
