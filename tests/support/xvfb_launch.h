// A display server of a test's or a benchmark's own: Xvfb on a free
// display number, which it tells through a pipe once it takes connections.
#pragma once

#include <sys/types.h>

#include <string>

namespace tolvar::testing {

struct XvfbProcess {
  pid_t Pid = -1;
  std::string Display;  // ":N"; empty when Xvfb did not start
  std::string Error;    // why not
};

// A screen of width × height at 24 bits.
XvfbProcess LaunchXvfb(int width, int height);
void StopXvfb(pid_t pid);

}  // namespace tolvar::testing
