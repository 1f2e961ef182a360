#pragma once
// One scripted event of a ground block, parsed from the event tables when the block is set up.
// The lists play in the camera's Event state with time frozen.
#include <memory>
#include <string>
#include <vector>

struct BlockEvent {
  int id = 0;
  int type = 0;
  std::string param;
  float waitSeconds = 0;

  // The parsed list of 事件列表 row `id`; none (logged) when it cannot be built.
  static std::shared_ptr<std::vector<BlockEvent>> CreateEventsList(int id);
};

using BlockEventList = std::shared_ptr<std::vector<BlockEvent>>;
