mudline_bench(store_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/store_bench.cpp
  LIBS mudline_store)
