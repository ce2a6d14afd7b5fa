// Benchmarks register themselves by name; `ravik-bench NAME [args]` runs one
// and it prints a single JSON object on standard output.
//
//   static int Run(int argc, char** argv) { ...; std::printf("{\"step_ms_1\": %g}\n", ms); return 0; }
//   RAVIK_BENCH(physics, Run, "ravik-bench physics: ...");
#pragma once

#include <functional>
#include <map>
#include <string>

namespace ravik::bench {

using Fn = std::function<int(int argc, char** argv)>;
std::map<std::string, Fn>& Registry();
// What `ravik-bench NAME --help` prints.
std::map<std::string, std::string>& Usages();
inline int Register(const std::string& name, Fn fn, std::string usage) {
  Registry()[name] = std::move(fn);
  Usages()[name] = std::move(usage);
  return 0;
}

}  // namespace ravik::bench

#define RAVIK_BENCH(name, fn, usage) static const int kBench_##name = ::ravik::bench::Register(#name, fn, usage)
