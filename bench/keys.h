// Keys as xterm sends them, for the benchmarks that type into the programs.
#pragma once

namespace morv::keys {

constexpr char kF5[] = "\x1b[15~";
constexpr char kF6[] = "\x1b[17~";
constexpr char kF9[] = "\x1b[20~";
constexpr char kF10[] = "\x1b[21~";
constexpr char kRight[] = "\x1b[C";
constexpr char kEnd[] = "\x1b[F";

}  // namespace morv::keys
