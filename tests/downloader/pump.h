#pragma once
// Runs the virtual clock along with real time until a condition holds or a
// few seconds have passed, so that transfers against the local server move
// on as they would under the program's scheduler.

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ui/scheduler.h"

namespace test_support {

template <class Done>
bool PumpUntil(ui::VirtualClock& clock, Done done, int limit_ms = 8000) {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  auto last = start;
  while (!done()) {
    const auto now = steady_clock::now();
    if (duration_cast<milliseconds>(now - start).count() > limit_ms) return false;
    std::this_thread::sleep_for(milliseconds(1));
    const auto after = steady_clock::now();
    const auto ms = duration_cast<milliseconds>(after - last).count();
    clock.Advance(ms < 1 ? 1 : ms);
    last = after;
  }
  return true;
}

// A proxy from the environment must not take the loopback transfers.
inline void ClearProxyVariables() {
  for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY",
                        "all_proxy", "no_proxy", "NO_PROXY"})
    unsetenv(v);
}

}  // namespace test_support
