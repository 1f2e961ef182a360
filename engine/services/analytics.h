#pragma once
// The analytics service: custom events by id (optionally with string labels and a counted
// value), the player's level, level start, finish and failure, and test-device information.
// The desktop stand-in sends nothing: it logs each report as "analytics: ..." so a developer or
// a test can read what a real service would have been sent. The application key is never logged.
#include <map>
#include <memory>
#include <string>

namespace engine {

using ServiceLabels = std::map<std::string, std::string>;

class Analytics {
 public:
  virtual ~Analytics() = default;

  // The installed service (the desktop stand-in unless a test installed another).
  static Analytics& Instance();
  // Replaces the installed service; nullptr puts the desktop stand-in back.
  static void Install(std::unique_ptr<Analytics> service);

  virtual void Start(const std::string& appKey, const std::string& channel) = 0;
  virtual void Event(const std::string& eventId) = 0;
  virtual void Event(const std::string& eventId, const ServiceLabels& labels) = 0;
  virtual void Event(const std::string& eventId, const ServiceLabels& labels, int value) = 0;
  virtual void SetUserLevel(int level) = 0;
  virtual void StartLevel(const std::string& level) = 0;
  virtual void FinishLevel(const std::string& level) = 0;
  virtual void FailLevel(const std::string& level) = 0;
  virtual std::string TestDeviceInfo() = 0;
  virtual std::string TestDeviceMac() = 0;
};

// Writes labels as "{key=value, key=value}" for the stand-ins' log lines.
std::string FormatServiceLabels(const ServiceLabels& labels);

class DesktopAnalytics final : public Analytics {
 public:
  void Start(const std::string& appKey, const std::string& channel) override;
  void Event(const std::string& eventId) override;
  void Event(const std::string& eventId, const ServiceLabels& labels) override;
  void Event(const std::string& eventId, const ServiceLabels& labels, int value) override;
  void SetUserLevel(int level) override;
  void StartLevel(const std::string& level) override;
  void FinishLevel(const std::string& level) override;
  void FailLevel(const std::string& level) override;
  std::string TestDeviceInfo() override;
  std::string TestDeviceMac() override;

  bool started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace engine
