/*
 * Exercises the path from a content name to a loaded object: which paths are refused, how a file
 * is found and read, and how long the result stays cached. Each test writes its own small files
 * into the fixture's temporary root, loads them through Resources, and judges the outcome by the
 * returned reference and the captured log lines. The cache is shared by all loads, so several
 * tests depend on the order in which files are written, loaded, released and unloaded.
 */
#include "tests/engine/resources/content_fixture.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// The smallest component that can refer to another object. Templates use it to keep one another,
// or only themselves, referenced.
struct Holder : ComponentOf<Holder> {
  static constexpr const char* kTypeName = "Holder";
  Ref<GameObject> m_Other;
  void VisitFields(FieldVisitor& v) override { v.Field("m_Other", m_Other); }
};

class ResourcesTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // Has to come before a template naming "Holder" is loaded, because components are looked up by
    // their registered type name.
    ComponentRegistry::Add<Holder>();
  }
};

TEST_F(ResourcesTest, PathsOutsideTheContentRootAreRefused) {
  Write("secret.txt", "no");
  struct Case {
    const char* path;
    const char* why;
  };
  // Backslashes count as separators and a drive letter as absolute on whatever system the test
  // runs. "a/../../secret" shows that ".." is refused in the middle of a path too, and "a\..\b"
  // that it is refused even where the path would stay inside.
  for (Case c : {Case{"", "empty"}, Case{"/etc/passwd", "absolute"}, Case{"\\x", "absolute"}, Case{"C:/x", "absolute"},
                 Case{"../secret", "'..'"}, Case{"a/../../secret", "'..'"}, Case{"a\\..\\b", "'..'"}}) {
    Log::Capture capture;
    EXPECT_FALSE(Resources::Load<TextAsset>(c.path)) << c.path;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "refused path")) << c.path;
    EXPECT_TRUE(capture.Contains(c.why)) << c.path;
  }
  EXPECT_TRUE(Resources::IsSafePath("Prefabs/..x/a.b"));  // a name that starts with dots is fine
}

// A link inside the content folder may point anywhere: what it leads to must lie inside too.
TEST_F(ResourcesTest, LinksLeadingOutOfTheContentRootAreRefused) {
  const auto outside = root.string() + "-outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside + "/secret.txt") << "no";
  std::filesystem::create_symlink(outside + "/secret.txt", root / "file.txt");
  std::filesystem::create_directory_symlink(outside, root / "Folder");
  Write("Real/inside.txt", "yes");
  std::filesystem::create_symlink(root / "Real" / "inside.txt", root / "alias.txt");
  // "file" is itself a link, while "Folder/secret" is an ordinary file reached through a linked
  // folder. Looking only at the last part of the path would miss the second.
  for (const char* path : {"file", "Folder/secret"}) {
    Log::Capture capture;
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "outside the content root")) << path;
  }
  // The lookup itself gives no path for it, so a caller that opens the file on its own is stopped
  // as well.
  EXPECT_FALSE(Resources::FileOf("Folder/secret", ".txt"));
  EXPECT_EQ(Resources::LoadText("alias").value_or(""), "yes");
  ASSERT_TRUE(Resources::FileOf("Real/inside", ".txt"));
  EXPECT_TRUE(Resources::FileOf("Real/not-there", ".txt"));  // a file still to come is fine
  // The folder sits beside the root, where the fixture's cleanup does not reach.
  std::filesystem::remove_all(outside);
}

TEST_F(ResourcesTest, TextsLoadOnceWithoutByteOrderMark) {
  // The first three bytes are the UTF-8 byte order mark. Left in, they would become part of the
  // first key.
  Write("Language/英文.txt", "\xEF\xBB\xBFkey=值\n");
  Ref<TextAsset> a = Resources::Load<TextAsset>("Language/英文");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "key=值\n");
  EXPECT_EQ(a->path(), "Language/英文");
  // The same object comes back, not an equal copy.
  EXPECT_EQ(Resources::Load<TextAsset>("Language/英文").Get(), a.Get());
  EXPECT_EQ(Resources::LoadText("Language/英文"), "key=值\n");
}

TEST_F(ResourcesTest, MissingMalformedAndWrongKindGiveNoneWithALogLine) {
  Write("Prefabs/Broken.json", "{ \"name\": ");
  Write("Prefabs/List.json", "[1, 2]");
  Write("Notes/Readme.txt", "hello");
  struct Case {
    const char* path;
    const char* line;
  };
  // One case for each way a load can end without a template: no file, text that does not parse,
  // JSON of the wrong shape, and a file of another kind. Each has its own message.
  for (Case c : {Case{"Prefabs/Missing", "nothing at 'Prefabs/Missing'"}, Case{"Prefabs/Broken", "malformed JSON"},
                 Case{"Prefabs/List", "a template is one object"}, Case{"Notes/Readme", "holds no template"}}) {
    Log::Capture capture;
    EXPECT_FALSE(Resources::Load<GameObject>(c.path)) << c.path;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.line)) << c.path;
  }
}

TEST_F(ResourcesTest, AsyncLoadFinishesOverLaterFrames) {
  Write("Prefabs/A.json", R"({"name": "A"})");
  auto request = Resources::LoadAsync<GameObject>("Prefabs/A");
  // A request for something that does not exist has to finish as well, or code waiting for isDone
  // would wait for good.
  auto missing = Resources::LoadAsync<GameObject>("Prefabs/Nope");
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->progress(), 0.0f);
  // The first Update only moves the request part of the way; the second completes it.
  Resources::Update();
  EXPECT_FALSE(request->isDone());
  EXPECT_GT(request->progress(), 0.0f);
  EXPECT_LT(request->progress(), 1.0f);
  // Started after the first Update, so the line about the missing template has to come from the
  // second.
  Log::Capture capture;
  Resources::Update();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->progress(), 1.0f);
  ASSERT_NE(request->Get<GameObject>(), nullptr);
  EXPECT_EQ(request->Get<GameObject>()->name, "A");
  EXPECT_TRUE(missing->isDone());
  EXPECT_EQ(missing->asset(), nullptr);
  EXPECT_TRUE(capture.Contains("Prefabs/Nope"));
}

TEST_F(ResourcesTest, UnloadUnusedKeepsWhatIsReferenced) {
  Write("Prefabs/Leaf.json", R"({"name": "Leaf"})");
  Write("Prefabs/Branch.json", R"({"name": "Branch", "components": [{"type": "Holder", "m_Other": "Prefabs/Leaf"}]})");
  Write("Prefabs/Self.json", R"({"name": "Self", "components": [{"type": "Holder", "m_Other": {"ref": ""}}]})");
  Write("Prefabs/Copied.json", R"({"name": "Copied"})");
  Write("Prefabs/Loose.json", R"({"name": "Loose"})");
  Scene scene("S");
  Scene::SetActive(&scene);

  Ref<GameObject> branch = Resources::Load<GameObject>("Prefabs/Branch");
  ASSERT_TRUE(branch);
  Resources::Load<GameObject>("Prefabs/Self");  // refers only to itself
  Resources::Load<GameObject>("Prefabs/Loose");
  Instantiate(*Resources::Load<GameObject>("Prefabs/Copied").Get());
  // Branch, the Leaf loaded through its field, Self, Loose and Copied.
  EXPECT_EQ(Resources::CachedCount(), 5u);

  // Self's only reference comes from its own component, and an object must not keep itself alive
  // that way.
  EXPECT_EQ(Resources::UnloadUnused(), 2u);  // Self and Loose
  EXPECT_TRUE(Resources::IsCached("Prefabs/Branch"));
  EXPECT_TRUE(Resources::IsCached("Prefabs/Leaf"));  // through Branch's field
  EXPECT_TRUE(Resources::IsCached("Prefabs/Copied"));  // a copy lives in the scene

  // Both steps are needed before the next unload: the reset drops the test's hold on Branch, and
  // the scene's unload destroys the copy that kept Copied.
  branch.Reset();
  scene.Unload();
  // Leaf becomes free only once Branch is gone, yet a single call has to release both.
  EXPECT_EQ(Resources::UnloadUnused(), 3u);  // Branch, then the Leaf it held, and Copied
  EXPECT_EQ(Resources::CachedCount(), 0u);
  Scene::SetActive(nullptr);
}

// A path found before goes straight to what it found while its folder is unchanged; a file
// added ahead of it (a template before a text), or the found thing unloaded, sends it searching.
TEST_F(ResourcesTest, AFileAddedAheadOfAFoundOneIsTakenNextTime) {
  Write("Notes/Tip.txt", "text");
  // Puts the folder's time an hour back, so that adding a file below surely changes it. Two
  // changes close together could otherwise leave the same time, and the remembered path would seem
  // current.
  std::filesystem::last_write_time(root / "Notes", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  Ref<Object> text = Resources::Load<Object>("Notes/Tip");
  ASSERT_NE(dynamic_cast<TextAsset*>(text.Get()), nullptr);
  EXPECT_EQ(Resources::Load<Object>("Notes/Tip").Get(), text.Get());
  Write("Notes/Tip.json", R"({"name": "Tip"})");
  Ref<Object> tip = Resources::Load<Object>("Notes/Tip");
  ASSERT_NE(dynamic_cast<GameObject*>(tip.Get()), nullptr);
  EXPECT_EQ(static_cast<GameObject*>(tip.Get())->name, "Tip");
  // A text is what a text load still finds.
  EXPECT_EQ(Resources::Load<TextAsset>("Notes/Tip").Get(), text.Get());
  // Both references have to go before UnloadUnused can drop the objects. With the template's file
  // removed as well, the text can only be found by a new search.
  tip = nullptr;
  text = nullptr;
  Resources::UnloadUnused();
  std::filesystem::remove(root / "Notes/Tip.json");
  EXPECT_EQ(Resources::LoadText("Notes/Tip").value_or(""), "text");
}

// A file read before is served from memory only while the system records no change since.
TEST_F(ResourcesTest, SharedFileTextsFollowEveryChange) {
  Write("Notes/A.txt", "first");
  auto a = Resources::ReadFileShared(root / "Notes/A.txt");
  ASSERT_TRUE(a);
  EXPECT_EQ(*a, "first");
  // Both texts are five bytes long and written moments apart, so neither the size nor a coarse
  // file time is enough to notice the change.
  Write("Notes/A.txt", "again");  // the same size, at once
  auto b = Resources::ReadFileShared(root / "Notes/A.txt");
  ASSERT_TRUE(b);
  EXPECT_EQ(*b, "again");
  std::filesystem::remove(root / "Notes/A.txt");
  // Text kept in memory must not outlive its file.
  EXPECT_FALSE(Resources::ReadFileShared(root / "Notes/A.txt"));
  // The shipped content has not changed for a while: its texts are shared.
  const auto shipped = std::filesystem::path(GAME_CONTENT_DIR) / "Scenes/Battle.json";
  auto c = Resources::ReadFileShared(shipped);
  ASSERT_TRUE(c);
  EXPECT_EQ(Resources::ReadFileShared(shipped), c);
  EXPECT_EQ(Resources::ReadFile(shipped).value_or(""), *c);
}

TEST_F(ResourcesTest, ContentRootCanBeMoved) {
  Write("other/Prefabs/Only.json", R"({"name": "Elsewhere"})");
  // This miss must not be remembered past the move: the same path has to be found once the root is
  // "other".
  EXPECT_FALSE(Resources::Load<GameObject>("Prefabs/Only"));
  Resources::SetContentRoot(root / "other");
  ASSERT_TRUE(Resources::Load<GameObject>("Prefabs/Only"));
  EXPECT_EQ(Resources::ContentRoot(), root / "other");
}

}  // namespace
