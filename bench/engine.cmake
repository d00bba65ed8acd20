mudline_bench(engine_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp
  LIBS mudline_engine)
