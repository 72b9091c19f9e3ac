# Printing tests.
morv_test(print_tests
  SOURCES print_port_test.cpp print_runs_test.cpp print_picture_test.cpp print_abort_test.cpp print_undeliverable_test.cpp print_channels_test.cpp
          print_rendered_test.cpp
  LIBS morvek_lib)
# morvek itself under tmux.
morv_test(print_terminal_tests SOURCES print_terminal_test.cpp print_targets_terminal_test.cpp LIBS morv_list)
add_dependencies(print_terminal_tests morvek)
