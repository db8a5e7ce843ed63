# Skeletal animation: data, atlas, JSON reader, loader, pose and the figure node.
target_sources(qm_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextureAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonPose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonNode.cpp)
