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
  printer/status_override.cpp
  printer/printer_target.cpp
)
target_link_libraries(morvek_lib PUBLIC morv_preview_files)
