# The program's Resources folder: files of assets/ copied as they are, and the pictures
# and sound that tools/ draws and synthesises at build time.
set(QS_RESOURCES_DIR ${CMAKE_BINARY_DIR}/Resources)
file(MAKE_DIRECTORY ${QS_RESOURCES_DIR})
add_custom_target(qs_resource_files ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${QS_RESOURCES_DIR}
  COMMENT "Copying assets into Resources")
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt)
  add_subdirectory(tools)
endif()
