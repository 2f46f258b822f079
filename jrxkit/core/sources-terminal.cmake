# The typed command line of the developer consoles.
target_sources(jrxcore PRIVATE
  CmdTerminal.cpp
)

vyx_add_test(jrxcore_terminal_tests
  SOURCES tests/terminal/CmdTerminalTest.cpp
  LIBS jrxcore)
