# The version resource of a Windows program, from the project's one version, and
# for the window program its application manifest as well:
#   zl_windows_resources(<target> <description> [MANIFEST <manifest.in>])
# The files are made at configure time in the target's binary folder and compiled
# by windres into the program.
function(zl_windows_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "MANIFEST" "")
  set(ZL_TARGET ${target})
  set(ZL_FILE_NAME ${target}.exe)
  set(ZL_DESCRIPTION "${description}")
  set(patch 0)
  if(PROJECT_VERSION_PATCH)
    set(patch ${PROJECT_VERSION_PATCH})
  endif()
  set(ZL_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${patch},0")
  set(ZL_VERSION_DOTTED "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${patch}.0")
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  set(ZL_MANIFEST_RESOURCE "")
  set(made ${out}/${target}_version.rc)
  if(arg_MANIFEST)
    configure_file(${arg_MANIFEST} ${out}/${target}.manifest @ONLY)
    # Resource 1 of type 24 (RT_MANIFEST): the manifest Windows reads when it
    # starts the program.
    set(ZL_MANIFEST_RESOURCE "\n1 24 \"${out}/${target}.manifest\"\n")
    set_source_files_properties(${made} PROPERTIES OBJECT_DEPENDS ${out}/${target}.manifest)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/src/resources/version_info.rc.in ${made} @ONLY)
  target_sources(${target} PRIVATE ${made})
endfunction()
