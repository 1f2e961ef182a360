/*
 * Connects the game to the social, attribution and analytics services through one object that
 * survives scene loads. The first call to Instance creates it and starts the three services in
 * turn; later calls return the same object. The event and level methods keep no state of their own
 * and forward straight to the service singletons. Service keys come from the service settings.
 */
#include "game/core/services/sdk_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/attribution.h"
#include "engine/services/device.h"
#include "engine/services/service_settings.h"
#include "engine/services/social.h"
#include "engine/time/time.h"
#include "game/core/services/attribution_callback.h"

using engine::Analytics;
using engine::Attribution;
using engine::ServiceSettings;
using engine::Social;

SDKController* SDKController::instance = nullptr;

SDKController& SDKController::Instance() {
  if (instance) return *instance;
  engine::GameObject* go = engine::GameObject::Create("SDKController");
  // The pointer is set before any service starts, because the social handlers look the controller
  // up through it and do nothing while it is null.
  instance = go->AddComponent<SDKController>();
  instance->StartSocial();
  engine::SceneManager::DontDestroyOnLoad(go);
  instance->InitAttribution();
  instance->InitAnalytics();
  return *instance;
}

bool SDKController::HasInstance() { return instance != nullptr; }

void SDKController::OnDestroy() {
  // Clearing the pointer turns the social handlers into no-ops and lets the next Instance call
  // build a new controller.
  if (instance == this) instance = nullptr;
}

void SDKController::StartSocial() {
  Social& social = Social::Instance();
  // The social service outlives the controller, so a controller made later in the same process
  // finds it initialized and skips Init, which would register the handlers again.
  if (social.IsInitialized()) {
    social.ActivateApp();
    SendSocialEvent();
    return;
  }
  // The service keeps its handlers for the whole process; they reach whichever controller is
  // live then, never one that has been destroyed.
  social.Init([] { if (instance) instance->InitCallback(); },
              [](bool shown) { if (instance) instance->OnHideGame(shown); });
}

void SDKController::InitCallback() {
  Social& social = Social::Instance();
  // The callback does not itself mean success, so the state is checked before anything is sent.
  if (!social.IsInitialized()) {
    engine::Log::Info("Failed to Initialize the social-network service");
    return;
  }
  social.ActivateApp();
  SendSocialEvent();
}

void SDKController::SendSocialEvent() {
  Labels parameters{{Social::kContentIdParam, kSocialContentId},
                    {Social::kDescriptionParam, kSocialDescription},
                    {Social::kSuccessParam, kSocialSuccess}};
  Social::Instance().LogAppEvent(Social::kCompletedTutorialEvent, std::nullopt, parameters);
}

// A time scale of 0 freezes scaled game time while the game is hidden; showing it again sets the
// scale to 1.
void SDKController::OnHideGame(bool isGameShown) { engine::Time::setTimeScale(isGameShown ? 1.0f : 0.0f); }

void SDKController::InitAttribution() {
  gameObject()->AddComponent<AttributionCallbackReceiver>();
  const std::string callbackName = ServiceSettings::Get(ServiceSettings::kAttributionCallbackObject);
  engine::GameObject::Create(callbackName, gameObject());
  const std::string devKey = ServiceSettings::Get(ServiceSettings::kAttributionDevKey);
  Attribution& attribution = Attribution::Instance();
  // The key and both ids are set before Start; the Android id follows it. The device id also
  // serves as the customer user id.
  attribution.SetDevKey(devKey);
  attribution.SetCustomerUserId(attribution.GetDeviceId());
  attribution.SetAppId(engine::Device::ApplicationIdentifier());
  attribution.Start(devKey, callbackName);
  attribution.SetAndroidId(engine::Device::UniqueIdentifier());
}

void SDKController::InitAnalytics() { Analytics::Instance().Start(AnalyticsAppKey(), kChannel); }

std::string SDKController::AnalyticsAppKey() const { return ServiceSettings::Get(ServiceSettings::kAnalyticsAppKey); }

void SDKController::LogEvent(const std::string& eventId, const std::optional<Labels>& lable) {
  // Absent labels select the overload without labels, whereas the variant with a value below
  // passes an empty set instead.
  if (lable) Analytics::Instance().Event(eventId, *lable);
  else Analytics::Instance().Event(eventId);
}

void SDKController::LogEvent(const std::string& eventId, const std::optional<Labels>& lable, int value) {
  Analytics::Instance().Event(eventId, lable.value_or(Labels{}), value);
}

void SDKController::SetUserLevel(int level) { Analytics::Instance().SetUserLevel(level); }
void SDKController::StartLevel(const std::string& level) { Analytics::Instance().StartLevel(level); }

void SDKController::OutLevel(const std::string& level, int code) {
  // Code 0 reports the level as finished; any other code, negative ones included, reports it as
  // failed.
  if (code != 0) Analytics::Instance().FailLevel(level);
  else Analytics::Instance().FinishLevel(level);
}

void SDKController::trackRichEvent(const std::string& eventName, const Labels& eventValues) {
  Attribution::Instance().TrackRichEvent(eventName, eventValues);
}
