# SPDX-License-Identifier: Apache-2.0
# Copyright 2026 The Zebrik Authors

# The shared libraries export exactly the public API: every dynamic symbol
# they define belongs to a declaration of the public headers, and every
# exported declaration there is defined by one of them.
#   cmake -DHEADER_DIR=<dir with the Zebrik headers> -P exportedsymbols.cmake <library>...
# installtest.cmake includes this file and calls zebrik_check_exports() on
# the installed package.
#
# The allowed names come from the headers, not from a list of symbols: the
# classes declared with an export macro (their members, vtables, type
# information and meta-objects), the functions declared with one (in the
# namespaces of their header), and the meta-objects of Q_NAMESPACE namespaces.

cmake_policy(VERSION 3.21)

# Escapes the characters of an operator name that a regular expression treats
# specially.
function(zebrik_regex_escape out text)
    string(REGEX REPLACE "([][()*+?.^$|\\])" "\\\\\\1" escaped "${text}")
    set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# zebrik_check_exports(<header dir> <library>...)
function(zebrik_check_exports header_dir)
    file(GLOB headers "${header_dir}/*.h")
    list(FILTER headers EXCLUDE REGEX "_export\\.h$")
    if(NOT headers)
        message(FATAL_ERROR "no public headers in ${header_dir}")
    endif()

    # Each entry: a regular expression for the demangled symbols of one
    # public declaration, and a name for it in the messages.
    set(patterns)
    set(names)
    set(identifier "[A-Za-z_][A-Za-z0-9_]*")
    foreach(header IN LISTS headers)
        file(READ "${header}" text)
        # Comments may mention declarations; only code counts.
        string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
        string(REGEX REPLACE "//[^\n]*" "" text "${text}")

        string(REGEX MATCHALL "namespace (${identifier}(::${identifier})*) *{" spaces "${text}")
        list(TRANSFORM spaces REPLACE "namespace ([^ {]+) *{" "\\1")

        string(REGEX MATCHALL "class +[A-Z_]+_EXPORT +${identifier}( *: *public)?" classes "${text}")
        foreach(class IN LISTS classes)
            # A class with a base class is polymorphic here (QObject): users
            # need its vtable and type information (qobject_cast, catch).
            if(class MATCHES "public$")
                string(REGEX REPLACE "class +[A-Z_]+_EXPORT +(${identifier}).*" "\\1" class "${class}")
                list(APPEND patterns "^vtable for Zebrik::${class}$" "^typeinfo for Zebrik::${class}$")
                list(APPEND names "vtable of Zebrik::${class}" "type information of Zebrik::${class}")
            endif()
            string(REGEX REPLACE "class +[A-Z_]+_EXPORT +(${identifier}).*" "\\1" class "${class}")
            list(APPEND patterns
                "^((vtable|typeinfo|typeinfo name|construction vtable|VTT) for |(non-)?virtual thunk to )?Zebrik::${class}(::|$)")
            list(APPEND names "class Zebrik::${class}")
        endforeach()

        string(REGEX MATCHALL "namespace ${identifier} *{[ \n]*Q_NAMESPACE" metaSpaces "${text}")
        foreach(space IN LISTS metaSpaces)
            string(REGEX REPLACE "namespace (${identifier}).*" "\\1" space "${space}")
            list(APPEND patterns "^Zebrik::${space}::staticMetaObject$")
            list(APPEND names "namespace Zebrik::${space}")
        endforeach()

        # A function: the export macro, a return type, then the name and "(".
        string(REGEX MATCHALL "[A-Z_]+_EXPORT +[^;{}()]*[ &*](${identifier}|operator[^ (]+) *\\("
            functions "${text}")
        foreach(function IN LISTS functions)
            string(REGEX REPLACE " *\\($" "" function "${function}")
            string(REGEX REPLACE ".*[ &*]((${identifier})|operator[^ (]+)$" "\\1" function "${function}")
            if(function MATCHES "^operator")
                string(REGEX REPLACE ".*(operator[^ (]+)$" "\\1" function "${function}")
            endif()
            zebrik_regex_escape(escaped "${function}")
            set(scopes "Zebrik::")
            foreach(space IN LISTS spaces)
                if(NOT space STREQUAL "Zebrik")
                    string(REGEX REPLACE "^Zebrik::" "" space "${space}")
                    list(APPEND scopes "Zebrik::${space}::")
                endif()
            endforeach()
            list(JOIN scopes "|" scopes)
            list(APPEND patterns "^(${scopes})${escaped}\\(")
            list(APPEND names "function ${function}")
        endforeach()
    endforeach()
    list(LENGTH patterns count)
    if(count EQUAL 0)
        message(FATAL_ERROR "found no exported declaration in ${header_dir}")
    endif()
    math(EXPR last "${count} - 1")
    # Symbols the linker defines in every shared object.
    set(linkerSymbols "^(_edata|_end|__bss_start|_init|_fini)$")

    set(problems)
    set(used)
    foreach(library IN LISTS ARGN)
        execute_process(COMMAND nm -D --defined-only "${library}"
            COMMAND c++filt
            RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
        if(NOT status EQUAL 0 OR listing STREQUAL "")
            message(FATAL_ERROR "nm -D --defined-only ${library} failed (${status}): ${errors}")
        endif()
        string(REPLACE ";" "\\;" listing "${listing}")
        string(REPLACE "\n" ";" lines "${listing}")
        set(exported 0)
        foreach(line IN LISTS lines)
            # "<address> <type> <name>"; a lower-case type is a local symbol
            # (the version script leaves some in the table), except "u", a
            # unique global one.
            if(NOT line MATCHES "^[0-9a-f]+ [A-Zu] (.+)$")
                continue()
            endif()
            set(symbol "${CMAKE_MATCH_1}")
            if(symbol MATCHES "${linkerSymbols}")
                continue()
            endif()
            math(EXPR exported "${exported} + 1")
            set(allowed FALSE)
            foreach(i RANGE ${last})
                list(GET patterns ${i} pattern)
                if(symbol MATCHES "${pattern}")
                    set(allowed TRUE)
                    list(APPEND used ${i})
                    break()
                endif()
            endforeach()
            if(NOT allowed)
                list(APPEND problems "${library} exports ${symbol}, which no public header declares")
            endif()
        endforeach()
        message(STATUS "${library}: ${exported} exported symbols")
    endforeach()

    foreach(i RANGE ${last})
        if(NOT i IN_LIST used)
            list(GET names ${i} name)
            list(APPEND problems "the public ${name} is exported by no library")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems "\n" problems)
        message(FATAL_ERROR "${problems}")
    endif()
    message(STATUS "${count} public declarations, each exported, nothing else")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    set(libraries)
    math(EXPR last "${CMAKE_ARGC} - 1")
    # The arguments after "-P <script>".
    set(seenScript FALSE)
    foreach(i RANGE ${last})
        if(seenScript)
            list(APPEND libraries "${CMAKE_ARGV${i}}")
        elseif(CMAKE_ARGV${i} STREQUAL "-P")
            set(seenScript TRUE)
        endif()
    endforeach()
    list(REMOVE_AT libraries 0)
    if(NOT libraries)
        message(FATAL_ERROR "usage: cmake -DHEADER_DIR=<dir> -P exportedsymbols.cmake <library>...")
    endif()
    zebrik_check_exports("${HEADER_DIR}" ${libraries})
endif()
