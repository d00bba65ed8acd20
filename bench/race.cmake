# Whole-run benchmarks of the race loop: they start the game binary and drive it.
mudline_bench(race_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/race_bench.cpp ${CMAKE_SOURCE_DIR}/tests/scenario/driver_process.cpp
  LIBS nlohmann_json::nlohmann_json)
target_compile_definitions(race_bench PRIVATE MUDLINE_BINARY="$<TARGET_FILE:mudline>")
add_dependencies(race_bench mudline)
# Heap allocations during level 5's fixed steps: the game in the benchmark's own process, with a
# counting operator new; exported symbols let its trace name the functions.
mudline_bench(race_alloc_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/race_alloc_bench.cpp ${CMAKE_SOURCE_DIR}/src/game_types.cpp
  LIBS mudline_app ${MUDLINE_GAME_LIBS})
set_target_properties(race_alloc_bench PROPERTIES ENABLE_EXPORTS ON)
target_link_libraries(race_alloc_bench PRIVATE PkgConfig::BULLET)

# The race frame in a real window (needs a display): level 5 with both cars, at 540x1170.
mudline_bench(race_frame_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/race_frame_bench.cpp ${CMAKE_SOURCE_DIR}/tests/scenario/driver_process.cpp
  LIBS nlohmann_json::nlohmann_json)
target_compile_definitions(race_frame_bench PRIVATE MUDLINE_BINARY="$<TARGET_FILE:mudline>")
add_dependencies(race_frame_bench mudline)
