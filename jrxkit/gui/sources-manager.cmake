# The GUI window manager: events, commands, the window list, the frame,
# timers, accelerators, dialogs and services; the cursor list file.
target_sources(jrxgui PRIVATE
  manager/CursorList.cpp
  manager/GUIBackdrop.cpp
  manager/GUICommandQueue.cpp
  manager/WndManager.cpp
  manager/WndManagerServices.cpp
  manager/WndManagerTimers.cpp
)

vyx_add_test(jrxgui_manager_tests
  SOURCES tests/WndManagerTest.cpp tests/WndManagerFrameTest.cpp tests/WindowLayoutTest.cpp tests/ModalLoopTest.cpp
    tests/DragTest.cpp tests/MouseOverTest.cpp
  LIBS jrxgui)
