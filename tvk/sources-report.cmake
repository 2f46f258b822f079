# Failure reports and the log facility.
target_sources(tvk PRIVATE
  report/LogFacility.cpp
)

vyx_add_test(tvk_report_tests
  SOURCES tests/core/ReportTest.cpp
  LIBS tvk)
