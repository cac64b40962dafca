#pragma once

#include <functional>

#include "engine/platform/listener_list.h"

namespace engine {

// The data folder's writers (the save's commit, the preferences' flush) say when a change of
// theirs is complete in the folder, so a front end that keeps the folder somewhere else as well
// (the browser build copies it to the page's IndexedDB) copies it then. A listener hears each
// completed write once, for as long as it lives. Process-wide, main thread only.
class PersistentDataWriteListener {
 public:
  explicit PersistentDataWriteListener(std::function<void()> onWritten);
  ~PersistentDataWriteListener();
  PersistentDataWriteListener(const PersistentDataWriteListener&) = delete;
  PersistentDataWriteListener& operator=(const PersistentDataWriteListener&) = delete;

  // Said by a writer once its change is complete in the data folder.
  static void NotifyWritten();

 private:
  ListenerId id;
};

}  // namespace engine
