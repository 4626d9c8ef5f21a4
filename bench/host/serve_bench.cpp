// The time to answer one request for each embedded page file: the lookup,
// the full Brotli decompression into a new buffer and the content type, as
// the window's scheme handler does on every request.
#include <benchmark/benchmark.h>

#include <string>

#include "embedded_files.hpp"
#include "serving.hpp"

namespace {

void serve_file(benchmark::State& state, std::string address) {
  std::size_t served = 0;
  for (auto _ : state) {
    auto response = varnello::serve(varnello::page_files(), address, "varnello://app");
    if (!response) {
      state.SkipWithError("not served");
      return;
    }
    served = response->body.size();
    benchmark::DoNotOptimize(response);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * served));
  state.counters["bytes"] = static_cast<double>(served);
}

const bool registered = [] {
  for (const auto& file : varnello::page_files().files)
    benchmark::RegisterBenchmark(std::string(file.key).c_str(), serve_file,
                                 "varnello://app" + std::string(file.key))
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  varnello::reuse_freed_buffers();  // as the program does at start
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
