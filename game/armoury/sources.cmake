target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SceneCraft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneCraftList.cpp)
