# The caption text of drawables: colours, layout, the TEXT block of window
# files, scrolling and the caret.
target_sources(jrxgui PRIVATE
  text/GUIText.cpp
  text/GUITextEdit.cpp
  text/GUITextFile.cpp
)
