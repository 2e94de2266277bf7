# The settings of the small CMake projects that the tests cross-build for
# 64-bit Windows with MinGW-w64 (include after project()): the language
# level and warnings of the main build, and no MinGW runtime DLLs to ship
# into a Wine prefix.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(VADIZI_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic)
if(VADIZI_WERROR)
  add_compile_options(-Werror)
endif()
add_link_options(-static)
