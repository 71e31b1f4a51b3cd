# Folders without Qt also show every change of precision as a visible cast.
function(zl_strict_warnings target)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE -Wconversion -Wdouble-promotion)
  endif()
endfunction()

# Picks the platform's form of each source in the list variable `var` (see below).
function(zl_platform_sources var)
  set(picked)
  foreach(source IN LISTS ${var})
    string(REGEX REPLACE "\\.cpp$" "_win32.cpp" windows_form "${source}")
    if(source MATCHES "_win32\\.cpp$")
      if(WIN32)
        list(APPEND picked ${source})  # taken once: its plain form is then skipped
      endif()
    elseif(WIN32 AND EXISTS ${windows_form})
      list(APPEND picked ${windows_form})
    else()
      list(APPEND picked ${source})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES picked)
  set(${var} ${picked} PARENT_SCOPE)
endfunction()

# One library target per source folder: every .cpp of the folder. A folder with no
# sources yet gives an interface target, so the tree always configures.
# A source X_win32.cpp is the Windows form of X.cpp: it replaces it in the Windows
# build, and only there is it built.
function(zl_folder_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  zl_platform_sources(sources)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()

# Links what a folder target depends on, whatever kind of target it is.
function(zl_link target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# One GoogleTest executable per test folder (every *_test.cpp), registered with ctest.
function(zl_gtest target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  # X_win32_test.cpp runs only in the Windows build, X_posix_test.cpp (forks, signals,
  # FIFOs, file-size limits) only in the others.
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix_test\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win32_test\\.cpp$")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    ZL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ZL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(WIN32)
    # Listed when ctest starts, through Wine: the build itself never runs Wine. The
    # ceiling is generous: the longest test (9000 batch rows run four times, each run
    # a new process under Wine) took 333 s on a machine loaded with twice its cores.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS windows TIMEOUT 900 FIXTURES_REQUIRED wine)
  else()
    # A hang (an endless read, a lock never released) fails its test instead of the run.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endif()
endfunction()
