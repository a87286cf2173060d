# Build rules shared by every folder of the program.

add_library(qorant_build_options INTERFACE)
target_compile_definitions(qorant_build_options INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
target_compile_options(qorant_build_options INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers>)
target_include_directories(qorant_build_options INTERFACE ${CMAKE_SOURCE_DIR})
# The exe must run without the compiler's DLLs beside it.
target_link_options(qorant_build_options INTERFACE -static -static-libgcc -static-libstdc++)

# qorant_library(NAME [FOLDER folder] [LIBS ...])
# A static library of every .cpp below FOLDER (default: the current folder),
# so that adding a source file needs no edit here.
function(qorant_library name)
    cmake_parse_arguments(ARG "" "FOLDER" "LIBS" ${ARGN})
    if(NOT ARG_FOLDER)
        set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDER}/*.cpp ${ARG_FOLDER}/*.c)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC qorant_build_options ${ARG_LIBS})
endfunction()

# qorant_test(NAME [LIBS ...])
# One test executable of every .cpp in the current folder, registered as one
# CTest entry that runs under Wine.
function(qorant_test name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} qorant_test_support gmock gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
