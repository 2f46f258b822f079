# Sound file readers (WAV by hand, Ogg Vorbis through vorbisfile, FLAC through
# libFLAC's stream decoder, all reading through a virtual file system), and
# the OpenAL source pool and buffer cache, the sound engine and
# the stream player.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MMSOUND REQUIRED IMPORTED_TARGET openal vorbisfile vorbis ogg flac)
pkg_check_modules(MMSOUNDENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(jrxmm PUBLIC PkgConfig::MMSOUND platform)

target_sources(jrxmm PRIVATE
  sound/MusicFile.cpp
  sound/WAVFile.cpp
  sound/OggFile.cpp
  sound/FLACFile.cpp
  sound/ALSourcePool.cpp
  sound/ALBufferCache.cpp
  sound/NewSoundEngine.cpp
  sound/SoundStream.cpp
)

vyx_add_test(sound_file_tests
  SOURCES tests/sound/SoundFileTest.cpp tests/sound/SoundFixtures.cpp
  LIBS jrxmm PkgConfig::MMSOUNDENC
  LABELS audio)

vyx_add_test(sound_openal_tests
  SOURCES tests/sound/ALPoolCacheTest.cpp tests/sound/NewSoundEngineTest.cpp tests/sound/SoundStreamTest.cpp
    tests/sound/SoundFixtures.cpp
  LIBS jrxmm PkgConfig::MMSOUNDENC
  LABELS audio)
