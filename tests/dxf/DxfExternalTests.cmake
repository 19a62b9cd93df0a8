# The DXF reader against files of other programs, as tests of their own:
#   dxf_ezdxf   files written by the ezdxf library (Debian's python3-ezdxf),
#               which its generator writes first;
#   dxf_ezdxf_blocks  files of blocks and insertions ezdxf writes, with the
#               lines its own expansion makes of them;
#   dxf_corpus_open, _export, _trips  the drawings of Debian's librecad-data
#               package, with what ezdxf counts in each (dxf_corpus_counts),
#               opened, saved again and taken on trips; all skipped with
#               a message unless TARNWICK_CORPUS=1 is set and the package is
#               installed, and reported as skipped.
# Both run the DXF test program with the folders they need; the program's
# own run skips them. An entry whose tests were all skipped returns the
# skip code, and CTest counts it as skipped.
set(DXF_PYTHON /usr/bin/python3)
execute_process(COMMAND ${DXF_PYTHON} -c "import ezdxf"
                RESULT_VARIABLE DXF_EZDXF_MISSING OUTPUT_QUIET ERROR_QUIET)
if(DXF_EZDXF_MISSING)
  message(STATUS "python3-ezdxf is not installed: the DXF tests against ezdxf are left out")
  return()
endif()

set(DXF_EZDXF_FILES "${CMAKE_CURRENT_BINARY_DIR}/ezdxf-files")
add_test(NAME dxf_ezdxf_files
         COMMAND ${DXF_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/dxf/ezdxf_roundtrip.py ${DXF_EZDXF_FILES})
set_tests_properties(dxf_ezdxf_files PROPERTIES FIXTURES_SETUP dxf_ezdxf_files TIMEOUT 120)
add_test(NAME dxf_ezdxf COMMAND test_dxf --gtest_filter=Ezdxf.*)
set_tests_properties(dxf_ezdxf PROPERTIES
  FIXTURES_REQUIRED dxf_ezdxf_files TIMEOUT 300 SKIP_RETURN_CODE ${TARNWICK_TEST_SKIP_CODE}
  ENVIRONMENT "${TARNWICK_TEST_ENVIRONMENT};TARNWICK_EZDXF_FILES=${DXF_EZDXF_FILES}")

set(DXF_EZDXF_BLOCKS "${CMAKE_CURRENT_BINARY_DIR}/ezdxf-blocks")
add_test(NAME dxf_ezdxf_blocks_files
         COMMAND ${DXF_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/dxf/ezdxf_blocks.py ${DXF_EZDXF_BLOCKS})
set_tests_properties(dxf_ezdxf_blocks_files PROPERTIES FIXTURES_SETUP dxf_ezdxf_blocks TIMEOUT 120)
add_test(NAME dxf_ezdxf_blocks COMMAND test_dxf --gtest_filter=EzdxfBlocks.*)
set_tests_properties(dxf_ezdxf_blocks PROPERTIES
  FIXTURES_REQUIRED dxf_ezdxf_blocks TIMEOUT 300 SKIP_RETURN_CODE ${TARNWICK_TEST_SKIP_CODE}
  ENVIRONMENT "${TARNWICK_TEST_ENVIRONMENT};TARNWICK_EZDXF_BLOCKS=${DXF_EZDXF_BLOCKS}")

set(DXF_CORPUS /usr/share/librecad)
set(DXF_CORPUS_COUNTS "${CMAKE_CURRENT_BINARY_DIR}/librecad-counts.json")
add_test(NAME dxf_corpus_counts
         COMMAND ${DXF_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/dxf/ezdxf_counts.py ${DXF_CORPUS}
                 ${DXF_CORPUS_COUNTS} ${TARNWICK_TEST_SKIP_CODE})
set_tests_properties(dxf_corpus_counts PROPERTIES FIXTURES_SETUP dxf_corpus_counts TIMEOUT 600
  SKIP_RETURN_CODE ${TARNWICK_TEST_SKIP_CODE})
# One entry per pass over the corpus, each within its own time: opening
# every drawing, saving each again for other programs, and three trips. The
# sanitizers make each pass several times slower; a whole corpus is not a
# machine's speed test, so their entries get the time that takes.
if(TARNWICK_SANITIZE)
  set(DXF_CORPUS_TIMEOUT 3600)
else()
  set(DXF_CORPUS_TIMEOUT 900)
endif()
foreach(pass IN ITEMS
        "open:EveryDrawingOpensAndTellsWhatItLeavesOut"
        "export:EveryDrawingOpenedSavesAgainAsAFileOtherProgramsRead"
        "trips:EveryDrawingComesBackFromATripAsFirstOpened")
  string(REPLACE ":" ";" pass "${pass}")
  list(GET pass 0 entry)
  list(GET pass 1 test)
  add_test(NAME dxf_corpus_${entry} COMMAND test_dxf --gtest_filter=Corpus.${test})
  set_tests_properties(dxf_corpus_${entry} PROPERTIES
    FIXTURES_REQUIRED dxf_corpus_counts TIMEOUT ${DXF_CORPUS_TIMEOUT}
    SKIP_RETURN_CODE ${TARNWICK_TEST_SKIP_CODE}
    ENVIRONMENT "${TARNWICK_TEST_ENVIRONMENT};TARNWICK_DXF_CORPUS=${DXF_CORPUS};TARNWICK_DXF_CORPUS_COUNTS=${DXF_CORPUS_COUNTS}")
endforeach()

set(DXF_EZDXF_POLYLINES "${CMAKE_CURRENT_BINARY_DIR}/ezdxf-polylines")
add_test(NAME dxf_ezdxf_polylines_files
         COMMAND ${DXF_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/dxf/ezdxf_polylines.py ${DXF_EZDXF_POLYLINES})
set_tests_properties(dxf_ezdxf_polylines_files PROPERTIES FIXTURES_SETUP dxf_ezdxf_polylines TIMEOUT 120)
add_test(NAME dxf_ezdxf_polylines COMMAND test_dxf --gtest_filter=EzdxfPolylines.*)
set_tests_properties(dxf_ezdxf_polylines PROPERTIES
  FIXTURES_REQUIRED dxf_ezdxf_polylines TIMEOUT 300 SKIP_RETURN_CODE ${TARNWICK_TEST_SKIP_CODE}
  ENVIRONMENT "${TARNWICK_TEST_ENVIRONMENT};TARNWICK_EZDXF_POLYLINES=${DXF_EZDXF_POLYLINES}")

set(DXF_EZDXF_ENTITIES "${CMAKE_CURRENT_BINARY_DIR}/ezdxf-entities")
add_test(NAME dxf_ezdxf_entities_files
         COMMAND ${DXF_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/dxf/ezdxf_entities.py ${DXF_EZDXF_ENTITIES})
set_tests_properties(dxf_ezdxf_entities_files PROPERTIES FIXTURES_SETUP dxf_ezdxf_entities TIMEOUT 120)
add_test(NAME dxf_ezdxf_entities COMMAND test_dxf --gtest_filter=EzdxfEntities.*)
set_tests_properties(dxf_ezdxf_entities PROPERTIES
  FIXTURES_REQUIRED dxf_ezdxf_entities TIMEOUT 300 SKIP_RETURN_CODE ${TARNWICK_TEST_SKIP_CODE}
  ENVIRONMENT "${TARNWICK_TEST_ENVIRONMENT};TARNWICK_EZDXF_ENTITIES=${DXF_EZDXF_ENTITIES}")
