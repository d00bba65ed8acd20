mudline_bench(ui_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_bench.cpp ${CMAKE_SOURCE_DIR}/tests/scenario/driver_process.cpp
  LIBS mudline_ui nlohmann_json::nlohmann_json)
# The idle main menu is measured on the real game in a window, through the driver.
target_compile_definitions(ui_bench PRIVATE MUDLINE_BINARY="$<TARGET_FILE:mudline>")
add_dependencies(ui_bench mudline)
