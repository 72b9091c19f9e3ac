# Printing: the printer port, print runs, picture printing, printer channels.
target_sources(morvek_lib PRIVATE
  printer_port.cpp
  print_runs.cpp
  picture_print.cpp
  printer/held_bytes.cpp
  printer/device_channel.cpp
  printer/file_channel.cpp
  printer/lp_job.cpp
  printer/job_channel.cpp
  printer/cups_channel.cpp
  printer/rendered_channels.cpp
  printer/pdf_loader.cpp
  printer/status_override.cpp
  printer/printer_target.cpp
)
target_link_libraries(morvek_lib PUBLIC morv_preview ${CMAKE_DL_LIBS})

# The PDF pages of the pdf: and print: targets, loaded when first used
# (printer/pdf_module.h), from lib/morvek beside bin/ in the build and where
# it is installed.
add_library(morvek_pdf MODULE printer/pdf_module.cpp)
target_link_libraries(morvek_pdf PRIVATE morv_pdf_append)
set_target_properties(morvek_pdf PROPERTIES
  OUTPUT_NAME morvek-pdf PREFIX ""
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/morvek
  CXX_VISIBILITY_PRESET hidden)
target_link_options(morvek_pdf PRIVATE -Wl,--exclude-libs,ALL)
# clang's sanitizer runtimes live in the program that loads the module.
if(NOT MORV_FUZZ)
  target_link_options(morvek_pdf PRIVATE -Wl,--no-undefined)
endif()
target_compile_definitions(morvek_lib PRIVATE MORVEK_PDF_MODULE="../lib/morvek/morvek-pdf.so")
add_dependencies(morvek_lib morvek_pdf)
install(TARGETS morvek_pdf LIBRARY DESTINATION lib/morvek)
