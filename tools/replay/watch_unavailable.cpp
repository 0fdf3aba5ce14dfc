#include <cstdio>

#include "watch.hpp"

namespace scamper {

// A build without SDL has no window to watch in.
int Watch(const Watching&) {
  std::fprintf(stderr, "replay: --watch needs a window, and this build has none\n");
  return 1;
}

}  // namespace scamper
