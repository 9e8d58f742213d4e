if(benchmark_FOUND)
  add_executable(bench_ini ${CMAKE_CURRENT_LIST_DIR}/ini.cpp)
  target_link_libraries(bench_ini PRIVATE qv_platform_profile benchmark::benchmark)
endif()
