include(GenerateExportHeader)
include(GoogleTest)

# karvel_glob_sources(<var> <dir>...): the .cpp files of the given folders (not recursive).
function(karvel_glob_sources var)
  set(found)
  foreach(dir ${ARGN})
    file(GLOB part CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND found ${part})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# karvel_add_test(<name> LIBS <targets>... [PROPERTIES <name> <value>...]): one GoogleTest
# executable from the .cpp files of the calling folder, each test registered with CTest (with
# the extra test properties given) and run headless.
function(karvel_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;PROPERTIES" ${ARGN})
  karvel_glob_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE KARVEL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/testdata"
                                             KARVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Parameterised cases are named by their generators; the printed parameter bytes would make
  # names differ between builds.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
endfunction()

# karvel_add_plain_loop_tests(<name> <filter>): the tests of <name> that the filter selects, once
# more as "plain.<test>" with the plain form of the loops built also for AVX2, which a processor
# with AVX2 would never run otherwise.
function(karvel_add_plain_loop_tests name filter)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    TEST_PREFIX "plain."
    TEST_FILTER "${filter}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "KARVEL_PLAIN_LOOPS=set:1")
endfunction()
