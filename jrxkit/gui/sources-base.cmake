# The GUI class chain below the window: hierarchy objects, command targets
# with input routing, drawables, and the window event handler tables.
target_sources(jrxgui PRIVATE
  base/GUICmdTarget.cpp
  base/GUICmdTargetInput.cpp
  base/GUIDrawable.cpp
  base/GUIDrawableCaption.cpp
  base/GUIDrawableCollect.cpp
  base/GUIDrawableDrag.cpp
  base/GUIDrawableHitTest.cpp
  base/GUIDrawableLayout.cpp
  base/GUIDrawableLook.cpp
  base/GUIDrawableModels.cpp
  base/GUIDrawableRender.cpp
  base/GUIEventHandler.cpp
  base/GUIHierarchyObject.cpp
  base/ReadableText.cpp
)

vyx_add_test(jrxgui_tree_tests
  SOURCES tests/HierarchyTest.cpp tests/RoutingTest.cpp tests/DrawableTest.cpp tests/EventHandlerTest.cpp
    tests/StandInsTest.cpp tests/ModelLayoutTest.cpp tests/FallbackLookTest.cpp
    tests/CollectTest.cpp
  LIBS jrxgui)

# Collected meshes and fallback looks drawn into a real context.
vyx_add_test(jrxgui_draw_tests
  SOURCES tests/CollectDrawTest.cpp
  LIBS jrxgui
  LABELS gl)
