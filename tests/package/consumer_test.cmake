# cmake -P driver of the package test: install the build into a fresh prefix, check that the
# installed package points at nothing of this build, then configure, build and run the
# consumer project against the prefix alone. With TOOLCHAIN_FILE the consumer is cross compiled
# like the build, and EMULATOR runs it.
foreach(var QUILIX_BUILD_DIR QUILIX_SOURCE_DIR QUILIX_VERSION CONSUMER_SOURCE_DIR WORK_DIR
            GENERATOR CXX_COMPILER)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "consumer_test.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})

# Runs one step quietly; its output is shown only when it fails.
function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  message(STATUS "${what}: ok")
endfunction()

step("install" ${CMAKE_COMMAND} --install ${QUILIX_BUILD_DIR} --prefix ${prefix})

# A package that names the source or build tree, or hands its warning flags on, works here
# and nowhere else.
file(GLOB_RECURSE package_files ${prefix}/*.cmake)
if(NOT package_files)
  message(FATAL_ERROR "no package configuration installed under ${prefix}")
endif()
foreach(f ${package_files})
  file(READ ${f} text)
  foreach(trace ${QUILIX_SOURCE_DIR} ${QUILIX_BUILD_DIR} -Wall -Wextra -ffp-contract)
    string(FIND "${text}" "${trace}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${f} contains \"${trace}\"")
    endif()
  endforeach()
endforeach()

# The allocator's fault injection is for this project's tests; a program using the package
# neither sees nor calls it.
file(GLOB_RECURSE installed_headers ${prefix}/*.h)
foreach(f ${installed_headers})
  file(READ ${f} text)
  foreach(hook allocator_testing FailAllocationsAfter ClearAllocationFailure AllocationCount)
    string(FIND "${text}" "${hook}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${f} contains \"${hook}\"")
    endif()
  endforeach()
endforeach()

set(toolchain "")
if(TOOLCHAIN_FILE)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
step("configure consumer" ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${build} -G ${GENERATOR}
  ${toolchain}
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
  -DQUILIX_WANTED_VERSION=${QUILIX_VERSION})

file(STRINGS ${build}/CMakeCache.txt found REGEX "^Quilix_DIR:")
string(REGEX REPLACE "^[^=]*=" "" found "${found}")
string(FIND "${found}" "${prefix}/" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the consumer found Quilix at \"${found}\", not under ${prefix}")
endif()

step("build consumer" ${CMAKE_COMMAND} --build ${build})
step("run consumer" ${EMULATOR} ${build}/quilix_consumer)
