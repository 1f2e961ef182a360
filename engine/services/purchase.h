#pragma once
// The in-app purchase service: buys a pack for real money. The desktop stand-in takes no
// payment, so it refuses every purchase and says why; a game must credit nothing it refuses.
// Tests may install a service of their own.
#include <memory>
#include <string>

namespace engine {

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  static PurchaseService& Instance();
  static void Install(std::unique_ptr<PurchaseService> service);

  // True when the pack `product` priced `price` was paid for; false with the reason otherwise.
  virtual bool Buy(const std::string& product, float price, std::string& refusal) = 0;
};

class DesktopPurchase final : public PurchaseService {
 public:
  static constexpr const char* kRefusal = "Purchases are not available on this device.";
  bool Buy(const std::string& product, float price, std::string& refusal) override;
};

}  // namespace engine
