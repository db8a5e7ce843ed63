target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFactory.cpp)
