# Frame timers, the independent timer thread and the precision timer.
target_sources(jrxcore PRIVATE
  timers/Timer.cpp
  timers/FrameClock.cpp
  timers/IndependentTimer.cpp
  timers/PrecisionTimer.cpp
)

vyx_add_test(jrxcore_timer_tests
  SOURCES tests/timers/TimerTest.cpp tests/timers/IndependentTimerTest.cpp tests/timers/FrameClockTest.cpp
  LIBS jrxcore)
