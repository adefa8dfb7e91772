# The browser build (emscripten): the same platform/, game/ and content/ sources as the desktop, with
# the browser backend in place of SDL and the web page's glue. The game's data (packages, sounds,
# language files, settings) comes from a desktop build's data folder, as scripts/web.sh arranges.
enable_language(C)
# Rebuilds go through ccache when the machine has it (scripts/setup.sh installs it); without it the
# compiler runs directly, as on any fresh machine.
find_program(RR_CCACHE ccache)
if(RR_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${RR_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${RR_CCACHE})
endif()
set(RR_WEB_DATA_DIR "${CMAKE_SOURCE_DIR}/build/default/data" CACHE PATH "A desktop build's data folder")
set(RR_WEB_NODE_MODULES "${CMAKE_SOURCE_DIR}/web/node_modules")

add_library(rr_warnings INTERFACE)
# time_t is 32 bits wide here, so the date code's overflow guard is always false (and kept); the
# C++ library of this toolchain has its coroutine types only under std::experimental.
target_compile_options(rr_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${RR_WERROR}>:-Werror>
                                             -Wno-tautological-constant-out-of-range-compare
                                             -Wno-deprecated-experimental-coroutine)

# SQLite from its amalgamation, as the npm package of its node binding ships it.
set(RR_SQLITE_DIR ${CMAKE_BINARY_DIR}/sqlite)
file(GLOB RR_SQLITE_ARCHIVE ${RR_WEB_NODE_MODULES}/sqlite3/deps/sqlite-autoconf-*.tar.gz)
if(NOT RR_SQLITE_ARCHIVE)
  message(FATAL_ERROR "No SQLite amalgamation in ${RR_WEB_NODE_MODULES}/sqlite3: run scripts/web.sh")
endif()
if(NOT EXISTS ${RR_SQLITE_DIR}/sqlite3.c)
  file(ARCHIVE_EXTRACT INPUT ${RR_SQLITE_ARCHIVE} DESTINATION ${CMAKE_BINARY_DIR}/sqlite-src)
  file(GLOB_RECURSE RR_SQLITE_C ${CMAKE_BINARY_DIR}/sqlite-src/sqlite3.c)
  get_filename_component(RR_SQLITE_FROM ${RR_SQLITE_C} DIRECTORY)
  file(COPY ${RR_SQLITE_FROM}/sqlite3.c ${RR_SQLITE_FROM}/sqlite3.h DESTINATION ${RR_SQLITE_DIR})
endif()
add_library(rr_sqlite STATIC ${RR_SQLITE_DIR}/sqlite3.c)
target_include_directories(rr_sqlite SYSTEM PUBLIC ${RR_SQLITE_DIR})
target_compile_definitions(rr_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(rr_sqlite PRIVATE -w)

# Debian's header-only libraries (glm, nlohmann/json, stb), without the rest of the host's headers.
set(RR_WEB_HEADERS ${CMAKE_BINARY_DIR}/headers)
file(MAKE_DIRECTORY ${RR_WEB_HEADERS})
foreach(library glm nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${library} ${RR_WEB_HEADERS}/${library} SYMBOLIC)
endforeach()
add_library(rr_web_headers INTERFACE)
# The browser build's stand-ins (the coroutine names, zlib's inflate, the sound reader) come first.
target_include_directories(rr_web_headers SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/compat ${RR_WEB_HEADERS})

file(GLOB_RECURSE RR_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp
     ${CMAKE_SOURCE_DIR}/content/*.cpp)
# What the browser has no use for or does its own way: the SDL backend, the recorder and replayer
# of desktop sessions, the desktop's notifications, opener and network probe.
list(FILTER RR_WEB_SOURCES EXCLUDE REGEX "/platform/backends/(sdl|recording|replay)/")
list(FILTER RR_WEB_SOURCES EXCLUDE REGEX
     "/platform/services/(DesktopNotificationPresenter|HttpConnectivityProbe|SystemUrlOpener)\\.cpp$")
list(FILTER RR_WEB_SOURCES EXCLUDE REGEX "/platform/replay/")
# Packages are written by the desktop's build tool, never by the game.
list(FILTER RR_WEB_SOURCES EXCLUDE REGEX "/platform/assets/PackageWriter\\.cpp$")
# The sounds ship as MP3, encoded here from the desktop build's WAV files: it is the one compressed
# format every phone's browser decodes with decodeAudioData, and LAME's header records the encoder's
# delay and padding, which the decoder trims, so a decoded loop is exactly as long as its WAV and
# meets itself without a gap (the page test checks the lengths).
find_program(RR_LAME lame)
if(NOT RR_LAME)
  message(FATAL_ERROR "lame is missing: run scripts/setup.sh")
endif()
set(RR_WEB_AUDIO_DIR ${CMAKE_BINARY_DIR}/audio)
file(MAKE_DIRECTORY ${RR_WEB_AUDIO_DIR})
file(GLOB RR_WEB_WAVS CONFIGURE_DEPENDS ${RR_WEB_DATA_DIR}/Audio/*.wav)
set(RR_WEB_MP3S)
foreach(wav ${RR_WEB_WAVS})
  get_filename_component(name ${wav} NAME_WE)
  # Variable bit rate near 130 kbit/s for stereo: no audible loss in the game's sounds.
  add_custom_command(OUTPUT ${RR_WEB_AUDIO_DIR}/${name}.mp3
                     COMMAND ${RR_LAME} --quiet --noreplaygain -V 5 ${wav} ${RR_WEB_AUDIO_DIR}/${name}.mp3
                     DEPENDS ${wav} VERBATIM)
  list(APPEND RR_WEB_MP3S ${RR_WEB_AUDIO_DIR}/${name}.mp3)
endforeach()
add_custom_target(rr_web_sounds DEPENDS ${RR_WEB_MP3S})

add_executable(rillrunner_web ${RR_WEB_SOURCES} ${CMAKE_SOURCE_DIR}/web/WebMain.cpp
                              ${CMAKE_SOURCE_DIR}/web/compat/ZlibCompat.cpp ${CMAKE_SOURCE_DIR}/web/compat/SndfileCompat.cpp)
target_include_directories(rillrunner_web PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(rillrunner_web PRIVATE rr_web_headers rr_sqlite rr_warnings)
target_compile_definitions(rillrunner_web PRIVATE JSON_NOEXCEPTION RR_VERSION="${PROJECT_VERSION}")
target_compile_options(rillrunner_web PRIVATE -fexceptions -include ${CMAKE_SOURCE_DIR}/web/compat/LocaleCompat.h)
set_target_properties(rillrunner_web PROPERTIES OUTPUT_NAME rillrunner SUFFIX ".js"
                                                RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_options(rillrunner_web PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,callMain
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  "--preload-file=${RR_WEB_DATA_DIR}@/data" "--preload-file=${RR_WEB_AUDIO_DIR}@/data/Audio"
  "--exclude-file=*.wav" "--exclude-file=*.ttf" "--exclude-file=*.ttc" "--exclude-file=*LICENSE*")
add_dependencies(rillrunner_web rr_web_sounds)
# The data file is written at link time: a sound encoded again links again.
set_property(TARGET rillrunner_web APPEND PROPERTY LINK_DEPENDS ${RR_WEB_MP3S})
