# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# zebrik_public_headers(<target> <header>...)
# Stages public headers as <Zebrik/name.h> for in-tree users and installs them
# under include/Zebrik.
function(zebrik_public_headers target)
    foreach(header IN LISTS ARGN)
        get_filename_component(name "${header}" NAME)
        configure_file("${CMAKE_CURRENT_SOURCE_DIR}/${header}"
            "${ZEBRIK_STAGED_INCLUDE_DIR}/Zebrik/${name}" COPYONLY)
        install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/${header}"
            DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Zebrik")
    endforeach()
endfunction()

# zebrik_add_library(<target> <export name> <source dir>)
# A versioned shared library Zebrik::<export name> with hidden visibility and a
# generated export header <Zebrik/<target>_export.h>. <TARGET>_EXPORT marks the
# public API; <TARGET>_EXPORT_TEST_ONLY marks internals that only the tests
# reach, through the interface target <target>_internal.
function(zebrik_add_library target export_name source_dir)
    add_library(${target} SHARED)
    add_library(Zebrik::${export_name} ALIAS ${target})
    string(TOUPPER "${target}" BASE)
    set(${target}_test_only
"#if defined(${BASE}_EXPORT_INTERNALS_FOR_TESTS)
#  define ${BASE}_EXPORT_TEST_ONLY ${BASE}_EXPORT
#else
#  define ${BASE}_EXPORT_TEST_ONLY
#endif")
    generate_export_header(${target}
        BASE_NAME ${BASE}
        EXPORT_FILE_NAME "${ZEBRIK_STAGED_INCLUDE_DIR}/Zebrik/${target}_export.h"
        CUSTOM_CONTENT_FROM_VARIABLE ${target}_test_only)
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${export_name})
    target_include_directories(${target}
        PUBLIC
            "$<BUILD_INTERFACE:${ZEBRIK_STAGED_INCLUDE_DIR}>"
            "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
    target_include_directories(${target} PRIVATE "${source_dir}")
    add_library(${target}_internal INTERFACE)
    target_link_libraries(${target}_internal INTERFACE ${target})
    target_include_directories(${target}_internal INTERFACE "${source_dir}")
    if(ZEBRIK_BUILD_TESTS OR ZEBRIK_BUILD_FUZZERS) # the fuzz targets reach internals too
        target_compile_definitions(${target} PRIVATE ${BASE}_EXPORT_INTERNALS_FOR_TESTS)
        target_compile_definitions(${target}_internal INTERFACE ${BASE}_EXPORT_INTERNALS_FOR_TESTS)
    endif()
    install(FILES "${ZEBRIK_STAGED_INCLUDE_DIR}/Zebrik/${target}_export.h"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Zebrik")
    install(TARGETS ${target} EXPORT ZebrikTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()
