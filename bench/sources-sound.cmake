# Audio: the sound file readers against the libraries' own decoding loops,
# and eight streams playing against decoding them in one loop.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCHSOUND REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg flac)
vyx_add_bench(sound_decode_bench
  SOURCES sound/SoundDecodeBench.cpp ${CMAKE_SOURCE_DIR}/jrxkit/multimedia/tests/sound/SoundFixtures.cpp
  LIBS jrxmm PkgConfig::BENCHSOUND)
vyx_add_bench(sound_stream_bench
  SOURCES sound/SoundStreamBench.cpp ${CMAKE_SOURCE_DIR}/jrxkit/multimedia/tests/sound/SoundFixtures.cpp
  LIBS jrxmm PkgConfig::BENCHSOUND)
