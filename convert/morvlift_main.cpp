#include "convert/lift.h"
#include "convert/program.h"

int main(int argc, char** argv) { return morv::ConsoleMain(argc, argv, morv::RunLift); }
