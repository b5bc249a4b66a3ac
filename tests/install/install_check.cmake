# cmake -DBUILD_DIR=... -DSCRATCH=... -DPREFIX=... -DVST_DIR=... -DPLUGIN=... [-DSPLIT_DEBUG=ON
#       -DREADELF=...] -P install_check.cmake
# Installs BUILD_DIR under SCRATCH as DESTDIR, once with PREFIX and once with another prefix, and
# checks that exactly PLUGIN is installed, into VST_DIR under the prefix (or VST_DIR itself when
# absolute), with the same bytes as the built file. With SPLIT_DEBUG, PLUGIN must hold no debug
# information but a link to PLUGIN.debug, which holds it.
cmake_minimum_required(VERSION 3.25)
get_filename_component(_name ${PLUGIN} NAME)

function(check_install prefix)
  file(REMOVE_RECURSE ${SCRATCH})
  set(ENV{DESTDIR} ${SCRATCH})
  set(_args)
  if(NOT prefix STREQUAL PREFIX)
    set(_args --prefix ${prefix})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} ${_args}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cmake --install ${_args} failed:\n${_out}")
  endif()

  if(IS_ABSOLUTE ${VST_DIR})
    set(_dir ${VST_DIR})
  else()
    set(_dir ${prefix}/${VST_DIR})
  endif()
  set(_want ${SCRATCH}${_dir}/${_name})
  file(GLOB_RECURSE _got LIST_DIRECTORIES false ${SCRATCH}/*)
  if(NOT _got STREQUAL _want)
    message(FATAL_ERROR "prefix ${prefix}: installed [${_got}], want [${_want}]")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PLUGIN} ${_want}
                  RESULT_VARIABLE _same)
  if(NOT _same EQUAL 0)
    message(FATAL_ERROR "prefix ${prefix}: ${_want} differs from the built ${PLUGIN}")
  endif()
  message(STATUS "prefix ${prefix}: ${_dir}/${_name}")
endfunction()

# Section names of an ELF file.
function(sections file out)
  execute_process(COMMAND ${READELF} -SW ${file} OUTPUT_VARIABLE _s RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "readelf -S ${file} failed")
  endif()
  string(REGEX MATCHALL "\\.(debug_info|gnu_debuglink)" _names "${_s}")
  set(${out} "${_names}" PARENT_SCOPE)
endfunction()

if(SPLIT_DEBUG)
  sections(${PLUGIN} _shipped)
  sections(${PLUGIN}.debug _kept)
  if(NOT _shipped STREQUAL ".gnu_debuglink" OR NOT ".debug_info" IN_LIST _kept)
    message(FATAL_ERROR "${PLUGIN} has sections [${_shipped}] (want only the debug link) and "
                        "${PLUGIN}.debug [${_kept}] (want the debug information)")
  endif()
endif()

check_install(${PREFIX})
check_install(/opt/qrv-install-check)
file(REMOVE_RECURSE ${SCRATCH})
