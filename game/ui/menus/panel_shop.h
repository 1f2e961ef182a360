#pragma once
// The shop: two pages, diamond packs for real money and gold packs for diamonds. A diamond pack
// goes through the purchase service, which refuses here (there is no payment on this device), so
// no diamond is ever credited without payment; the gold page works.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/framework/fade_ui.h"

class Panel_Shop : public engine::ComponentOf<Panel_Shop, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Shop";
  static constexpr const char* kNoDiamondsTip = "Not enough diamonds.";
  static constexpr int kDiamondPage = 1, kGoldPage = 2;

  struct ShopItem {
    std::string Reward;  // BigNumberStr received
    float Cost = 0;      // money for a diamond pack, diamonds for a gold pack
  };

  // Scene fields: tabs (child 0 = the unselected look), pages (each child an entry button whose
  // child 1 is the amount, child 2 the price), close button, and the balance labels.
  engine::Ref<engine::GameObject> m_ButtonMineral, m_ButtonGold;
  engine::Ref<engine::GameObject> m_PageMineral, m_PageGold;
  engine::Ref<engine::Button> m_CloseButton;
  engine::Ref<engine::Text> m_Txt_Gold, m_Txt_Diamond;

  std::vector<ShopItem> Diamonds, Golds;
  int CurrentPageId = 0;
  int TargetPage = 0;

  void OpenPage(int id);
  void OnItemClick(int type, const std::string& item_Reward, float item_Cost);
  void OnCloseClick();
  // The price as the entry shows it: 0.99 reads 0.99, 10 reads 10.
  static std::string PriceText(float cost);

  void BeforeShow() override;
  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Build();
  void FillPage(engine::GameObject* page, const std::vector<ShopItem>& items, int type);
  void ShowBalance();
  bool built_ = false;
};
