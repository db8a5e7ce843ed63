target_sources(qm_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventTranslator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicsContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Launch.cpp)
if(EMSCRIPTEN)
  target_sources(qm_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WebBackend.cpp)
else()
  target_sources(qm_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HeadlessBackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowBackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowLoop.cpp)
endif()
