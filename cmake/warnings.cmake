# Warnings for all of our own code. The signal path relies on IEEE single and double steps and on
# denormal flushing by add-and-subtract, so fast-math is never allowed and contraction is off.
add_library(qrv_warnings INTERFACE)
target_compile_options(qrv_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough
  -fno-fast-math -ffp-contract=off)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # x87 keeps excess precision; the engine's single/double steps need SSE arithmetic.
  target_compile_options(qrv_warnings INTERFACE -msse2 -mfpmath=sse)
endif()
option(QRV_WERROR "Treat warnings as errors (scripts/test and CI turn it on)" OFF)
if(QRV_WERROR)
  target_compile_options(qrv_warnings INTERFACE -Werror)
endif()
