// A fresh machine on a virtual-clock headless host, current for the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace tolvar::testing {

class MachineTest : public ::testing::Test {
 protected:
  // The virtual clock, time limit and silent console are fixed here; a derived test chooses only
  // the configuration and the script.
  explicit MachineTest(MachineConfig config = {}, Script script = {})
      : host_(std::move(script),
              HeadlessOptions{.RealTime = false, .TimeLimit = kDefaultTimeLimit, .EchoConsole = false}),
        machine_(host_, std::move(config)),
        scope_(machine_)
  {
  }

  HeadlessHost& Host() { return host_; }
  Machine& M() { return machine_; }
  MachineTime Now() { return machine_.Now(); }

 private:
  // The order matters: machine_ is built on host_ and scope_ on machine_, and they are destroyed
  // in reverse.
  HeadlessHost host_;
  Machine machine_;
  MachineScope scope_;
};

}  // namespace tolvar::testing
