target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoad.cpp)

# The host bridge and its desktop hosts. The two store pages are settings of the build.
set(QM_STORE_URL "https://play.google.com/store/apps/details?id=org.quellmark.app"
    CACHE STRING "The game's store page, opened by the rate buttons")
set(QM_DEVELOPER_URL "https://play.google.com/store/apps/developer?id=Quellmark+Studio"
    CACHE STRING "The developer's store page, opened by the more-games buttons")
target_sources(qm_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TradeHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TradeHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TradeHostOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TradeHostSandbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TradeHostScripted.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/TradeHelper.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "QM_STORE_URL=\"${QM_STORE_URL}\"" "QM_DEVELOPER_URL=\"${QM_DEVELOPER_URL}\"")
# The JNI host is a library of its own beside the game (built when a JDK is found).
if(NOT EMSCRIPTEN AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/../jni/CMakeLists.txt AND NOT TARGET qm_jnihost)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../jni ${CMAKE_CURRENT_BINARY_DIR}/jni)
endif()
