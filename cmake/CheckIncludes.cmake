# Fails when a file under SRC_DIR includes a file of a higher layer.
# Run as: cmake -DSRC_DIR=<src> -P CheckIncludes.cmake
#
# The folders of src/ are layers; a file may include its own layer and the
# ones below it, never one above. An include is resolved as the compiler
# does: a quoted name first beside the including file ("File.h", "./File.h",
# "../app/File.h"), then from src/ ("app/File.h", <app/File.h>), whatever the
# spacing around '#' and 'include'. A name that resolves outside src/ (a
# system or generated header) has no layer.

cmake_minimum_required(VERSION 3.25)

if(NOT SRC_DIR)
  message(FATAL_ERROR "CheckIncludes: SRC_DIR is not set")
endif()

# Layer of each folder, from the bottom.
set(LAYER_platform 0)
set(LAYER_pdfprint 0)
set(LAYER_core 1)
set(LAYER_geometry 2)
set(LAYER_objects 2)
set(LAYER_document 3)
set(LAYER_fileformat 4)
set(LAYER_tools 4)
set(LAYER_dxf 4)
set(LAYER_import 4)
set(LAYER_scripts 4)
set(LAYER_ui 5)
set(LAYER_palettes 5)
set(LAYER_dialogs 5)
set(LAYER_app 6)

# Upward includes not yet removed, as "including/File -> included/File.h".
set(ALLOWED)

# src/ as a normalised absolute path with a trailing '/', to tell whether an
# include resolves inside it.
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)
set(src_root "${SRC_DIR}/")
cmake_path(NORMAL_PATH src_root)

file(GLOB_RECURSE sources RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.cpp")
list(SORT sources)
set(failures 0)
set(seen_allowed "")
foreach(rel IN LISTS sources)
  string(REGEX MATCH "^[^/]+" from_dir "${rel}")
  if(rel STREQUAL from_dir)
    continue()  # a file at src/'s root (the precompiled header) has no layer
  endif()
  if(NOT DEFINED LAYER_${from_dir})
    message(SEND_ERROR "CheckIncludes: src/${from_dir}/ has no layer; give it one in ${CMAKE_CURRENT_LIST_FILE}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  get_filename_component(from_abs_dir "${SRC_DIR}/${rel}" DIRECTORY)
  file(STRINGS "${SRC_DIR}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc "${CMAKE_MATCH_1}")
      set(quoted TRUE)
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(inc "${CMAKE_MATCH_1}")
      set(quoted FALSE)
    else()
      continue()
    endif()
    string(STRIP "${inc}" inc)
    # Where the compiler finds it: beside the including file (quoted only),
    # else from src/. A file found in neither is still judged by the folder
    # it names: beside the including file when the name starts with "./" or
    # "../", from src/ otherwise.
    if(quoted AND EXISTS "${from_abs_dir}/${inc}")
      set(resolved "${from_abs_dir}/${inc}")
    elseif(EXISTS "${SRC_DIR}/${inc}")
      set(resolved "${SRC_DIR}/${inc}")
    elseif(quoted AND inc MATCHES "^\\.\\.?/")
      set(resolved "${from_abs_dir}/${inc}")
    else()
      set(resolved "${SRC_DIR}/${inc}")
    endif()
    cmake_path(NORMAL_PATH resolved)
    cmake_path(IS_PREFIX src_root "${resolved}" NORMALIZE inside)
    if(NOT inside)
      continue()  # outside src/: a system or generated header
    endif()
    file(RELATIVE_PATH target "${SRC_DIR}" "${resolved}")
    string(REGEX MATCH "^[^/]+" to_dir "${target}")
    if(NOT DEFINED LAYER_${to_dir})
      continue()  # not a folder of src/ (a system or generated path)
    endif()
    if(LAYER_${to_dir} GREATER LAYER_${from_dir})
      set(pair "${rel} -> ${target}")
      if(pair IN_LIST ALLOWED)
        list(APPEND seen_allowed "${pair}")
        continue()
      endif()
      # NOTICE, not SEND_ERROR, so that each finding prints on one line.
      message(NOTICE
        "upward include: src/${rel} (${from_dir}/, layer ${LAYER_${from_dir}}) includes "
        "${target} (${to_dir}/, layer ${LAYER_${to_dir}})")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

# An exception that no longer happens is dropped from the list, so the list
# only ever shrinks.
foreach(pair IN LISTS ALLOWED)
  if(NOT pair IN_LIST seen_allowed)
    message(NOTICE "CheckIncludes: allowed include no longer present, remove it from the list: ${pair}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH ALLOWED allowed_count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) run upward or are listed needlessly")
endif()
message(STATUS "Includes run downward (${allowed_count} listed exceptions)")
