#pragma once
// Helper: the game's shared static operations.
//
// Amounts of gold, diamonds, prices and rewards are BigNumberStr texts: ASCII digits, the units
// digit first ("0001" is one thousand), no sign, no length limit. Zeros at the end of the text
// are high-order zeros; arithmetic keeps them, comparisons and the short display ignore them.
// A bad operand never throws: the arithmetic and the comparisons log a fixed error line and
// give "0" or false; the conversions and the display give "0" silently.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

class Helper {
 public:
  Helper() = delete;

  // ---- Amounts (BigNumberStr) -------------------------------------------------------------

  // The arithmetic test: non-empty and only digits.
  static bool IsNumber(std::string_view str);
  // The reading test: the same acceptance; sb receives the significant digits, most
  // significant first (empty for an all-zero amount).
  static bool IsNumber(std::string_view str, std::string& sb);

  static std::string Add(std::string_view str1, std::string_view str2);
  // str1 - str2, or "0" when str1 is not larger: an amount never goes below zero.
  static std::string Sub(std::string_view str1, std::string_view str2);
  // str x mutiplier; "0" when mutiplier <= 0.
  static std::string Mutiply(std::string_view str, int mutiplier);
  static std::string Mutiply(std::string_view str1, std::string_view str2);
  // str x mutiplier x 10^zeros for a single digit mutiplier 1..9; "0" for any other.
  static std::string Mutiply(std::string_view str, int mutiplier, int zeros);

  static bool Equal(std::string_view str1, std::string_view str2);
  static bool LessThan(std::string_view str1, std::string_view str2);
  static bool BiggerThan(std::string_view str1, std::string_view str2);
  static bool BiggerOrEqual(std::string_view str1, std::string_view str2);
  static bool LessOrEqual(std::string_view str1, std::string_view str2);

  // The characters in reverse order (converts between table order and amount order).
  static std::string Reverse(std::string_view num);
  // The value in normal order without high-order zeros ("0001" -> "1000").
  static std::string ReverseNumber(std::string_view num);

  static std::string IntegerToString(uint64_t number);
  static std::string IntegerToString(uint32_t number);
  // Any other integer type (int, long, ...), which the two above would make ambiguous; a
  // negative value is no amount and gives "0".
  template <std::integral T>
    requires(!std::same_as<T, uint64_t> && !std::same_as<T, uint32_t> && !std::same_as<T, bool>)
  static std::string IntegerToString(T number) {
    if constexpr (std::is_signed_v<T>) {
      if (number < 0) return "0";
    }
    return IntegerToString(static_cast<uint64_t>(number));
  }
  static std::string GetBigNumberStr(uint32_t number);

  // Short display, normal order: three significant digits (cut, not rounded) and a suffix
  // ("9991" -> "1.99k", "0000000000000001" -> "1aa").
  static std::string NumberToUnitNumber(std::string_view num);

  // Display suffixes, indexed by the number of whole groups of three digits they stand for.
  static constexpr std::array<std::string_view, 31> lengthUnitsArray = {
      "",   "k",  "m",  "b",  "t",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
      "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};

  // ---- Lists ----------------------------------------------------------------------------

  // Removes list[idx] in constant time by moving the last element into its place; the order
  // is not kept. True when an element was moved, false when the last one was removed (or idx
  // is outside the list, which leaves it unchanged). Walk from the end when removing in a walk.
  template <class T>
  static bool SwapRemoveAt(std::vector<T>& list, int idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= list.size()) return false;
    const size_t last = list.size() - 1;
    if (static_cast<size_t>(idx) == last) {
      list.pop_back();
      return false;
    }
    list[static_cast<size_t>(idx)] = std::move(list[last]);
    list.pop_back();
    return true;
  }

  // ---- Menu figures -----------------------------------------------------------------------

  // Animation a unit type plays in the menus; empty for a type without one.
  static std::string GetTrainningAnimationName(int actorId);
  static std::string GetDeadAnimationName(int actorId);
  // Index of an enemy type's head icon (0 for any type without its own).
  static int GetEnemyHeadIndex(int configId);
  // Short text of a plain integer with the suffixes "A" (10^6), "B" (10^9), "C" (10^12).
  static std::string GetNumberToStr(int64_t _num);

  // ---- Lookups in the design tables (defined in game/data/tables/helper_lookups.cpp) --------

  // Buy price of a unit of character cfgId at level lv: the character's price factor (价格) times
  // the level's buy multiplier (角色成长.购买倍率). A level or character the tables lack logs an
  // error and gives "0".
  static std::string GetActorBuyPrice(int cfgId, int lv);
  // Sell price of a unit of character cfgId at level lv, with the sell multiplier (回收倍率).
  static std::string GetActorSellPrice(int cfgId, int lv);
  // Sell price of an owned unit (a saved unit record: its CfgId and Level).
  template <class OwnedActor>
  static std::string GetActorSellPrice(const OwnedActor& actor) {
    return GetActorSellPrice(static_cast<int>(actor.CfgId), static_cast<int>(actor.Level));
  }
  // The stage whose first clear unlocks character actorId (the first in stage order), -1 for none.
  static int GetUnlockLevel(int actorId);
  // -1 when the training-cost table has no row past currentLv, else 0; index is not used.
  static int64_t GetEffectUpgradeCost(int currentLv, int index);

  // ---- Operations on the saved progress (defined in game/data/save/helper_progress.cpp) ----

  // Raises a trained effect level by addLv, capped at Cfg::CharacterSkillMaxSkill; an effect
  // without an entry gets addLv as it is. Saves nothing: the caller saves the training record.
  static void EffectLvUp(int effectId, int addLv);
  // The number of units the player owns; the flag changes nothing.
  static int GetTotalTroopNum(bool includeReserve);

  // ---- Scene operations (defined in game/core/scene_helpers/helper_transforms.cpp) ---------

  // Orders the children of an interface object by world height, highest first, so a figure
  // standing lower in a menu row is drawn over the ones above it.
  static void CorrectChildZ(engine::Transform& trans);
};
