# The browser build's stand-ins for the desktop's packages. Emscripten compiles against its own
# sysroot, so the header-only libraries Debian installs under /usr/include (glm, nlohmann-json,
# fmt, stb) are reached through a folder of links to just those, never /usr/include itself (its C
# library headers are the desktop's). fmt is used header-only: Debian has no wasm build of it.
# SDL2, libepoxy and FreeType are desktop libraries: their targets are empty here, and the files
# that use them are left out by their folders' CMakeLists (LOOPLINE_WEB).

set(LOOPLINE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${LOOPLINE_WEB_INCLUDE})
foreach(dir glm nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "web build: /usr/include/${dir} is missing; scripts/setup installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${LOOPLINE_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${LOOPLINE_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${LOOPLINE_WEB_INCLUDE})
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${LOOPLINE_WEB_INCLUDE}
                                          INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
foreach(desktop_only SDL2::SDL2 PkgConfig::EPOXY Freetype::Freetype)
  add_library(${desktop_only} INTERFACE IMPORTED)
endforeach()

# Saves and content read errors are reported through exceptions in a few readers (nlohmann-json),
# so catching them must work: WebAssembly's own exception handling, which every current browser has.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# clang 14 warns at every co_await that it finds the coroutine traits in std::experimental, where the
# web toolchain's libc++ keeps them (platform/core/Coroutine.h); nothing newer is on offer there.
add_compile_options(-Wno-deprecated-experimental-coroutine)
