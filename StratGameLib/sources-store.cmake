# The base store: stacked items and rounds, squads' equipment, captives and
# story evidence.
target_sources(stratgame PRIVATE
  store/Store.cpp
  store/StoreSquads.cpp
)
