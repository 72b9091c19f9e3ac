/*
 * Starts the 7.x to 8.x conversion, with RunStep as the program body.
 */
#include "convert/program.h"
#include "convert/step.h"

int main(int argc, char** argv) { return morv::ConsoleMain(argc, argv, morv::RunStep); }
