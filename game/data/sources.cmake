target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlDataTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenLook.cpp)
