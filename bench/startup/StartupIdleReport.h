#pragma once
// How a started program tells the start-up benchmark that its window is idle: the monotonic
// clock in nanoseconds, as text, on the descriptor named by VUV_STARTUP_IDLE_FD.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

inline bool ReportStartupIdle() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char *fd = std::getenv("VUV_STARTUP_IDLE_FD");
  if (!fd)
    return false;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%lld\n",
                              static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  const int out = std::atoi(fd);
  const bool ok = write(out, text, size_t(n)) == n;
  close(out);
  return ok;
}
