# SPDX-License-Identifier: MIT
# The tools some tests need beyond the build's own.  Where one is missing,
# the tests that need it are still registered, to report themselves skipped
# (exit 77) naming the package that brings the tool, and the configure step
# lists them.  In CI (QY_CI=1 in the environment, as .ci/run sets it) a
# missing tool stops the configure step instead, so that nothing CI promises
# to check is skipped.
#
# Every test has a timeout of its own: a directory that registers tests calls
# qy_finish_tests, which gives each test that has no TIMEOUT the directory's
# default and stretches every one by QY_TEST_TIMEOUT_SCALE.  A
# new test needs nothing more, or a TIMEOUT of its own, as on this machine,
# where it takes longer.  The tests GoogleTest discovers, which a directory
# does not list, take qy_test_timeout's value in their PROPERTIES.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(scale 10)
else()
    set(scale 1)
endif()
set(QY_TEST_TIMEOUT_SCALE ${scale} CACHE STRING
    "How many times longer than natively the tests may take: 10 under an emulator or valgrind")

# Finds PROGRAM into the cache variable VAR, for the tests that name VAR in
# qy_add_test's NEEDS; PACKAGE is the Debian package that installs it.
function(qy_find_tool var program package)
    find_program(${var} ${program})
    set_property(GLOBAL PROPERTY ${var}_TOOL "${program} (Debian package ${package})")
    get_property(known GLOBAL PROPERTY qy_missing_tools)
    if(NOT ${var} AND NOT var IN_LIST known)
        set_property(GLOBAL APPEND PROPERTY qy_missing_tools ${var})
    endif()
endfunction()

# Finds the newest clang of those installed side by side (clang-N, clang++-N)
# into the cache variables QY_CLANG_NEWEST and QY_CLANGXX_NEWEST: its
# warnings grow with each release.  Where it is the clang that clang and
# clang++ run, the tests of those cover it, and QY_CLANG_NEWEST_OWN is true.
function(qy_find_newest_clang)
    set(newest 0)
    string(REPLACE ":" ";" path "$ENV{PATH}")
    foreach(dir IN LISTS path)
        file(GLOB found "${dir}/clang++-[0-9]*")
        foreach(program IN LISTS found)
            get_filename_component(name ${program} NAME)
            if(name MATCHES "^clang\\+\\+-([0-9]+)$" AND CMAKE_MATCH_1 GREATER newest)
                set(newest ${CMAKE_MATCH_1})
            endif()
        endforeach()
    endforeach()
    set(version N)
    set(package "clang-N, for the newest N that the archive has")
    if(newest)
        set(version ${newest})
        set(package clang-${newest})
    endif()
    qy_find_tool(QY_CLANG_NEWEST clang-${version} "${package}")
    qy_find_tool(QY_CLANGXX_NEWEST clang++-${version} "${package}")
    set(own FALSE)
    find_program(QY_CLANGXX clang++)
    if(QY_CLANGXX AND QY_CLANGXX_NEWEST)
        file(REAL_PATH ${QY_CLANGXX} default)
        file(REAL_PATH ${QY_CLANGXX_NEWEST} found)
        if(default STREQUAL found)
            set(own TRUE)
        endif()
    endif()
    set(QY_CLANG_NEWEST_OWN ${own} PARENT_SCOPE)
endfunction()

# Records that the test NAME, which runs all the same, leaves out what needs
# the missing tool of VAR; the script says so itself, and fails in CI.
function(qy_test_leaves_out var name)
    if(NOT ${var})
        set_property(GLOBAL APPEND PROPERTY ${var}_SKIPPED "${name} (in part)")
    endif()
endfunction()

# qy_add_test(NAME NEEDS VAR... COMMAND ...) registers the test NAME, which
# needs the tools found into the variables NEEDS.  Without one of them, the
# test reports itself skipped, naming what to install.
function(qy_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "NEEDS;COMMAND")
    set(missing "")
    foreach(var IN LISTS arg_NEEDS)
        if(NOT ${var})
            get_property(tool GLOBAL PROPERTY ${var}_TOOL)
            list(APPEND missing "${tool}")
            set_property(GLOBAL APPEND PROPERTY ${var}_SKIPPED ${name})
        endif()
    endforeach()
    if(missing)
        list(JOIN missing " and " missing)
        add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/checks/skip.sh "${missing} is not installed")
    else()
        add_test(NAME ${name} COMMAND ${arg_COMMAND})
    endif()
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# The tests that will be skipped, and why, where the configure step ends:
# CTest's console says no more than "Skipped".  In CI, the same list is an
# error.
function(qy_report_skipped_tests)
    get_property(vars GLOBAL PROPERTY qy_missing_tools)
    set(report "")
    foreach(var IN LISTS vars)
        get_property(tests GLOBAL PROPERTY ${var}_SKIPPED)
        if(tests)
            get_property(tool GLOBAL PROPERTY ${var}_TOOL)
            list(JOIN tests ", " tests)
            string(APPEND report "\n  ${tool} is not installed: ${tests}")
        endif()
    endforeach()
    if(report AND "$ENV{QY_CI}" STREQUAL 1)
        message(FATAL_ERROR "CI (QY_CI=1) runs every test, and these want a tool:${report}")
    elseif(report)
        message(WARNING "These tests will be skipped, for want of a tool:${report}\n"
                        "Install the packages to run them.  With QY_CI=1 in the environment, "
                        "as in CI, a missing tool is an error.")
    endif()
endfunction()

# Sets VAR to SECONDS, a test's timeout natively, as this build stretches it.
function(qy_test_timeout var seconds)
    math(EXPR seconds "${seconds} * ${QY_TEST_TIMEOUT_SCALE}")
    set(${var} ${seconds} PARENT_SCOPE)
endfunction()

# What every test of the directory has: its timeout, DEFAULT seconds where
# it set none, stretched as qy_test_timeout does, and, in a build configured
# in CI (QY_CI=1), QY_CI=1 in its environment, so that a skip fails there
# however CTest is run.  Called once in the directory, which it gives these
# where its CMakeLists.txt ends, once every test of it is defined.
function(qy_finish_tests default)
    set_property(GLOBAL APPEND PROPERTY qy_finished_directories ${CMAKE_CURRENT_SOURCE_DIR})
    # A deferred call reads its arguments' variables when it runs: the
    # value goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL qy_apply_test_defaults ${default})")
endfunction()
function(qy_apply_test_defaults default)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} TIMEOUT seconds)
        if(NOT seconds)
            set(seconds ${default})
        endif()
        qy_test_timeout(seconds ${seconds})
        set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
        if("$ENV{QY_CI}" STREQUAL 1)
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT QY_CI=1)
        endif()
    endforeach()
endfunction()

# Once the whole tree is read: a directory that registers a test and never
# calls qy_finish_tests is an error, since its tests would have no timeout.
function(qy_check_finished_directories)
    get_property(finished GLOBAL PROPERTY qy_finished_directories)
    set(directories ${CMAKE_CURRENT_SOURCE_DIR})
    set(unfinished "")
    while(directories)
        list(POP_FRONT directories directory)
        get_property(tests DIRECTORY ${directory} PROPERTY TESTS)
        if(tests AND NOT directory IN_LIST finished)
            list(APPEND unfinished ${directory})
        endif()
        get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
        list(APPEND directories ${subdirectories})
    endwhile()
    if(unfinished)
        list(JOIN unfinished ", " unfinished)
        message(FATAL_ERROR "These directories register tests without qy_finish_tests, "
                            "which gives each test its timeout: ${unfinished}")
    endif()
endfunction()
cmake_language(DEFER CALL qy_check_finished_directories)
