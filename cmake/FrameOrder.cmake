# The idle frame's code and globals in one stretch (Release builds).
#
# After each 1/60 s pacing sleep the processor's caches and address
# translations have gone cold, so a frame pays for every distinct page and
# cache line it touches. Left to the linker, the hundred-odd functions of an
# idle frame lie spread over some ninety pages of a ten-megabyte program, and
# the globals and vtables they read over some thirty more.
# cmake/frame-order.txt names them (functions hottest first, then their data,
# as bench/frame_order.py writes it from a profile of idle main play):
# compiled one section a function and a global, and linked by lld in that
# order, they fill a handful of pages. A name the code no longer has is passed
# over, so a list that has fallen behind the code only orders less. Debug and
# sanitizer builds link as before.

option(CLIENT_FRAME_ORDER "Release: link the functions and data of the idle frame side by side (needs lld)" ON)
set(CLIENT_FRAME_ORDER_FILE ${CMAKE_SOURCE_DIR}/cmake/frame-order.txt)
set(CLIENT_FRAME_ORDERED OFF)
if(CLIENT_FRAME_ORDER AND CMAKE_BUILD_TYPE STREQUAL "Release")
  find_program(LLD_PROGRAM ld.lld)
  if(LLD_PROGRAM AND EXISTS ${CLIENT_FRAME_ORDER_FILE})
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(-fuse-ld=lld "LINKER:--symbol-ordering-file=${CLIENT_FRAME_ORDER_FILE}"
                     "LINKER:--no-warn-symbol-ordering")
    set(CLIENT_FRAME_ORDERED ON)
  else()
    message(STATUS "The idle frame's functions are not laid out together: no ld.lld (package lld)")
  endif()
endif()
