# The font readers: font table, kerning pairs and font files.
find_package(Freetype REQUIRED)
vyx_add_fuzzer(font_fuzz SOURCES fonts/FontFuzzer.cpp LIBS jrxcore Freetype::Freetype)
