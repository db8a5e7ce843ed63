target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyStrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneCraft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneCraftList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneEquip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneEquipGeneral.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneEquipSkills.cpp)
