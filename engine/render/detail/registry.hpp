// Private to engine/render: the enabled components of one kind, kept in a
// list that they join when enabled and leave when disabled or destroyed.
#pragma once

#include <algorithm>
#include <vector>

namespace ravik::detail {

template <class T>
struct Registry {
  static std::vector<T*>& list() {
    static std::vector<T*> l;
    return l;
  }
  static void Add(T* p) {
    auto& l = list();
    if (std::find(l.begin(), l.end(), p) == l.end()) l.push_back(p);
  }
  static void Remove(T* p) {
    auto& l = list();
    l.erase(std::remove(l.begin(), l.end(), p), l.end());
  }
};

}  // namespace ravik::detail
