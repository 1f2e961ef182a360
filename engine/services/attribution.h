#pragma once
// The install-attribution service: developer key, customer user id, application id, a callback
// receiver addressed by object name, the service's own device id, and in-app events with string
// values. The desktop stand-in sends nothing and logs each call as "attribution: ..."; the
// developer key is never logged.
#include <memory>
#include <string>

#include "engine/services/analytics.h"

namespace engine {

class Attribution {
 public:
  virtual ~Attribution() = default;

  static Attribution& Instance();
  static void Install(std::unique_ptr<Attribution> service);

  virtual void SetDevKey(const std::string& devKey) = 0;
  // The service's own id for this device.
  virtual std::string GetDeviceId() = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  virtual void Start(const std::string& devKey, const std::string& callbackObjectName) = 0;
  virtual void SetAndroidId(const std::string& id) = 0;
  virtual void TrackRichEvent(const std::string& eventName, const ServiceLabels& values) = 0;
};

class DesktopAttribution final : public Attribution {
 public:
  static constexpr const char* kDeviceIdKey = "AttributionDeviceId";

  void SetDevKey(const std::string& devKey) override;
  std::string GetDeviceId() override;
  void SetCustomerUserId(const std::string& id) override;
  void SetAppId(const std::string& appId) override;
  void Start(const std::string& devKey, const std::string& callbackObjectName) override;
  void SetAndroidId(const std::string& id) override;
  void TrackRichEvent(const std::string& eventName, const ServiceLabels& values) override;

  bool started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace engine
