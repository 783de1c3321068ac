#pragma once

#include <string>

#include "ftn/address/address.h"
#include "platform/base/status.h"

namespace ftn {

// Waits between two tries to take a busy flag. Tests pass one that only
// counts, so that no test waits.
class Waiter {
 public:
  virtual ~Waiter() = default;
  virtual void WaitOneSecond() = 0;
};

class SleepingWaiter final : public Waiter {
 public:
  void WaitOneSecond() override;
};

// The node's ".bsy" flag in an outbound folder, held while this program
// changes the node's flow files: created with O_EXCL, so that of two
// programs (this one and the mailer) only one holds it, and removed when
// the object goes. A flag another program holds is honoured: never
// removed, however old.
class BusyFlag {
 public:
  // Takes the flag, trying once a second for at most `wait_seconds`
  // seconds. The error says whose flag is in the way, or why it cannot be
  // created.
  static base::Result<BusyFlag> Take(const std::string& folder, const Address& node,
                                     int wait_seconds, Waiter& waiter);

  BusyFlag(BusyFlag&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  BusyFlag& operator=(BusyFlag&&) = delete;
  BusyFlag(const BusyFlag&) = delete;
  ~BusyFlag();

  const std::string& path() const { return path_; }

 private:
  explicit BusyFlag(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace ftn
