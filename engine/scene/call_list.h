#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

// An ordered list of components the world calls each frame. Removal leaves a hole so a pass
// under way is never disturbed; Compact closes the holes between passes and reports each
// component's new place through `relocate(component, index)`.
class CallList {
 public:
  void Add(Component* component, int& slot) {
    slot = static_cast<int>(items.size());
    items.push_back(component);
  }
  void Remove(int& slot) {
    items[slot] = nullptr;
    slot = -1;
    ++holes;
  }
  size_t size() const { return items.size(); }
  Component* operator[](size_t index) const { return items[index]; }

  template <class Relocate>
  void Compact(Relocate&& relocate) {
    if (holes == 0) return;
    size_t kept = 0;
    for (auto* component : items)
      if (component) {
        relocate(*component, static_cast<int>(kept));
        items[kept++] = component;
      }
    items.resize(kept);
    holes = 0;
  }

 private:
  std::vector<Component*> items;
  size_t holes = 0;
};

}  // namespace engine
