# The control classes of the window files and the tooltip window.
target_sources(jrxgui PRIVATE
  controls/GUIBarParts.cpp
  controls/GUIControlClasses.cpp
  controls/GUIDraggingEdge.cpp
  controls/GUIProgressBar.cpp
  controls/GUIStackedBar.cpp
  controls/GUITimerComponent.cpp
  controls/GUIToolTip.cpp
)

vyx_add_test(jrxgui_controls_tests
  SOURCES tests/controls/ToolTipTest.cpp tests/controls/BarTest.cpp tests/controls/TimerComponentTest.cpp
    tests/controls/DraggingEdgeTest.cpp tests/controls/BarEdgeTimerFileTest.cpp
  LIBS jrxgui)
