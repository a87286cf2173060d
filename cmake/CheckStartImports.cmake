# Fails when the program loads a DLL before its entry that is not one of
# the few its start needs at once; every other system DLL is delay-loaded.
# Usage: cmake -DOBJDUMP=... -DPROGRAM=... -P CheckStartImports.cmake
set(START_IMPORTS advapi32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll user32.dll)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${headers}")
set(imported "")
foreach(name IN LISTS names)
    string(REGEX REPLACE "^DLL Name: " "" dll "${name}")
    string(TOLOWER "${dll}" dll)
    list(APPEND imported ${dll})
endforeach()
list(SORT imported)
if(NOT imported STREQUAL START_IMPORTS)
    message(FATAL_ERROR "loaded before the entry: ${imported}\nexpected: ${START_IMPORTS}")
endif()
message(STATUS "loaded before the entry: ${imported}")
