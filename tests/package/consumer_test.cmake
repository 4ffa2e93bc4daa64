# cmake -P driver of the package tests: install a build of the library into a fresh prefix,
# check what the prefix holds, then build and run programs against the prefix alone: the
# consumer project through find_package(Quilix), the same program through pkg-config, and the
# examples, whose output must match the expected texts (the arithmetic one also through
# pkg-config).
#
# MODE=installed installs the build QUILIX_BUILD_DIR as it is. MODE=shared first configures a
# build of the library alone with BUILD_SHARED_LIBS=ON and checks with interface.py that the
# shared library exports exactly what the installed headers declare, all of it documented. With TOOLCHAIN_FILE every build is cross compiled like
# this one, and EMULATOR runs the programs.
foreach(var MODE QUILIX_SOURCE_DIR QUILIX_VERSION CONSUMER_SOURCE_DIR EXAMPLES_SOURCE_DIR
            EXPECTED_DIR WORK_DIR GENERATOR CXX_COMPILER NM READELF QUILIX_SOVERSION PYTHON
            DOXYGEN)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "consumer_test.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

# Runs one step quietly; its output is shown only when it fails, and kept in `step_output`.
function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}${err}")
  endif()
  message(STATUS "${what}: ok")
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

set(toolchain "")
if(TOOLCHAIN_FILE)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()

if(MODE STREQUAL "shared")
  set(QUILIX_BUILD_DIR ${WORK_DIR}/library)
  step("configure the shared library" ${CMAKE_COMMAND} -S ${QUILIX_SOURCE_DIR}
    -B ${QUILIX_BUILD_DIR} -G ${GENERATOR}
    ${toolchain}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    -DBUILD_SHARED_LIBS=ON
    -DQUILIX_BUILD_TESTS=OFF
    -DQUILIX_BUILD_GUI=OFF)
  step("build the shared library" ${CMAKE_COMMAND} --build ${QUILIX_BUILD_DIR}
    --target quilix_library)
elseif(NOT MODE STREQUAL "installed")
  message(FATAL_ERROR "MODE is installed or shared, not \"${MODE}\"")
endif()

step("install" ${CMAKE_COMMAND} --install ${QUILIX_BUILD_DIR} --prefix ${prefix})

# A package that names the source or build tree, or hands its warning flags on, works here
# and nowhere else.
file(GLOB_RECURSE package_files ${prefix}/*.cmake ${prefix}/*.pc)
if(NOT package_files)
  message(FATAL_ERROR "no package configuration installed under ${prefix}")
endif()
foreach(f ${package_files})
  file(READ ${f} text)
  foreach(trace ${QUILIX_SOURCE_DIR} ${QUILIX_BUILD_DIR} ${prefix} -Wall -Wextra -ffp-contract)
    string(FIND "${text}" "${trace}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${f} contains \"${trace}\"")
    endif()
  endforeach()
endforeach()

# The installed headers are exactly the public ones of include/quilix: no layer's internal
# header, and nothing of the allocator's fault injection, which is for this project's tests.
file(GLOB_RECURSE installed_headers RELATIVE ${prefix} ${prefix}/*.h)
file(GLOB_RECURSE public_headers RELATIVE ${QUILIX_SOURCE_DIR} ${QUILIX_SOURCE_DIR}/include/*.h)
if(NOT installed_headers STREQUAL public_headers)
  message(FATAL_ERROR "installed headers:\n  ${installed_headers}\nare not the public ones:\n"
                      "  ${public_headers}")
endif()
foreach(f ${installed_headers})
  file(READ ${prefix}/${f} text)
  foreach(hook allocator_testing FailAllocationsAfter ClearAllocationFailure AllocationCount)
    string(FIND "${text}" "${hook}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${f} contains \"${hook}\"")
    endif()
  endforeach()
endforeach()

set(library ${prefix}/lib/libquilix.a)
if(MODE STREQUAL "shared")
  set(library ${prefix}/lib/libquilix.so)
  # The installed headers and the library's exports agree: every function and variable the
  # headers declare out of line is exported and documented, and nothing else is exported.
  step("list the exported symbols" ${NM} -D --defined-only -C ${library})
  file(WRITE ${WORK_DIR}/exported_symbols.txt "${step_output}")
  step("check the headers against the exports"
    ${PYTHON} ${QUILIX_SOURCE_DIR}/tests/package/interface.py ${DOXYGEN}
    ${QUILIX_SOURCE_DIR}/docs/Doxyfile ${prefix}/include ${WORK_DIR}/exported_symbols.txt
    ${WORK_DIR}/interface)
endif()
if(NOT EXISTS ${library})
  message(FATAL_ERROR "${library} was not installed")
endif()

# The programs are built warning-free against the installed headers.
set(flags "${CXX_FLAGS} -Wall -Wextra -Werror")
foreach(project consumer examples)
  if(project STREQUAL "consumer")
    set(source ${CONSUMER_SOURCE_DIR})
  else()
    set(source ${EXAMPLES_SOURCE_DIR})
  endif()
  step("configure ${project}" ${CMAKE_COMMAND} -S ${source} -B ${WORK_DIR}/${project}
    -G ${GENERATOR}
    ${toolchain}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${flags}"
    "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
    -DQUILIX_WANTED_VERSION=${QUILIX_VERSION})
  file(STRINGS ${WORK_DIR}/${project}/CMakeCache.txt found REGEX "^Quilix_DIR:")
  string(REGEX REPLACE "^[^=]*=" "" found "${found}")
  string(FIND "${found}" "${prefix}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${project} found Quilix at \"${found}\", not under ${prefix}")
  endif()
  step("build ${project}" ${CMAKE_COMMAND} --build ${WORK_DIR}/${project})
endforeach()

step("run consumer" ${EMULATOR} ${WORK_DIR}/consumer/quilix_consumer)
if(MODE STREQUAL "shared")
  step("read the consumer's dependencies" ${READELF} -d ${WORK_DIR}/consumer/quilix_consumer)
  string(FIND "${step_output}" "[libquilix.so.${QUILIX_SOVERSION}]" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the consumer does not load libquilix.so.${QUILIX_SOVERSION}:\n"
                        "${step_output}")
  endif()
endif()

# The arithmetic example reads its two integers from the command line: 30! and a negative
# divisor, whose remainder takes the dividend's sign.
set(bigint_arithmetic_args 265252859812191058636308480000000 -1000000000007)

# Runs an example and compares its output with the expected text.
function(check_example what program example)
  step("run ${what}" ${ARGN} ${program} ${${example}_args})
  file(READ ${EXPECTED_DIR}/${example}.txt expected)
  if(NOT step_output STREQUAL expected)
    message(FATAL_ERROR "${what} printed\n${step_output}\ninstead of\n${expected}")
  endif()
endfunction()

foreach(example bigint_arithmetic fractions series)
  check_example("example ${example}" ${WORK_DIR}/examples/${example} ${example} ${EMULATOR})
endforeach()

# The same consumer built by hand with what pkg-config says, and nothing of CMake.
set(pkg_env ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${prefix}/lib/pkgconfig PKG_CONFIG_PATH=)
step("pkg-config version" ${pkg_env} pkg-config --modversion quilix)
string(STRIP "${step_output}" pc_version)
if(NOT pc_version STREQUAL QUILIX_VERSION)
  message(FATAL_ERROR "pkg-config says version ${pc_version}, not ${QUILIX_VERSION}")
endif()
step("pkg-config flags" ${pkg_env} pkg-config --cflags --libs quilix)
separate_arguments(pc_flags UNIX_COMMAND "${step_output}")
# The shared library is found through the run path: an emulator sets the guest's own
# LD_LIBRARY_PATH, so a variable set here would not reach the program.
separate_arguments(compile_flags UNIX_COMMAND
  "${flags} ${EXE_LINKER_FLAGS} -Wl,-rpath,${prefix}/lib")
step("build consumer with pkg-config" ${CXX_COMPILER} ${compile_flags} -std=c++20
  ${CONSUMER_SOURCE_DIR}/main.cpp ${pc_flags} -o ${WORK_DIR}/consumer_pkg_config)
step("run consumer built with pkg-config" ${EMULATOR} ${WORK_DIR}/consumer_pkg_config)
step("build example bigint_arithmetic with pkg-config" ${CXX_COMPILER} ${compile_flags}
  -std=c++20 ${EXAMPLES_SOURCE_DIR}/bigint_arithmetic.cpp ${pc_flags}
  -o ${WORK_DIR}/bigint_arithmetic_pkg_config)
check_example("example bigint_arithmetic built with pkg-config"
  ${WORK_DIR}/bigint_arithmetic_pkg_config bigint_arithmetic ${EMULATOR})
