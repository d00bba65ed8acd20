mudline_bench(garage_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/garage_bench.cpp
  LIBS mudline_garage mudline_finish mudline_render mudline_localization mudline_core
    mudline_vehicle mudline_physics)
