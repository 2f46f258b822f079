# Font loading and text measuring (no window), and glyph drawing under the
# display's OpenGL (run under a display: tools/with-display).
find_package(Freetype REQUIRED)
vyx_add_bench(fonts_bench
  SOURCES fonts/FontBench.cpp
  LIBS jrxcore Freetype::Freetype)
vyx_add_bench(glyph_draw_bench
  SOURCES fonts/GlyphDrawBench.cpp
  LIBS jrxcore)
