/*
 * Moves jobs from queue_ through a worker to finished_, and at the next Poll to their callbacks.
 * One mutex guards the queues, the count and the stop flag, but it is released while work and
 * callbacks run. Jobs still queued at destruction are dropped without a callback.
 */
#include "server/room/hash_pool.hpp"

namespace ravik::server {

HashPool::HashPool(int threads, size_t maxInHand) : max_(maxInHand) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Worker(); });
}

HashPool::~HashPool() {
  {
    std::lock_guard g(m_);
    stop_ = true;
  }
  cv_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool HashPool::Submit(std::function<bool()> work, std::function<void(bool)> done) {
  {
    std::lock_guard g(m_);
    if (inHand_ >= max_) return false;
    ++inHand_;
    queue_.push_back({std::move(work), std::move(done)});
  }
  cv_.notify_one();
  return true;
}

void HashPool::Poll() {
  std::deque<Job> ready;
  {
    std::lock_guard g(m_);
    // The swap takes the whole batch at once, so a callback can call Submit without deadlocking on
    // m_.
    ready.swap(finished_);
  }
  for (Job& j : ready) j.done(j.result);
}

size_t HashPool::inHand() const {
  std::lock_guard g(m_);
  return inHand_;
}

void HashPool::Worker() {
  std::unique_lock lock(m_);
  for (;;) {
    cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Job j = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    j.result = j.work();
    j.work = nullptr;  // drops what it held (a password) before the wait for Poll
    lock.lock();
    --inHand_;
    finished_.push_back(std::move(j));
  }
}

}  // namespace ravik::server
