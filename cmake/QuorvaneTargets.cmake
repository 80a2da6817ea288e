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
    # The interface's plain libraries are declared after Qt's project set-up,
    # which would otherwise run moc over them.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# quorvane_add_gtest(<name> SOURCES <files...> DEPENDS <targets...>)
# One GoogleTest binary per area, each case registered with ctest.
function(quorvane_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # Model tests never use Qt; Qt's project set-up would otherwise run moc
    # over every one of them.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# quorvane_apply_sanitizers()
# QUORVANE_SANITIZE: every target below is built and linked with ASan and
# UBSan, any report stopping the program (so a test that triggers one fails).
# QUORVANE_FUZZ: the same, plus libFuzzer's coverage hooks; only the fuzz
# targets link libFuzzer itself (see tests/fuzz).
function(quorvane_apply_sanitizers)
    set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    if(QUORVANE_FUZZ)
        if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            message(FATAL_ERROR "QUORVANE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
        endif()
        add_compile_options(-fsanitize=fuzzer-no-link ${sanitizers})
        add_link_options(${sanitizers})
    elseif(QUORVANE_SANITIZE)
        add_compile_options(${sanitizers})
        add_link_options(${sanitizers})
        # Under -fsanitize=address GCC's flow analysis misreads the
        # instrumented code and floods the log with maybe-uninitialized
        # warnings on std::variant moves; the normal build keeps the warning.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            add_compile_options(-Wno-maybe-uninitialized)
        endif()
    endif()
endfunction()
