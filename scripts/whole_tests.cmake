# Runs each test program of a build whole, in one process, as a debugger or an IDE would: every test after
# the others, in the folder where CTest runs it. The programs are those that CTest knows. With a SEED, the
# tests run in the order that it shuffles them into, so that no test depends on the ones before it.
#
#     cmake -DBUILD_DIR=build [-DSEED=N] -P scripts/whole_tests.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --show-only=json-v1
    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)

set(programs)
string(JSON count LENGTH "${listing}" tests)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON program GET "${listing}" tests ${index} command 0)
    if(program IN_LIST programs)
        continue()
    endif()
    list(APPEND programs ${program})
    set(folder_of_${program} ${BUILD_DIR})
    string(JSON property_count LENGTH "${listing}" tests ${index} properties)
    math(EXPR last_property "${property_count} - 1")
    foreach(property RANGE ${last_property})
        string(JSON name GET "${listing}" tests ${index} properties ${property} name)
        if(name STREQUAL WORKING_DIRECTORY)
            string(JSON folder_of_${program} GET "${listing}" tests ${index} properties ${property} value)
        endif()
    endforeach()
endforeach()

set(order)
set(run "run whole")
if(DEFINED SEED)
    set(order --gtest_shuffle --gtest_random_seed=${SEED})
    string(APPEND run ", shuffled with seed ${SEED}")
    message(STATUS "Shuffled with seed ${SEED}")
endif()

set(failed)
foreach(program ${programs})
    get_filename_component(name ${program} NAME)
    message(STATUS "${name}")
    execute_process(COMMAND ${program} --gtest_brief=1 ${order} WORKING_DIRECTORY ${folder_of_${program}}
        RESULT_VARIABLE result TIMEOUT 600)
    if(NOT result EQUAL 0)
        list(APPEND failed "${name} (${result})")
    endif()
endforeach()

if(failed)
    list(JOIN failed ", " failed)
    message(FATAL_ERROR "Failed when ${run}: ${failed}")
endif()
