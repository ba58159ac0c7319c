# solvanti_library(<name> [RECURSE] [DEPENDS <targets>...])
# One static library per folder; every .cpp in the folder belongs to it. A sub-folder with a CMakeLists.txt
# of its own is a library of its own; RECURSE takes the sources of plain sub-folders (grouping only) too.
function(solvanti_library name)
    cmake_parse_arguments(ARG "RECURSE" "" "DEPENDS" ${ARGN})
    if(ARG_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    if(NOT sources)
        # A subsystem whose code has not landed yet.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
    if(ARG_RECURSE)
        # Grouping folders are not part of the include names: "frmCom.h", not "comsetup/frmCom.h".
        set(header_dirs "")
        foreach(source ${sources})
            if(source MATCHES "\\.h$")
                get_filename_component(dir ${source} DIRECTORY)
                list(APPEND header_dirs ${dir})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES header_dirs)
        target_include_directories(${name} PUBLIC ${header_dirs})
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# solvanti_program(<name> SOURCES <files>... DEPENDS <targets>...)
# Programs are put straight into the program folder.
function(solvanti_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SOLVANTI_PROGRAM_DIR})
    install(TARGETS ${name} RUNTIME DESTINATION Solvanti)
endfunction()

# solvanti_test(<name> SOURCES <files>... DEPENDS <targets>... [LABELS <labels>...])
# A Qt Test executable registered with CTest. Window tests run offscreen; each test gets its own
# program folder copy through SOLVANTI_PROGRAM_DIR when it asks the test support for one.
function(solvanti_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} solvanti_test_support Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    # Each test keeps its registry store in the build tree, never in the user's configuration folder.
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SOLVANTI_SOURCE_DIR=${CMAKE_SOURCE_DIR};SOLVANTI_BUILT_PROGRAM_DIR=${SOLVANTI_PROGRAM_DIR};SOLVANTI_REGISTRY=${CMAKE_CURRENT_BINARY_DIR}/${name}.registry.txt"
        LABELS "${ARG_LABELS}"
        TIMEOUT 300)
    solvanti_qt_test_runs_to_the_end(${name})
endfunction()

# solvanti_qt_test_runs_to_the_end(<test>)
# A Qt Test program passes only when it has run all its test functions without a failure: its output must
# hold Qt Test's closing line "Totals: <n> passed, 0 failed, ...". The exit status alone does not tell: code
# under test that ends the program (endProgram) ends it with status 0 in the middle of a test function, and
# the functions after it never run. Every test that runs a Qt Test program, directly or through a wrapper,
# takes this rule. CTest ignores the exit status once a pass expression is set, so what only the status
# would tell after the totals (a sanitizer's report as the program exits) is matched as a failure.
function(solvanti_qt_test_runs_to_the_end name)
    set_tests_properties(${name} PROPERTIES
        PASS_REGULAR_EXPRESSION "Totals: [0-9]+ passed, 0 failed, "
        FAIL_REGULAR_EXPRESSION "ERROR: [A-Za-z]+Sanitizer|: runtime error: ")
endfunction()

# solvanti_control_library(<name>)
# A control library: a shared object in the program folder, built from its folder's sources over the
# component layer. Only its four entry points are visible; everything it links in stays inside it.
function(solvanti_control_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} SHARED ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE solvanti_comlite)
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${SOLVANTI_PROGRAM_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    set(exports ${CMAKE_SOURCE_DIR}/src/activex/comlite/exports.map)
    target_link_options(${name} PRIVATE "LINKER:--version-script=${exports}" "LINKER:--exclude-libs,ALL"
                        "LINKER:--as-needed" "LINKER:--no-undefined")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${exports})
    install(TARGETS ${name} LIBRARY DESTINATION Solvanti)
endfunction()
