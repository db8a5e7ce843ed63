target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LevelScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectBullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectRobot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectZBullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectZombie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlayBullets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlayEnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlayKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlayPause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlaySkills.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlayWaves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenePlayZBullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkillButton.cpp)
