# The caption text of drawables.
target_sources(jrxgui PRIVATE
  text/GUIText.cpp
)
