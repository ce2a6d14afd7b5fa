/*
 * Runs the benchmark named by the first argument, looked up in a name-to-function map, and returns
 * its result as the exit code. With no name or an unknown one, it prints the list to stderr and
 * returns 2.
 */
#include <cstdio>
#include <cstring>

#include "bench.hpp"

namespace ravik::bench {
// Built on the first call, so a registration made by another file's static initialiser finds the
// map constructed.
std::map<std::string, Fn>& Registry() {
  static std::map<std::string, Fn> r;
  return r;
}
std::map<std::string, std::string>& Usages() {
  static std::map<std::string, std::string> u;
  return u;
}
}  // namespace ravik::bench

namespace {
void Usage(std::FILE* to) {
  std::fprintf(to, "usage: ravik-bench NAME [args]\nbenchmarks:");
  for (auto& [name, fn] : ravik::bench::Registry()) std::fprintf(to, " %s", name.c_str());
  std::fprintf(to, "\neach prints one JSON object; NAME --help tells its own arguments\n");
}
}  // namespace

int main(int argc, char** argv) {
  auto& reg = ravik::bench::Registry();
  if (argc >= 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    Usage(stdout);
    return 0;
  }
  if (argc < 2 || !reg.count(argv[1])) {
    Usage(stderr);
    return 2;
  }
  for (int i = 2; i < argc; ++i)
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::printf("%s\n", ravik::bench::Usages()[argv[1]].c_str());
      return 0;
    }
  // Shifted by one, so the benchmark sees its own name as argv[0].
  return reg[argv[1]](argc - 1, argv + 1);
}
