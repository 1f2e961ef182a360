/*
 * Follows JSON templates and scenes from file to live objects: parsing, filling component fields,
 * resolving references, merging included files and instantiating copies. Spawner and Block stand
 * in for game components, and their VisitFields methods tell the loader which keys exist and where
 * the values go. Tests write JSON, load it through Resources or SceneManager, then compare the
 * objects and the captured log lines. The rule running through the cases is that a bad value costs
 * only itself: it is logged, the field keeps its default, and the rest still loads.
 */
#include "tests/engine/resources/content_fixture.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/template_loader.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// The numbers matter, because content stores a side as its integer: "m_Side": 1 is Evil.
enum class Side { Justice = 0, Evil = 1 };

// Has a field of each plain kind the loader fills. Several defaults are neither zero nor empty, so
// a refused value that kept its default can be told from one that was overwritten with nothing.
struct Spawner : ComponentOf<Spawner> {
  static constexpr const char* kTypeName = "Spawner";
  int m_GroupId = 0;
  float m_Interval = 1.5f;
  bool m_IsBoss = false;
  std::string m_Key = "none";
  Side m_Side = Side::Justice;
  Vector2 m_Size{1, 1};
  Color m_Tint;
  std::vector<int> m_Counts;
  // Refuses negative numbers, while m_Interval accepts them.
  float m_Radius = 2;
  // The strings are the JSON keys. A key in the file that no call here asks for is logged as an
  // unknown field.
  void VisitFields(FieldVisitor& v) override {
    v.Field("m_Radius", m_Radius);
    v.Field("m_GroupId", m_GroupId);
    v.Field("m_Interval", m_Interval);
    v.Field("m_IsBoss", m_IsBoss);
    v.Field("m_Key", m_Key);
    v.Field("m_Side", m_Side);
    v.Field("m_Size", m_Size);
    v.Field("m_Tint", m_Tint);
    v.Field("m_Counts", m_Counts);
  }
};

// Covers the kinds of reference: to an object, to a component, and lists of either.
struct Block : ComponentOf<Block> {
  static constexpr const char* kTypeName = "Block";
  std::vector<Ref<Spawner>> m_Spawners;
  Ref<GameObject> m_Marker;
  Ref<Spawner> m_Named;
  std::vector<Ref<GameObject>> m_Prefabs;
  Ref<Spawner> m_OtherSpawner;
  void VisitFields(FieldVisitor& v) override {
    v.Field("m_Spawners", m_Spawners);
    v.Field("m_Marker", m_Marker);
    v.Field("m_Named", m_Named);
    v.Field("m_Prefabs", m_Prefabs);
    v.Field("m_OtherSpawner", m_OtherSpawner);
  }
};

// An object with "ref" points inside this template by a path from its root, a plain string names
// another template, and null is an empty reference. Where the field holds a component, the path
// still names an object and the component is taken from it. "components" may be a list with a
// "type" in each entry, or an object keyed by type, as in sp0.
constexpr const char* kBlock = R"({
  // comments are allowed in content files
  "name": "GroundBlock", "tag": "Evil", "layer": "Ground",
  "position": [1, 2, 3], "rotation": 90, "scale": 2,
  "components": [{"type": "Block",
    "m_Spawners": [{"ref": "Spawners/sp0"}, {"ref": "Spawners/sp1"}],
    "m_Marker": {"ref": "Spawners/sp1/Point"},
    "m_Named": {"ref": "Spawners/sp1", "component": "Spawner"},
    "m_Prefabs": ["Prefabs/Enemy", null],
    "m_OtherSpawner": "Prefabs/Enemy"}],
  "children": [{"name": "Spawners", "children": [
    {"name": "sp0", "position": [60, -28, 0],
     "components": {"Spawner": {"m_GroupId": 80123, "m_IsBoss": true, "m_Side": 1, "m_Size": [10, 1],
                                "m_Tint": "#ff000080", "m_Counts": [1, 2, 3]}}},
    {"name": "sp1", "active": false,
     "components": [{"type": "Spawner", "enabled": false, "m_Interval": 0.25, "m_Key": "A"}],
     "children": [{"name": "Point"}]}]}]
})";

// Registers the components and writes Prefabs/Enemy before each test, since many of the templates
// below refer to them.
class TemplateTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    ComponentRegistry::Add<Spawner>();
    ComponentRegistry::Add<Block>();
    Write("Prefabs/Enemy.json", R"({"name": "Enemy", "components": [{"type": "Spawner", "m_GroupId": 7}]})");
    Scene::SetActive(&scene);
  }
  // The scene is emptied while it is still the active one, and before the base class unloads the
  // templates its objects were copied from.
  void TearDown() override {
    scene.Unload();
    Scene::SetActive(nullptr);
    ContentTest::TearDown();
  }
  Scene scene{"T"};
};

TEST_F(TemplateTest, NestedTemplateWithInternalReferencesInstantiatesIntoTheCopy) {
  Write("Prefabs/Block.json", kBlock);
  Ref<GameObject> tmpl = Resources::Load<GameObject>("Prefabs/Block");
  ASSERT_TRUE(tmpl);
  EXPECT_EQ(tmpl->tag, "Evil");
  EXPECT_EQ(tmpl->layer, Layers::kGround);
  EXPECT_EQ(tmpl->transform().localPosition(), (Vector3{1, 2, 3}));
  // A single number for rotation turns about z; a single number for scale applies to all three
  // axes.
  EXPECT_EQ(tmpl->transform().localEulerAngles(), (Vector3{0, 0, 90}));
  EXPECT_EQ(tmpl->transform().localScale(), (Vector3{2, 2, 2}));

  GameObject* copy = Instantiate(*tmpl.Get(), Vector3{100, 0, 0}, Vector3{});
  auto* block = copy->GetComponent<Block>();
  ASSERT_NE(block, nullptr);
  GameObject* sp0 = copy->transform().Find("Spawners/sp0")->gameObject();
  // Found by its path even though the object is inactive.
  GameObject* sp1 = copy->transform().Find("Spawners/sp1")->gameObject();
  ASSERT_EQ(block->m_Spawners.size(), 2u);
  // Resolved inside the copy. If copying left these references as they were, they would still
  // point at the template's own spawners, and changing one would change the template.
  EXPECT_EQ(block->m_Spawners[0].Get(), sp0->GetComponent<Spawner>());
  EXPECT_EQ(block->m_Spawners[1].Get(), sp1->GetComponent<Spawner>());
  EXPECT_EQ(block->m_Marker.Get(), copy->transform().Find("Spawners/sp1/Point")->gameObject());
  EXPECT_EQ(block->m_Named.Get(), sp1->GetComponent<Spawner>());
  // References to other templates stay template references.
  Ref<GameObject> enemy = Resources::Load<GameObject>("Prefabs/Enemy");
  ASSERT_EQ(block->m_Prefabs.size(), 2u);
  EXPECT_EQ(block->m_Prefabs[0].Get(), enemy.Get());
  EXPECT_FALSE(block->m_Prefabs[1]);
  // The field wants a Spawner and the content names a template, so the reference leads to the
  // Spawner on that template's root.
  EXPECT_EQ(block->m_OtherSpawner.Get(), enemy->GetComponent<Spawner>());

  auto* s0 = sp0->GetComponent<Spawner>();
  EXPECT_EQ(s0->m_GroupId, 80123);
  EXPECT_TRUE(s0->m_IsBoss);
  EXPECT_EQ(s0->m_Side, Side::Evil);
  EXPECT_EQ(s0->m_Size, (Vector2{10, 1}));
  EXPECT_FLOAT_EQ(s0->m_Tint.r, 1);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(s0->m_Tint.a, 0.5f, 0.01f);
  EXPECT_EQ(s0->m_Counts, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(sp1->activeSelf());
  auto* s1 = sp1->GetComponent<Spawner>();
  // The object's active flag and the component's enabled flag are separate, and each comes from
  // its own key.
  EXPECT_FALSE(s1->enabled());
  EXPECT_FLOAT_EQ(s1->m_Interval, 0.25f);
  EXPECT_EQ(s1->m_Key, "A");
}

TEST_F(TemplateTest, BadValuesAreLoggedAndKeepTheirDefaults) {
  Write("Prefabs/Bad.json", R"({"name": "Bad", "colour": "red", "layer": 40, "scale": "big",
    "components": [
      {"type": "Spawner", "m_GroupId": "x", "m_Interval": true, "m_IsBoss": 1, "m_Key": 5,
       "m_Size": [1], "m_Counts": [1, "b"], "m_Typo": 3},
      {"type": "NoSuchComponent", "m_X": 1},
      {"m_GroupId": 1},
      {"type": "Block", "m_Spawners": [{"ref": "Nowhere"}, 3], "m_Marker": {"ref": ""}, "m_Named": "Prefabs/Missing",
       "m_Prefabs": "Prefabs/Enemy"}],
    "children": [7, {"name": 3}]})");
  Log::Capture capture;
  Ref<GameObject> t = Resources::Load<GameObject>("Prefabs/Bad");
  // The load still succeeds: errors inside a template are logged one by one and do not refuse the
  // whole.
  ASSERT_TRUE(t);
  auto* s = t->GetComponent<Spawner>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_GroupId, 0);
  EXPECT_FLOAT_EQ(s->m_Interval, 1.5f);
  EXPECT_FALSE(s->m_IsBoss);
  EXPECT_EQ(s->m_Key, "none");
  EXPECT_EQ(s->m_Size, (Vector2{1, 1}));
  // One bad element drops the whole list of numbers; the valid 1 before it is not kept.
  EXPECT_TRUE(s->m_Counts.empty());
  EXPECT_EQ(t->layer, 0);
  EXPECT_EQ(t->transform().localScale(), Vector3::One());
  auto* b = t->GetComponent<Block>();
  ASSERT_NE(b, nullptr);
  // A list of references behaves differently: bad entries stay as empty ones, so the others keep
  // their positions.
  ASSERT_EQ(b->m_Spawners.size(), 2u);
  EXPECT_FALSE(b->m_Spawners[0]);
  EXPECT_FALSE(b->m_Spawners[1]);
  EXPECT_EQ(b->m_Marker.Get(), t.Get());  // "" is the root itself
  for (const char* line : {"unknown key \"colour\"", "\"layer\" wants", "\"scale\" wants", "m_GroupId wants an integer",
                           "m_Interval wants a number", "m_IsBoss wants true or false", "m_Key wants a string",
                           "m_Size wants [x, y]", "m_Counts wants a list", "unknown field \"m_Typo\"",
                           "NoSuchComponent: unknown component type", "needs a \"type\"", "no object at \"Nowhere\"",
                           "m_Spawners[1] wants null", "nothing at 'Prefabs/Missing'", "m_Prefabs wants a list",
                           "a child must be an object", "\"name\" wants a string"})
    EXPECT_TRUE(capture.Contains(LogLevel::Error, line)) << line;
}

TEST_F(TemplateTest, AbsurdNumbersAreRefusedWithALineNamingTheField) {
  // 1e308 is a valid double but too large for a float. 1e30 would fit a float, yet it lies beyond
  // the limit of 1e9 that the message states. The second spawner holds values that are unusual but
  // allowed.
  Write("Prefabs/Absurd.json", R"({"name": "Absurd", "components": [
    {"type": "Spawner", "m_Interval": 1e308, "m_Size": [1e30, 1], "m_Radius": -3},
    {"type": "Spawner", "m_Interval": -2.5, "m_Radius": 0.5}]})");
  Log::Capture capture;
  Ref<GameObject> t = Resources::Load<GameObject>("Prefabs/Absurd");
  ASSERT_TRUE(t);
  auto spawners = t->GetComponents<Spawner>();
  ASSERT_EQ(spawners.size(), 2u);
  EXPECT_FLOAT_EQ(spawners[0]->m_Interval, 1.5f);
  EXPECT_EQ(spawners[0]->m_Size, (Vector2{1, 1}));
  EXPECT_FLOAT_EQ(spawners[0]->m_Radius, 2);
  EXPECT_FLOAT_EQ(spawners[1]->m_Interval, -2.5f);
  EXPECT_FLOAT_EQ(spawners[1]->m_Radius, 0.5f);
  for (const char* line : {"Spawner: field m_Interval wants a number from -1e9 to 1e9, got 1e+308",
                           "field m_Size wants [x, y]", "field m_Radius wants a radius >= 0, got -3"})
    EXPECT_TRUE(capture.Contains(LogLevel::Error, line)) << line;
}

TEST_F(TemplateTest, TemplatesThatReferToEachOtherDoNotLoop) {
  Write("Prefabs/A.json", R"({"name": "A", "components": [{"type": "Block", "m_Prefabs": ["Prefabs/B"]}]})");
  Write("Prefabs/B.json", R"({"name": "B", "components": [{"type": "Block", "m_Prefabs": ["Prefabs/A"]}]})");
  Log::Capture capture;
  Ref<GameObject> a = Resources::Load<GameObject>("Prefabs/A");
  ASSERT_TRUE(a);
  Ref<GameObject> b = a->GetComponent<Block>()->m_Prefabs[0];
  ASSERT_TRUE(b);
  // Loading began with A, so when B asks for A that load is still under way. The link back is left
  // empty and logged, which ends the loop; the link from A to B survives.
  EXPECT_FALSE(b->GetComponent<Block>()->m_Prefabs[0]);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "refers back to itself"));
}

TEST_F(TemplateTest, ContentScenesLoadByNameWithReferencesAcrossRootObjects) {
  Write("Scenes/Menu.json", R"([
    {"name": "Canvas", "children": [{"name": "Panel", "components": [{"type": "Spawner", "m_GroupId": 3}]}]},
    {"name": "Main", "components": [{"type": "Block", "m_Named": {"ref": "Canvas/Panel"}, "m_Prefabs": ["Prefabs/Enemy"]}]}
  ])");
  Write("Scenes/Broken.json", "[{");
  InstallContentScenes();
  // Takes the fixture's own scene out of its place as the active one before the manager loads
  // another.
  Scene::SetActive(nullptr);
  EXPECT_TRUE(SceneManager::Exists("Menu"));
  EXPECT_FALSE(SceneManager::Exists("Nope"));

  auto op = SceneManager::LoadSceneAsync("Menu");
  // With activation held back, loading may run only as far as 0.9 and has to wait there, however
  // many frames pass.
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 4; ++i) {
    Frame();
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  // One frame after activation is allowed, the scene is in place.
  Frame();
  ASSERT_TRUE(op->isDone());
  Scene* menu = SceneManager::GetActiveScene();
  EXPECT_EQ(menu->name(), "Menu");
  auto* main = menu->Find("Main")->GetComponent<Block>();
  ASSERT_NE(main, nullptr);
  // A scene has several root objects, so the path starts with the name of one of them. Main refers
  // into Canvas, which means references can be resolved only among the whole set of roots.
  EXPECT_EQ(main->m_Named.Get(), menu->Find("Canvas/Panel")->GetComponent<Spawner>());
  EXPECT_TRUE(main->m_Prefabs[0]);

  Log::Capture capture;
  SceneManager::LoadScene("Broken");
  Frame();
  // A scene file that cannot be parsed still becomes the active scene, with no objects in it, so
  // the switch completes.
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Broken");
  EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "malformed JSON"));
}

}  // namespace

namespace {

TEST_F(TemplateTest, IncludedFilesStandForTheirObjectTreeWithTheEntrysKeysOnTop) {
  // The part's own references: one from its root, one from the scene's.
  Write("Scenes/Parts/Panel.json", R"({"name": "Panel", "active": true,
    "components": [{"type": "Block", "m_Named": {"ref": "Slot"}}],
    "children": [{"name": "Slot", "components": [{"type": "Spawner", "m_GroupId": 7},
                                                {"type": "Block", "m_Named": {"ref": "Canvas/Shop/Slot"}}]}]})");
  // Includes itself at its own root, so following it would never arrive at an object tree.
  Write("Scenes/Parts/Loop.json", R"({"name": "Loop", "include": "Scenes/Parts/Loop"})");
  // The entry's own "name" and "active" win over those in the included file: the panel arrives as
  // "Shop" and inactive.
  Write("Scenes/Menu.json", R"([
    {"name": "Canvas", "children": [{"include": "Scenes/Parts/Panel", "name": "Shop", "active": false},
                                    {"include": "Scenes/Parts/Missing"}, {"include": "Scenes/Parts/Loop"}]},
    {"name": "Main", "components": [{"type": "Block", "m_Named": {"ref": "Canvas/Shop/Slot"}}]}
  ])");
  InstallContentScenes();
  Log::Capture capture;
  SceneManager::LoadScene("Menu");
  Frame();
  Scene* menu = SceneManager::GetActiveScene();
  GameObject* shop = menu->Find("Canvas/Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->activeSelf());
  auto* slot = menu->Find("Canvas/Shop/Slot")->GetComponent<Spawner>();
  EXPECT_EQ(menu->Find("Main")->GetComponent<Block>()->m_Named.Get(), slot);
  // The part says just "Slot", a path from its own root, which holds wherever the part is
  // included.
  EXPECT_EQ(shop->GetComponent<Block>()->m_Named.Get(), slot);
  // This one is written as a path from the scene, and uses the name "Shop" given by the including
  // entry.
  EXPECT_EQ(menu->Find("Canvas/Shop/Slot")->GetComponent<Block>()->m_Named.Get(), slot);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot read the included Scenes/Parts/Missing.json"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "a cycle?"));
}

TEST_F(TemplateTest, IncludesNestedTwoDeepTakeEachKeyFromTheNearestFileAndLogEachUnknownKeyOnce) {
  Write("Prefabs/Inner.json", R"({"name": "Inner", "tag": "Evil", "position": [1, 2, 0], "odd": 1,
    "components": [{"type": "Spawner", "m_GroupId": 3, "m_Typo": 1}],
    "children": [{"name": "Point"}]})");
  // Keys are replaced whole, not merged. Middle's "components" displace Inner's list, while
  // "children" and "position" are absent here and come from Inner.
  Write("Prefabs/Middle.json", R"({"include": "Prefabs/Inner", "tag": "Middle", "odd": 2,
    "components": [{"type": "Block", "m_Marker": {"ref": "Point"}}]})");
  Write("Prefabs/Outer.json", R"({"name": "Outer", "children": [
    {"include": "Prefabs/Middle", "name": "Kid", "position": [5, 6, 0]},
    {"include": "Prefabs/Middle", "name": "Twin"}]})");
  Log::Capture capture;
  Ref<GameObject> t = Resources::Load<GameObject>("Prefabs/Outer");
  ASSERT_TRUE(t);
  for (const char* name : {"Kid", "Twin"}) {
    GameObject* kid = t->transform().Find(name)->gameObject();
    EXPECT_EQ(kid->tag, "Middle") << name;
    EXPECT_EQ(kid->GetComponent<Spawner>(), nullptr) << name;  // the middle file's components replace the inner ones
    ASSERT_NE(kid->GetComponent<Block>(), nullptr) << name;
    EXPECT_EQ(kid->GetComponent<Block>()->m_Marker.Get(), kid->transform().Find("Point")->gameObject()) << name;
  }
  EXPECT_EQ(t->transform().Find("Kid")->localPosition(), (Vector3{5, 6, 0}));
  // Twin states no position and neither does Middle, so Inner's is used; Kid's own [5, 6, 0] wins
  // over it.
  EXPECT_EQ(t->transform().Find("Twin")->localPosition(), (Vector3{1, 2, 0}));
  // "odd" stands in both Inner and Middle but is one key after merging, so each including object
  // reports it once. Kid and Twin together make the two lines counted below.
  EXPECT_EQ(capture.Count("Prefabs/Outer.json: 'Outer/Kid': unknown key \"odd\" ignored"), 1u);
  EXPECT_EQ(capture.Count("unknown key"), 2u);
}

TEST_F(TemplateTest, AComponentWithManyValuesTellsItsFieldsFromUnknownOnes) {
  std::string values;
  // Seventy unknown keys come ahead of the two real ones. The real ones must still be found, and
  // each stranger must be logged exactly once.
  for (int i = 0; i < 70; ++i) values += "\"m_Extra" + std::to_string(i) + "\": 1, ";
  Write("Prefabs/Wide.json", R"({"name": "Wide", "components": [{"type": "Spawner", )" + values +
                                 R"("m_GroupId": 9, "m_IsBoss": true}]})");
  Log::Capture capture;
  Ref<GameObject> t = Resources::Load<GameObject>("Prefabs/Wide");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetComponent<Spawner>()->m_GroupId, 9);
  EXPECT_TRUE(t->GetComponent<Spawner>()->m_IsBoss);
  EXPECT_EQ(capture.Count("unknown field"), 70u);
  EXPECT_EQ(capture.Count("unknown field \"m_Extra69\""), 1u);
}

TEST_F(TemplateTest, LogLinesNameTheFileTheObjectPathAndTheComponent) {
  // 1.5 is refused as an integer and not rounded. In the reference list the null is allowed, so
  // the complaint has to carry the index 1 of the second entry.
  Write("Prefabs/Named.json", R"({"name": "Root", "children": [{"name": "Arm", "components": [
    {"type": "Spawner", "m_Typo": 1, "m_GroupId": 1.5},
    {"type": "Block", "m_Spawners": [null, {"ref": "Nowhere"}]}]}]})");
  Log::Capture capture;
  ASSERT_TRUE(Resources::Load<GameObject>("Prefabs/Named"));
  for (const char* line : {"Prefabs/Named.json: 'Root/Arm' Spawner: unknown field \"m_Typo\" ignored",
                           "Prefabs/Named.json: 'Root/Arm' Spawner: field m_GroupId wants an integer, got 1.5",
                           "Prefabs/Named.json: 'Root/Arm' Block: field m_Spawners[1]: no object at \"Nowhere\""})
    EXPECT_EQ(capture.Count(line), 1u) << line;
}

}  // namespace

namespace {

// Counts the objects of a tree, root included.
int TreeSize(const GameObject& go) {
  int n = 1;
  for (GameObject* child : go.transform().children()) n += TreeSize(*child);
  return n;
}

TEST_F(TemplateTest, IncludeCyclesThroughChildrenStopAtTheDepthLimit) {
  // Each include adds a real child, so the tree would grow without end. The A and B pair does the
  // same through two files, with a plain object in between.
  Write("Prefabs/Self.json", R"({"name": "Self", "children": [{"include": "Prefabs/Self"}]})");
  Write("Prefabs/A.json", R"({"name": "A", "children": [{"include": "Prefabs/B"}]})");
  Write("Prefabs/B.json", R"({"name": "B", "children": [{"name": "Pad", "children": [{"include": "Prefabs/A"}]}]})");
  for (const char* path : {"Prefabs/Self", "Prefabs/A"}) {
    Log::Capture capture;
    Ref<GameObject> t = Resources::Load<GameObject>(path);
    ASSERT_TRUE(t) << path;
    // A loose bound: it shows that the expansion stopped early, without fixing the exact depth.
    EXPECT_LT(TreeSize(*t.Get()), 40) << path;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "a cycle?")) << path;
  }
}

TEST_F(TemplateTest, AFileNestedTooDeepIsRefusedWithItsName) {
  // Deep enough that a reader calling itself once for each level could run out of stack, so the
  // depth has to be refused before it gets that far.
  constexpr int kLevels = 100000;
  std::string deep;
  for (int i = 0; i < kLevels; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < kLevels; ++i) deep += "]}";
  Write("Prefabs/Deep.json", deep);
  // The same nesting is met in three ways: as a template, as a scene and through an include.
  Write("Scenes/Deep.json", "[" + deep + "]");
  Write("Prefabs/Holder.json", R"({"name": "Holder", "children": [{"include": "Prefabs/Deep"}]})");
  // The deepest shipped files nest some 16 levels: well within the limit.
  std::string fine = R"({"name": "Fine")";
  // Each step opens a list and an object, so the file nests 1 + 15 x 2 = 31 levels, under the
  // limit of 64.
  for (int i = 0; i < 15; ++i) fine += R"(, "children": [{"name": "c")";
  for (int i = 0; i < 15; ++i) fine += "}]";
  Write("Prefabs/Fine.json", fine + "}");
  InstallContentScenes();

  Log::Capture capture;
  EXPECT_FALSE(Resources::Load<GameObject>("Prefabs/Deep"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Prefabs/Deep.json: nested deeper than 64 levels"));
  Ref<GameObject> holder = Resources::Load<GameObject>("Prefabs/Holder");
  ASSERT_TRUE(holder);
  // The Holder and its one child: the entry whose include was refused still becomes an object,
  // without the deep tree.
  EXPECT_EQ(TreeSize(*holder.Get()), 2);
  SceneManager::LoadScene("Deep");
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scenes/Deep.json: nested deeper than"));
  Ref<GameObject> fineTree = Resources::Load<GameObject>("Prefabs/Fine");
  ASSERT_TRUE(fineTree);
  // The root and the 15 objects nested one inside another.
  EXPECT_EQ(TreeSize(*fineTree.Get()), 16);
}

}  // namespace
