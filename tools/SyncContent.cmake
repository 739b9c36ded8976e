# Copies the source content tree into the build's content folder, leaving out the sheets (the import
# turns those into table assets). Only files whose bytes differ are copied, so unchanged content keeps
# its time stamps. Run with -DSRC=<content> -DDST=<build content folder>.
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f ${files})
  if(f MATCHES "^sheets/")
    continue()
  endif()
  get_filename_component(dir "${DST}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
endforeach()
