#pragma once
// The autopilot (--autopilot): the game plays itself along the road a player takes — from the
// loading scene into the menus, the title's play button, the battle, and back to the main menu —
// then quits in order (so the progress is saved) and prints one line with the result.
//
// It presses buttons the way a player does: the pointer goes down on the button's place on the
// screen and comes up the next frame, through engine::Input and the interface's event system, so
// a run without a person also shows where input breaks. It looks at the game once a frame, right
// after the platform's input (what the player saw in the last frame), and decides there.
//
// One status per step of the road. A run that has not reached its end after the frame cap gives
// up with a line naming the step and what it was waiting for, and the run's exit code is 1; so it
// is when something else ends the run first (a signal, --frames, a closed window).
//
// A player who has cleared a stage gets the main menu from the title: the road goes on through the
// chapter map and the stage card to the next stage. With a campaign (campaign.h) the road does not
// end after one battle: between battles it spends the gold through the menus and picks the next
// stage, and the frame cap counts from each battle's start.
//
// Flown idle (SetIdle), the menus are walked the same way but the battle gets no input at all.
// Recording the road (RecordRoad), every step of it prints one "road: " line and leaves a
// screenshot of what the player saw there, so two runs can be compared step by step.
#include <any>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "game/autopilot/campaign.h"

namespace engine {
class Button;
class GameObject;
}

class Autopilot {
 public:
  enum class AutopilotStates {
    EnterGame = 0, StartStage = 1, Battle = 2, BackToMenu = 3, Done = 4, Spend = 5, ChooseStage = 6
  };
  static constexpr int kStateCount = 7;
  // About five and a half minutes of game time at 60 frames a second.
  static constexpr int kFrameCap = 20000;

  class AutopilotStatus {
   public:
    AutopilotStatus(Autopilot& owner, AutopilotStates state) : owner(owner), state(state) {}
    virtual ~AutopilotStatus() = default;
    // The step's name in the result lines.
    virtual const char* Name() const = 0;
    virtual void Enter(std::any param) { (void)param; }
    virtual void Update() = 0;
    // What the step waits for now, for the give-up line.
    virtual std::string Waiting() const = 0;
    // A step that has no end of its own (the endless road) plays until the run's frames are up:
    // no frame cap, and the run's end is its success.
    virtual bool Endless() const { return false; }
    virtual std::string EndlessResult() const { return {}; }

    Autopilot& owner;
    const AutopilotStates state;
  };

  // What the battle step hands to the way back: the stage and how the battle ended.
  struct BattleReport {
    int stage = 0;
    std::string outcome;  // "won", "lost", or "left" (the battle was left before its end)
  };

  // With a campaign the autopilot plays it (and owns it); without one, the road ends after a battle.
  explicit Autopilot(int frameCap = kFrameCap, std::unique_ptr<Campaign> campaign = nullptr);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Makes that step current and enters it with `param`; a value outside the steps re-enters the
  // current one.
  void ChangeStatus(AutopilotStates state, std::any param = {});
  // One frame: the pointer lifted after last frame's press, the frame cap, then the current step.
  void Step();

  // ---- For the steps ----
  // Whether a player could press the button now: it is on and interactable, and the topmost thing
  // under its centre is the button or a part of it (nothing covers it, no fade-in holds it).
  static bool IsUsable(const engine::Button* button);
  // Whether the topmost thing under the object's centre is the object or a part of it.
  static bool IsTopmost(const engine::GameObject* object);
  // What stands topmost over the object's centre, as a path of names ("nothing" when nothing
  // takes the pointer there), for the give-up lines.
  static std::string TopmostOver(const engine::GameObject* object);
  // Puts the pointer down on the button's centre now; it comes up next frame. False, with nothing
  // pressed, when the button is not usable or the pointer has not come up yet.
  bool Press(const engine::Button* button);
  // A drag as a mouse makes it: down over `from`'s centre, moved over six frames, up over `to`'s
  // centre. False, with nothing done, when `from` is not topmost or the pointer is busy.
  bool Drag(const engine::GameObject* from, const engine::GameObject* to);
  // Whether a press or a drag is still under way (the pointer comes up in a later frame).
  bool PointerBusy() const { return pointerDown_ || !gesture_.empty(); }
  // Hands over to the battle step for `stage`: the campaign notes the battle's start, and the
  // frame cap counts from here.
  void BeginBattle(int stage);
  // The frame cap counts from here (a campaign's visit to the menus between two battles).
  void NewLeg() { legStart_ = frames_; }
  // How the last battle was lost ("the time ran out", "the aircraft was destroyed"), or "".
  void NoteBattleEnd(std::string how) { battleEnd_ = std::move(how); }
  const std::string& battleEnd() const { return battleEnd_; }
  // One step of the recorded road: its line, and the screen as the player saw it last frame.
  void NoteRoad(const std::string& what);
  // The road's end: prints the result ("autopilot: " + result) and asks for the ordered quit.
  void Finish(const std::string& result);
  // Stops here: prints why, asks for the ordered quit, and the run exits with 1.
  void GiveUp(const std::string& why);

  // Flown idle, the battle gets no input at all: no keys, no repairs (see WatchedBattle).
  void SetIdle(bool idle) { idle_ = idle; }
  bool idle() const { return idle_; }
  // Writes a screenshot of the last frame to a file; false when it could not.
  using Shoot = std::function<bool(const std::filesystem::path&)>;
  // From now on each step of the road prints "road: NN step: what" and, with `shoot`, leaves
  // DIR/NN-step.png: every press and drag outside the battle's play, the battle's lesson and its
  // play under way, the end panel's way out, and the road's end.
  void RecordRoad(std::filesystem::path dir, Shoot shoot);

  AutopilotStates States = AutopilotStates::EnterGame;
  AutopilotStatus& CurrentStatus() const { return *status_; }
  // The campaign being played, or nullptr.
  Campaign* campaign() const { return campaign_.get(); }
  // Frames stepped so far (the run's frames: the autopilot steps from the first).
  int frames() const { return frames_; }
  bool ended() const { return ended_; }
  bool succeeded() const { return ended_ && succeeded_; }
  // The last line printed ("autopilot: ...").
  const std::string& resultLine() const { return resultLine_; }

 private:
  void End(bool success, const std::string& line);
  // Whether a press now is the battle pilot's own play (a repair), not a step of the road.
  static bool InBattlePlay();
  void OnQuit();
  void Detach();

  // One frame of a drag: where the pointer is, and whether the button is held.
  struct PointerPoint {
    engine::Vector2 at;
    bool down = true;
  };

  std::array<std::unique_ptr<AutopilotStatus>, kStateCount> statuses_;
  AutopilotStatus* status_ = nullptr;
  std::unique_ptr<Campaign> campaign_;
  int frameCap_;
  int frames_ = 0;
  int legStart_ = 0;
  std::deque<PointerPoint> gesture_;
  bool pointerDown_ = false;
  bool ended_ = false;
  bool succeeded_ = false;
  std::string resultLine_;
  std::string battleEnd_;
  bool idle_ = false;
  struct Road {
    std::filesystem::path dir;
    Shoot shoot;
    int steps = 0;
  };
  std::optional<Road> road_;
  int inputHook_ = 0;
  int quitHook_ = 0;
};
