#include "game/data/save/save_limits.h"

#include <algorithm>
#include <array>

#include "game/core/cfg.h"

namespace PlayerDataClass::SaveLimits {
namespace {

// The character table's keys: enemy types, structures and flyers, player types, bosses.
constexpr std::array<int64_t, 50> kCharacterIds = {
    101,   102,   103,   104,   105,   111,   112,   121,   122,   123,   201,   202,   203,
    204,   205,   206,   207,   208,   209,   210,   211,   212,   301,   302,   303,   304,
    305,   401,   402,   10101, 10102, 10103, 10104, 10105, 10111, 10112, 10121, 10122, 10123,
    10201, 10202, 20101, 20102, 20103, 20104, 20111, 20112, 20121, 20122, 20123};

}  // namespace

bool IsCharacter(int64_t id) {
  return std::find(kCharacterIds.begin(), kCharacterIds.end(), id) != kCharacterIds.end();
}

// Effect ids are a character id times ten plus the attribute index.
bool IsEffect(int64_t id) { return id > 0 && IsCharacter(id / 10); }

bool IsAircraft(int64_t id) { return id >= 1 && id <= 7; }
bool IsWeapon(int64_t id) { return id >= 1 && id <= 4; }

int MaxStageLv() { return 100; }
int MaxUnitLevel() { return 120; }
int MaxAircraftLevel() { return Cfg::PlaneMaxLevel; }
int MaxEffectLevel() { return Cfg::CharacterSkillMaxSkill; }

}  // namespace PlayerDataClass::SaveLimits
