// A token bucket: `burst` actions at once, refilled at `perSecond`.
//
//   TokenBucket chat(2, 2);
//   if (!chat.Take(now)) { ...drop, count... }
#pragma once

#include <algorithm>

namespace ravik::server {

class TokenBucket {
 public:
  TokenBucket(double perSecond, double burst) : rate_(perSecond), burst_(burst), tokens_(burst) {}
  bool Take(double now, double cost = 1) {
    tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
    last_ = now;
    if (tokens_ < cost) return false;
    tokens_ -= cost;
    return true;
  }
  // Hands back what a Take spent (a right password costs no guess).
  void Give(double cost = 1) { tokens_ = std::min(burst_, tokens_ + cost); }

 private:
  double rate_, burst_, tokens_, last_ = 0;
};

}  // namespace ravik::server
