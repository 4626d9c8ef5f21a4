// Reads the text of a gzip file piece by piece, never the whole of it at once,
// and says in plain words what is wrong with a file that is not whole gzip
// data.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <variant>

#include "file_system.hpp"

namespace varnello {

class GzipReader {
 public:
  explicit GzipReader(File file);
  GzipReader(GzipReader&&) noexcept;
  GzipReader& operator=(GzipReader&&) noexcept;
  ~GzipReader();

  // Up to `size` bytes of the text into `out`: how many, 0 at its end, or
  // why no more can be read ("it is cut short", "it is not gzip data"...).
  std::variant<std::size_t, std::string> read(char* out, std::size_t size);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace varnello
