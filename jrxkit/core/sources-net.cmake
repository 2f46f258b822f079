# The remote data client and its addresses.
target_sources(jrxcore PRIVATE
  net/RemoteAddress.cpp
  net/RemoteDataClient.cpp
)
vyx_add_test(jrxcore_remote_tests
  SOURCES tests/net/RemoteDataClientTest.cpp
  LIBS jrxcore)
