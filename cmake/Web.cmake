# The browser edition (emcmake): the libraries come prebuilt from scripts/web-libs.sh, named by
# full path so that emscripten never reaches for its own downloadable ports.
set(QM_WEB_LIBS "" CACHE PATH "Folder of the browser libraries (include/, lib/) made by scripts/web-libs.sh")
if(NOT EXISTS "${QM_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "QM_WEB_LIBS must name the folder made by scripts/web-libs.sh")
endif()

# Tests, benchmarks and content generators run natively; the browser gets the game alone.
set(QM_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(QM_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(QM_BUILD_CONTENT OFF CACHE BOOL "" FORCE)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(lib "${QM_WEB_LIBS}/lib")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${QM_WEB_LIBS}/include/SDL2" "${QM_WEB_LIBS}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${lib}/libSDL2_mixer.a" "${lib}/libSDL2_ttf.a" "${lib}/libfreetype.a" "${lib}/libSDL2_image.a"
  "${lib}/libSDL2.a")
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE3 INTERFACE "${QM_WEB_LIBS}/include")
target_link_libraries(PkgConfig::SQLITE3 INTERFACE "${lib}/libsqlite3.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${QM_WEB_LIBS}/include")
# The game runs no thread of its own in the browser.
add_library(Threads::Threads INTERFACE IMPORTED)
