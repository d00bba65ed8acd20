# A QA script's polling loop on the real game through the driver, headless.
mudline_bench(driver_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/driver_bench.cpp ${CMAKE_SOURCE_DIR}/tests/scenario/driver_process.cpp
  LIBS nlohmann_json::nlohmann_json)
target_compile_definitions(driver_bench PRIVATE MUDLINE_BINARY="$<TARGET_FILE:mudline>")
add_dependencies(driver_bench mudline)
