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

# pkg-config sees both libraries.
set(ENV{PKG_CONFIG_PATH} "${prefix}/lib/pkgconfig:${prefix}/lib/x86_64-linux-gnu/pkgconfig")
run(pkg-config --exists --print-errors zebrik zebrikscanner)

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
        if(NOT linked MATCHES "lib${library}\\.so\\.[0-9]+ => ${prefix}/")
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
