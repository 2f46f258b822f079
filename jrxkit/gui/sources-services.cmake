# Stand-ins for the tooltip, the message dialog, the frame grabber, the
# console window and the clipboard.
target_sources(jrxgui PRIVATE
  services/Clipboard.cpp
  services/GUIDialogWnd.cpp
  services/GUIToolTip.cpp
)
