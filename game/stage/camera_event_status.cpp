/*
 * Plays a list of scripted events one at a time. SetEvents supplies the list, Enter announces it
 * to the StageManager and starts the first event, and ExcuteEvent acts out one event and sets what
 * it waits for. Update first waits for the pending reports, then for the timer, and then ends any
 * talk and calls ExcuteEvent again. A 选中 event sets the selection that later events act on. Past
 * the last event ExcuteEvent itself leaves the state, for nextStatus or for the completion stored
 * by CompleteAfter.
 */
#include "game/stage/camera_event_status.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/stage/block.h"
#include "game/stage/stage_manager.h"
#include "game/units/base/actor.h"

using EventTypes = BlockEvent::EventTypes;
using EventTargets = BlockEvent::EventTargets;

CameraController::EventStatus::EventStatus(CameraController& o) : CameraStatus(o, CameraStates::Event) {}

// currentEvent points into this list while it runs, so a new list belongs here just before Event
// is entered, not in the middle of a run.
void CameraController::EventStatus::SetEvents(BlockEventList list, Block* b) {
  events = std::move(list);
  block = b;
}

void CameraController::EventStatus::CompleteAfter(BlockEventList closing, Block* b) {
  completeAfter = true;
  closingEvents = std::move(closing);
  closingBlock = b;
}

void CameraController::EventStatus::Enter(std::any param) {
  // The pointer form of any_cast gives null for a missing or different argument instead of
  // throwing, and the default then leads back to Moving.
  if (auto* jump = std::any_cast<JumpStatusParam>(&param)) nextStatus = *jump;
  else nextStatus = JumpStatusParam{};
  StageManager* sm = owner.GetStageManager();
  if (!events || events->empty() || !sm) {
    // An empty list passes straight on before OnEvents is called, so no OnEventsDone is owed for
    // it.
    owner.ChangeStatus(nextStatus.nextStates, nextStatus.param);
    return;
  }
  sm->OnEvents();
  index = 0;
  actors.clear();
  ExcuteEvent();
}

// Objects that are gone are left out, while dead ones that still exist stay in. Callers number
// their callbacks by the returned order, so they take it once per event.
std::vector<Actor*> CameraController::EventStatus::Selection() const {
  std::vector<Actor*> out;
  for (const auto& a : actors)
    if (Actor* p = a.Get()) out.push_back(p);
  return out;
}

AttackableObject::EventCallback CameraController::EventStatus::Reporter(size_t i) {
  std::weak_ptr<int> alive = life;
  const int gen = generation;
  return [this, alive, gen, i] {
    // The life token is tested first, because reading generation on a destroyed runner would
    // already be invalid. A callback from event 3 arriving during event 4 fails the second test.
    if (alive.expired() || gen != generation) return;
    Report(i);
  };
}

void CameraController::EventStatus::Report(size_t i) {
  // An entry counts down once, even if its callback arrives after CountLostReports has already
  // settled it; otherwise the counter would drop for an object still moving.
  if (i >= pending.size() || pending[i].reported) return;
  pending[i].reported = true;
  --currentEventCounter;
}

// The counter is set before any call, since a removal may report during the call itself.
void CameraController::EventStatus::AwaitReports(const std::vector<AttackableObject*>& objects) {
  pending.clear();
  for (AttackableObject* o : objects) pending.push_back({o, false});
  currentEventCounter = static_cast<int>(pending.size());
}

// Needed because a mover killed on its way may never call back, and the list would then stand
// still. Each update checks the waiting objects again.
void CameraController::EventStatus::CountLostReports() {
  for (size_t i = 0; i < pending.size(); ++i) {
    const AttackableObject* o = pending[i].object.Get();
    if (!o || o->dead) Report(i);
  }
}

// Talk begins and ends on the same targets, because the selection changes in a 选中 event and an
// open talk is ended before the next event starts.
void CameraController::EventStatus::Say(bool begin) {
  const std::string& line = currentEvent->SpeakContent();
  if (isTargetPlane) {
    if (Plane* plane = owner.GetPlane()) begin ? plane->CustomEvents_BeginTalk(line) : plane->CustomEvents_EndTalk();
    return;
  }
  for (Actor* a : Selection()) begin ? a->CustomEvents_BeginTalk(line) : a->CustomEvents_EndTalk();
}

void CameraController::EventStatus::ExcuteEvent() {
  currentEventTimer = 0;
  currentEventCounter = 0;
  // Raising the number cuts off callbacks of the previous event before the new one fills pending
  // with the same indices.
  ++generation;
  pending.clear();
  if (!events || index >= events->size()) {
    currentEvent = nullptr;
    if (StageManager* sm = owner.GetStageManager()) sm->OnEventsDone();
    if (completeAfter) {
      // Cleared before CompleteNow, which can run this same object again for the closing list. The
      // end of that list then goes to nextStatus, which is GameComplete. The list is moved to a
      // local because the nested run may overwrite the members.
      completeAfter = false;
      const BlockEventList closing = std::move(closingEvents);
      owner.CompleteNow(closing, closingBlock);
      return;
    }
    owner.ChangeStatus(nextStatus.nextStates, nextStatus.param);
    return;
  }
  // The index advances before the event acts, so the next call takes the following one whatever
  // happens here.
  const BlockEvent& be = (*events)[index++];
  currentEvent = &be;
  // WaitTime is in milliseconds: 1500 gives 1.5 seconds, counted from the moment no report is
  // outstanding.
  currentEventTimer = be.WaitTime() / 1000.0f;
  engine::Log::Info(std::string("执行事件, type = ") + BlockEvent::TypeName(be.Type()));
  const engine::Vector3 cam = owner.gameObject()->transform().position();
  switch (be.Type()) {
    case EventTypes::选中:
      actors.clear();
      isTargetPlane = be.Target() == EventTargets::飞机;
      if (!isTargetPlane) {
        PickupActors(be);
        engine::Log::Info("选中结束, 选中目标数 = " + std::to_string(actors.size()));
      }
      break;
    case EventTypes::对话: Say(true); break;
    case EventTypes::移动: {
      if (isTargetPlane) {
        Plane* plane = owner.GetPlane();
        // With no living aircraft nothing is awaited, and the event lasts just its wait time.
        if (!plane || plane->dead) break;
        const engine::Vector3 base = be.OffsetType() == 1 ? plane->position() : cam;
        AwaitReports({plane});
        plane->CustomEvents_Move(base.x + be.OffsetX(), base.y + be.OffsetY(), Reporter(0));
        break;
      }
      const std::vector<Actor*> movers = Selection();
      AwaitReports({movers.begin(), movers.end()});
      for (size_t i = 0; i < movers.size(); ++i) {
        // OffsetType 1 measures from the mover itself, other values from the camera. With an
        // offset of 10, an actor at 195 goes to 205 in the first case and, under a camera at 200,
        // to 210 in the second.
        const engine::Vector3 base = be.OffsetType() == 1 ? movers[i]->position() : cam;
        movers[i]->CustomEvents_Move(base.x + be.OffsetX(), base.y + be.OffsetY(), Reporter(i));
      }
      engine::Log::Info("移动角色数量 = " + std::to_string(currentEventCounter));
      break;
    }
    case EventTypes::特殊效果:
      if (isTargetPlane) {
        if (Plane* plane = owner.GetPlane()) plane->CustomEvents_Attribute(be.EffectId(), be.AttributeId(), be.EffectLv());
      } else {
        for (Actor* a : Selection()) a->CustomEvents_Attribute(be.EffectId(), be.AttributeId(), be.EffectLv());
      }
      break;
    case EventTypes::设置变量:
      if (block) block->OnSetVariables(be.VariableKey(), be.VariableValue());
      break;
    case EventTypes::生成角色:
      if (block) block->OnSpawnEvent(be.VariableKey(), be.VariableValue());
      break;
    case EventTypes::删除角色: {
      // The aircraft cannot be removed this way; the event then merely waits its time.
      if (isTargetPlane) break;
      const std::vector<Actor*> doomed = Selection();
      AwaitReports({doomed.begin(), doomed.end()});
      for (size_t i = 0; i < doomed.size(); ++i) doomed[i]->CustomEvents_Dead(Reporter(i));
      break;
    }
    default: break;
  }
}

void CameraController::EventStatus::Update() {
  if (!currentEvent) return;
  CountLostReports();
  if (currentEventCounter > 0) return;
  currentEventTimer -= engine::Time::unscaledDeltaTime();
  // One event at most starts per update, so even a wait of 0 lasts until the next one.
  if (currentEventTimer > 0) return;
  // Has to come before ExcuteEvent, which replaces currentEvent, the record of whether a talk is
  // open.
  CancelEvent();
  ExcuteEvent();
}

void CameraController::EventStatus::CancelEvent() {
  if (currentEvent && currentEvent->Type() == EventTypes::对话) Say(false);
}

void CameraController::EventStatus::OnSpeakClick() {
  if (!currentEvent || currentEvent->Type() != EventTypes::对话) return;
  // Clears the wait without moving on itself; the next Update closes the talk and starts the
  // following event, so both ways out share one path.
  currentEventTimer = 0;
  currentEventCounter = 0;
}

// Adds matches to actors without clearing it, which the 选中 case does beforehand. Range ends are
// inclusive and relative to the camera: at 200, a range of -50 to 50 takes actors from 150 to 250.
void CameraController::EventStatus::PickupActors(const BlockEvent& be) {
  StageManager* sm = owner.GetStageManager();
  if (!sm) return;
  const float cx = owner.X();
  const float minx = cx + be.RangeMinX(), maxx = cx + be.RangeMaxX();
  const std::vector<int>& ids = be.TargetIds();
  // An empty id list, or one that starts with 0, accepts any id.
  const bool filter = !ids.empty() && ids.front() != 0;
  std::vector<std::vector<engine::Ref<AttackableObject>>*> lists;
  switch (be.Target()) {
    case EventTargets::全部: lists = {&sm->GetActorGroupManager().GetActorList(), &sm->Enemies, &sm->Neutrals}; break;
    case EventTargets::己方: lists = {&sm->GetActorGroupManager().GetActorList()}; break;
    case EventTargets::敌方: lists = {&sm->Enemies}; break;
    case EventTargets::中立方: lists = {&sm->Neutrals}; break;
    default: return;
  }
  // A TargetNum of 0 or less sets no limit. With 2, the search stops at the second match, so the
  // order of the lists decides who is chosen.
  const auto full = [&] { return be.TargetNum() > 0 && static_cast<int>(actors.size()) >= be.TargetNum(); };
  for (auto* list : lists) {
    for (const auto& ref : *list) {
      AttackableObject* o = ref.Get();
      Actor* a = o && !o->dead ? o->AsActor() : nullptr;
      if (!a) continue;
      const float x = a->position().x;
      if (x < minx || x > maxx) continue;
      if (filter && std::find(ids.begin(), ids.end(), a->ConfigID()) == ids.end()) continue;
      actors.emplace_back(a);
      if (full()) return;
    }
  }
}
