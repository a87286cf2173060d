# Third-party libraries, built from Debian's source packages with the cross
# compiler. They are compiled without our warning flags: their warnings are
# not ours to fix.

set(JSONCPP_DIR "${QORANT_DEPS_DIR}/jsoncpp")
set(PUGIXML_DIR "${QORANT_DEPS_DIR}/pugixml")
foreach(dependency_dir ${JSONCPP_DIR} ${PUGIXML_DIR})
    if(NOT EXISTS "${dependency_dir}/.unpacked")
        message(FATAL_ERROR "${dependency_dir} is missing: run scripts/fetch-deps.sh first (make does)")
    endif()
endforeach()

add_library(jsoncpp STATIC
    ${JSONCPP_DIR}/src/lib_json/json_reader.cpp
    ${JSONCPP_DIR}/src/lib_json/json_value.cpp
    ${JSONCPP_DIR}/src/lib_json/json_writer.cpp)
target_include_directories(jsoncpp SYSTEM PUBLIC ${JSONCPP_DIR}/include)
target_compile_options(jsoncpp PRIVATE -w)

add_library(pugixml STATIC ${PUGIXML_DIR}/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${PUGIXML_DIR}/src)
target_compile_options(pugixml PRIVATE -w)

if(QORANT_BUILD_TESTS)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(gtest_target gtest gtest_main gmock gmock_main)
        target_compile_options(${gtest_target} PRIVATE -w)
    endforeach()
endif()
