// Types keystrokes one at a time, each when the program waits for a key,
// and keeps what the screen showed just before each keystroke.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/keystroke.h"

namespace tolvar::testing {

class KeyFeeder {
 public:
  void Add(Keystroke key) { keys_.push_back(key); }
  void AddText(std::string_view codes);  // code page 437 codes
  void Attach(HeadlessHost& host);

  // The screen just before keystroke i was typed.
  const std::string& ScreenBefore(std::size_t i) const { return screens_.at(i); }
  std::size_t Typed() const { return screens_.size(); }
  bool Done() const { return keys_.empty(); }

 private:
  std::deque<Keystroke> keys_;
  std::vector<std::string> screens_;
};

}  // namespace tolvar::testing
