# Allocation, failure reports, strings, pointer arrays, class records, locks,
# the R250 generator, MD5 and base64.
target_sources(tvk PRIVATE
  codec/Base64.cpp
  codec/Md5Sum.cpp
  memory/Alloc.cpp
  memory/BufferPool.cpp
  object/Object.cpp
  object/RandomR250.cpp
  report/LogFacility.cpp
  strings/Formatter.cpp
  strings/HappyString.cpp
  strings/MLString.cpp
  strings/String.cpp
  strings/TextBuffer.cpp
  strings/TextOps.cpp
  strings/WString.cpp
)

vyx_add_test(tvk_core_tests
  SOURCES
    tests/core/AllocTest.cpp
    tests/core/ArrayPtrTest.cpp
    tests/core/CodecTest.cpp
    tests/core/HappyStringTest.cpp
    tests/core/ObjectTest.cpp
    tests/core/ReportTest.cpp
    tests/core/StringTest.cpp
  LIBS tvk)
