# Keyword load and save streams and the text serialization scheme.
target_sources(jrxcore PRIVATE
  streams/StreamSource.cpp
  streams/KeywordTable.cpp
  streams/LoadStream.cpp
  streams/TextLoadStream.cpp
  streams/BinLoadStream.cpp
  streams/FloatText.cpp
  streams/SaveStream.cpp
  streams/TextSaveStream.cpp
  streams/BinSaveStream.cpp
  streams/SaveFileSet.cpp
  streams/MDSArchive.cpp
  streams/MDSItems.cpp
  streams/MDSRecord.cpp
)

vyx_add_test(jrxcore_streams_tests
  SOURCES
    tests/streams/TextLoadStreamTest.cpp
    tests/streams/BinLoadStreamTest.cpp
    tests/streams/FloatTextTest.cpp
    tests/streams/SaveStreamTest.cpp
    tests/streams/SaveFileSetTest.cpp
    tests/streams/MDSRecordTest.cpp
    tests/streams/MDSSchemeTest.cpp
    tests/streams/MDSListFormsTest.cpp
  LIBS jrxcore)

# Every keyword reader of the engine over every prefix of its input.
vyx_add_test(jrxcore_keyword_truncation_tests
  SOURCES tests/streams/KeywordTruncationTest.cpp
  LIBS jrxcore
  LABELS gl)
