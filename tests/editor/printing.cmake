# Printing tests.
morv_test(print_tests
  SOURCES print_port_test.cpp print_runs_test.cpp print_picture_test.cpp print_channels_test.cpp
  LIBS morvek_lib)
