# Build helpers shared by every folder, so each folder's CMakeLists.txt says only what it links.
include(GoogleTest)
find_package(GTest QUIET)
find_package(benchmark QUIET)
find_package(PkgConfig REQUIRED)

# hex_library(<name> [LINKS ...] [PRIVATE_LINKS ...]): one library of every .cpp in the calling folder.
function(hex_library name)
  cmake_parse_arguments(A "" "" "LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A folder of headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${A_LINKS} ${A_PRIVATE_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${A_LINKS} PRIVATE ${A_PRIVATE_LINKS})
endfunction()

# hex_tests(<name> [LINKS ...]): one GoogleTest program of every *_test.cpp in the calling folder;
# in a fuzzing build, one libFuzzer program per fuzz_*.cpp instead (run by scripts/run-fuzzers), with the
# seed writer seeds_*.cpp of the same name when there is one.
function(hex_tests name)
  cmake_parse_arguments(A "" "" "LINKS" ${ARGN})
  if(HEX_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_*.cpp)
    foreach(src ${fuzzers})
      get_filename_component(fname ${src} NAME_WE)
      add_executable(${fname} ${src})
      target_link_libraries(${fname} PRIVATE ${A_LINKS})
      target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
      set_target_properties(${fname} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
      # seeds_<x>.cpp beside fuzz_<x>.cpp: a program that writes the target's starting corpus from our own code.
      string(REGEX REPLACE "^fuzz_" "seeds_" seeder ${fname})
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${seeder}.cpp)
        add_executable(${seeder} ${CMAKE_CURRENT_SOURCE_DIR}/${seeder}.cpp)
        target_include_directories(${seeder} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        target_link_libraries(${seeder} PRIVATE ${A_LINKS})
        set_target_properties(${seeder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/seeders
                                                   OUTPUT_NAME ${fname})
      endif()
    endforeach()
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "HEX_DATA_DIR=${HEX_DATA_DIR};HEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# hex_tool(<name> SOURCES ... [LINKS ...]): a developer program under tools/, left out of fuzzing builds.
function(hex_tool name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  if(HEX_FUZZ)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# hex_bench(<name> SOURCES ... [LINKS ...]): a Google Benchmark program, run by `make bench`.
function(hex_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  if(HEX_FUZZ OR HEX_SANITIZE OR NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINKS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
