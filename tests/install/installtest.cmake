# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# cmake -P script: stage an install, build a consumer against it, run it.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/stage")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

foreach(header barcode.h zebrik_export.h)
    if(NOT EXISTS "${prefix}/include/Zebrik/${header}")
        message(FATAL_ERROR "include/Zebrik/${header} was not installed")
    endif()
endforeach()

# The installed libraries export the public API of the installed headers and
# nothing else.
include("${CMAKE_CURRENT_LIST_DIR}/exportedsymbols.cmake")
zebrik_check_exports("${prefix}/include/Zebrik"
    "${prefix}/${LIBDIR}/libzebrik.so" "${prefix}/${LIBDIR}/libzebrikscanner.so")

# The libraries carry the SONAME of the ABI rule (major.minor before 1.0),
# and the package version file accepts requests as the rule says.
string(REPLACE "." "\\." soversion "${SOVERSION}")
foreach(library zebrik zebrikscanner)
    execute_process(COMMAND objdump -p "${prefix}/${LIBDIR}/lib${library}.so" OUTPUT_VARIABLE dynamic)
    if(NOT dynamic MATCHES "SONAME +lib${library}\\.so\\.${soversion}\n")
        message(FATAL_ERROR "lib${library}.so has not the SONAME lib${library}.so.${SOVERSION}:\n${dynamic}")
    endif()
    if(NOT EXISTS "${prefix}/${LIBDIR}/lib${library}.so.${SOVERSION}")
        message(FATAL_ERROR "lib${library}.so.${SOVERSION} was not installed")
    endif()
endforeach()

# What find_package(Zebrik <request>) makes of the installed version file.
function(package_accepts request result)
    set(PACKAGE_FIND_VERSION "${request}")
    string(REPLACE "." ";" parts "${request}")
    list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
    list(GET parts 1 PACKAGE_FIND_VERSION_MINOR)
    include("${prefix}/${LIBDIR}/cmake/Zebrik/ZebrikConfigVersion.cmake")
    set(${result} ${PACKAGE_VERSION_COMPATIBLE} PARENT_SCOPE)
endfunction()
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
set(requests "${major}.${minor}:TRUE" "${major}.${minor}.0:TRUE")
math(EXPR next "${minor} + 1")
list(APPEND requests "${major}.${next}:FALSE")
if(major EQUAL 0 AND minor GREATER 0)
    # Before 1.0 an older minor release has another ABI.
    math(EXPR previous "${minor} - 1")
    list(APPEND requests "0.${previous}:FALSE")
elseif(major GREATER 0)
    math(EXPR previous "${major} - 1")
    list(APPEND requests "${previous}.0:FALSE")
endif()
foreach(entry IN LISTS requests)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 request)
    list(GET entry 1 expected)
    package_accepts("${request}" accepted)
    if(NOT "${accepted}" STREQUAL "${expected}")
        message(FATAL_ERROR "version ${VERSION} answers a request for ${request} with '${accepted}', not ${expected}")
    endif()
endforeach()

# pkg-config sees both libraries.
set(ENV{PKG_CONFIG_PATH} "${prefix}/lib/pkgconfig:${prefix}/lib/x86_64-linux-gnu/pkgconfig")
run(pkg-config --exists --print-errors zebrik zebrikscanner)
foreach(pc zebrik zebrikscanner)
    execute_process(COMMAND pkg-config --modversion ${pc} OUTPUT_VARIABLE pcVersion OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT pcVersion STREQUAL "${VERSION}")
        message(FATAL_ERROR "pkg-config gives ${pc} version '${pcVersion}', not ${VERSION}")
    endif()
endforeach()

run(${CMAKE_COMMAND} -S "${CONSUMER_SOURCE_DIR}" -B "${WORK_DIR}/consumer" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}")
run(${CMAKE_COMMAND} --build "${WORK_DIR}/consumer")
run("${WORK_DIR}/consumer/consumer")

# The installed tool and QML plugin find the installed libraries through their
# RPATH, from a prefix the dynamic linker does not search by itself.
set(noLibraryPath ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH)
if(TOOL)
    set(tool "${prefix}/${BINDIR}/zebrik")
    execute_process(COMMAND ${noLibraryPath} ldd "${tool}" OUTPUT_VARIABLE linked)
    foreach(library zebrik zebrikscanner)
        if(NOT linked MATCHES "lib${library}\\.so\\.${soversion} => ${prefix}/")
            message(FATAL_ERROR "the installed tool does not find the installed lib${library}:\n${linked}")
        endif()
    endforeach()
    run(${noLibraryPath} "${tool}" --version)
    set(image "${WORK_DIR}/roundtrip.png")
    run(${noLibraryPath} "${tool}" generate --type qrcode --output "${image}" "Installed Zebrik")
    execute_process(COMMAND ${noLibraryPath} "${tool}" scan "${image}"
        RESULT_VARIABLE status OUTPUT_VARIABLE scanned ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT scanned MATCHES "Installed Zebrik")
        message(FATAL_ERROR "the installed tool did not read back its symbol (${status}):\n${scanned}\n${err}")
    endif()
endif()
if(QMLDIR AND QMLTESTRUNNER)
    # QT_DEBUG_PLUGINS names the plugin file that was loaded.
    execute_process(COMMAND ${noLibraryPath} "QML_IMPORT_PATH=${prefix}/${QMLDIR}" QT_DEBUG_PLUGINS=1
            "${QMLTESTRUNNER}" -input "${CMAKE_CURRENT_LIST_DIR}/qml/tst_installedmodule.qml"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the installed QML module failed (${status}):\n${out}\n${err}")
    endif()
    if(NOT err MATCHES "${prefix}/${QMLDIR}/Zebrik/[^ \n]*zebrikquickplugin")
        message(FATAL_ERROR "the QML module was not loaded from the install prefix:\n${err}")
    endif()
endif()
message(STATUS "installed package found, linked and run")
