target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ObjectBullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectRobot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectZombie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlay.cpp)
