// Scripted block events: the parser's checks and messages, and the camera's runner playing lists
// to their end with time frozen, waiting for reports that can come and only for those.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/block.h"
#include "game/stage/block_event.h"
#include "tests/game/stage/world_fixture.h"

namespace {

using EventTypes = BlockEvent::EventTypes;
using EventTargets = BlockEvent::EventTargets;

// One malformed row: kind and params fill the event's type and parameter cells, while the id stays
// 9 and the wait 5000 for all of them, so 9 is the id each message has to quote.
struct BadRow {
  int kind;
  const char* params;
  const char* message;
};

TEST(BlockEventParse, MalformedRowsAreRefusedWithTheirMessage) {
  // The piece count is tested apart from the contents, and a piece that is no number apart from
  // one out of range: target "x" gets one message, "5" and "-1" another. Kind 1 has no row here
  // because its cell is free text.
  const BadRow cases[] = {
      {7, "0", "无法解析事件类型, id = 9, 事件类型 = 7"},
      {-1, "0", "无法解析事件类型, id = 9, 事件类型 = -1"},
      {0, "3;101;0;50", "选中事件参数数量不等于 5, id = 9, params = 3;101;0;50"},
      {0, "x;101;0;50;200", "选中事件目标类型错误, id = 9"},
      {0, "5;101;0;50;200", "选中事件目标类型参数错误, id = 9"},
      {0, "-1;101;0;50;200", "选中事件目标类型参数错误, id = 9"},
      {0, "3;;0;50;200", "选中事件目标id列表中有错误, id = 9"},
      {0, "3;101,a;0;50;200", "选中事件目标id列表中有错误, id = 9"},
      {0, "3;101;one;50;200", "选中事件目标数量类型错误, id = 9"},
      {0, "3;101;0;a;200", "选中事件目标范围最小值类型错误, id = 9"},
      {0, "3;101;0;50;b", "选中事件目标范围最大值类型错误, id = 9"},
      {2, "0;50", "移动事件参数数量不等于 3, id = 9"},
      {2, "x;50;0", "移动事件 移动方式 类型错误, id = 9"},
      {2, "0;x;0", "移动事件 x轴偏移量 类型错误, id = 9"},
      {2, "0;50;y", "移动事件 y轴偏移量 类型错误, id = 9"},
      {3, "1011", "特殊效果事件参数数量不等于 2, id = 9"},
      {3, "e;1", "特殊效果事件效果id错误, id = 9"},
      {3, "1011;a", "特殊效果事件属性id错误, id = 9"},
      {4, "A", "设置变量事件参数数量不等于 2, id = 9"},
      {4, "A;x", "设置变量参数值类型错误, id = 9"},
      {5, "A;1;2", "生成角色事件参数数量不等于 2, id = 9"},
      {5, "A;x", "生成角色参数值类型错误, id = 9"},
  };
  for (const BadRow& c : cases) {
    // A fresh capture for each row. Several rows expect the same message, so a shared log would
    // let an earlier row's error satisfy a later check.
    engine::Log::Capture log;
    EXPECT_EQ(BlockEvent::FromRow(ConfigData::事件Data(9, c.kind, c.params, 5000)), nullptr) << c.params;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.params;
  }
}

TEST(BlockEventParse, EachKindFillsItsFieldsAndOnlyDialogueAndEffectWait) {
  // Semicolons split the cell into five pieces and commas split the ids: target 3, three ids,
  // count 0, range 50 to 200. The row's wait of 300 is dropped and reads back as 0.
  auto select = BlockEvent::FromRow(ConfigData::事件Data(1, 0, "3;20121,101,102;0;50;200", 300));
  ASSERT_TRUE(select);
  EXPECT_EQ(select->Target(), EventTargets::敌方);
  EXPECT_EQ(select->TargetIds(), (std::vector<int>{20121, 101, 102}));
  EXPECT_EQ(select->TargetNum(), 0);
  EXPECT_FLOAT_EQ(select->RangeMinX(), 50);
  EXPECT_FLOAT_EQ(select->RangeMaxX(), 200);
  EXPECT_EQ(select->WaitTime(), 0);

  // The text is taken whole, comma and spaces included; nothing in it is split.
  auto talk = BlockEvent::FromRow(ConfigData::事件Data(2, 1, "What can you do if I tell you , my little cutie?", 5000));
  ASSERT_TRUE(talk);
  EXPECT_EQ(talk->SpeakContent(), "What can you do if I tell you , my little cutie?");
  EXPECT_EQ(talk->WaitTime(), 5000);

  // The cell puts the offset type first, then x and y. The constructor used further down takes x,
  // y and then the type, so BlockEvent(-60, 0, 1) is this same move.
  auto move = BlockEvent::FromRow(ConfigData::事件Data(3, 2, "1;-60;0", 2500));
  ASSERT_TRUE(move);
  EXPECT_EQ(move->OffsetType(), 1);
  EXPECT_FLOAT_EQ(move->OffsetX(), -60);
  EXPECT_EQ(move->WaitTime(), 0);

  // The level is the attribute id read twice: the row has no piece of its own for it.
  auto effect = BlockEvent::FromRow(ConfigData::事件Data(4, 3, "1011;3", 700));
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->EffectId(), 1011);
  EXPECT_EQ(effect->EffectLv(), 3);
  EXPECT_EQ(effect->WaitTime(), 700);

  auto spawn = BlockEvent::FromRow(ConfigData::事件Data(5, 5, "A;2", 2000));
  ASSERT_TRUE(spawn);
  EXPECT_EQ(spawn->Type(), EventTypes::生成角色);
  EXPECT_EQ(spawn->VariableKey(), "A");
  EXPECT_EQ(spawn->VariableValue(), 2);
  EXPECT_EQ(spawn->WaitTime(), 0);

  auto remove = BlockEvent::FromRow(ConfigData::事件Data(6, 6, "0", 100));
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->Type(), EventTypes::删除角色);
  EXPECT_EQ(remove->WaitTime(), 0);
}

TEST(BlockEventParse, ListsFromTheTables) {
  auto list101 = BlockEvent::CreateEventsList(101);
  ASSERT_TRUE(list101);
  EXPECT_EQ(list101->size(), 20u);
  auto list501 = BlockEvent::CreateEventsList(501);
  ASSERT_TRUE(list501);
  ASSERT_EQ(list501->size(), 2u);
  EXPECT_EQ((*list501)[0].Target(), EventTargets::飞机);
  EXPECT_EQ((*list501)[1].Type(), EventTypes::对话);
  // Walks every key of the table, so a list added later with a broken cell fails here under its
  // own id.
  for (int id : ConfigTables::事件列表::Items.Keys()) EXPECT_TRUE(BlockEvent::CreateEventsList(id)) << id;

  struct BadList {
    int id;
    const char* cell;
    const char* message;
  };
  // One bad piece refuses the whole list, even after a good 10101. A trailing semicolon counts as
  // an empty piece and is refused too. 999999 is a readable number without an event behind it,
  // hence its different message.
  const BadList bad[] = {
      {77, "", "事件列表中事件为空 id = 77"},
      {77, "0", "事件列表中事件为空 id = 77"},
      {77, "10101;10102;", "事件列表中事件无法解析, 事件组id = 77, 无法解析id = "},
      {77, "10101;x", "事件列表中事件无法解析, 事件组id = 77, 无法解析id = x"},
      {77, "10101;999999", "事件对象生成错误, 事件组id = 77, 事件id = 999999"},
  };
  for (const BadList& c : bad) {
    engine::Log::Capture log;
    EXPECT_EQ(BlockEvent::FromListCell(c.id, c.cell), nullptr) << c.cell;
    EXPECT_TRUE(log.Contains(c.message)) << c.cell;
  }
  engine::Log::Capture log;
  EXPECT_EQ(BlockEvent::CreateEventsList(4242), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "事件列表中找不到事件组 id = 4242"));
  EXPECT_EQ(BlockEvent::CreateEvent(4242), nullptr);
  EXPECT_TRUE(log.Contains("找不到 id = 4242 对应的事件"));
}

// A unit that says its lines aloud and walks or dies only when told to report.
class Scripted : public engine::ComponentOf<Scripted, Actor> {
 public:
  static constexpr const char* kTypeName = "ScriptedTestUnit";
  // Replaces the actor's own per-frame behaviour with nothing, so between frames the unit changes
  // only through the runner's calls and the test.
  void Update() override {}
  void CustomEvents_BeginTalk(const std::string& line) override { saying = line; }
  void CustomEvents_EndTalk() override { saying.clear(); }
  // Keeps the report instead of giving it, which leaves the runner waiting until Arrive. The
  // position is never changed: only the target is recorded, and later offsets still start from
  // where the unit was placed.
  void CustomEvents_Move(float x, float y, EventCallback cb) override {
    target = {x, y, 0};
    onArrive = std::move(cb);
  }
  // Reports before the call returns, with dead already set, so whoever receives the report finds
  // the unit dead.
  void CustomEvents_Dead(EventCallback cb) override {
    dead = true;
    if (cb) cb();
  }
  void Arrive() {
    // The slot is emptied before the call. The report may lead straight to another move, which
    // stores a new callback here; clearing afterwards would wipe it. A second Arrive without a new
    // move does nothing.
    if (onArrive) std::exchange(onArrive, nullptr)();
  }
  std::string saying;
  engine::Vector3 target{};
  EventCallback onArrive;
};

class EventRunnerTest : public world_test::WorldFixture {
 protected:
  // Runs `events` as the final block's closing list (the camera then enters GameComplete).
  void Run(std::vector<BlockEvent> events) {
    list = std::make_shared<std::vector<BlockEvent>>(std::move(events));
    camera->OnGameComplete(list, nullptr);
  }
  bool Running() const { return camera->States() == CameraController::CameraStates::Event; }
  // Frames until the list ends; the seconds of unscaled time it took.
  float RunToEnd(float limit = 600) {
    // Adds up the frame steps itself, since game time stands still while a list plays. A list that
    // hangs comes back with about the limit instead of failing, so callers have to check the
    // result.
    float t = 0;
    while (Running() && t < limit) {
      Frames(1, 1.0f / 60);
      t += 1.0f / 60;
    }
    return t;
  }
  BlockEventList list;
};

TEST_F(EventRunnerTest, DialogueHoldsForItsWaitOnUnscaledTimeWhileGameTimeStands) {
  Scripted* troll = Unit<Scripted>(20123, 100);
  Run({BlockEvent(EventTargets::敌方, {20123}, 1, 50, 200), BlockEvent(5000, "Come on,baby")});
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // One frame for the selection, one for the line to start.
  Frames(2, 1.0f / 60);
  EXPECT_EQ(troll->saying, "Come on,baby");
  const double gameTime = engine::Time::time();
  // Four of the five seconds pass with the line still up; the 62 frames after that carry it just
  // past 5 s.
  Frames(60 * 4, 1.0f / 60);
  EXPECT_EQ(troll->saying, "Come on,baby");
  EXPECT_EQ(engine::Time::time(), gameTime);
  Frames(62, 1.0f / 60);
  EXPECT_TRUE(troll->saying.empty());
  EXPECT_FALSE(Running());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(EventRunnerTest, ATapEndsTheLineAtTheNextFrame) {
  Scripted* troll = Unit<Scripted>(20123, 100);
  Run({BlockEvent(EventTargets::敌方, {0}, 0, 0, 108), BlockEvent(5000, "one"), BlockEvent(5000, "two")});
  Frames(2, 1.0f / 60);
  ASSERT_EQ(troll->saying, "one");
  // The tap alone changes nothing yet. The next frame ends "one" and starts "two" together, long
  // before the 5 s are over.
  camera->OnSpeakClick();
  Frames(1, 1.0f / 60);
  EXPECT_EQ(troll->saying, "two");
  camera->OnSpeakClick();
  Frames(1, 1.0f / 60);
  EXPECT_FALSE(Running());
}

TEST_F(EventRunnerTest, ABattleWonDuringAListPlaysItOutThenTheClosingListThenCompletes) {
  Scripted* troll = Unit<Scripted>(20123, 100);
  Run({BlockEvent(EventTargets::敌方, {20123}, 1, 50, 200), BlockEvent(1000, "first")});
  Frames(2, 1.0f / 60);
  auto closing = std::make_shared<std::vector<BlockEvent>>(std::vector{BlockEvent(EventTargets::敌方, {20123}, 1, 50, 200), BlockEvent(1000, "last")});
  camera->OnGameComplete(closing, nullptr);  // the final block cleared while the first list talks
  EXPECT_EQ(troll->saying, "first");
  // 61 frames cover the rest of the first line's second and the start of the closing list, whose
  // own selection has to run before "last" is said.
  Frames(61, 1.0f / 60);
  EXPECT_EQ(troll->saying, "last");
  Frames(61, 1.0f / 60);
  EXPECT_EQ(camera->States(), CameraController::CameraStates::GameComplete);
  EXPECT_EQ(engine::Time::timeScale(), 1);  // so the complete state's seconds run
}

TEST_F(EventRunnerTest, SelectionByCampIdsRangeAndCount) {
  // The units sit on the edges of the rule: 50 and 200 are the ends of the range and both count,
  // 201 is just outside. The others each fail one test only: the id, the camp or being alive.
  Scripted* near = Unit<Scripted>(101, 50);
  Scripted* far = Unit<Scripted>(102, 200);
  Scripted* out = Unit<Scripted>(101, 201);
  Scripted* other = Unit<Scripted>(103, 100);
  Scripted* neutral = Unit<Scripted>(101, 100, Side::Neutral);
  Scripted* gone = Unit<Scripted>(101, 120);
  gone->dead = true;
  Run({BlockEvent(EventTargets::敌方, {20121, 101, 102}, 0, 50, 200), BlockEvent(1000, "hey")});
  Frames(2, 1.0f / 60);
  EXPECT_EQ(near->saying, "hey");
  EXPECT_EQ(far->saying, "hey");
  EXPECT_TRUE(out->saying.empty());
  EXPECT_TRUE(other->saying.empty());
  EXPECT_TRUE(neutral->saying.empty());
  EXPECT_TRUE(gone->saying.empty());
  // The first list has to finish, or the next one would be queued behind it instead of starting.
  RunToEnd();

  // Count 1 stops at the first match; a first id 0 takes every id; 全部 walks all three lists.
  near->saying.clear(), far->saying.clear();
  // The count of 2 is used up by the enemies at 50 and 100, so the neutral unit at 100 stays
  // silent although its id and place fit. The unit at 200 is beyond 150.
  Run({BlockEvent(EventTargets::全部, {0, 999}, 2, 0, 150), BlockEvent(1000, "all")});
  Frames(2, 1.0f / 60);
  EXPECT_EQ(near->saying, "all");
  EXPECT_EQ(other->saying, "all");
  EXPECT_TRUE(neutral->saying.empty());
}

TEST_F(EventRunnerTest, MovesWaitForEveryReportThenTheNextEventStarts) {
  // A camera away from 0 tells the two offset types apart: type 0 gives 1000 + 50 for both units,
  // type 1 gives 1060 - 60 and 1100 - 60.
  SetCameraX(1000);
  Scripted* a = Unit<Scripted>(101, 1060);
  Scripted* b = Unit<Scripted>(101, 1100);
  Run({BlockEvent(EventTargets::敌方, {101}, 0, 0, 150), BlockEvent(50, 0, 0), BlockEvent(-60, 0, 1),
       BlockEvent(500, "done")});
  Frames(3, 1.0f / 60);
  EXPECT_FLOAT_EQ(a->target.x, 1050);  // from the camera: the same point for both
  EXPECT_FLOAT_EQ(b->target.x, 1050);
  Frames(30, 1.0f / 60);
  EXPECT_TRUE(a->saying.empty());
  a->Arrive();
  Frames(5, 1.0f / 60);
  EXPECT_FLOAT_EQ(a->target.x, 1050);  // still waiting for b
  b->Arrive();
  Frames(2, 1.0f / 60);
  EXPECT_FLOAT_EQ(a->target.x, 1060 - 60);  // from each mover's own place
  EXPECT_FLOAT_EQ(b->target.x, 1100 - 60);
  a->Arrive(), b->Arrive();
  // Only the half-second line is left, so a move still waiting for a report would show as a long
  // run.
  EXPECT_LT(RunToEnd(), 1.0f);
}

TEST_F(EventRunnerTest, AListStillEndsWhenItsSelectionDiesIsRemovedOrCannotMove) {
  Scripted* dies = Unit<Scripted>(101, 60);
  Scripted* destroyed = Unit<Scripted>(101, 70);
  Actor* structure = Unit<Actor>(101, 80);  // reports a scripted move at once
  structure->setEnabled(false);
  // Neither Scripted unit ever calls Arrive, so the move can end only if the runner stops waiting
  // for the dead and the destroyed one. The removal and the line that follow must also end with
  // hardly anyone left to act on.
  Run({BlockEvent(EventTargets::敌方, {101}, 0, 0, 150), BlockEvent(50, 0, 0), BlockEvent(), BlockEvent(100, "after")});
  Frames(3, 1.0f / 60);
  dies->dead = true;
  engine::Destroy(destroyed->gameObject());
  // The limit of 5 s cuts a hang short, and its result then fails the check for under 1 s.
  EXPECT_LT(RunToEnd(5), 1.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(EventRunnerTest, RemovalReportsDuringTheCallAndAimedAtTheAircraftDoesNothing) {
  Scripted* a = Unit<Scripted>(101, 60);
  Run({BlockEvent(EventTargets::敌方, {101}, 0, 0, 150), BlockEvent()});
  // The report arrives inside the removal call itself, so a wait set up only after that call would
  // miss it and last until the limit.
  EXPECT_LT(RunToEnd(), 0.1f);
  EXPECT_TRUE(a->dead);
  Run({BlockEvent(EventTargets::飞机, {0}, 0, -100, 100), BlockEvent()});
  EXPECT_LT(RunToEnd(), 0.1f);
}

TEST_F(EventRunnerTest, EveryShippedListPlaysToItsEnd) {
  for (int id : ConfigTables::事件列表::Items.Keys()) {
    BlockEventList events = BlockEvent::CreateEventsList(id);
    ASSERT_TRUE(events) << id;
    // Fresh units for each list, 60 ahead of the camera, because an earlier list may have removed
    // the previous ones.
    for (int cfg : {20123, 20121, 101, 102, 122, 20103}) Unit<Scripted>(cfg, CameraX() + 60);
    float waits = 0;
    // Waits are in milliseconds. Only dialogue and effects carry one, so moves and selections add
    // nothing to the sum.
    for (const BlockEvent& e : *events) waits += e.WaitTime() / 1000;
    list = events;
    camera->OnGameComplete(list, nullptr);
    // Scripted moves arrive at once here, so the list takes its dialogue waits and a frame per event.
    float t = 0;
    while (Running() && t < waits + 10) {
      // Walks a copy, so a report that changes the enemy list cannot upset the loop.
      for (const auto& ref : std::vector(sm->Enemies))
        if (auto* s = dynamic_cast<Scripted*>(ref.Get())) s->Arrive();
      Frames(1, 1.0f / 60);
      t += 1.0f / 60;
    }
    EXPECT_FALSE(Running()) << "list " << id;
    // The allowance is three frames an event plus 0.1 s: for the 20 events of list 101 that is 1.1
    // s either way.
    EXPECT_NEAR(t, waits, 0.05f * events->size() + 0.1f) << "list " << id;
    EXPECT_EQ(engine::Time::timeScale(), 1) << id;
  }
}

}  // namespace
