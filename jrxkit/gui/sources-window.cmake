# Windows and controls.
target_sources(jrxgui PRIVATE
  window/GUIControl.cpp
  window/GUIWnd.cpp
  window/GUIWndLayout.cpp
  window/GUIWndModal.cpp
)
