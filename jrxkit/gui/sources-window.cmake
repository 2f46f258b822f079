# Windows and controls.
target_sources(jrxgui PRIVATE
  window/GUIControl.cpp
  window/GUIControlFile.cpp
  window/GUIWnd.cpp
  window/GUIWndFile.cpp
  window/GUIWndLayout.cpp
  window/GUIWndModal.cpp
)
