# Fonts and text drawing: the font table and manager, FreeType glyph
# textures, and the text renderer every GUI text goes through.
find_package(Freetype REQUIRED)
target_sources(jrxcore PRIVATE
  fonts/Font.cpp
  fonts/FontManager.cpp
  fonts/TextRenderer.cpp
)
target_link_libraries(jrxcore PRIVATE Freetype::Freetype)

vyx_add_test(jrxcore_font_tests
  SOURCES tests/fonts/FontTest.cpp tests/fonts/FontManagerTest.cpp
  LIBS jrxcore Freetype::Freetype
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

vyx_add_test(jrxcore_font_gl_tests
  SOURCES tests/fonts/TextRendererTest.cpp
  LIBS jrxcore
  LABELS gl)
