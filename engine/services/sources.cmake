# The services: settings store, clock, random numbers, audio, web addresses, content search path.
target_sources(qm_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MixerAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Url.cpp)
