mudline_bench(vehicle_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vehicle_bench.cpp
  LIBS mudline_vehicle mudline_terrain mudline_gameaudio mudline_localization mudline_opponent mudline_gameservices mudline_app)
