/*
 * Prints result lines to stdout and failures to stderr, so a reader of the results never meets an
 * error message among them.
 */
#include "support/report.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace tolvar::bench {

void ReportTarget(const std::string& what, const std::string& figure, const std::string& target, bool met)
{
  std::printf("%s: %s (target %s: %s)\n", what.c_str(), figure.c_str(), target.c_str(), met ? "met" : "MISSED");
  // Stdout into a pipe is buffered in blocks; flushing lets each result appear at once.
  std::fflush(stdout);
}

void ReportFigure(const std::string& what, const std::string& figure)
{
  std::printf("%s: %s\n", what.c_str(), figure.c_str());
  std::fflush(stdout);
}

std::string Format(const char* format, ...)
{
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  // Longer text is cut to 1023 characters and the closing zero.
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

void Fail(const std::string& message)
{
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  std::exit(1);
}

}  // namespace tolvar::bench
