# Strategic missions from damaged saves, and the item and mission texts with
# formats from mod localisation packs.
vyx_add_fuzzer(mission_fuzz SOURCES missions/MissionFuzz.cpp LIBS vyxlib)
