#include <cstdio>
#include <cstring>

#include "bench.hpp"

namespace ravik::bench {
std::map<std::string, Fn>& Registry() {
  static std::map<std::string, Fn> r;
  return r;
}
}  // namespace ravik::bench

int main(int argc, char** argv) {
  auto& reg = ravik::bench::Registry();
  if (argc < 2 || !reg.count(argv[1])) {
    std::fprintf(stderr, "usage: ravik-bench NAME [args]\nbenchmarks:");
    for (auto& [name, fn] : reg) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  return reg[argv[1]](argc - 1, argv + 1);
}
