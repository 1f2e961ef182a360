/*
 * Fills the test-device panel on demand: each Show activates the object and asks the analytics
 * service again for both texts.
 */
#include "game/core/services/device_info.h"

#include "engine/scene/game_object.h"
#include "engine/services/analytics.h"

void DeviceInfo::Show() {
  gameObject()->SetActive(true);
  engine::Analytics& analytics = engine::Analytics::Instance();
  if (engine::Text* info = m_DeviceInfo.Get()) info->text = analytics.TestDeviceInfo();
  if (engine::Text* mac = m_Mac.Get()) mac->text = analytics.TestDeviceMac();
}
