target_sources(qm_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Outline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp)
