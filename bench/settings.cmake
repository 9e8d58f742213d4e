if(benchmark_FOUND)
  add_executable(bench_settings ${CMAKE_CURRENT_LIST_DIR}/settings.cpp)
  target_link_libraries(bench_settings PRIVATE qv_platform_registry benchmark::benchmark)
endif()
