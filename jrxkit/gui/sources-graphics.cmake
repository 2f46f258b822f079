# The collected meshes of graphics roots and the glyph source of caption quads.
target_sources(jrxgui PRIVATE
  graphics/GUIDrawCalls.cpp
  graphics/GUIGlyphSource.cpp
  graphics/GUIGraphicsRoot.cpp
)
