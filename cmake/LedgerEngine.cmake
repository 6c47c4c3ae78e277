# The one place that finds the ledger engine: SQLCipher 4.6.1, a static
# library that scripts/engine.sh builds once per machine from Debian's source
# package into a cache outside the build trees.  Every build tree (build/,
# build-fuzz/, a sanitizer build) runs that script here: it builds the
# engine when the cache lacks it and prints the folder that holds it.
# Defines the target vostan::engine.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Threads REQUIRED)

execute_process(
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/engine.sh
  OUTPUT_VARIABLE VOSTAN_ENGINE_DIR
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE engine_result)
if(NOT engine_result EQUAL 0 OR NOT EXISTS "${VOSTAN_ENGINE_DIR}/lib/libsqlcipher.a")
  message(FATAL_ERROR "The ledger engine could not be made ready (scripts/engine.sh).")
endif()
file(READ "${VOSTAN_ENGINE_DIR}/version" engine_version)
string(STRIP "${engine_version}" engine_version)
message(STATUS "Ledger engine: ${engine_version} in ${VOSTAN_ENGINE_DIR}")

add_library(vostan_engine STATIC IMPORTED GLOBAL)
set_target_properties(vostan_engine PROPERTIES
  IMPORTED_LOCATION "${VOSTAN_ENGINE_DIR}/lib/libsqlcipher.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VOSTAN_ENGINE_DIR}/include"
  INTERFACE_COMPILE_DEFINITIONS "SQLITE_HAS_CODEC"
  INTERFACE_LINK_LIBRARIES "OpenSSL::Crypto;Threads::Threads;${CMAKE_DL_LIBS};m")
add_library(vostan::engine ALIAS vostan_engine)
# A change of engine (a new version in scripts/engine.sh) configures anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/engine.sh)
