# The binding functors and the tactical control group, with the stand-in
# tactical controller they call (services/, replaced by the tactical game).
target_sources(app PRIVATE
  bindings/BindingAction.cpp
  bindings/KeyBindingFunctor.cpp
  bindings/MouseBindingFunctor.cpp
  bindings/TactGameBindings.cpp
  services/TactGameControl.cpp
)
target_link_libraries(app PUBLIC vyxlib)

vyx_add_test(app_bindings_tests
  SOURCES
    tests/bindings/FunctorBindingTest.cpp
    tests/bindings/TactGameBindingsTest.cpp
  LIBS app)
