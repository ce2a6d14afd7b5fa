// Password hashing off the relay thread: a few workers, a cap on the hashes
// in hand, and results handed back on the thread that polls.
//
//   HashPool pool(2, 16);
//   if (!pool.Submit([=] { return hash.Matches(pw); }, [](bool ok) { ... }))
//     ... refused: the server is busy ...
//   pool.Poll();   // on the relay thread, each tick: runs the finished callbacks
//
// A hash costs about 16 ms of a core. On the relay thread every password
// room made or wrong guess held up every room's traffic that long; here it
// holds up only the one join that asked for it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ravik::server {

class HashPool {
 public:
  HashPool(int threads, size_t maxInHand);
  ~HashPool();
  HashPool(const HashPool&) = delete;
  HashPool& operator=(const HashPool&) = delete;

  // Runs `work` on a worker and later `done` with its result inside Poll.
  // False, with nothing run, when `maxInHand` hashes are queued or running.
  bool Submit(std::function<bool()> work, std::function<void(bool)> done);
  void Poll();
  size_t inHand() const;

 private:
  struct Job {
    std::function<bool()> work;
    std::function<void(bool)> done;
    bool result = false;
  };
  void Worker();

  size_t max_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<Job> queue_, finished_;
  size_t inHand_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace ravik::server
