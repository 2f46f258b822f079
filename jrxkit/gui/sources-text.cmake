# The caption text of drawables: colours, layout, drawing, the TEXT block of window
# files, scrolling and the caret.
target_sources(jrxgui PRIVATE
  text/GUIText.cpp
  text/GUITextDraw.cpp
  text/GUITextEdit.cpp
  text/GUITextFile.cpp
)

vyx_add_test(jrxgui_text_draw_tests
  SOURCES tests/TextDrawTest.cpp tests/ScaledTextDrawTest.cpp
  LIBS jrxgui
  LABELS gl)
