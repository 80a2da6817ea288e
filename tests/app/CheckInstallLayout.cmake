# Installs the build into a fresh prefix and checks that every file a desktop
# needs is where it looks for it.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result})")
endif()
set(expected
    bin/quorvane
    share/applications/io.github.quorvane.Quorvane.desktop
    share/metainfo/io.github.quorvane.Quorvane.metainfo.xml)
foreach(size 16 24 32 48 64 128 256 512)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/io.github.quorvane.Quorvane.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
# The menu entry starts the installed program by name and names the icon.
file(READ "${PREFIX}/share/applications/io.github.quorvane.Quorvane.desktop" entry)
if(NOT entry MATCHES "\nExec=quorvane\n" OR NOT entry MATCHES "\nIcon=io.github.quorvane.Quorvane\n")
    message(FATAL_ERROR "the menu entry does not start quorvane with its icon")
endif()
file(REMOVE_RECURSE "${PREFIX}")
