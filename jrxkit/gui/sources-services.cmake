# Stand-ins for the message dialog, the console window and the terminal
# control.
target_sources(jrxgui PRIVATE
  services/GUIDialogWnd.cpp
)
