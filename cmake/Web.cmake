# SPDX-License-Identifier: MIT
# The browser build (./web): Emscripten, with the libraries that
# scripts/web/libs.sh built from Debian's sources into its cache prefix
# (CMAKE_PREFIX_PATH). Included by CMakeLists.txt when EMSCRIPTEN is set.

# SDL2_image reads JPEG and PNG with its own stb_image here, but its package
# file asks for both libraries all the same: libpng is there (the game's own
# reader), libjpeg need not be.
find_package(PNG REQUIRED)
add_library(JPEG::JPEG INTERFACE IMPORTED)
# harfbuzz's package file (SDL2_ttf's shaping) names the thread library, which
# is a set of stubs in a build without threads.
find_package(Threads REQUIRED)

# The static libraries' package files name their targets NAME::NAME-static.
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${lib} REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Header-only libraries, copied into the prefix from Debian's packages.
find_path(HANDSPA_WEB_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${HANDSPA_WEB_INCLUDE})

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(HANDSPA_WEB_LINK
  # The assets, packed into handspa.data, appear under /assets.
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets
  --exclude-file ${CMAKE_SOURCE_DIR}/assets/art
  --pre-js ${CMAKE_SOURCE_DIR}/src/web/pre.js
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[ccall,FS]
  # What SDL's audio code calls in Emscripten's own JavaScript (a file, since
  # the names start with '$').
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/web/library_functions.txt)
