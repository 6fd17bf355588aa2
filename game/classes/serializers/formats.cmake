# The level formats as a library of their own, so the format tool, tests, benchmarks and
# fuzzers build them without the rest of the game. Included by each of those folders; the
# first one defines the target.
if(NOT TARGET pello_formats)
  file(GLOB pello_formats_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/classes/serializers/*.cpp)
  add_library(pello_formats STATIC ${pello_formats_sources})
  target_link_libraries(pello_formats PUBLIC pello_options pello_core pugixml::pugixml nlohmann_json::nlohmann_json ZLIB::ZLIB)
endif()
