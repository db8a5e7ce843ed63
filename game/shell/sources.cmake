target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoad.cpp)
