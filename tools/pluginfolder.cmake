# The program folder's "plugins" folder: every kind of the toolkit's plugins, linked from the toolkit's own
# folder, but of the image formats only those the program reads (GIF and JPEG; BMP and PNG are built in).
# Otherwise the first picture loaded makes Qt load every image library on the machine (TIFF, WebP, MNG, ...).
#   cmake -DQTPLUGINS=<toolkit plugin folder> -DFORMATS=<plugin files> -DDST=<program folder>/plugins -P pluginfolder.cmake
file(REMOVE_RECURSE ${DST})
file(MAKE_DIRECTORY ${DST}/imageformats)
file(GLOB kinds LIST_DIRECTORIES true RELATIVE ${QTPLUGINS} ${QTPLUGINS}/*)
foreach(kind IN LISTS kinds)
  if(IS_DIRECTORY ${QTPLUGINS}/${kind} AND NOT kind STREQUAL "imageformats")
    file(CREATE_LINK ${QTPLUGINS}/${kind} ${DST}/${kind} SYMBOLIC)
  endif()
endforeach()
foreach(format IN LISTS FORMATS)
  get_filename_component(name ${format} NAME)
  file(CREATE_LINK ${format} ${DST}/imageformats/${name} SYMBOLIC)
endforeach()
