// Benchmarks register themselves by name; `ravik-bench NAME [args]` runs one
// and it prints a single JSON object on standard output.
//
//   static int Run(int argc, char** argv) { ...; std::printf("{\"step_ms_1\": %g}\n", ms); return 0; }
//   RAVIK_BENCH(physics, Run);
#pragma once

#include <functional>
#include <map>
#include <string>

namespace ravik::bench {

using Fn = std::function<int(int argc, char** argv)>;
std::map<std::string, Fn>& Registry();
inline int Register(const std::string& name, Fn fn) {
  Registry()[name] = std::move(fn);
  return 0;
}

}  // namespace ravik::bench

#define RAVIK_BENCH(name, fn) static const int kBench_##name = ::ravik::bench::Register(#name, fn)
