#include "game/stage/block_event.h"

#include "engine/core/log.h"

// stand-in: the event tables' lists and their runner come with the scripted events; a block
// that names a list runs as one without events.
std::shared_ptr<std::vector<BlockEvent>> BlockEvent::CreateEventsList(int id) {
  engine::Log::Info("事件列表 " + std::to_string(id) + ": scripted events are not played yet");
  return nullptr;
}
