# The music engine: main styles of tracks and effects from a keyword
# configuration, played as streams with fades on a thread of its own.
target_sources(jrxmm PRIVATE
  music/MusicStyles.cpp
  music/MusicConfig.cpp
  music/MusicEngine.cpp
)

vyx_add_test(music_tests
  SOURCES tests/music/MusicEngineTest.cpp tests/sound/SoundFixtures.cpp
  LIBS jrxmm PkgConfig::MMSOUNDENC
  LABELS audio)

vyx_add_test(music_content_tests
  SOURCES tests/music/MusicContentTest.cpp
  LIBS jrxmm
  LABELS audio
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
