# A campaign unit loaded from damaged saved fields, then changed.
vyx_add_fuzzer(unit_fuzz SOURCES units/UnitFuzz.cpp LIBS vyxlib)
# Localised texts used as formats.
vyx_add_fuzzer(checked_format_fuzz SOURCES units/CheckedFormatFuzz.cpp LIBS vyxlib)
