/*
 * Checks that a PersistentDataWriteListener hears writes for exactly as long as the object lives.
 * NotifyWritten is static and reaches the listeners without being handed them, so scopes and an
 * optional decide who is registered at each call.
 */
#include "engine/platform/persistent_data_written.h"

#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/capture.h"

namespace engine {
namespace {

TEST(PersistentDataWriteListenerTest, EachLivingListenerHearsEachWriteOnce) {
  int first = 0, second = 0;
  {
    const PersistentDataWriteListener a([&] { ++first; });
    {
      const PersistentDataWriteListener b([&] { ++second; });
      PersistentDataWriteListener::NotifyWritten();
    }
    PersistentDataWriteListener::NotifyWritten();
  }
  PersistentDataWriteListener::NotifyWritten();
  // The first was alive for two of the three writes, the second for one.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST(PersistentDataWriteListenerTest, AListenerGoneDuringADeliveryIsNotCalledAndAThrowStopsNoOther) {
  const ScopedLogCapture log;
  std::optional<PersistentDataWriteListener> later;
  int heard = 0;
  const PersistentDataWriteListener thrower([] { throw std::runtime_error("copy failed"); });
  // `later` is declared before this callback so it can be captured, but filled after it, so its
  // turn has not come when it is destroyed.
  const PersistentDataWriteListener remover([&] { later.reset(); });
  later.emplace([&] { ++heard; });
  const PersistentDataWriteListener last([&] { ++heard; });
  PersistentDataWriteListener::NotifyWritten();
  EXPECT_EQ(heard, 1);  // `last` only
  const auto entries = log->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NE(entries[0].text.find("copy failed"), std::string::npos);
}

}  // namespace
}  // namespace engine
