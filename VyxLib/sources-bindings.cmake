# Input bindings: key and mouse events with conditions on other keys,
# gathered in named groups that hang in command-target trees.
target_sources(vyxlib PRIVATE
  bindings/BasicBinding.cpp
  bindings/BindingGroup.cpp
  bindings/BindingModifiers.cpp
  bindings/ControlBinding.cpp
  bindings/KeyBinding.cpp
  bindings/MouseBinding.cpp
  bindings/RootControlBinding.cpp
)

vyx_add_test(vyxlib_bindings_tests
  SOURCES tests/bindings/BindingTest.cpp
  LIBS vyxlib)
