/*
 * Checks which service calls SDKController makes, and in what order, by installing fakes that
 * append a line of text to one shared list. Creating the controller already starts the services,
 * so the fixture installs the fakes before a test first asks for SDKController::Instance(). The
 * social fake keeps the handlers it is given, which lets a test decide when initialisation ends or
 * the game is hidden. Tests that care about later calls clear the list after the controller
 * exists. The last test stands apart and checks the video request decision against overridden
 * device state.
 */
#include "game/core/services/sdk_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/attribution.h"
#include "engine/services/device.h"
#include "engine/services/service_settings.h"
#include "engine/services/social.h"
#include "engine/time/time.h"
#include "game/core/services/attribution_callback.h"

namespace {

namespace fs = std::filesystem;
using engine::ServiceLabels;

// Every call any fake service receives, in order.
std::vector<std::string> calls;

// Each Event overload writes its own prefix, so the list shows which one the controller chose and
// not just that an event was sent.
class RecordingAnalytics : public engine::Analytics {
 public:
  void Start(const std::string& key, const std::string& channel) override { calls.push_back("analytics.Start " + key + " " + channel); }
  void Event(const std::string& id) override { calls.push_back("analytics.Event " + id); }
  void Event(const std::string& id, const ServiceLabels& l) override {
    calls.push_back("analytics.EventLabels " + id + " " + engine::FormatServiceLabels(l));
  }
  void Event(const std::string& id, const ServiceLabels& l, int v) override {
    calls.push_back("analytics.EventValue " + id + " " + engine::FormatServiceLabels(l) + " " + std::to_string(v));
  }
  void SetUserLevel(int level) override { calls.push_back("analytics.SetUserLevel " + std::to_string(level)); }
  void StartLevel(const std::string& l) override { calls.push_back("analytics.StartLevel " + l); }
  void FinishLevel(const std::string& l) override { calls.push_back("analytics.FinishLevel " + l); }
  void FailLevel(const std::string& l) override { calls.push_back("analytics.FailLevel " + l); }
  std::string TestDeviceInfo() override { return "info"; }
  std::string TestDeviceMac() override { return "mac"; }
};

// GetDeviceId() returns a fixed text unlike the engine's own device identifier, so the expected
// list can tell the customer user id, taken from this service, from the Android id, taken from
// engine::Device.
class RecordingAttribution : public engine::Attribution {
 public:
  void SetDevKey(const std::string& k) override { calls.push_back("attribution.SetDevKey " + k); }
  std::string GetDeviceId() override { calls.push_back("attribution.GetDeviceId"); return "service-device-id"; }
  void SetCustomerUserId(const std::string& id) override { calls.push_back("attribution.SetCustomerUserId " + id); }
  void SetAppId(const std::string& id) override { calls.push_back("attribution.SetAppId " + id); }
  void Start(const std::string& k, const std::string& cb) override { calls.push_back("attribution.Start " + k + " " + cb); }
  void SetAndroidId(const std::string& id) override { calls.push_back("attribution.SetAndroidId " + id); }
  void TrackRichEvent(const std::string& n, const ServiceLabels& v) override {
    calls.push_back("attribution.TrackRichEvent " + n + " " + engine::FormatServiceLabels(v));
  }
};

// Init() records the call and stores the handlers without running them, as a service that answers
// later would. The answer comes when a test calls Finish() or onHide.
class RecordingSocial : public engine::Social {
 public:
  // What IsInitialized() answers. Set it before the controller is created to take the path that
  // skips Init().
  bool initialized = false;
  bool completeInit = true;  // what the service reports once its initialisation ends
  // Both handlers are filled by Init(), so a controller must have been created before a test calls
  // them.
  InitHandler onInit;
  HideHandler onHide;
  bool IsInitialized() override { return initialized; }
  void Init(InitHandler i, HideHandler h) override {
    calls.push_back("social.Init");
    onInit = std::move(i);
    onHide = std::move(h);
  }
  // The flag is set before the handler runs: the handler takes no argument, so the controller has
  // to ask IsInitialized() whether initialisation succeeded.
  void Finish() {
    initialized = completeInit;
    onInit();
  }
  void ActivateApp() override { calls.push_back("social.ActivateApp"); }
  // The value is noted by its presence alone, as " value"; its number is not recorded.
  void LogAppEvent(const std::string& n, std::optional<float> v, const ServiceLabels& p) override {
    calls.push_back("social.LogAppEvent " + n + (v ? " value" : "") + " " + engine::FormatServiceLabels(p));
  }
};

// No " value" stands between the name and the labels, so a match also requires that the event was
// sent without a value.
const std::string kTutorialEvent =
    "social.LogAppEvent CompletedTutorial {ContentId=tutorial_step_1, Description=First step in the tutorial, "
    "clicking the first button!, Success=1}";

class SDKControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    calls.clear();
    dir_ = fs::temp_directory_path() / ("sdk_test_" + engine::NewGuidText());
    fs::create_directories(dir_);
    ASSERT_TRUE(engine::Prefs::Open(dir_ / "prefs.db"));
    // The controller lives on a game object that this reset destroys, so the next Instance()
    // builds a new one and starts the services afresh.
    engine::SceneManager::Reset();
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    engine::SceneManager::StepFrame();
    engine::Analytics::Install(std::make_unique<RecordingAnalytics>());
    engine::Attribution::Install(std::make_unique<RecordingAttribution>());
    auto social = std::make_unique<RecordingSocial>();
    // The raw pointer is taken before the move empties the unique_ptr. It does not own the fake
    // and is good only while that fake stays installed.
    social_ = social.get();
    engine::Social::Install(std::move(social));
  }
  void TearDown() override {
    // The controller goes first, while the services and the preferences it uses are still in
    // place.
    engine::SceneManager::Reset();
    engine::Analytics::Install(nullptr);
    engine::Attribution::Install(nullptr);
    engine::Social::Install(nullptr);
    engine::Prefs::Close();
    // Undoes the time scale that the hide handler may have left at 0, which would otherwise reach
    // the next test.
    engine::Time::Reset();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  RecordingSocial* social_ = nullptr;
};

TEST_F(SDKControllerTest, FirstReportStartsTheThreeServicesInOrderAndOnlyOnce) {
  using engine::ServiceSettings;
  // The keys must be stored before the controller's first use, because that is when the services
  // are started with them.
  engine::Prefs::SetString(ServiceSettings::StoreKey(ServiceSettings::kAnalyticsAppKey), "0123456789abcdef01234567");
  engine::Prefs::SetString(ServiceSettings::StoreKey(ServiceSettings::kAttributionDevKey), "devkeydevkeydevkey1234");
  engine::Prefs::SetString(ServiceSettings::StoreKey(ServiceSettings::kAttributionCallbackObject), "AttributionCallback");
  const std::string deviceId = engine::Device::UniqueIdentifier();

  // This one call creates the controller, starts the services and then forwards the level, so the
  // report itself is the last entry expected.
  SDKController::Instance().SetUserLevel(3);
  // No social.ActivateApp appears, because the fake has accepted Init() but has not finished it
  // yet.
  const std::vector<std::string> expected = {
      "social.Init",
      "attribution.SetDevKey devkeydevkeydevkey1234",
      "attribution.GetDeviceId",
      "attribution.SetCustomerUserId service-device-id",
      "attribution.SetAppId skywar",
      "attribution.Start devkeydevkeydevkey1234 AttributionCallback",
      "attribution.SetAndroidId " + deviceId,
      "analytics.Start 0123456789abcdef01234567 Google Play",
      "analytics.SetUserLevel 3",
  };
  EXPECT_EQ(calls, expected);

  engine::GameObject* go = SDKController::Instance().gameObject();
  EXPECT_EQ(go->name, "SDKController");
  EXPECT_NE(go->GetComponent<AttributionCallbackReceiver>(), nullptr);
  EXPECT_NE(go->transform().Find("AttributionCallback"), nullptr);

  calls.clear();
  SDKController::Instance().LogEvent("9");
  // Replacing the scene between two events would expose a controller that is destroyed and
  // rebuilt: the start calls would then show up between "9" and "10".
  engine::SceneManager::LoadScene("Empty");
  engine::SceneManager::StepFrame();
  SDKController::Instance().LogEvent("10");
  EXPECT_EQ(calls, (std::vector<std::string>{"analytics.Event 9", "analytics.Event 10"}));
  EXPECT_EQ(SDKController::Instance().gameObject(), go);  // kept across the load
}

TEST_F(SDKControllerTest, SocialEventIsSentOnceItsInitialisationCompletes) {
  SDKController& sdk = SDKController::Instance();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), kTutorialEvent), 0);
  calls.clear();
  // Sets initialized to true and runs the stored handler, which activates the app first and then
  // sends the tutorial event.
  social_->Finish();
  EXPECT_EQ(calls, (std::vector<std::string>{"social.ActivateApp", kTutorialEvent}));
  (void)sdk;
}

TEST_F(SDKControllerTest, FailedSocialInitialisationIsLoggedAndSendsNothing) {
  engine::Log::Capture log;
  SDKController::Instance();
  calls.clear();
  // Finish() still runs the handler, but IsInitialized() stays false, which is how the controller
  // learns of the failure.
  social_->completeInit = false;
  social_->Finish();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Failed to Initialize the social-network service"));
}

TEST_F(SDKControllerTest, AlreadyInitialisedSocialServiceIsActivatedAtOnce) {
  social_->initialized = true;
  SDKController::Instance();
  // Guards the two indexed reads below. Just the first two entries are compared, as the other
  // services' start calls may follow them.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "social.ActivateApp");
  EXPECT_EQ(calls[1], kTutorialEvent);
}

TEST_F(SDKControllerTest, ReportsReachTheRightServiceCalls) {
  SDKController& sdk = SDKController::Instance();
  calls.clear();
  sdk.LogEvent("20");
  // Labels and value pick the overload: labels alone give EventLabels, while a value without
  // labels gives EventValue with an empty set, "{}".
  sdk.LogEvent("3", SDKController::Labels{{"k", "v"}});
  sdk.LogEvent("4", std::nullopt, 2);
  sdk.StartLevel("7");
  // A result of 0 finishes the level; the other results tried, 1 and 7, both fail it.
  sdk.OutLevel("7", 0);
  sdk.OutLevel("7", 1);
  sdk.OutLevel("8", 7);
  sdk.trackRichEvent("buy", {{"a", "1"}});
  const std::vector<std::string> expected = {
      "analytics.Event 20",         "analytics.EventLabels 3 {k=v}", "analytics.EventValue 4 {} 2",
      "analytics.StartLevel 7",     "analytics.FinishLevel 7",       "analytics.FailLevel 7",
      "analytics.FailLevel 8",      "attribution.TrackRichEvent buy {a=1}",
  };
  EXPECT_EQ(calls, expected);
}

TEST_F(SDKControllerTest, HiddenGameFreezesAndShownGameRunsWhateverFrozeIt) {
  SDKController& sdk = SDKController::Instance();
  // The handler's argument says whether the game is shown, so false freezes time and true runs it.
  social_->onHide(false);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  engine::Time::setTimeScale(0);  // say the pause screen froze it too
  // The scale is set to 1 and not restored to what it was before hiding, so a freeze made
  // elsewhere is lifted as well.
  social_->onHide(true);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  (void)sdk;
}

TEST_F(SDKControllerTest, HandlersKeptByTheServiceOutliveADestroyedController) {
  SDKController::Instance();
  // Copies are kept to stand for a service that still holds the handlers after the controller has
  // gone.
  auto onInit = social_->onInit;
  auto onHide = social_->onHide;
  engine::SceneManager::Reset();  // the controller's object is gone
  EXPECT_FALSE(SDKController::HasInstance());
  calls.clear();
  // With this true, a handler that still reached a controller would activate the app and send the
  // tutorial event, so the empty list below proves something.
  social_->initialized = true;
  onInit();  // late answers reach no dead controller
  onHide(false);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The next use makes a new controller and starts the services again.
  SDKController::Instance().LogEvent("9");
  // The fake still reports itself initialised, so the new controller activates the app at once
  // instead of calling Init().
  EXPECT_EQ(calls.front(), "social.ActivateApp");
  EXPECT_EQ(calls.back(), "analytics.Event 9");
}

TEST_F(SDKControllerTest, DesktopServicesLogReportsWithoutKeys) {
  // With no fake installed, the engine's desktop services answer and write to the log. social_
  // must not be used from here on.
  engine::Analytics::Install(nullptr);
  engine::Attribution::Install(nullptr);
  engine::Social::Install(nullptr);
  using engine::ServiceSettings;
  // A key is stored so that the last check can show that its text never reaches the log.
  engine::Prefs::SetString(ServiceSettings::StoreKey(ServiceSettings::kAnalyticsAppKey), "0123456789abcdef01234567");
  engine::Log::Capture log;
  // Level 0 is reported like any other and not taken for a missing level.
  SDKController::Instance().SetUserLevel(0);
  SDKController::Instance().LogEvent("11");
  EXPECT_TRUE(log.Contains("analytics: user level 0"));
  EXPECT_TRUE(log.Contains("analytics: event 11"));
  EXPECT_TRUE(log.Contains("social: app event CompletedTutorial"));
  EXPECT_FALSE(log.Contains("0123456789abcdef01234567"));
}

}  // namespace

#include "game/core/services/video_ads.h"

namespace {

// The network matters on mobile alone: both desktop rows give WatchedAtOnce, with or without a
// connection.
TEST(VideoRequestGateTest, DesktopWatchesAtOncePhonesNeedANetwork) {
  const struct {
    bool mobile, network;
    VideoRequestGate gate;
  } cases[] = {
      {false, false, VideoRequestGate::WatchedAtOnce},
      {false, true, VideoRequestGate::WatchedAtOnce},
      {true, false, VideoRequestGate::NoNetwork},
      {true, true, VideoRequestGate::AskService},
  };
  for (auto c : cases) {
    engine::Device::OverrideMobile(c.mobile);
    engine::Device::OverrideNetworkReachable(c.network);
    EXPECT_EQ(CheckVideoRequest(), c.gate) << c.mobile << c.network;
  }
  // The overrides are global, so they are removed for later tests. The check after this then
  // relies on the host itself not being mobile.
  engine::Device::OverrideMobile(std::nullopt);
  engine::Device::OverrideNetworkReachable(std::nullopt);
  EXPECT_EQ(CheckVideoRequest(), VideoRequestGate::WatchedAtOnce);
  // Pins the number itself, so renumbering the results fails here.
  EXPECT_EQ(VideoAdResult::Rewarded, 2);
}

}  // namespace
