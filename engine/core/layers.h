#pragma once
// Named object layers (up to 32) and the masks that physics queries filter by.
// "Default" is 0, "Ground" 1, "Ceil" 2; other names get the next free number when first named.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kGround = 1;
  static constexpr int kCeil = 2;
  static constexpr int kAllLayers = ~0;

  // The layer of a name, or -1 when no such layer is registered.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" for a number that has no name.
  static std::string LayerToName(int layer);
  // The layer of a name, registering it when new; -1 (and a log line) when all 32 are taken
  // or the name is empty.
  static int Register(std::string_view name);

  // The mask of the named layers; unknown names are registered. GetMask("Ground", "Ceil").
  template <class... Names>
    requires(sizeof...(Names) > 0 && (std::is_convertible_v<Names, std::string_view> && ...))
  static int GetMask(Names&&... names) {
    return GetMask({std::string_view(names)...});
  }
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(std::span<const std::string> names);
  static constexpr int MaskOf(int layer) {
    return layer >= 0 && layer < kCount ? static_cast<int>(1u << layer) : 0;
  }
  static constexpr bool InMask(int layer, int mask) { return (MaskOf(layer) & mask) != 0; }
};

}  // namespace engine
