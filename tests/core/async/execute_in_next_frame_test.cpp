/*
 * Checks that a callback tied to an owner component runs in the frame after the one it was asked
 * in, and that it is dropped if the owner is destroyed or deactivated first. The requests are made
 * inside a frame, so their frame number is known.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "async_fixture.h"
#include "core/async/execute_in_next_frame.h"

namespace core {
namespace {

class Owner : public engine::Component {};

using ExecuteInNextFrameTest = testing_support::AsyncTest;

TEST_F(ExecuteInNextFrameTest, RunsInTheFrameAfterTheOneItWasAskedIn) {
  auto& owner = world.Create("owner").AddComponent<Owner>();
  int askedIn = -1, ranIn = -1;
  FrameDoing([&] {
    askedIn = FrameCount();
    ExecuteInNextFrame(owner, [&] { ranIn = FrameCount(); });
    ExecuteInNextFrame(owner, nullptr);  // nothing to call: allowed
  });
  EXPECT_EQ(ranIn, -1);

  Frame();
  EXPECT_EQ(ranIn, askedIn + 1);
  // An empty log shows that the null callback was passed over without an error.
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(ExecuteInNextFrameTest, NeverRunsWhenTheOwnerGoesFirst) {
  struct Case {
    const char* name;
    std::function<void(engine::World&, Owner&)> end;  // done right after asking, inside a frame
  };
  const Case cases[] = {
      {"object destroyed at once", [](engine::World& w, Owner& o) { w.DestroyImmediate(o.gameObject()); }},
      {"component destroyed at once", [](engine::World& w, Owner& o) { w.DestroyImmediate(o); }},
      {"object destroyed at the end of the frame", [](engine::World& w, Owner& o) { w.Destroy(o.gameObject()); }},
      {"object deactivated", [](engine::World&, Owner& o) { o.gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& owner = world.Create(c.name).AddComponent<Owner>();
    bool ran = false;
    FrameDoing([&] {
      ExecuteInNextFrame(owner, [&ran] { ran = true; });
      // The owner may be destroyed by this call, so the reference must not be used afterwards.
      c.end(world, owner);
    });
    // The callback would be due in the first of these frames; the second catches one that comes
    // late.
    Frame(2);
    EXPECT_FALSE(ran);
  }
}

}  // namespace
}  // namespace core
