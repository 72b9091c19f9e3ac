# Printing: the print commands (F5, F4) and the printer's messages on the screen.
target_sources(morvek_lib PRIVATE
  print_runs.cpp
  printer_messages.cpp
)
target_link_libraries(morvek_lib PUBLIC morv_printer)
