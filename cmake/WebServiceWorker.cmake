# Writes BUILD/service-worker.js from SOURCE with its cache named after this build:
# 'loopline-<VERSION>-<the first 12 hex digits of a hash of every file it caches>'. Run as
#   cmake -DSOURCE=web/service-worker.js -DBUILD=build/web -DVERSION=0.1.0 -P cmake/WebServiceWorker.cmake
cmake_minimum_required(VERSION 3.25)  # script mode: today's policies
set(cached loopline.js loopline.wasm loopline.data index.html loopline-page.js manifest.webmanifest
           icon-192.svg icon-512.svg)
set(hashes "")
foreach(file ${cached})
  file(SHA256 ${BUILD}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING "${build_hash}" 0 12 build_hash)

file(READ ${SOURCE} text)
string(FIND "${text}" "'loopline-BUILD_ID'" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE}: no 'loopline-BUILD_ID' cache name to fill in")
endif()
string(REPLACE "'loopline-BUILD_ID'" "'loopline-${VERSION}-${build_hash}'" text "${text}")
set(target ${BUILD}/service-worker.js)
if(EXISTS ${target})
  file(READ ${target} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${target} "${text}")
endif()
