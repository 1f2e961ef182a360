/*
 * Plays a queue of menu moves from the front. Each Update tries only the front move, which leaves
 * the queue once made, and the next move waits for the following call. One count of fruitless
 * tries serves whichever move is in front, so it returns to zero when a tried move leaves. A
 * required move that runs out of tries empties the queue and leaves its reason in failed_.
 */
#include "game/autopilot/menu_moves.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/autopilot/autopilot.h"

MenuMoves& MenuMoves::Press(std::string what, Target button) {
  moves_.push_back({Kind::Press, std::move(what), std::move(button), nullptr, 0});
  return *this;
}

MenuMoves& MenuMoves::PressIfThere(std::string what, Target button) {
  moves_.push_back({Kind::Press, std::move(what), std::move(button), nullptr, 0, true});
  return *this;
}

MenuMoves& MenuMoves::Drag(std::string what, Target from, Target to) {
  moves_.push_back({Kind::Drag, std::move(what), std::move(from), std::move(to), 0});
  return *this;
}

MenuMoves& MenuMoves::Wait(int frames) {
  moves_.push_back({Kind::Wait, "", nullptr, nullptr, frames});
  return *this;
}

MenuMoves& MenuMoves::WaitUntil(std::string what, std::function<bool()> ready) {
  Move m{Kind::WaitUntil, std::move(what), nullptr, nullptr, 0};
  m.ready = std::move(ready);
  moves_.push_back(std::move(m));
  return *this;
}

void MenuMoves::Clear() {
  moves_.clear();
  waited_ = 0;
}

bool MenuMoves::Make(Autopilot& pilot, const Move& m) const {
  if (m.kind == Kind::WaitUntil) return m.ready();
  const engine::GameObject* a = m.a ? m.a() : nullptr;
  if (m.kind == Kind::Drag) return pilot.Drag(a, m.b ? m.b() : nullptr);
  return a && pilot.Press(a->GetComponent<engine::Button>());
}

MenuMoves::Result MenuMoves::Update(Autopilot& pilot) {
  if (moves_.empty()) return Result::Done;
  // Frames with the pointer busy count neither toward a Wait nor against a target's patience.
  if (pilot.PointerBusy()) return Result::Busy;
  Move& m = moves_.front();
  if (m.kind == Kind::Wait) {
    // Wait(3) ends on the third call; a count of 0 still takes one, since it drops before the
    // test.
    if (--m.frames <= 0) moves_.pop_front();
  } else if (Make(pilot, m)) {
    moves_.pop_front();
    waited_ = 0;
  } else if (m.optional && ++waited_ > kOptionalPatience) {
    // Reached on the 61st fruitless try; the script goes on as if the press had been made.
    moves_.pop_front();
    waited_ = 0;
  } else if (!m.optional && ++waited_ > kPatience) {
    const engine::GameObject* target = m.a ? m.a() : nullptr;
    failed_ = m.what + (m.kind == Kind::WaitUntil       ? ""
                        : !target                      ? " (not there)"
                        : !target->activeInHierarchy() ? " (not shown)"
                                                       : " (under " + Autopilot::TopmostOver(target) + ")");
    // Comes after the text is built, since m lives in the queue and is destroyed here.
    Clear();
    return Result::Failed;
  }
  return moves_.empty() ? Result::Done : Result::Busy;
}

std::string MenuMoves::Waiting() const {
  for (const Move& m : moves_)
    if (m.kind != Kind::Wait) return m.what;
  return moves_.empty() ? "" : "the screen to settle";
}
