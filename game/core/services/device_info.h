#pragma once
// The test-device panel: shows the analytics service's test-device information. On the desktop
// that is the game's own random device id and no hardware address.
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

class DeviceInfo : public engine::ComponentOf<DeviceInfo> {
 public:
  static constexpr const char* kTypeName = "DeviceInfo";

  engine::Ref<engine::Text> m_DeviceInfo;
  engine::Ref<engine::Text> m_Mac;

  void Show();
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_DeviceInfo", m_DeviceInfo);
    v.Field("m_Mac", m_Mac);
  }
};
