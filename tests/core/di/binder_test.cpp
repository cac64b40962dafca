/*
 * Checks the injection binder: a key made of a type and an optional name is bound to an
 * implementation, a shared instance or a given value, and is looked up by GetInstance or by
 * InjectInto for the members of an object. Plain members must be bound at injection, optional ones
 * may stay empty, and lazy ones are looked up on first use. Binders can also share a store of
 * cross-context bindings, which a local binding hides. Instances are made on request, so bindings
 * may be declared in an order that does not follow their dependencies.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/injection_binder.h"

namespace di {
namespace {

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};
struct Greeter : IGreeter {
  std::string Greet() const override { return "hello"; }
};
struct Counter {
  // Static, so it counts across tests; the fixture sets it back to 0 before each one.
  static inline int made = 0;
  Counter() { ++made; }
};

// Records the order its members were filled and when PostConstruct ran.
struct Consumer : Injectable {
  Inject<IGreeter> greeter{this};
  Inject<Counter> counter{this};
  // The text is the name of the binding to look up, not a value for the member.
  Inject<std::string> title{this, "title"};
  int postConstructs = 0;
  bool filledBeforePostConstruct = false;
  void PostConstruct() override {
    ++postConstructs;
    // Becomes true only if the three members were already filled when this ran.
    filledBeforePostConstruct = greeter && counter && title;
  }
};

class BinderTest : public testing::Test {
 protected:
  BinderTest() { Counter::made = 0; }
  InjectionBinder binder;
};

TEST_F(BinderTest, SingleInstanceIsMadeOnFirstRequestAndShared) {
  binder.Bind<IGreeter>().To<Greeter>().ToSingleton();
  // Without To, the key type itself is the one that gets made.
  binder.Bind<Counter>().ToSingleton();
  // Binding alone constructs nothing.
  EXPECT_EQ(Counter::made, 0);
  auto first = binder.GetInstance<Counter>();
  EXPECT_EQ(binder.GetInstance<Counter>(), first);
  EXPECT_EQ(Counter::made, 1);
  EXPECT_EQ(binder.GetInstance<IGreeter>()->Greet(), "hello");
}

TEST_F(BinderTest, PlainBindingMakesANewInstancePerRequest) {
  binder.Bind<Counter>();
  // Both pointers live until the comparison is done, so the second object cannot reuse the address
  // of the first.
  EXPECT_NE(binder.GetInstance<Counter>(), binder.GetInstance<Counter>());
  EXPECT_EQ(Counter::made, 2);
}

TEST_F(BinderTest, ValuesAreReturnedAsGivenAndNamesKeepBindingsApart) {
  std::string plain = "plain";
  binder.Bind<std::string>().ToValue(plain);
  binder.Bind<std::string>().ToValue(std::make_shared<std::string>("remote")).ToName("Remote");
  // A value bound by reference is handed out as the caller's own object, not a copy, so it must
  // live as long as the binding is used.
  EXPECT_EQ(binder.GetInstance<std::string>().get(), &plain);
  EXPECT_EQ(*binder.GetInstance<std::string>("Remote"), "remote");
  EXPECT_TRUE(binder.HasBinding<std::string>("Remote"));
  EXPECT_FALSE(binder.HasBinding<std::string>("Local"));
}

TEST_F(BinderTest, MissingBindingNamesTheKeyTypeAndName) {
  try {
    binder.GetInstance<IGreeter>("Online");
    FAIL() << "expected a BindingError";
  } catch (const BindingError& error) {
    // The whole message is compared, including the advice on where to bind, so a change of wording
    // has to be made here too.
    EXPECT_STREQ(error.what(),
                 "No binding for di::(anonymous namespace)::IGreeter named \"Online\"; bind it in an installer listed "
                 "before this module in app/module_list.cpp");
  }
  EXPECT_THROW(binder.GetInstance<Counter>(), BindingError);
}

TEST_F(BinderTest, InjectionFillsMembersInOrderThenPostConstructWithoutConstructing) {
  binder.Bind<IGreeter>().To<Greeter>().ToSingleton();
  binder.Bind<Counter>().ToSingleton();
  binder.Bind<std::string>().ToValue(std::make_shared<std::string>("Vorpelquist")).ToName("title");
  // The test owns this object; the binder fills its members and calls PostConstruct, but does not
  // make it.
  Consumer consumer;
  binder.InjectInto(consumer);
  EXPECT_EQ(consumer.postConstructs, 1);
  EXPECT_TRUE(consumer.filledBeforePostConstruct);
  // The string is bound under a name and not without one, so a lookup that ignored the member's
  // name would have failed.
  EXPECT_EQ(*consumer.title, "Vorpelquist");
}

TEST_F(BinderTest, ImplementationsAreInjectedWhenMade) {
  struct Service : Injectable {
    Inject<Counter> counter{this};
    bool ready = false;
    void PostConstruct() override { ready = counter.get() != nullptr; }
  };
  binder.Bind<Counter>().ToSingleton();
  binder.Bind<Service>().ToSingleton();
  // The counter is filled and PostConstruct has run before GetInstance returns the new object.
  EXPECT_TRUE(binder.GetInstance<Service>()->ready);
}

TEST_F(BinderTest, CrossContextBindingsAreSeenByEveryBinderSharingTheStore) {
  auto shared = std::make_shared<CrossContextBindings>();
  InjectionBinder first(shared);
  InjectionBinder second(shared);
  first.Bind<Counter>().ToSingleton().CrossContext();
  // The binding was declared on one binder, yet both return the same object, so the single
  // instance is shared along with the binding.
  EXPECT_EQ(second.GetInstance<Counter>(), first.GetInstance<Counter>());
  // The fixture's binder was not given this store.
  EXPECT_FALSE(binder.HasBinding<Counter>());
}

TEST_F(BinderTest, ALocalBindingShadowsAnotherContextsCrossContextOneWithoutErasingIt) {
  auto shared = std::make_shared<CrossContextBindings>();
  InjectionBinder owner(shared);
  InjectionBinder shadowing(shared);
  InjectionBinder other(shared);
  owner.Bind<std::string>().ToValue(std::make_shared<std::string>("cross")).CrossContext();
  // Goes into this binder's own bindings and leaves the store as it was, so the other two still
  // find "cross".
  shadowing.Bind<std::string>().ToValue(std::make_shared<std::string>("local"));
  EXPECT_EQ(*shadowing.GetInstance<std::string>(), "local");
  EXPECT_EQ(*owner.GetInstance<std::string>(), "cross");
  EXPECT_EQ(*other.GetInstance<std::string>(), "cross");
  // In its own context a key lives in one place: the owner's local binding replaces its cross one.
  owner.Bind<std::string>().ToValue(std::make_shared<std::string>("owner's own"));
  EXPECT_EQ(*owner.GetInstance<std::string>(), "owner's own");
  // Binding the key locally in its owner took it out of the shared store, so the other binders no
  // longer find it.
  EXPECT_FALSE(other.HasBinding<std::string>());
}

TEST_F(BinderTest, RebindingReplacesAndUnbindRemoves) {
  binder.Bind<std::string>().ToValue(std::make_shared<std::string>("old"));
  // Binding a key again is not an error; the later value wins.
  binder.Bind<std::string>().ToValue(std::make_shared<std::string>("new"));
  EXPECT_EQ(*binder.GetInstance<std::string>(), "new");
  binder.Unbind<std::string>();
  EXPECT_FALSE(binder.HasBinding<std::string>());
}

TEST_F(BinderTest, UsingAMemberBeforeInjectionIsAProgrammingFault) {
  Consumer consumer;
  // An empty member throws when it is used, so a forgotten injection shows itself as an exception.
  EXPECT_THROW(consumer.greeter->Greet(), std::logic_error);
}

TEST_F(BinderTest, FailedInjectionOfASingleInstanceIsNotKept) {
  struct Needy : Injectable {
    Inject<IGreeter> greeter{this};
  };
  binder.Bind<Needy>().ToSingleton();
  // The greeter is not bound yet, so filling the new object fails. Had that object been kept as
  // the single instance, the next request would return it with its member still empty.
  EXPECT_THROW(binder.GetInstance<Needy>(), BindingError);
  binder.Bind<IGreeter>().To<Greeter>();
  EXPECT_EQ(binder.GetInstance<Needy>()->greeter->Greet(), "hello");
}

TEST_F(BinderTest, AnOptionalMemberIsFilledWhenBoundAndLeftEmptyOtherwise) {
  struct Open : Injectable {
    OptionalInject<IGreeter> greeter{this};
    OptionalInject<IGreeter> named{this, "loud"};
  };
  Open before;
  binder.InjectInto(before);  // nothing bound: no error
  EXPECT_FALSE(before.greeter);
  binder.Bind<IGreeter>().To<Greeter>().ToSingleton();
  Open after;
  binder.InjectInto(after);
  ASSERT_TRUE(after.greeter);
  EXPECT_EQ(after.greeter.get()->Greet(), "hello");
  // The optional member holds the same shared instance that a direct request returns.
  EXPECT_EQ(after.greeter.shared(), binder.GetInstance<IGreeter>());
  EXPECT_FALSE(after.named);  // its name is not bound
  EXPECT_FALSE(before.greeter);  // filled at injection only
}

TEST_F(BinderTest, LazyMemberResolvesOnFirstUse) {
  struct Late : Injectable {
    LazyInject<IGreeter> greeter{this};
  };
  Late late;
  // Injection does not look the key up, so the binding may be declared later, as it is below.
  binder.InjectInto(late);  // nothing bound yet, and no error
  EXPECT_FALSE(late.greeter.IsResolved());
  binder.Bind<IGreeter>().To<Greeter>().ToSingleton();
  EXPECT_EQ(late.greeter->Greet(), "hello");
  EXPECT_TRUE(late.greeter.IsResolved());
}

TEST_F(BinderTest, ALazyMemberOutlivingItsBinderKeepsWhatItResolvedAndResolvesNothingNew) {
  struct Late : Injectable {
    LazyInject<IGreeter> greeter{this};
    LazyInject<Counter> counter{this};
  };
  Late late;
  {
    InjectionBinder gone;
    gone.Bind<IGreeter>().To<Greeter>().ToSingleton();
    gone.Bind<Counter>().ToSingleton();
    gone.InjectInto(late);
    // Using the member here resolves it while the binder exists, and it then keeps the instance
    // after the binder has gone.
    EXPECT_EQ(late.greeter->Greet(), "hello");
  }
  EXPECT_EQ(late.greeter->Greet(), "hello");
  // This member was never used in the block, so nothing was resolved. The binder is gone, and the
  // lookup ends in a BindingError.
  EXPECT_THROW(late.counter.get(), BindingError);
}

}  // namespace
}  // namespace di
