# The binding functors and the tactical control group; the controller they
# call is the tactical game's (TactGameLib/input/TactGameControl.h).
target_sources(app PRIVATE
  bindings/BindingAction.cpp
  bindings/KeyBindingFunctor.cpp
  bindings/MouseBindingFunctor.cpp
  bindings/TactGameBindings.cpp
)
target_link_libraries(app PUBLIC tactgame vyxlib)

vyx_add_test(app_bindings_tests
  SOURCES
    tests/bindings/FunctorBindingTest.cpp
    tests/bindings/TactGameBindingsTest.cpp
  LIBS app)
