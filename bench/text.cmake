mudline_bench(text_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_bench.cpp
  LIBS mudline_ui)
