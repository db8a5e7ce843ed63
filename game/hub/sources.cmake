target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SceneLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMapsBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMapsRate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneMapsStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneShop.cpp)

# The game's store page, opened by the hub's rating prompt.
set(QM_STORE_PAGE_URL "https://play.google.com/store/apps/details?id=com.quellmark.game"
    CACHE STRING "Address of the game's store page")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/SceneMapsRate.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "QM_STORE_PAGE_URL=\"${QM_STORE_PAGE_URL}\"")
