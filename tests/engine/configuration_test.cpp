/*
 * Checks which configuration and engine a thread sees while scopes open and close. Scopes nest on
 * their thread: ActiveConfiguration gives the innermost one, or null outside them, and
 * CurrentEngine follows that scope or else the default that SetEngine sets. The default outlasts a
 * test, so the last test, which expects fast at its start, needs the earlier ones to leave it so.
 */
#include <quilix/configuration.h>

#include <gtest/gtest.h>

#include <thread>

namespace quilix {
namespace {

TEST(ConfigurationScope, InnermostScopeHoldsAndEachExitRestoresTheOuter) {
  SetEngine(Engine::kFast);
  ASSERT_EQ(ActiveConfiguration(), nullptr);
  {
    const ConfigurationScope outer({.engine = Engine::kPlain, .gcd_threshold = 64});
    ASSERT_NE(ActiveConfiguration(), nullptr);
    EXPECT_EQ(ActiveConfiguration()->gcd_threshold, 64u);
    EXPECT_EQ(CurrentEngine(), Engine::kPlain);
    {
      const ConfigurationScope inner({.engine = Engine::kFast, .gcd_threshold = 0});
      EXPECT_EQ(ActiveConfiguration()->gcd_threshold, 0u);
      EXPECT_EQ(CurrentEngine(), Engine::kFast);
    }
    EXPECT_EQ(ActiveConfiguration()->gcd_threshold, 64u);
    EXPECT_EQ(CurrentEngine(), Engine::kPlain);
  }
  EXPECT_EQ(ActiveConfiguration(), nullptr);
  EXPECT_EQ(CurrentEngine(), Engine::kFast);
}

// A scope keeps its own copy, so the configuration it was made from may change or go.
TEST(ConfigurationScope, HoldsACopy) {
  Configuration c{.engine = Engine::kPlain, .gcd_threshold = 8};
  const ConfigurationScope scope(c);
  c = {.engine = Engine::kFast, .gcd_threshold = 99};
  EXPECT_EQ(CurrentEngine(), Engine::kPlain);
  EXPECT_EQ(ActiveConfiguration()->gcd_threshold, 8u);
}

TEST(ConfigurationScope, BelongsToItsThreadAlone) {
  SetEngine(Engine::kFast);
  const ConfigurationScope scope({.engine = Engine::kPlain, .gcd_threshold = 0});
  const Configuration sentinel;
  // Starts at an address that is not null, so a null afterwards shows that the thread ran and
  // stored it. The engine likewise starts as plain, the value not expected.
  const Configuration* seen = &sentinel;
  Engine engine = Engine::kPlain;
  std::thread other([&] {
    seen = ActiveConfiguration();
    engine = CurrentEngine();
  });
  // The join makes the thread's writes visible before they are read here.
  other.join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(engine, Engine::kFast);
  EXPECT_EQ(CurrentEngine(), Engine::kPlain);
}

TEST(DefaultEngine, IsFastAtStartAndFollowsSetEngineOutsideScopes) {
  EXPECT_EQ(CurrentEngine(), Engine::kFast);
  SetEngine(Engine::kPlain);
  EXPECT_EQ(CurrentEngine(), Engine::kPlain);
  {
    const ConfigurationScope scope({.engine = Engine::kFast});
    EXPECT_EQ(CurrentEngine(), Engine::kFast);
  }
  EXPECT_EQ(CurrentEngine(), Engine::kPlain);
  // Puts the default back for tests that run later in the same process.
  SetEngine(Engine::kFast);
}

}  // namespace
}  // namespace quilix
