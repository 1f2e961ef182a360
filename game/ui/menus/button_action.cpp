/*
 * Turns the text actions of a menu button into calls on the UI. Awake parses each entry, keeps the
 * valid ones and hooks Run to the button's click; Run then executes them in order. Parse judges
 * the words but stores them as text, and Execute reads them again, which is why it indexes them
 * and ignores the readers' results without checks of its own. The call action goes through a
 * handler table shared by all buttons, so a handler has to be registered before the button that
 * names it wakes.
 */
#include "game/ui/menus/button_action.h"

#include <charconv>
#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/ui/framework/ui_controller.h"

namespace {

// Accepts a word only when the number uses all of it: "12" is read, while "12px", "+3" and, for an
// int, "2.5" are refused. A refused word may still have written its leading digits to `out`, so
// use `out` only after true.
template <class T>
bool ReadNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A missing word is valid and yields the fallback; a present one must be a number of zero or more.
// The comparison also turns down "nan", because it is false for it.
bool ReadSeconds(const std::vector<std::string>& words, size_t i, float fallback, float& out) {
  out = fallback;
  if (i >= words.size()) return true;
  return ReadNumber(words[i], out) && out >= 0;
}

// The match is case-sensitive, and `out` keeps its value when the word is unknown.
bool ReadCamera(const std::string& word, UIController::CameraPosition& out) {
  if (word == "Left") out = UIController::CameraPosition::Left;
  else if (word == "Center") out = UIController::CameraPosition::Center;
  else if (word == "Right") out = UIController::CameraPosition::Right;
  else return false;
  return true;
}

}  // namespace

// ---- handlers --------------------------------------------------------------------------

std::map<std::string, MenuActions::Handler>& MenuActions::Handlers() {
  // Built on first use, so a handler can be added even while other static objects are still being
  // initialised.
  static std::map<std::string, Handler> handlers;
  return handlers;
}

void MenuActions::Add(const std::string& name, Handler handler) { Handlers()[name] = std::move(handler); }
bool MenuActions::Has(const std::string& name) { return Handlers().count(name) > 0; }
void MenuActions::Clear() { Handlers().clear(); }

bool MenuActions::Invoke(const std::string& name, const Call& call) {
  auto it = Handlers().find(name);
  // A name registered with an empty function passes Has and so parses, but it is refused here, as
  // calling an empty std::function would throw.
  if (it == Handlers().end() || !it->second) {
    engine::Log::Error("ButtonAction: no handler \"" + name + "\"");
    return false;
  }
  it->second(call);
  return true;
}

int MenuActions::Call::Int(size_t i, int fallback) const {
  int v = 0;
  return i < args.size() && ReadNumber(args[i], v) ? v : fallback;
}

float MenuActions::Call::Float(size_t i, float fallback) const {
  float v = 0;
  return i < args.size() && ReadNumber(args[i], v) ? v : fallback;
}

// ---- parsing ---------------------------------------------------------------------------

bool ButtonAction::Parse(const std::string& text, MenuAction& out, std::string& error) {
  std::vector<std::string> words = Words(text);
  if (words.empty()) {
    error = "an empty action";
    return false;
  }
  const std::string verb = words.front();
  // The verb is dropped, so w[0] below is the first argument: "camera Left 2" gives w = {Left, 2}.
  out.words.assign(words.begin() + 1, words.end());
  const auto& w = out.words;
  float seconds = 0;
  UIController::CameraPosition pos{};
  if (verb == "show_panel") {
    out.verb = MenuAction::Verb::ShowPanel;
    // The order of the tests keeps the indexing valid: the count is checked first, and ReadSeconds
    // can fail only when w[1] exists. The seconds read here are thrown away, so the fallback of 0
    // has no effect on the click.
    if (w.empty() || w.size() > 3) error = "show_panel wants a panel type, seconds and FadeOut or Immediately";
    else if (!ReadSeconds(w, 1, 0, seconds)) error = "show_panel: bad seconds \"" + w[1] + "\"";
    else if (w.size() == 3 && w[2] != "FadeOut" && w[2] != "Immediately") error = "show_panel: FadeOut or Immediately, got \"" + w[2] + "\"";
  } else if (verb == "hide_panel") {
    out.verb = MenuAction::Verb::HidePanel;
    if (w.empty() || w.size() > 2) error = "hide_panel wants a panel type and seconds";
    else if (!ReadSeconds(w, 1, 0, seconds)) error = "hide_panel: bad seconds \"" + w[1] + "\"";
  } else if (verb == "camera") {
    out.verb = MenuAction::Verb::Camera;
    if (w.empty() || w.size() > 2 || !ReadCamera(w[0], pos)) error = "camera wants Left, Center or Right and seconds";
    else if (!ReadSeconds(w, 1, 0, seconds)) error = "camera: bad seconds \"" + w[1] + "\"";
  } else if (verb == "set_active") {
    out.verb = MenuAction::Verb::SetActive;
    if (w.size() != 2 || (w[1] != "true" && w[1] != "false" && w[1] != "toggle"))
      error = "set_active wants an object path and true, false or toggle";
  } else if (verb == "call") {
    out.verb = MenuAction::Verb::Call;
    if (w.empty()) error = "call wants a handler name";
    else if (!MenuActions::Has(w[0])) error = "call: no handler \"" + w[0] + "\"";
  } else {
    error = "unknown action \"" + verb + "\"";
  }
  // The result rests on `error` alone, so the caller must pass in an empty string; Awake makes a
  // new one for each entry.
  return error.empty();
}

// ---- the component ---------------------------------------------------------------------

void ButtonAction::Awake() {
  actions_.clear();
  for (const std::string& text : m_Actions) {
    MenuAction action;
    std::string error;
    // A bad entry drops out alone, and the entries around it still run in their order.
    if (Parse(text, action, error)) actions_.push_back(std::move(action));
    else engine::Log::Error("ButtonAction on '" + gameObject()->name + "': " + error + " (\"" + text + "\"); ignored");
  }
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.AddListener([this] { Run(); });
  else engine::Log::Error("ButtonAction on '" + gameObject()->name + "': the object has no Button");
}

void ButtonAction::Run() {
  // An action may switch this button off or leave the scene: run from a copy.
  const std::vector<MenuAction> actions = actions_;
  for (const MenuAction& a : actions) Execute(a);
}

void ButtonAction::Execute(const MenuAction& a) {
  UIController& ui = UIController::Instance();
  const auto& w = a.words;
  float seconds = 0;
  switch (a.verb) {
    case MenuAction::Verb::ShowPanel: {
      // The default time is applied here: "show_panel X" takes 0.2 s, "show_panel X 1" takes 1 s.
      // The hide type is the third argument, so naming it requires the seconds as well.
      ReadSeconds(w, 1, 0.2f, seconds);
      const auto type = w.size() == 3 && w[2] == "Immediately" ? UIController::HideParentType::Immediately
                                                              : UIController::HideParentType::FadeOut;
      if (!ui.ShowPanelNamed(w[0], seconds, type)) engine::Log::Error("ButtonAction: no panel " + w[0] + " in the menu scene");
      break;
    }
    case MenuAction::Verb::HidePanel: {
      ReadSeconds(w, 1, 0.2f, seconds);
      FadeUI* panel = ui.GetPanelNamed(w[0]);
      if (!panel) engine::Log::Error("ButtonAction: no panel " + w[0] + " in the menu scene");
      else if (panel->gameObject()->activeSelf()) panel->Hide(seconds);
      break;
    }
    case MenuAction::Verb::Camera: {
      UIController::CameraPosition pos{};
      ReadCamera(w[0], pos);
      ReadSeconds(w, 1, 1, seconds);
      ui.MoveCamera(pos, seconds);
      break;
    }
    case MenuAction::Verb::SetActive: {
      engine::Scene* scene = gameObject()->scene();
      // The path is looked up at each click, so the target may be created or replaced after the
      // button woke.
      engine::GameObject* target = scene ? scene->Find(w[0]) : nullptr;
      if (!target) {
        engine::Log::Error("ButtonAction: no object " + w[0]);
        break;
      }
      target->SetActive(w[1] == "toggle" ? !target->activeSelf() : w[1] == "true");
      break;
    }
    case MenuAction::Verb::Call: {
      // The handler's own name is left out: "call Foo 3 x" passes args {3, x}, and Int(0) gives 3.
      MenuActions::Call call{gameObject(), std::vector<std::string>(w.begin() + 1, w.end())};
      MenuActions::Invoke(w[0], call);
      break;
    }
  }
}
