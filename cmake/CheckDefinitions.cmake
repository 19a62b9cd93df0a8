# Fails when a file under SRC_DIR defines members of a class whose header
# lies in another folder, and names the file and the class.
# Run as: cmake -DSRC_DIR=<src> -P CheckDefinitions.cmake
#
# A class's members are defined in the folder of the header that declares
# it, so that its code sits with it in the same layer.
#
# Classes are the `class`/`struct` definitions of src/**/*.h, nested ones
# included. A definition is a line of a .cpp (or, out of its class, of a .h)
# that starts at the first column with an optional return type and a
# qualified name followed by '(' (a member, a constructor, a destructor or
# an operator) and is not a statement ending in ';' (except "= default;"
# and "= delete;"). In
# `Outer::Inner::Member(` the class is the outermost name that is a class,
# so a nested class is judged by the header of the class it is nested in;
# a leading namespace is skipped. A class defined in the .cpp itself is
# local to it. Folders are the first level of src/ (the layers).

cmake_minimum_required(VERSION 3.25)

if(NOT SRC_DIR)
  message(FATAL_ERROR "CheckDefinitions: SRC_DIR is not set")
endif()
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)

# Definitions not yet moved beside their header, as "folder/File.cpp:Class".
set(ALLOWED)

set(ident "[A-Za-z_][A-Za-z_0-9]*")
# `class Name`, `struct [[attr]] Name final : Base {`, `template <...> class Name {`
set(class_re "^[ \t]*(template[ \t]*<.*>[ \t]*)?(class|struct)[ \t]+(\\[\\[[^]]*\\]\\][ \t]*)?(alignas[ \t]*\\([^)]*\\)[ \t]*)?(${ident})(.*)$")
# What may follow the name in a definition (not a forward declaration
# `class Name;`, not a variable `struct Name x;`, not `struct Outer::Inner {`).
set(class_tail_re "^[ \t]*(final[ \t]*)?(:([^:].*)?|\\{.*)?$")
# [return type] Qualifier::...::Member( or ...::operator
set(def_re "^([A-Za-z_][^;(=]*[ \t*&>])?((${ident}(<[^;(=]*>)?::)+)(~?${ident}[ \t]*\\(|operator)")

# Remembers each class defined in the given lines into out_var.
function(collect_classes lines out_var)
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${class_re}")
      set(name "${CMAKE_MATCH_5}")
      set(tail "${CMAKE_MATCH_6}")
      string(REGEX REPLACE "//.*$" "" tail "${tail}")
      if(tail MATCHES "${class_tail_re}")
        list(APPEND found "${name}")
      endif()
    endif()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The classes of src/**/*.h: CLASS_DIRS_<Name> (folders) and
# CLASS_HEADERS_<Name> (headers) for each.
file(GLOB_RECURSE headers RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h")
list(SORT headers)
foreach(rel IN LISTS headers)
  string(REGEX MATCH "^[^/]+" dir "${rel}")
  if(rel STREQUAL dir)
    continue()  # a header at src/'s root (the precompiled header) has no folder
  endif()
  file(STRINGS "${SRC_DIR}/${rel}" lines REGEX "(class|struct)[ \t]")
  collect_classes("${lines}" names)
  foreach(name IN LISTS names)
    list(APPEND CLASS_DIRS_${name} "${dir}")
    list(REMOVE_DUPLICATES CLASS_DIRS_${name})
    list(APPEND CLASS_HEADERS_${name} "${rel}")
    list(REMOVE_DUPLICATES CLASS_HEADERS_${name})
  endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.cpp" "${SRC_DIR}/*.h")
list(SORT sources)
set(failures 0)
set(found_pairs "")
foreach(rel IN LISTS sources)
  string(REGEX MATCH "^[^/]+" dir "${rel}")
  if(rel STREQUAL dir)
    continue()
  endif()
  file(STRINGS "${SRC_DIR}/${rel}" lines REGEX "^[A-Za-z_].*::|(class|struct)[ \t]")
  collect_classes("${lines}" local_classes)
  set(pairs "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "${def_re}")
      continue()
    endif()
    set(qualifier "${CMAKE_MATCH_2}")
    set(member "${CMAKE_MATCH_5}")
    # A statement (a call, a declaration) is not a definition.
    string(REGEX REPLACE "[ \t]*//.*$" "" code "${line}")
    string(STRIP "${code}" code)
    if(code MATCHES ";$" AND NOT code MATCHES "=[ \t]*(default|delete)[ \t]*;$")
      continue()
    endif()
    string(REGEX REPLACE "<[^;(=]*>" "" qualifier "${qualifier}")
    string(REGEX REPLACE "::$" "" qualifier "${qualifier}")
    string(REPLACE "::" ";" parts "${qualifier}")
    set(class "")
    foreach(part IN LISTS parts)
      if(DEFINED CLASS_DIRS_${part} OR part IN_LIST local_classes)
        set(class "${part}")
        break()
      endif()
    endforeach()
    if(class STREQUAL "" OR class IN_LIST local_classes)
      continue()  # a namespace's function, or a class of this file
    endif()
    if(dir IN_LIST CLASS_DIRS_${class})
      continue()
    endif()
    if(member STREQUAL "operator" AND code MATCHES "::(operator[ \t]*(\\(\\)|[^(]+))")
      string(STRIP "${CMAKE_MATCH_1}" member)
    endif()
    string(REGEX REPLACE "[ \t]*\\($" "" member "${member}")
    set(pair "${rel}:${class}")
    if(NOT pair IN_LIST pairs)
      list(APPEND pairs "${pair}")
      set(members_${class} "")
    endif()
    list(APPEND members_${class} "${qualifier}::${member}")
  endforeach()
  foreach(pair IN LISTS pairs)
    string(REGEX REPLACE "^.*:" "" class "${pair}")
    list(APPEND found_pairs "${pair}")
    if(pair IN_LIST ALLOWED)
      continue()
    endif()
    list(REMOVE_DUPLICATES members_${class})
    list(LENGTH members_${class} count)
    list(JOIN members_${class} ", " shown)
    list(JOIN CLASS_HEADERS_${class} ", " declared)
    # NOTICE, not SEND_ERROR, so that each finding prints on one line.
    message(NOTICE "misplaced definition: src/${rel} (${dir}/) defines ${count} member(s) of "
      "${class}, declared in ${declared}: ${shown}")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()

# An exception that no longer happens is dropped from the list, so the list
# only ever shrinks.
foreach(pair IN LISTS ALLOWED)
  if(NOT pair IN_LIST found_pairs)
    message(NOTICE "CheckDefinitions: allowed definition no longer present, remove it from the list: ${pair}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH ALLOWED allowed_count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} file:class pair(s) define members away from the class's header, or are listed needlessly")
endif()
message(STATUS "Members are defined beside their class's header (${allowed_count} listed exceptions)")
