// A saved record read from any text (the settings store is a file the player can edit): reading
// and repairing must never crash or trip a sanitizer, and whatever is accepted must save back
// as text that reads again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/save/records.h"
#include "game/data/save/save_json.h"

using namespace PlayerDataClass;

namespace {

template <class Record>
void ReadRepairAndReadAgain(std::string_view text) {
  Record record;
  std::string error;
  RepairNotes notes;
  if (!SaveJson::FromText(text, record, error, &notes)) return;
  record.Repair(notes);
  Record again;
  if (!SaveJson::FromText(record.ToJson(), again, error, nullptr)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);  // damaged records log by design
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the record, the rest is its stored text.
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 7) {
    case 0: ReadRepairAndReadAgain<AccountInfo>(text); break;
    case 1: ReadRepairAndReadAgain<BattleInfo>(text); break;
    case 2: ReadRepairAndReadAgain<ActorInfo>(text); break;
    case 3: ReadRepairAndReadAgain<TrainingInfo>(text); break;
    case 4: ReadRepairAndReadAgain<PlaneInfo>(text); break;
    case 5: ReadRepairAndReadAgain<WeaponInfo>(text); break;
    default: ReadRepairAndReadAgain<RewardInfo>(text); break;
  }
  return 0;
}
