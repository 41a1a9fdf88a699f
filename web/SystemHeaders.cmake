# emcmake's cmake looks for packages in emscripten's own root, where the system's are not. The
# game takes only headers from them (nlohmann-json, glm, stb, and SDL2's event types), so each
# is linked into one folder of the build, which is the only system folder the compiler sees: no
# glibc header slips in. stb's implementation, a library on the desktop, is built here.
set(SKIDRA_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${SKIDRA_SYSTEM_HEADERS}/SDL2)
foreach(folder nlohmann glm stb)
  file(CREATE_LINK /usr/include/${folder} ${SKIDRA_SYSTEM_HEADERS}/${folder} SYMBOLIC)
endforeach()
if(NOT EXISTS /usr/include/nlohmann/json.hpp OR NOT EXISTS /usr/include/SDL2/SDL_events.h)
  message(FATAL_ERROR "the browser build needs the headers of nlohmann-json3-dev, libglm-dev, libstb-dev and libsdl2-dev")
endif()
# SDL's headers with the configuration of the system's architecture beside them.
file(GLOB sdl_headers /usr/include/SDL2/*.h)
file(GLOB sdl_config /usr/include/*/SDL2/_real_SDL_config.h)
foreach(header ${sdl_headers} ${sdl_config})
  get_filename_component(name ${header} NAME)
  file(CREATE_LINK ${header} ${SKIDRA_SYSTEM_HEADERS}/SDL2/${name} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${SKIDRA_SYSTEM_HEADERS} ${SKIDRA_SYSTEM_HEADERS}/SDL2
  ${CMAKE_CURRENT_LIST_DIR}/compat)

# Every object of a build with threads is compiled for shared memory. The coroutines' traits are
# libc++ 13's experimental ones (compat/coroutine), which clang 14 warns of at every coroutine.
add_compile_options(-pthread -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread)

add_library(skidra_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/StbImplementation.cpp)
target_compile_options(skidra_stb PRIVATE -w)  # not our code
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${SKIDRA_SYSTEM_HEADERS}/stb)
target_link_libraries(PkgConfig::STB INTERFACE skidra_stb)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
