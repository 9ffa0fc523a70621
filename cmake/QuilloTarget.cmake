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
