# A campaign unit loaded from damaged saved fields, then changed.
vyx_add_fuzzer(unit_fuzz SOURCES units/UnitFuzz.cpp LIBS vyxlib)
# Localised texts used as formats.
vyx_add_fuzzer(checked_format_fuzz SOURCES units/CheckedFormatFuzz.cpp LIBS vyxlib)
# Foot steps from saved planner records played as humanoid and non-humanoid
# requests, then assembled.
vyx_add_fuzzer(unit_anim_fuzz SOURCES units/UnitAnimFuzz.cpp LIBS anim_type_files_fuzz_support vyxlib)
# Planner queues of foot steps and body positions from saved records, played
# over 200 updates.
vyx_add_fuzzer(anim_planner_fuzz SOURCES units/AnimPlannerFuzz.cpp LIBS anim_type_files_fuzz_support vyxlib)
