target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SceneLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneShop.cpp)
