# The base store: stacked items and rounds, squads' equipment, captives and
# story evidence.
target_sources(stratgame PRIVATE
  store/ItemComposer.cpp
  store/Store.cpp
  store/StoreSquads.cpp
)

vyx_add_test(stratgame_store_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/EconomyFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/store/StoreTest.cpp
  LIBS stratgame)
