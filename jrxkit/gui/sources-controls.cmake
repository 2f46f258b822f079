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
