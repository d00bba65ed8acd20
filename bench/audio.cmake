mudline_bench(audio_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/audio_bench.cpp
  LIBS mudline_audio)
