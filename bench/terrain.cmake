# A winter level against level 1 on the real game through the driver, headless: the snow's ruts and
# the ice's joints must not cost the race loop its speed.
mudline_bench(winter_race_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/winter_race_bench.cpp ${CMAKE_SOURCE_DIR}/tests/scenario/driver_process.cpp
  LIBS nlohmann_json::nlohmann_json)
target_compile_definitions(winter_race_bench PRIVATE MUDLINE_BINARY="$<TARGET_FILE:mudline>")
add_dependencies(winter_race_bench mudline)

# The snow surface's update in the window on the shipped winter level: stamps and height map upload.
mudline_bench(snow_update_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/snow_update_bench.cpp ${CMAKE_SOURCE_DIR}/src/game_types.cpp
  LIBS ${MUDLINE_GAME_LIBS})
