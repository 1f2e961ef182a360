/*
 * Holds the installed purchase service, whose desktop version logs and refuses each purchase.
 * Passing null to Install brings that version back.
 */
#include "engine/services/purchase.h"

#include "engine/core/log.h"

namespace engine {
namespace {

std::unique_ptr<PurchaseService>& Installed() {
  static std::unique_ptr<PurchaseService> service = std::make_unique<DesktopPurchase>();
  return service;
}

}  // namespace

PurchaseService& PurchaseService::Instance() { return *Installed(); }

void PurchaseService::Install(std::unique_ptr<PurchaseService> service) {
  Installed() = service ? std::move(service) : std::make_unique<DesktopPurchase>();
}

bool DesktopPurchase::Buy(const std::string& product, float price, std::string& refusal) {
  // std::to_string prints six decimals, so a price of 0.99 is logged as 0.990000.
  Log::Info("purchase: " + product + " at " + std::to_string(price) + " refused, no payment service here");
  refusal = kRefusal;
  return false;
}

}  // namespace engine
