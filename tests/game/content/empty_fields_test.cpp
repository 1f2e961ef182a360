// Every reference a shipped template or scene leaves empty is a feature that lands on nothing, so
// each one must be a decision: it stands in empty_fields_allowed.txt beside this test with its
// reason. The walk goes through every component's own field list, so a field added to a component
// later is checked without touching this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/template_loader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/scene/game_app.h"
#include "tests/support/generated_files.h"

namespace fs = std::filesystem;

namespace {

using engine::GameObject;

// A picture field names its sprite by resource path: a string (or list) called ...Sprite(s).
bool IsPictureField(const std::string& name) {
  auto ends = [&](const std::string& s) { return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0; };
  return ends("Sprite") || ends("Sprites");
}

// The empty reference and picture fields of one component, as "Field" or "Field[i]".
class EmptyFieldFinder final : public engine::FieldVisitor {
 public:
  using FieldVisitor::Field;
  void Field(const char* name, engine::RefBase& ref) override {
    if (!ref.GetObject()) empty.push_back(name);
  }
  void Field(const char* name, engine::RefList& list) override {
    if (list.Size() == 0) empty.push_back(name);
    for (size_t i = 0; i < list.Size(); ++i)
      if (!list.At(i).GetObject()) empty.push_back(std::string(name) + "[" + std::to_string(i) + "]");
  }
  void Field(const char* name, std::string& value) override {
    if (IsPictureField(name) && value.empty()) empty.push_back(name);
  }
  void Field(const char* name, std::vector<std::string>& values) override {
    if (!IsPictureField(name)) return;
    if (values.empty()) empty.push_back(name);
    for (size_t i = 0; i < values.size(); ++i)
      if (values[i].empty()) empty.push_back(std::string(name) + "[" + std::to_string(i) + "]");
  }
  std::vector<std::string> empty;
};

// One empty field: "Prefabs/Plane Talk/Frame SpriteRenderer.m_Sprite".
struct Finding {
  std::string file, object, field;  // field: "Component.m_Field"
  std::string Text() const { return file + " " + (object.empty() ? "." : object) + " " + field; }
};

void Walk(GameObject& go, const std::string& file, const std::string& path, std::vector<Finding>& out) {
  for (const auto& c : go.components()) {
    EmptyFieldFinder finder;
    c->VisitFields(finder);
    for (const std::string& f : finder.empty) out.push_back({file, path, std::string(c->TypeName()) + "." + f});
  }
  for (GameObject* child : go.transform().children())
    Walk(*child, file, path.empty() ? child->name : path + "/" + child->name, out);
}

// A reviewed entry: "<file pattern> <object pattern> <Component.field pattern> | reason". A pattern
// is matched whole; '*' stands for any run of characters.
struct Entry {
  std::string file, object, field, reason;
  int line = 0;
  bool used = false;
};

bool Matches(const std::string& pattern, const std::string& text) {
  size_t p = 0, t = 0, star = std::string::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') star = p++, mark = t;
    else if (p < pattern.size() && pattern[p] == text[t]) ++p, ++t;
    else if (star != std::string::npos) p = star + 1, t = ++mark;
    else return false;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<Entry> ReadEntries(const fs::path& file, std::vector<std::string>& errors) {
  std::vector<Entry> out;
  std::ifstream in(file);
  if (!in) errors.push_back("cannot read " + file.string());
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;  // headings and comments
    const size_t bar = line.find(" | ");
    std::istringstream words(line.substr(0, bar));
    Entry e;
    words >> e.file >> e.object >> e.field;
    e.reason = bar == std::string::npos ? "" : line.substr(bar + 3);
    e.line = n;
    if (e.field.empty() || e.reason.size() < 10) errors.push_back("line " + std::to_string(n) + " wants three patterns and a reason: " + line);
    else out.push_back(e);
  }
  return out;
}

// Every template and scene the game loads by path: content/**/*.json but the skeletons and the
// scene parts MainScene includes (they are walked inside it).
std::vector<std::string> ContentFiles(const fs::path& root, bool scenes) {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path rel = fs::relative(entry.path(), root);
    const std::string s = rel.generic_string();
    if (!entry.is_regular_file() || rel.extension() != ".json" || s.find(".skeleton.") != std::string::npos) continue;
    const bool scene = s.rfind("Scenes/", 0) == 0;
    if (scene != scenes || (scene && rel.parent_path() != "Scenes")) continue;
    out.push_back(s.substr(0, s.size() - 5));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(EmptyFields, EveryShippedReferenceIsSuppliedOrStandsInTheReviewedList) {
  GameApp::Register();
  engine::Log::SetEchoToStderr(false);
  const fs::path root = GAME_CONTENT_DIR;
  engine::Resources::SetContentRoot(root);

  std::vector<Finding> found;
  const std::vector<std::string> templates = ContentFiles(root, false);
  for (const std::string& path : templates) {
    GameObject* t = engine::Resources::Load<GameObject>(path).Get();
    if (t) Walk(*t, path, "", found);
    else ADD_FAILURE() << path << " does not load as a template";
  }
  const std::vector<std::string> scenes = ContentFiles(root, true);
  for (const std::string& path : scenes) {
    auto json = engine::ParseJson(test_support::ReadAll(root / (path + ".json")), path);
    ASSERT_TRUE(json) << path;
    engine::Scene scene(path, /*dormant=*/true);
    ASSERT_TRUE(engine::BuildSceneObjects(*json, scene, path)) << path;
    for (GameObject* r : scene.roots()) Walk(*r, path, r->name, found);
  }
  EXPECT_GT(templates.size(), 300u);
  EXPECT_EQ(scenes.size(), 4u);

  std::vector<std::string> errors;
  std::vector<Entry> entries = ReadEntries(fs::path(GAME_SOURCE_DIR) / "tests/game/content/empty_fields_allowed.txt", errors);
  std::string unlisted;
  int unlistedCount = 0;
  for (const Finding& f : found) {
    bool listed = false;
    for (Entry& e : entries)
      if (Matches(e.file, f.file) && Matches(e.object, f.object.empty() ? "." : f.object) && Matches(e.field, f.field))
        listed = e.used = true;
    if (!listed) unlisted += "\n  " + f.Text(), ++unlistedCount;
  }
  EXPECT_EQ(unlistedCount, 0) << "empty fields the content must supply (or list with a reason):" << unlisted;
  for (const Entry& e : entries)
    EXPECT_TRUE(e.used)
        << "line " << e.line << " of the reviewed list matches no empty field any more: remove it";
  for (const std::string& e : errors) ADD_FAILURE() << e;
  engine::Resources::UnloadAll();
}

}  // namespace
