# Window files: the keyword table, reader and writer of windows and controls.
target_sources(jrxgui PRIVATE
  file/GUIKeywords.cpp
)
