# Warnings for the project's own targets.
function(quillo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(QUILLO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Sources of one folder of src/, found by glob so that a new file pair needs no edit here.
function(quillo_sources out)
    set(all)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${dir}/*.c"
            "${PROJECT_SOURCE_DIR}/src/${dir}/*.h")
        list(APPEND all ${found})
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# With globbed sources and Ninja, a header added after the first build is listed for automoc,
# but the autogen step does not run again, so its moc code is missing at link time. When the
# source list of a target changes, its autogen stamp is removed so that the step runs again.
function(quillo_autogen_follows_sources target)
    get_target_property(sources ${target} SOURCES)
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
    set(previous "")
    if(EXISTS "${list_file}")
        file(READ "${list_file}" previous)
    endif()
    if(NOT previous STREQUAL "${sources}")
        file(WRITE "${list_file}" "${sources}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
endfunction()
