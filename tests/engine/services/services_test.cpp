/*
 * Runs the desktop versions of the service classes and checks what they log, store and report
 * back. The fixture gives every test a new preference store in its own temporary folder, an
 * emptied main dispatcher and a network state fixed to reachable, so results depend neither on the
 * machine's connection nor on earlier tests. Log lines are read through a capture, and rewarded
 * video results travel through the main dispatcher, so a test sees them only after it drains the
 * queue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/device.h"
#include "engine/services/rewarded_video.h"
#include "engine/services/service_settings.h"
#include "engine/services/social.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new GUID in the name keeps test runs going on at the same time out of each other's folder,
    // and the store inside starts without keys.
    dir_ = fs::temp_directory_path() / ("services_test_" + NewGuidText());
    fs::create_directories(dir_);
    ASSERT_TRUE(Prefs::Open(dir_ / "prefs.db"));
    Log::SetEchoToStderr(false);
    Dispatcher::Main().Clear();
    // Drops the instance an earlier test may have initialised; InitIsIdempotent relies on one that
    // has not logged its init line yet.
    RewardedVideoService::Install(nullptr);
    Device::OverrideNetworkReachable(true);
  }
  void TearDown() override {
    Device::OverrideNetworkReachable(std::nullopt);
    // Callbacks still queued may point at locals of the test that has just ended, so they are
    // dropped without being run.
    Dispatcher::Main().Clear();
    // Closed before the folder is removed, since some platforms refuse to delete a file that is
    // still open.
    Prefs::Close();
    Log::SetEchoToStderr(true);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(ServicesTest, AnalyticsLogsWhatItWouldSendButNeverTheKey) {
  const std::string key = "0123456789abcdef01234567";
  Prefs::SetString(ServiceSettings::StoreKey(ServiceSettings::kAnalyticsAppKey), key);
  Log::Capture log;
  DesktopAnalytics analytics;
  // The key goes the whole way from the store into Start, so the scan at the end covers a service
  // that really holds it; the start line says only that a key is set.
  analytics.Start(ServiceSettings::Get(ServiceSettings::kAnalyticsAppKey), "Google Play");
  analytics.Event("9");
  analytics.Event("3", {{"a", "b"}});
  analytics.Event("4", {}, 7);
  analytics.SetUserLevel(2);
  analytics.StartLevel("5");
  analytics.FinishLevel("5");
  analytics.FailLevel("6");

  EXPECT_TRUE(analytics.started());
  for (const char* line : {"analytics: start, channel Google Play, application key set", "analytics: event 9",
                           "analytics: event 3 {a=b}", "analytics: event 4 {} value 7", "analytics: user level 2",
                           "analytics: level start 5", "analytics: level finish 5", "analytics: level fail 6"})
    EXPECT_TRUE(log.Contains(line)) << line;
  for (const LogLine& l : log.Lines()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
}

TEST_F(ServicesTest, SettingsFallBackToEmptyBuildDefaults) {
  EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kAttributionDevKey), "");
  EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kAnalyticsAppKey), "");
  Prefs::SetString(ServiceSettings::StoreKey(ServiceSettings::kAttributionDevKey), "abcDEF1234567890abcDEF");
  // Get looks at the store again on a later call: a value written after the first read is seen by
  // the next.
  EXPECT_EQ(ServiceSettings::Get(ServiceSettings::kAttributionDevKey), "abcDEF1234567890abcDEF");
}

TEST_F(ServicesTest, AttributionNeverLogsTheDeveloperKey) {
  const std::string key = "abcDEF1234567890abcDEF";
  Log::Capture log;
  DesktopAttribution attribution;
  // The key is handed over by both ways in, so a line written by either one would be caught by the
  // scan below.
  attribution.SetDevKey(key);
  attribution.Start(key, "AttributionCallback");
  attribution.TrackRichEvent("purchase", {{"price", "3"}});
  EXPECT_TRUE(attribution.started());
  EXPECT_TRUE(log.Contains("attribution: start, developer key set, callback object \"AttributionCallback\""));
  EXPECT_TRUE(log.Contains("attribution: event purchase {price=3}"));
  for (const LogLine& l : log.Lines()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
}

TEST_F(ServicesTest, DeviceIdentifierIsAStoredGuidMadeOnce) {
  EXPECT_FALSE(Prefs::HasKey(Device::kUniqueIdentifierKey));
  const std::string id = Device::UniqueIdentifier();
  EXPECT_TRUE(IsGuidText(id)) << id;
  // The first call makes the id and writes it to the store at once, so later calls and later runs
  // find the same one.
  EXPECT_EQ(Prefs::GetString(Device::kUniqueIdentifierKey), id);
  EXPECT_EQ(Device::UniqueIdentifier(), id);

  // Kept across a restart of the store.
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir_ / "prefs.db"));
  EXPECT_EQ(Device::UniqueIdentifier(), id);

  // The attribution service's own id is another stored GUID.
  DesktopAttribution attribution;
  const std::string serviceId = attribution.GetDeviceId();
  EXPECT_TRUE(IsGuidText(serviceId));
  EXPECT_NE(serviceId, id);
  EXPECT_EQ(attribution.GetDeviceId(), serviceId);
}

TEST_F(ServicesTest, DesktopIsNeverAPhoneUnlessOverridden) {
  EXPECT_FALSE(Device::IsMobile());
  Device::OverrideMobile(true);
  EXPECT_TRUE(Device::IsMobile());
  // TearDown takes back the network override only, so this one has to be undone here or it would
  // reach later tests.
  Device::OverrideMobile(std::nullopt);
  EXPECT_FALSE(Device::IsMobile());
  Device::OverrideNetworkReachable(false);
  EXPECT_FALSE(Device::IsNetworkReachable());
}

TEST_F(ServicesTest, SocialInitCompletesAndLogsItsEvents) {
  Log::Capture log;
  DesktopSocial social;
  EXPECT_FALSE(social.IsInitialized());
  int completed = 0;
  social.Init([&] { completed++; }, [](bool) {});
  // Completion is called inside Init, with no drain needed, unlike the video results below.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(social.IsInitialized());
  social.LogAppEvent(Social::kCompletedTutorialEvent, std::nullopt, {{Social::kSuccessParam, "1"}});
  EXPECT_TRUE(log.Contains("social: app event CompletedTutorial {Success=1}"));
}

struct VideoResults {
  std::vector<std::pair<int, std::string>> got;
  RewardedVideoService::Callback Callback() {
    // The callback holds a plain pointer to this object, which must stay in place until the last
    // drain that can deliver a result.
    return [this](int code, const std::string& msg) { got.emplace_back(code, msg); };
  }
};

TEST_F(ServicesTest, VideoResultsArriveAtTheNextDrainNeverInsideTheCall) {
  RewardedVideoService& video = RewardedVideoService::Instance();
  VideoResults results;
  video.Init();
  video.SetCallback(results.Callback());
  EXPECT_FALSE(video.IsReady());
  video.Load();
  EXPECT_TRUE(results.got.empty());
  Dispatcher::Main().Drain();
  ASSERT_EQ(results.got.size(), 1u);
  EXPECT_EQ(results.got[0].first, Loaded);
  EXPECT_TRUE(video.IsReady());

  video.Show();
  // Show itself uses up the loaded video, before the drain reports the reward, so one Load pays
  // for one Show.
  EXPECT_FALSE(video.IsReady());
  Dispatcher::Main().Drain();
  ASSERT_EQ(results.got.size(), 2u);
  EXPECT_EQ(results.got[1].first, Rewarded);

  // Showing with nothing loaded reports nothing.
  video.Show();
  Dispatcher::Main().Drain();
  EXPECT_EQ(results.got.size(), 2u);
}

TEST_F(ServicesTest, VideoLoadFailsWithoutNetworkAndTheLastCallbackWins) {
  RewardedVideoService& video = RewardedVideoService::Instance();
  VideoResults first, second;
  video.SetCallback(first.Callback());
  Device::OverrideNetworkReachable(false);
  video.Load();
  video.SetCallback(second.Callback());  // registered before the drain: it gets the result
  Dispatcher::Main().Drain();
  EXPECT_TRUE(first.got.empty());
  ASSERT_EQ(second.got.size(), 1u);
  EXPECT_EQ(second.got[0].first, LoadFailed);
  EXPECT_FALSE(video.IsReady());
}

TEST_F(ServicesTest, InitIsIdempotent) {
  Log::Capture log;
  RewardedVideoService::Instance().Init();
  RewardedVideoService::Instance().Init();
  EXPECT_EQ(log.Count("rewarded video: init"), 1u);
}

}  // namespace
}  // namespace engine
