/*
 * Checks a dependency container through a shared text log: the helper types append a line when
 * they are made, injected, disposed or deleted, so a test can compare whole lifetimes in order.
 * Most tests register types or instances with a builder, build a root scope, open child scopes
 * under it, resolve through some of them and then dispose or drop a scope. Two properties recur:
 * singletons appear at first resolve in the scope that registers them, and teardown runs in
 * reverse, children before parents. The later tests put resolves and disposals inside
 * constructors, Inject and build callbacks, where the container is in the middle of its own work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"

namespace {

using engine::Container;
using engine::ContainerBuilder;
using engine::IObjectResolver;
using engine::Lifetime;

// Points at the running fixture's log. The helper types write through it without a null check, so
// they may be made and destroyed only between SetUp and TearDown.
std::vector<std::string>* gLog = nullptr;

namespace game {
struct IUserData {
  virtual ~IUserData() = default;
  virtual std::string FileName() const = 0;
};
struct UserDataDefault : IUserData {
  std::string FileName() const override { return "wv_dft"; }
};
struct UserDataItem : IUserData {
  std::string FileName() const override { return "wv_itm"; }
};
// No test registers this type, so it stands for the failed lookup: null, an empty list or an
// exception, depending on the call.
struct Missing {};
}  // namespace game

struct Clock {
  Clock() { gLog->push_back("make Clock"); }
  ~Clock() { gLog->push_back("delete Clock"); }
};
// Takes the resolver in its constructor, as the factories do.
struct Factory {
  // The member initializer resolves Clock before the body logs, so "make Clock" precedes "make
  // Factory" even when Factory is what was asked for.
  explicit Factory(IObjectResolver& r) : clock(r.Resolve<Clock>()) { gLog->push_back("make Factory"); }
  void Dispose() { gLog->push_back("dispose Factory"); }
  ~Factory() { gLog->push_back("delete Factory"); }
  // A plain reference into the container: it stays valid only while the Clock lives, which is why
  // a Factory has to be torn down before its Clock.
  Clock& clock;
};
struct Processor : engine::IInjectable {
  void Inject(IObjectResolver& r) override {
    // Keeps the address of the resolver so that a test can tell which scope did the injecting.
    injectedWith = &r;
    gLog->push_back("inject Processor");
  }
  IObjectResolver* injectedWith = nullptr;
};

class ContainerTest : public ::testing::Test {
 protected:
  // The containers are locals of the test bodies and are destroyed before TearDown runs, so what
  // they log while dying still reaches a live vector.
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
};

TEST_F(ContainerTest, SingletonsAreMadeOnFirstResolveOncePerScopeAndDisposedInReverse) {
  ContainerBuilder builder;
  builder.Register<Clock>(Lifetime::Singleton);
  builder.Register<Factory>(Lifetime::Singleton);
  builder.Register<Processor>(Lifetime::Singleton);
  auto root = builder.Build();
  EXPECT_TRUE(log.empty());  // nothing made before it is asked for

  // The child registers nothing, so whatever it resolves has to come from the root.
  auto child = root->CreateScope([](ContainerBuilder&) {});
  Factory& viaChild = child->Resolve<Factory>();
  EXPECT_EQ(&viaChild, &root->Resolve<Factory>());
  EXPECT_EQ(&viaChild.clock, &root->Resolve<Clock>());
  Processor& processor = child->Resolve<Processor>();
  EXPECT_EQ(processor.injectedWith, root.get());  // made and injected by the scope that registers it
  EXPECT_EQ(log, (std::vector<std::string>{"make Clock", "make Factory", "inject Processor"}));

  log.clear();
  root->Dispose();
  EXPECT_TRUE(child->IsDisposed());
  // Clock was finished first, inside Factory's constructor, so it goes last. It has no Dispose
  // method and leaves just a delete line; Processor logs nothing on its way out.
  EXPECT_EQ(log, (std::vector<std::string>{"dispose Factory", "delete Factory", "delete Clock"}));
  // A disposed scope answers null here instead of making a second Clock.
  EXPECT_EQ(root->TryResolve<Clock>(), nullptr);
}

// A factory that hands out shared handles to itself (as the squad's factory does to its units).
struct SharedFactory : std::enable_shared_from_this<SharedFactory> {
  void Dispose() { gLog->push_back("dispose SharedFactory"); }
  ~SharedFactory() { gLog->push_back("delete SharedFactory"); }
};

TEST_F(ContainerTest, ASingletonThatSharesItselfOutlivesItsScopeWhileHeld) {
  ContainerBuilder builder;
  builder.Register<SharedFactory>(Lifetime::Singleton);
  auto container = builder.Build();
  // shared_from_this works only on an object already owned by a shared_ptr and throws
  // std::bad_weak_ptr otherwise, so this line also checks how the container holds its singletons.
  std::shared_ptr<SharedFactory> held = container->Resolve<SharedFactory>().shared_from_this();
  container->Dispose();
  // Dispose is called on time although the object is still held; just the deletion waits for the
  // last handle. A holder can therefore be left with an object that has already been disposed.
  EXPECT_EQ(log, (std::vector<std::string>{"dispose SharedFactory"}));
  held.reset();
  EXPECT_EQ(log.back(), "delete SharedFactory");
}

TEST_F(ContainerTest, ASingletonRegisteredAgainInAChildIsItsOwn) {
  ContainerBuilder builder;
  builder.Register<Clock>(Lifetime::Singleton);
  auto root = builder.Build();
  auto child = root->CreateScope([](ContainerBuilder& b) { b.Register<Clock>(Lifetime::Singleton); });
  // Both resolves make a Clock, one in each scope. The log is cleared next so that the single
  // delete line below can be pinned on the child.
  EXPECT_NE(&child->Resolve<Clock>(), &root->Resolve<Clock>());
  log.clear();
  child.reset();  // destroying a scope disposes it; the parent keeps its own
  EXPECT_EQ(log, (std::vector<std::string>{"delete Clock"}));
  EXPECT_NE(root->TryResolve<Clock>(), nullptr);
}

TEST_F(ContainerTest, InstancesUnderClassAndInterfacesAndSeveralUnderOne) {
  // These two live on the stack and are registered by reference, so the container must hand out
  // these very objects and must not delete them.
  game::UserDataDefault dft;
  game::UserDataItem itm;
  auto shared = std::make_shared<game::UserDataItem>();
  ContainerBuilder builder;
  builder.RegisterInstance(dft).As<game::IUserData>().AsSelf();
  builder.RegisterInstance(itm).As<game::IUserData>().AsSelf();
  builder.RegisterInstance(shared).As<game::IUserData>();  // only as the interface
  auto root = builder.Build();

  EXPECT_EQ(&root->Resolve<game::UserDataDefault>(), &dft);
  // The shared item is also a UserDataItem and was registered later, but not under its own class,
  // so it does not displace itm here.
  EXPECT_EQ(&root->Resolve<game::UserDataItem>(), &itm);
  EXPECT_EQ(&root->Resolve<game::IUserData>(), shared.get());  // the last registration
  std::vector<std::string> files;
  for (game::IUserData* data : root->ResolveAll<game::IUserData>()) files.push_back(data->FileName());
  // ResolveAll keeps registration order: dft, itm, then the shared item, whose class gives the
  // same name as itm's.
  EXPECT_EQ(files, (std::vector<std::string>{"wv_dft", "wv_itm", "wv_itm"}));
  EXPECT_TRUE(root->ResolveAll<game::Missing>().empty());

  std::weak_ptr<game::UserDataItem> watch = shared;
  shared.reset();
  EXPECT_FALSE(watch.expired());  // the scope shares ownership
  root->Dispose();
  EXPECT_TRUE(watch.expired());
}

TEST_F(ContainerTest, ChildScopesResolveFromParentsAndTheNearestWins) {
  game::UserDataDefault appData, planetData;
  ContainerBuilder builder;
  // With neither As nor AsSelf, an instance is found under its own class.
  builder.RegisterInstance(appData);
  builder.Register<Clock>(Lifetime::Singleton);
  auto app = builder.Build();
  auto scene = app->CreateScope([](ContainerBuilder&) {});
  auto planet = scene->CreateScope([&](ContainerBuilder& b) { b.RegisterInstance(planetData); });
  EXPECT_EQ(planet->Parent(), scene.get());
  EXPECT_EQ(&planet->Resolve<game::UserDataDefault>(), &planetData);
  EXPECT_EQ(&scene->Resolve<game::UserDataDefault>(), &appData);
  // The two arguments may be evaluated in either order; whichever call comes first makes the
  // Clock, and the other must find that same one.
  EXPECT_EQ(planet->TryResolve<Clock>(), app->TryResolve<Clock>());
  EXPECT_EQ(app->TryResolve<game::Missing>(), nullptr);
  EXPECT_EQ(planet->TryResolve<game::Missing>(), nullptr);
}

TEST_F(ContainerTest, ResolverHandlesEndWithTheirScope) {
  game::UserDataDefault appData;
  ContainerBuilder builder;
  builder.RegisterInstance(appData);
  auto app = builder.Build();
  auto scene = app->CreateScope([](ContainerBuilder&) {});
  auto planet = scene->CreateScope([](ContainerBuilder&) {});
  const engine::ResolverRef fromScene = scene->Handle();
  const engine::ResolverRef fromPlanet = planet->Handle();
  ASSERT_TRUE(fromScene);
  EXPECT_EQ(fromScene.get(), scene.get());
  // The handle leads to planet, which has no registration of its own, so the lookup climbs through
  // scene to app.
  EXPECT_EQ(&fromPlanet.get()->Resolve<game::UserDataDefault>(), &appData);

  // Disposing a scope ends its handles and those of its children; a handle taken afterwards is empty.
  scene->Dispose();
  EXPECT_FALSE(fromScene);
  EXPECT_FALSE(fromPlanet);
  EXPECT_EQ(scene->Handle(), nullptr);
  // Disposal spreads down to children, not up to the parent.
  EXPECT_TRUE(app->Handle());

  // A handle outlives the scope itself, and then reads as empty (no dangling pointer).
  const engine::ResolverRef fromApp = app->Handle();
  planet.reset();
  scene.reset();
  // Nothing has disposed app explicitly; destroying it is enough to empty its handle.
  app.reset();
  EXPECT_EQ(fromApp.get(), nullptr);
  EXPECT_EQ(engine::ResolverRef(), nullptr);
}

TEST_F(ContainerTest, ErrorsNameTheType) {
  ContainerBuilder builder;
  auto root = builder.Build();
  auto child = root->CreateScope({});
  try {
    (void)child->Resolve<game::Missing>();
    FAIL() << "no error";
  } catch (const engine::ResolveError& e) {
    // The lookup starts in the child and fails in the root as well; the message must still carry
    // the type's name with its namespace.
    EXPECT_NE(std::string(e.what()).find("game::Missing"), std::string::npos) << e.what();
  }
  child->Dispose();
  EXPECT_THROW((void)child->Resolve<Clock>(), engine::ResolveError);
  EXPECT_EQ(child->TryResolve<Clock>(), nullptr);
}

TEST_F(ContainerTest, CircularSingletonsFailInsteadOfRecursing) {
  struct Loop {
    // Asks for the type while its one instance is still under construction. Unless the container
    // notices that, each constructor would start another until the stack ran out.
    explicit Loop(IObjectResolver& r) { (void)r.Resolve<Loop>(); }
  };
  ContainerBuilder builder;
  builder.Register<Loop>(Lifetime::Singleton);
  auto root = builder.Build();
  try {
    (void)root->Resolve<Loop>();
    FAIL() << "no error";
  } catch (const engine::ResolveError& e) {
    EXPECT_NE(std::string(e.what()).find("circular"), std::string::npos) << e.what();
  }
}

TEST_F(ContainerTest, BuildCallbacksRunInRegistrationOrderWithTheBuiltScope) {
  ContainerBuilder builder;
  builder.Register<Clock>(Lifetime::Singleton);
  // Filled in by the callback during Build, before the caller has the root in hand; the comparison
  // afterwards shows that both are the same scope.
  IObjectResolver* seen = nullptr;
  builder.RegisterBuildCallback([&](IObjectResolver& r) {
    log.push_back("first");
    seen = &r;
    (void)r.Resolve<Clock>();
  });
  builder.RegisterBuildCallback([&](IObjectResolver&) { log.push_back("second"); });
  auto root = builder.Build();
  EXPECT_EQ(seen, root.get());
  auto child = root->CreateScope([&](ContainerBuilder& b) {
    b.RegisterBuildCallback(
        [&](IObjectResolver& r) { log.push_back(&r == root.get() ? "child with root" : "child"); });
  });
  // "make Clock" sits between the two callbacks because the first one resolves it, so the scope is
  // already usable at that point. "first" and "second" appear once: opening a child does not run
  // the root's callbacks again.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "make Clock", "second", "child"}));
}

TEST_F(ContainerTest, DisposalGoesChildrenFirstNewestFirst) {
  struct Named {
    explicit Named(IObjectResolver&) {}
    void Dispose() { gLog->push_back(name); }
    std::string name;
  };
  auto scopeWith = [](std::string name) {
    // The name is captured by value because the returned function, and the callback it registers,
    // run after scopeWith's own argument is gone.
    return [name](ContainerBuilder& b) {
      b.Register<Named>(Lifetime::Singleton);
      // Singletons are lazy, so this resolve is what makes the scope's Named at all; without it
      // the disposal would log nothing. Each scope finds its own registration first, so each gets
      // its own name.
      b.RegisterBuildCallback([name](IObjectResolver& r) { r.Resolve<Named>().name = name; });
    };
  };
  ContainerBuilder builder;
  scopeWith("app")(builder);
  auto app = builder.Build();
  auto first = app->CreateScope(scopeWith("first"));
  auto grandchild = first->CreateScope(scopeWith("grandchild"));
  auto second = app->CreateScope(scopeWith("second"));
  app->Dispose();
  // Of app's children, second is newer and goes first. Then comes first, which has to dispose
  // grandchild before itself, and app closes the list.
  EXPECT_EQ(log, (std::vector<std::string>{"second", "grandchild", "first", "app"}));
  first.reset();  // owners letting go later is harmless
  grandchild.reset();
}

// A singleton whose Inject disposes a scope in the middle of being made: the resolve that made it
// reports the scope as disposed, and the singleton is deleted once, after the resolve returned.
struct SelfDisposer : engine::IInjectable {
  // Static because the container constructs the object itself, which leaves the test no
  // constructor argument to pass the scope through. It must be set before the resolve.
  static Container* target;
  void Inject(IObjectResolver&) override {
    gLog->push_back("inject SelfDisposer");
    // The object is still running its own Inject here, so the disposal must put off deleting it;
    // the log line after this call shows that it is still alive.
    target->Dispose();
    gLog->push_back("still injecting");
  }
  ~SelfDisposer() override { gLog->push_back("delete SelfDisposer"); }
};
Container* SelfDisposer::target = nullptr;

TEST_F(ContainerTest, ASingletonWhoseInjectDisposesAScopeIsNotHandedOut) {
  struct Case {
    const char* name;
    bool registeredInChild;  // else in the root
    bool disposeRoot;        // else the child
    bool resolveFromChild;
    bool throwing;  // Resolve, else TryResolve
  };
  const std::vector<Case> cases = {
      {"own scope, TryResolve", false, true, false, false},
      {"own scope, Resolve", false, true, false, true},
      {"own scope, resolved from a child", false, true, true, false},
      {"the parent of its scope", true, true, true, false},
      {"the child it is resolved from", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    ContainerBuilder builder;
    if (!c.registeredInChild) builder.Register<SelfDisposer>(Lifetime::Singleton);
    builder.Register<Clock>(Lifetime::Singleton);
    auto root = builder.Build();
    auto child = root->CreateScope([&](ContainerBuilder& b) {
      if (c.registeredInChild) b.Register<SelfDisposer>(Lifetime::Singleton);
    });
    // Has to follow the creation of both scopes and precede the resolve, since Inject uses the
    // pointer at once.
    SelfDisposer::target = c.disposeRoot ? root.get() : child.get();
    Container& from = c.resolveFromChild ? *child : *root;
    if (c.throwing) {
      EXPECT_THROW((void)from.Resolve<SelfDisposer>(), engine::ResolveError);
    } else {
      EXPECT_EQ(from.TryResolve<SelfDisposer>(), nullptr);
    }
    EXPECT_TRUE(SelfDisposer::target->IsDisposed());
    EXPECT_TRUE(child->IsDisposed());
    // Clock is registered in the root, which is still live in the last case. The disposed child
    // must answer null all the same and not pass the request on to its parent.
    EXPECT_EQ(child->TryResolve<Clock>(), nullptr);
    // The singleton goes with its own scope, and only after its Inject has returned.
    std::vector<std::string> expected = {"inject SelfDisposer", "still injecting"};
    // In the last case the singleton belongs to the root and just the child is disposed, so it
    // survives and no delete line is expected by this point.
    if (c.disposeRoot || c.registeredInChild) expected.push_back("delete SelfDisposer");
    EXPECT_EQ(log, expected);
  }
}

// B's Inject resolves A: A is complete before B, so B (which uses A) goes first at disposal, and
// a chain through injection unwinds in the reverse order of completion.
TEST_F(ContainerTest, SingletonsMadeInsideAnotherOnesInjectAreDisposedAfterIt) {
  struct Named : engine::IInjectable {
    explicit Named(std::string n, std::function<void(IObjectResolver&)> use = {})
        : name(std::move(n)), uses(std::move(use)) {}
    void Inject(IObjectResolver& r) override {
      // A passes no function, so its Inject does nothing; B and C use theirs to pull in the
      // singleton they depend on.
      if (uses) uses(r);
    }
    void Dispose() { gLog->push_back("dispose " + name); }
    std::string name;
    std::function<void(IObjectResolver&)> uses;
  };
  struct A : Named {
    A() : Named("A") {}
  };
  struct B : Named {
    B() : Named("B", [](IObjectResolver& r) { (void)r.Resolve<A>(); }) {}
  };
  struct C : Named {
    C() : Named("C", [](IObjectResolver& r) { (void)r.Resolve<B>(); }) {}
  };
  // One order of resolving and the disposal it must lead to. For "B first", B is constructed, its
  // Inject makes and completes A, and then B completes. Undoing completion gives B, A; undoing
  // construction would give A, B and take A away while B still depends on it.
  struct Order {
    const char* name;
    std::function<void(Container&)> resolve;
    std::vector<std::string> disposal;
  };
  const std::vector<Order> orders = {
      {"B first", [](Container& r) { (void)r.Resolve<B>(); }, {"dispose B", "dispose A"}},
      {"A then B",
       [](Container& r) { (void)r.Resolve<A>(), (void)r.Resolve<B>(); },
       {"dispose B", "dispose A"}},
      {"C first", [](Container& r) { (void)r.Resolve<C>(); }, {"dispose C", "dispose B", "dispose A"}},
      {"B then C",
       [](Container& r) { (void)r.Resolve<B>(), (void)r.Resolve<C>(); },
       {"dispose C", "dispose B", "dispose A"}},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    log.clear();
    ContainerBuilder builder;
    builder.Register<A>(Lifetime::Singleton);
    builder.Register<B>(Lifetime::Singleton);
    builder.Register<C>(Lifetime::Singleton);
    auto root = builder.Build();
    // In "A then B" the A made by the first call is reused by B's Inject, so each name still turns
    // up once in the log.
    o.resolve(*root);
    root->Dispose();
    EXPECT_EQ(log, o.disposal);
  }
}

}  // namespace
