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

# zebrik_add_library(<target> <export name> <source dir>
#                    [PUBLIC <lib>...] [PRIVATE <lib>...])
# The implementation is compiled once, into the object library <target>_objects
# (sources are added to it with target_sources), and linked twice:
#  - <target>, alias Zebrik::<export name>: the versioned shared library that is
#    installed. Visibility is hidden, so it exports exactly what carries
#    <TARGET>_EXPORT in the public headers, whatever the build options.
#  - <target>_internal: a static library of the same objects with the private
#    headers on its include path, for the tests, benchmarks and fuzz targets
#    that reach internals.
# A target links one or the other, never both: two copies of one library in a
# process would mean two of its global state (log categories, meta-objects).
# CMake refuses such a link through the ZEBRIK_COPY_OF_<target> property.
function(zebrik_add_library target export_name source_dir)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    string(TOUPPER "${target}" BASE)

    add_library(${target}_objects OBJECT)
    target_include_directories(${target}_objects
        PUBLIC "${ZEBRIK_STAGED_INCLUDE_DIR}"
        PRIVATE "${source_dir}")
    # The export macros expand as when building the shared library.
    target_compile_definitions(${target}_objects PRIVATE ${target}_EXPORTS)
    target_link_libraries(${target}_objects PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

    add_library(${target} SHARED $<TARGET_OBJECTS:${target}_objects>)
    add_library(Zebrik::${export_name} ALIAS ${target})
    generate_export_header(${target}
        BASE_NAME ${BASE}
        EXPORT_FILE_NAME "${ZEBRIK_STAGED_INCLUDE_DIR}/Zebrik/${target}_export.h")
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${ZEBRIK_SOVERSION}
        EXPORT_NAME ${export_name})
    target_include_directories(${target}
        PUBLIC
            "$<BUILD_INTERFACE:${ZEBRIK_STAGED_INCLUDE_DIR}>"
            "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    set(version_script "${PROJECT_SOURCE_DIR}/cmake/exports.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${version_script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${version_script}")

    add_library(${target}_internal STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${target}_objects>)
    target_include_directories(${target}_internal INTERFACE "${ZEBRIK_STAGED_INCLUDE_DIR}" "${source_dir}")
    target_link_libraries(${target}_internal PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

    set_property(TARGET ${target}_internal PROPERTY INTERFACE_ZEBRIK_COPY_OF_${target} internal)
    set_property(TARGET ${target}_internal APPEND PROPERTY COMPATIBLE_INTERFACE_STRING ZEBRIK_COPY_OF_${target})
    set_property(TARGET ${target} PROPERTY INTERFACE_ZEBRIK_COPY_OF_${target} shared)

    install(FILES "${ZEBRIK_STAGED_INCLUDE_DIR}/Zebrik/${target}_export.h"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Zebrik")
    install(TARGETS ${target} EXPORT ZebrikTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()

# zebrik_relative_rpath(<target> <install dir>)
# <target>, installed in <install dir> (relative to the prefix, or absolute),
# finds the Zebrik libraries through a path relative to itself: an install
# under any prefix runs without LD_LIBRARY_PATH.
function(zebrik_relative_rpath target dir)
    if(IS_ABSOLUTE "${dir}")
        set(full "${dir}")
    else()
        set(full "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    file(RELATIVE_PATH libraries "${full}" "${CMAKE_INSTALL_FULL_LIBDIR}")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${libraries}")
endfunction()
