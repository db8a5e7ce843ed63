target_sources(qm_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptRunner.cpp)
