# The help compiler and the help file it makes from help/topics/*.txt at build time.
# Included by CMakeLists.txt after the layer libraries and the tkrx target.
file(GLOB TKRX_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
file(GLOB TKRX_TOOL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*_test.cpp)
list(REMOVE_ITEM TKRX_TOOL_SOURCES ${TKRX_TOOL_TESTS} ${CMAKE_SOURCE_DIR}/tools/help_compiler.cpp)

add_library(tkrx_help_tools STATIC ${TKRX_TOOL_SOURCES})
target_include_directories(tkrx_help_tools PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tkrx_help_tools PUBLIC tkrx_help)

add_executable(tkrx_help_compiler tools/help_compiler.cpp)
target_link_libraries(tkrx_help_compiler PRIVATE tkrx_help_tools)

file(GLOB TKRX_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/topics/*.txt)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/TKRX.HLP
  COMMAND tkrx_help_compiler ${CMAKE_BINARY_DIR}/TKRX.HLP ${TKRX_HELP_SOURCES}
  DEPENDS tkrx_help_compiler ${TKRX_HELP_SOURCES}
  COMMENT "Compiling the help file TKRX.HLP"
  VERBATIM)
add_custom_target(tkrx_help_file DEPENDS ${CMAKE_BINARY_DIR}/TKRX.HLP)
add_dependencies(tkrx tkrx_help_file)

if(TKRX_TOOL_TESTS AND GTest_FOUND)
  add_executable(tkrx_help_tests ${TKRX_TOOL_TESTS})
  target_link_libraries(tkrx_help_tests PRIVATE tkrx_help_tools GTest::gtest_main)
  target_compile_definitions(tkrx_help_tests PRIVATE
    TKRX_HELP_SOURCE_DIR="${CMAKE_SOURCE_DIR}/help/topics")
  tkrx_discover_unit_tests(tkrx_help_tests)
endif()
