# The base library core: base64 text from files, and the shared string's
# buffer rules under arbitrary sequences of edits.
vyx_add_fuzzer(core_strings_fuzzer SOURCES core/StringsFuzzer.cpp LIBS tvk)
