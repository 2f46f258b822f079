# MD5 digests and base64.
target_sources(tvk PRIVATE
  codec/Base64.cpp
  codec/Md5Sum.cpp
)

vyx_add_test(tvk_codec_tests
  SOURCES tests/core/CodecTest.cpp
  LIBS tvk)
