# Run by cmake --install and cpack: each program's man page, with the place
# of the shipped picture library under the prefix being installed to,
# compressed as Debian keeps man pages. Each destination gets a work folder
# of its own, so installs to different places may run at once.
string(SHA1 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(work "${MORV_MAN_WORK}/${destination}")
set(MORV_LIBRARY_DIR "${CMAKE_INSTALL_PREFIX}/${MORV_LIBRARY_SUBDIR}")
foreach(program IN LISTS MORV_PROGRAMS)
  configure_file("${MORV_MAN_SOURCE}/${program}.1" "${work}/${program}.1" @ONLY)
  execute_process(COMMAND gzip -9nf "${work}/${program}.1" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL "${work}/${program}.1.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${MORV_MANDIR}/man1")
endforeach()
file(REMOVE_RECURSE "${work}")
