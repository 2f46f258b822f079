# Strategic messages with the message list and its dialog slots, the
# meeting manager and the globe selection.
target_sources(stratgame PRIVATE
  messages/AdvisorSpeech.cpp
  messages/DialogMedia.cpp
  messages/MsgDialog.cpp
  messages/MsgList.cpp
  messages/MsgProcess.cpp
  messages/MsgTargets.cpp
  messages/StratMessages.cpp
  meetings/MeetingManager.cpp
  selection/GeoSelection.cpp
)

vyx_add_test(stratgame_messages_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/messages/MessagesFixture.cpp
    tests/messages/MeetingManagerTest.cpp
    tests/messages/MsgDialogTest.cpp
    tests/messages/MsgProcessTest.cpp
    tests/selection/GeoSelectionTest.cpp
  LIBS stratgame)
