target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HubPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMapsBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMapsRate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMapsStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneQuest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPanel.cpp)
