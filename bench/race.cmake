# Whole-run benchmarks of the race loop: they start the game binary and drive it.
mudline_bench(race_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/race_bench.cpp ${CMAKE_SOURCE_DIR}/tests/scenario/driver_process.cpp
  LIBS nlohmann_json::nlohmann_json)
target_compile_definitions(race_bench PRIVATE MUDLINE_BINARY="$<TARGET_FILE:mudline>")
add_dependencies(race_bench mudline)

# The race frame in a real window (needs a display): level 5 with both cars, at 540x1170.
mudline_bench(race_frame_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/race_frame_bench.cpp ${CMAKE_SOURCE_DIR}/tests/scenario/driver_process.cpp
  LIBS nlohmann_json::nlohmann_json)
target_compile_definitions(race_frame_bench PRIVATE MUDLINE_BINARY="$<TARGET_FILE:mudline>")
add_dependencies(race_frame_bench mudline)
