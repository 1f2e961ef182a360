#pragma once
// The icon that pops up over a unit when it gets a buff, and, with a longer life, the marker of a
// newly summoned unit. Pooled: free for reuse once Unused.
#include <any>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

enum class BuffIconStates { Working = 0, Unused = 1 };

class BuffIcon;

class BuffIconStatus {
 public:
  BuffIconStatus(BuffIcon& icon, BuffIconStates states) : buffIcon(icon), states(states) {}
  virtual ~BuffIconStatus() = default;
  virtual void Enter(std::any param) { (void)param; }
  virtual void Update() {}
  BuffIconStates States() const { return states; }

 protected:
  BuffIcon& buffIcon;
  const BuffIconStates states;
};

// Rises into place and grows, pops, holds for its life, then frees itself.
class WorkingStatus : public BuffIconStatus {
 public:
  explicit WorkingStatus(BuffIcon& icon) : BuffIconStatus(icon, BuffIconStates::Working) {}
  void Enter(std::any param) override;
};

class UnusedStatus : public BuffIconStatus {
 public:
  explicit UnusedStatus(BuffIcon& icon) : BuffIconStatus(icon, BuffIconStates::Unused) {}
  void Enter(std::any param) override;
};

class BuffIcon : public engine::ComponentOf<BuffIcon> {
 public:
  static constexpr const char* kTypeName = "BuffIcon";

  BuffIcon() = default;
  BuffIcon(const BuffIcon& o) : engine::ComponentOf<BuffIcon>(o) {}

  void Initialize(engine::Transform* _parent, float _life);
  void Show(engine::Transform* _parent, float _life);
  void ChangeStatus(BuffIconStates state, std::any param = {});
  BuffIconStatus* CurrStatus() const { return currStatus; }
  BuffIconStates States() const { return currStatus ? currStatus->States() : BuffIconStates::Unused; }
  void TweenOver() { ChangeStatus(BuffIconStates::Unused); }
  engine::Sequence& Tween() { return sequence; }

 private:
  void Work(engine::Transform* parent, float life);
  std::unique_ptr<WorkingStatus> workingStatus;
  std::unique_ptr<UnusedStatus> unusedStatus;
  BuffIconStatus* currStatus = nullptr;
  engine::Sequence sequence;
};
