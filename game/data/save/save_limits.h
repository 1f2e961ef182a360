#pragma once
// What a loaded save may hold where its values later index a design table or an array. A value
// outside these is repaired at load (clamped, or its entry dropped) so no reader ever looks up a
// row that does not exist.
#include <cstdint>

namespace PlayerDataClass::SaveLimits {

bool IsCharacter(int64_t id);  // a row of the character table
bool IsEffect(int64_t id);     // a row of the effect table
bool IsAircraft(int64_t id);   // a row of the aircraft table
bool IsWeapon(int64_t id);     // a row of the aircraft weapon table

int MaxStageLv();        // highest stage number
int MaxUnitLevel();      // highest row of the growth table
int MaxAircraftLevel();  // the hangar's last upgrade level
int MaxEffectLevel();    // the training cap

// The timed rewards run five steps a day; step 5 means all were taken.
inline constexpr int kRewardStepsDone = 5;
// Values of the free-soldier offer's unit type (one sprite each).
inline constexpr int kRewardActorTypes = 8;
// The trainer offers at most three effects.
inline constexpr int kTrainerOffers = 3;
// The aircraft every player owns: the battle always flies it.
inline constexpr int32_t kFirstAircraft = 1;

}  // namespace PlayerDataClass::SaveLimits
