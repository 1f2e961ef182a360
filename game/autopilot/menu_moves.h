#pragma once
// A short script of pointer moves on the menus, played one frame at a time through the autopilot:
// press a button, drag one thing onto another, or wait. Targets are looked up when their move
// comes (a screen opened by the move before builds its buttons then). A press or a drag waits
// until its target can be used (shown, faded in, topmost); one that stays out of reach gives up
// the rest of the script.
#include <deque>
#include <functional>
#include <string>

class Autopilot;
namespace engine {
class GameObject;
}

class MenuMoves {
 public:
  using Target = std::function<const engine::GameObject*()>;
  // Frames a press or a drag waits for its target (five seconds).
  static constexpr int kPatience = 300;
  static constexpr int kOptionalPatience = 60;

  enum class Result { Busy, Done, Failed };

  MenuMoves& Press(std::string what, Target button);
  // A press that may not be there: skipped after a second's wait for its target.
  MenuMoves& PressIfThere(std::string what, Target button);
  MenuMoves& Drag(std::string what, Target from, Target to);
  MenuMoves& Wait(int frames);
  // Waits until `ready` holds; gives up like a press after kPatience frames.
  MenuMoves& WaitUntil(std::string what, std::function<bool()> ready);
  void Clear();
  bool Busy() const { return !moves_.empty(); }
  // One frame of the script: Done once the last move is made, Failed when a target stayed out of
  // reach (the rest is dropped).
  Result Update(Autopilot& pilot);
  // The move waiting now, for the give-up line ("" when none).
  std::string Waiting() const;
  // The move that gave up last.
  const std::string& failed() const { return failed_; }

 private:
  enum class Kind { Press, Drag, Wait, WaitUntil };
  struct Move {
    Kind kind;
    std::string what;
    Target a, b;
    int frames = 0;
    bool optional = false;
    std::function<bool()> ready;
  };
  bool Make(Autopilot& pilot, const Move& m) const;

  std::deque<Move> moves_;
  int waited_ = 0;
  std::string failed_;
};
