# clang 14 with this libstdc++ cannot compile qpdf's headers as C++20 (it
# makes std::vector<JSON>'s constexpr destructor while JSON is still
# incomplete). Under clang, each of the files given that includes them
# (directly or through pdfprint/Qpdf.h) is kept out of the batches and the
# precompiled header, so that the files batched with it compile: the
# library's, written for it, compile as C++17 (CXX17); the tests' and the
# benchmarks', which need C++20, are compiled by GCC only (APART), and
# dev/check-builds.sh leaves them out of its clang check.
function(tarnwick_qpdf_files mode)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  foreach(file IN LISTS ARGN)
    file(STRINGS "${file}" includes REGEX "^#include [<\"](qpdf/|pdfprint/Qpdf\\.h)")
    if(NOT includes)
      continue()
    endif()
    set_source_files_properties("${file}" PROPERTIES
      SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
    if(mode STREQUAL "CXX17")
      set_source_files_properties("${file}" PROPERTIES COMPILE_OPTIONS "-std=c++17")
    endif()
  endforeach()
endfunction()
