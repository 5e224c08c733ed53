# Build helpers shared by every folder, so each folder's CMakeLists.txt says only what it links.
include(GoogleTest)
find_package(GTest QUIET)
find_package(benchmark QUIET)
find_package(PkgConfig REQUIRED)

# The libraries' LINKS are the layer graph, written nowhere else; the build checks every #include against it
# (tools/layercheck) and refuses cycles. From the bottom up:
#   hex_lang      the player's language: catalogues, numbers, dates; links nothing
#   hex_platform  the desktop through SDL; links nothing of ours
#   hex_persist   files and texts; links nothing
#   hex_model     the rules; persist
#   hex_gfx       bitmaps and clips; platform, persist
#   hex_sound     effects; platform (its audio device only, never the window)
#   hex_app       window, loop, scene engine; gfx, platform
#   hex_controls  buttons, check boxes, text entry; app, gfx
#   hex_text      formatted text and digit numbers; app, gfx
#   hex_screens   the framed screens; app, controls, text, sound, gfx, persist
#   hex_game      the game screen, the drawn board, the program's own window and main; everything above
# Where a lower library needs one small thing of a higher one, it declares a narrow interface and the higher
# library implements it.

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
      # Targets and seed writers may read the readable sources of the game data (data/).
      target_compile_definitions(${fname} PRIVATE HEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
      target_link_libraries(${fname} PRIVATE ${A_LINKS})
      target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
      set_target_properties(${fname} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
      # seeds_<x>.cpp beside fuzz_<x>.cpp: a program that writes the target's starting corpus from our own code.
      string(REGEX REPLACE "^fuzz_" "seeds_" seeder ${fname})
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${seeder}.cpp)
        add_executable(${seeder} ${CMAKE_CURRENT_SOURCE_DIR}/${seeder}.cpp)
        target_include_directories(${seeder} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        target_compile_definitions(${seeder} PRIVATE HEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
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
  # Most of a test file's compile time goes into the test framework's headers and macros: compiled a few files to
  # a unit, a folder's tests build in about a third of the time. The files keep their helpers apart by name.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
  # A test file's fixtures live in its anonymous namespace; seen through a unit file, GCC takes them for a header's.
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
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

# hex_write_link_graph(<file>): every library and program of the project with its folder, sources, links and
# include folders, as the build itself has them, for the layer check. Call it after every folder was added.
function(hex_write_link_graph file)
  set(text "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      string(APPEND text "target\t${t}\t${type}\t${dir}\n")
      foreach(property SOURCES LINK_LIBRARIES INTERFACE_LINK_LIBRARIES INCLUDE_DIRECTORIES
                       INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property(values ${t} ${property})
        if(values)
          string(APPEND text "${property}\t${values}\n")
        endif()
      endforeach()
    endforeach()
  endwhile()
  file(WRITE ${file}.new "${text}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()
