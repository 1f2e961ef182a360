#pragma once
// What a menu button does, written in the scene: a short list of actions from a fixed vocabulary,
// so screens that no code opens can be reached from content without the scene naming arbitrary
// code. Each entry of m_Actions is one action, run in order on click:
//
//   show_panel <PanelType> [seconds=0.2] [FadeOut|Immediately]   UIController::ShowPanel by type name
//   hide_panel <PanelType> [seconds=0.2]                         fades that panel out
//   camera <Left|Center|Right> [seconds=1]                       UIController::MoveCamera
//   set_active <path from the scene root> <true|false|toggle>    switches one object
//   call <Handler> [args...]                                     a handler registered in MenuActions
//
// Only handlers that the menus register can be called. A malformed action is logged when the
// button wakes and does nothing when clicked.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// The handlers that scene buttons may call by name.
class MenuActions {
 public:
  struct Call {
    engine::GameObject* source = nullptr;  // the clicked button's object
    std::vector<std::string> args;
    // The argument at i as a number; `fallback` when absent or not a number.
    int Int(size_t i, int fallback = 0) const;
    float Float(size_t i, float fallback = 0) const;
  };
  using Handler = std::function<void(const Call&)>;

  // Registering a name again replaces its handler.
  static void Add(const std::string& name, Handler handler);
  static bool Has(const std::string& name);
  // Runs the handler; false (with a log line) when no handler has that name.
  static bool Invoke(const std::string& name, const Call& call);
  static void Clear();

 private:
  static std::map<std::string, Handler>& Handlers();
};

// One parsed action of a button.
struct MenuAction {
  enum class Verb { ShowPanel, HidePanel, Camera, SetActive, Call };
  Verb verb = Verb::Call;
  std::vector<std::string> words;  // the words after the verb
};

class ButtonAction : public engine::ComponentOf<ButtonAction> {
 public:
  static constexpr const char* kTypeName = "ButtonAction";

  std::vector<std::string> m_Actions;

  // Parses one action; false (with `error` set) for an unknown verb, a missing or bad argument or
  // an unknown handler.
  static bool Parse(const std::string& text, MenuAction& out, std::string& error);
  // Runs the actions in order (what a click does).
  void Run();
  size_t validActions() const { return actions_.size(); }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("m_Actions", m_Actions); }

 private:
  void Execute(const MenuAction& action);
  std::vector<MenuAction> actions_;
};
