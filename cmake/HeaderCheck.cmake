# Every header of src/ compiled alone, each in its own translation unit: a
# header that leans on what its includer happened to include before it (a
# type it uses whole but only declares, a template it instantiates with one)
# builds inside a batch of sources but not on its own. The objects are never
# linked; the compiler cache keeps them, so only the headers a change reaches
# compile again.
option(CLIENT_HEADER_CHECK "Compile every header of src/ alone" ON)

function(client_header_check)
  if(NOT CLIENT_HEADER_CHECK)
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*.h)
  set(units)
  foreach(header ${headers})
    set(unit ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
    # Written only when its text changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  add_library(header_check OBJECT ${units})
  target_link_libraries(header_check PRIVATE game OpenSSL::Crypto CURL::libcurl PkgConfig::LIBZIP)
endfunction()
