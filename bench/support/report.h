// How a benchmark tells its results: one line for each target, with the
// figure measured, the target and whether it was met, which bench/run
// counts; other figures on lines of their own.
#pragma once

#include <string>

namespace tolvar::bench {

// "WHAT: FIGURE (target TARGET: met)" or "...: MISSED)".
void ReportTarget(const std::string& what, const std::string& figure, const std::string& target, bool met);
// A figure without a target of its own.
void ReportFigure(const std::string& what, const std::string& figure);

// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

// Stops the benchmark with a message; bench/run counts its targets as missed.
[[noreturn]] void Fail(const std::string& message);

}  // namespace tolvar::bench
