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

# qorant_delay_loaded(DLL)
# Target delay_DLL: the import library of a system DLL, made so that the DLL
# is loaded at the first call into it instead of before the program starts
# (under Wine each DLL loaded before the program's entry costs the start
# more than the same DLL loaded later: the file dialogs, the update client,
# the tool tips, the headset's mixer and the blends of the first paint are
# not needed to show the window, and GDI+ and the HID and device-listing
# functions are first called once the window is being made). Made at
# configure time from the toolchain's own import library.
function(qorant_delay_loaded dll)
    if(TARGET delay_${dll})
        return()
    endif()
    find_library(QORANT_IMPORT_${dll} NAMES lib${dll}.a REQUIRED)
    execute_process(COMMAND ${CMAKE_NM} ${QORANT_IMPORT_${dll}} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL " I __imp_[^\n]+" imports "${symbols}")
    set(def "LIBRARY ${dll}.dll\nEXPORTS\n")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^ I __imp_" "" name "${import}")
        # i686 names carry the C prefix underscore before the @ suffix.
        if(CMAKE_SIZEOF_VOID_P EQUAL 4)
            string(REGEX REPLACE "^_" "" name "${name}")
        endif()
        string(APPEND def "${name}\n")
    endforeach()
    set(folder ${CMAKE_BINARY_DIR}/delay_loaded)
    file(MAKE_DIRECTORY ${folder})
    file(WRITE ${folder}/${dll}.def "${def}")
    execute_process(COMMAND ${CMAKE_DLLTOOL} -k --input-def ${folder}/${dll}.def --dllname ${dll}.dll
                            --output-delaylib ${folder}/lib${dll}_delay.a COMMAND_ERROR_IS_FATAL ANY)
    add_library(delay_${dll} STATIC IMPORTED GLOBAL)
    set_target_properties(delay_${dll} PROPERTIES IMPORTED_LOCATION ${folder}/lib${dll}_delay.a)
endfunction()
