# The worked observation (tests/worked/worked_observation.sh) as the C++ header
# worked_observation.h of the interface library zl_worked_observation: the tests and the
# benchmarks type the same texts as the end-to-end scripts, which source the file.
set(zl_worked_env ${PROJECT_SOURCE_DIR}/tests/worked/worked_observation.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zl_worked_env})
file(STRINGS ${zl_worked_env} zl_worked_lines REGEX "^WORKED_")
set(zl_worked_constants "")
foreach(line IN LISTS zl_worked_lines)
  if(NOT line MATCHES "^WORKED_([A-Z0-9_]+)='([^'\"\\\\]*)'$")
    message(FATAL_ERROR "${zl_worked_env}: not an assignment of a quoted text: ${line}")
  endif()
  set(zl_worked_value ${CMAKE_MATCH_2})
  string(TOLOWER ${CMAKE_MATCH_1} zl_worked_words)
  string(REPLACE "_" ";" zl_worked_words ${zl_worked_words})
  set(zl_worked_name k)
  foreach(word IN LISTS zl_worked_words)
    string(SUBSTRING ${word} 0 1 zl_worked_first)
    string(SUBSTRING ${word} 1 -1 zl_worked_rest)
    string(TOUPPER ${zl_worked_first} zl_worked_first)
    string(APPEND zl_worked_name ${zl_worked_first}${zl_worked_rest})
  endforeach()
  string(APPEND zl_worked_constants
         "inline constexpr std::string_view ${zl_worked_name} = \"${zl_worked_value}\";\n")
endforeach()
set(zl_worked_dir ${CMAKE_BINARY_DIR}/worked_observation)
file(CONFIGURE OUTPUT ${zl_worked_dir}/worked_observation.h CONTENT
"#pragma once
// Made by the build from tests/worked/worked_observation.sh.
#include <string_view>

namespace zl::worked {
${zl_worked_constants}}  // namespace zl::worked
" @ONLY)
add_library(zl_worked_observation INTERFACE)
target_include_directories(zl_worked_observation INTERFACE ${zl_worked_dir}
                                                     ${PROJECT_SOURCE_DIR}/tests/worked)
