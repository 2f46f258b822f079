# The people: the strategic barracks, each person's healing and training,
# and the story roles of the daily roster.
target_sources(stratgame PRIVATE
  people/PeopleSteps.cpp
  people/PeopleTexts.cpp
  people/StoryRoles.cpp
  people/StratBarracks.cpp
  people/StratUnit.cpp
  people/StratUnitTraining.cpp
)

vyx_add_test(stratgame_people_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/EconomyFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/people/BarracksTest.cpp
    tests/people/PeopleTest.cpp
    tests/people/PeopleTextsTest.cpp
    tests/people/PeopleMonthTest.cpp
    tests/people/BarracksRecordsTest.cpp
  LIBS stratgame)
