# The last of the speed, for those who want it (bench/run, packagers):
#
#   -DTOLVAR_LTO=ON   link-time optimisation, the C++ runtime linked in
#                     statically (a program starts faster without it to load)
#   -DTOLVAR_PGO=ON   the above, and profile-guided: the build first builds
#                     tolvar-run instrumented (in pgo-training/), lets the
#                     autopilot win games with it (cmake/pgo_training.cmake)
#                     and compiles everything with the profile it leaves
#                     (GCC only)
#
# Both off, a build is a plain CMake build of its build type.
option(TOLVAR_LTO "Link-time optimisation and a static C++ runtime" OFF)
option(TOLVAR_PGO "Profile-guided optimisation from autopilot games (GCC), with TOLVAR_LTO" OFF)
# Set by the outer build for its instrumented one: where the profile goes.
set(TOLVAR_PGO_TRAINING "" CACHE PATH "Internal: build instrumented, writing the profile there")
mark_as_advanced(TOLVAR_PGO_TRAINING)

# Every target that compiles waits for the profile (call at the end).
function(tolvar_after_training folder)
  if(NOT TOLVAR_PGO)
    return()
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      add_dependencies(${target} tolvar_pgo_training)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    tolvar_after_training(${subfolder})
  endforeach()
endfunction()

if(TOLVAR_PGO_TRAINING)
  # Object names relative to the build folder, so the outer build, with the
  # same layout, finds each file's profile.
  add_compile_options(-fprofile-generate=${TOLVAR_PGO_TRAINING} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                      -fprofile-update=single)
  add_link_options(-fprofile-generate=${TOLVAR_PGO_TRAINING})
  return()
endif()

if(TOLVAR_PGO)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "TOLVAR_PGO needs GCC; ${CMAKE_CXX_COMPILER_ID} builds without it (TOLVAR_LTO works)")
  endif()
  if(TOLVAR_SANITIZE OR EMSCRIPTEN)
    message(FATAL_ERROR "TOLVAR_PGO is for the players' builds, not with the sanitizers or emscripten")
  endif()
  set(TOLVAR_LTO ON)
endif()

if(TOLVAR_LTO AND NOT EMSCRIPTEN)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT TOLVAR_IPO_SUPPORTED OUTPUT TOLVAR_IPO_OUTPUT LANGUAGES CXX)
  if(NOT TOLVAR_IPO_SUPPORTED)
    message(FATAL_ERROR "TOLVAR_LTO: the compiler cannot optimise at link time: ${TOLVAR_IPO_OUTPUT}")
  endif()
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  add_link_options(-static-libstdc++ -static-libgcc)
  # GCC 12 misreads std::string's copy once it is inlined across files.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-Wno-stringop-overread)
  endif()
endif()

if(TOLVAR_PGO)
  include(ExternalProject)
  set(TOLVAR_PGO_PROFILE ${CMAKE_BINARY_DIR}/pgo-profile)
  set(TOLVAR_PGO_BUILD ${CMAKE_BINARY_DIR}/pgo-training)
  ExternalProject_Add(tolvar_pgo_training
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${TOLVAR_PGO_BUILD}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
               -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DTOLVAR_PGO_TRAINING=${TOLVAR_PGO_PROFILE}
               -DTOLVAR_TESTS=OFF -DTOLVAR_BENCH=OFF -DTOLVAR_WINDOW=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${TOLVAR_PGO_BUILD} --target tolvar-run tolvar-data
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${TOLVAR_PGO_BUILD}/bin/tolvar-run
    INSTALL_COMMAND ""
    EXCLUDE_FROM_ALL ON)
  # Games anew whenever the instrumented program changed.
  ExternalProject_Add_Step(tolvar_pgo_training train
    COMMAND ${CMAKE_COMMAND} -DRUN=${TOLVAR_PGO_BUILD}/bin/tolvar-run -DDATA=${TOLVAR_PGO_BUILD}/bin/tolvar-data
            -DPROFILE=${TOLVAR_PGO_PROFILE} -DFOLDER=${TOLVAR_PGO_BUILD}/games
            -P ${CMAKE_CURRENT_LIST_DIR}/pgo_training.cmake
    DEPENDEES build
    DEPENDS ${TOLVAR_PGO_BUILD}/bin/tolvar-run
    COMMENT "Training the profile: autopilot games in the instrumented tolvar-run")
  # Code the games never ran is optimised as without a profile, not for
  # size: the window, the error paths.
  add_compile_options(-fprofile-use=${TOLVAR_PGO_PROFILE} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                      -fprofile-partial-training -Wno-missing-profile)
endif()
