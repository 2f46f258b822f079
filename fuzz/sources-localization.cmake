# The localisation pack's readers: language index, string resource files and
# the remote localisation database's replies.
vyx_add_fuzzer(localization_fuzz SOURCES localization/LocalizationFuzzer.cpp LIBS jrxcore)
