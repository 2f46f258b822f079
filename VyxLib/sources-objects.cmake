# The shell's object model: command targets with input routing, objects of
# message, property and function components with the message manager, and
# object-tree files.
target_sources(vyxlib PRIVATE
  objects/BasicObject.cpp
  objects/ClassIdentity.cpp
  objects/CmdTarget.cpp
  objects/FunctionsObject.cpp
  objects/GuiInput.cpp
  objects/MessageData.cpp
  objects/MessageManager.cpp
  objects/MessagesObject.cpp
  objects/PropertiesObject.cpp
  objects/StreamableObjectExt.cpp
)

vyx_add_test(vyxlib_objects_tests
  SOURCES
    tests/objects/CmdTargetTest.cpp
    tests/objects/ObjectModelTest.cpp
    tests/objects/ObjectTreeFileTest.cpp
  LIBS vyxlib)
