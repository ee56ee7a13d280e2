# Copies the hand-written data folders into the program folder (help sources excepted: they are compiled).
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(e ${entries})
  if(IS_DIRECTORY ${SRC}/${e} AND NOT e STREQUAL "help")
    file(COPY ${SRC}/${e} DESTINATION ${DST})
  endif()
endforeach()
