# Helpers that keep every folder's CMakeLists.txt down to its list of files.
include(GoogleTest)

# quorvane_add_model_library(<name> SOURCES <files...> [DEPENDS <targets...>])
# A static model library: plain C++, its folder's parent on the include path
# (so sources include "core/Uuid.h"), never linked against Qt.
function(quorvane_add_model_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# quorvane_add_gtest(<name> SOURCES <files...> DEPENDS <targets...>)
# One GoogleTest binary per area, each case registered with ctest.
function(quorvane_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
