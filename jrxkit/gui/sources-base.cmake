# The GUI class chain below the window: hierarchy objects, command targets
# with input routing, drawables, and the window event handler tables.
target_sources(jrxgui PRIVATE
  base/GUICmdTarget.cpp
  base/GUICmdTargetInput.cpp
  base/GUIDrawable.cpp
  base/GUIDrawableCaption.cpp
  base/GUIDrawableDrag.cpp
  base/GUIDrawableHitTest.cpp
  base/GUIDrawableLayout.cpp
  base/GUIDrawableLook.cpp
  base/GUIDrawableModels.cpp
  base/GUIEventHandler.cpp
  base/GUIHierarchyObject.cpp
)

vyx_add_test(jrxgui_tree_tests
  SOURCES tests/HierarchyTest.cpp tests/RoutingTest.cpp tests/DrawableTest.cpp tests/EventHandlerTest.cpp
    tests/StandInsTest.cpp tests/ModelLayoutTest.cpp tests/FallbackLookTest.cpp
  LIBS jrxgui)
