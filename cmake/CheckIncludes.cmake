# Fails when a file under SRC_DIR includes a file of a higher layer.
# Run as: cmake -DSRC_DIR=<src> -P CheckIncludes.cmake
#
# The folders of src/ are layers; a file may include its own layer and the
# ones below it, never one above. "folder/File.h" names the folder; a bare
# "File.h" is the including file's own folder.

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
  file(STRINGS "${SRC_DIR}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" inc "${line}")
    if(inc MATCHES "/")
      string(REGEX MATCH "^[^/]+" to_dir "${inc}")
      set(target "${inc}")
    else()
      set(to_dir "${from_dir}")
      set(target "${from_dir}/${inc}")
    endif()
    if(NOT DEFINED LAYER_${to_dir})
      continue()  # not a folder of src/ (a system or generated path)
    endif()
    if(LAYER_${to_dir} GREATER LAYER_${from_dir})
      set(pair "${rel} -> ${target}")
      if(pair IN_LIST ALLOWED)
        list(APPEND seen_allowed "${pair}")
        continue()
      endif()
      message(SEND_ERROR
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
    message(SEND_ERROR "CheckIncludes: allowed include no longer present, remove it from the list: ${pair}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH ALLOWED allowed_count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) run upward or are listed needlessly")
endif()
message(STATUS "Includes run downward (${allowed_count} listed exceptions)")
