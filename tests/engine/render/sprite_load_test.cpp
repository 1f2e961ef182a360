// Pictures from content: what is refused before decoding, and what a failed load leaves.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/picture_header.h"
#include "engine/render/sprite.h"
#include "tests/engine/resources/content_fixture.h"

using namespace engine;

namespace {

// Clears the sprite cache on both sides of each test. A picture or a remembered failure left in it
// could otherwise answer for a file of the same name in the next test's content folder.
class SpriteLoadTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Sprite::ClearCache();
  }
  void TearDown() override {
    Sprite::ClearCache();
    ContentTest::TearDown();
  }
  // The pixels stay as SDL creates them, since the tests look at sizes alone. A failed ASSERT_*
  // returns from this helper only, so the calling test carries on after it.
  void WritePng(const std::string& relative, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    std::filesystem::create_directories((root / relative).parent_path());
    ASSERT_EQ(IMG_SavePNG(s, (root / relative).string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  // The attributes land on the root element, so a caller decides how the picture states its size,
  // or whether it does.
  static std::string Svg(const std::string& attributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + "><rect width=\"4\" height=\"4\"/></svg>";
  }
};

TEST_F(SpriteLoadTest, PicturesAreRefusedByTheSizeTheirHeaderStatesBeforeDecoding) {
  WritePng("Sprites/Wide.png", 10000, 1);
  WritePng("Sprites/Small.png", 24, 12);
  // Only the header of a 65535 x 65535 picture: decoding it would take 16 GB.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29);
  // The explicit length of 29 keeps the zero bytes, at the first of which a plain C string would
  // end: 8 bytes of signature, 4 of chunk length, 4 of chunk type and 13 of header data.
  Write("Sprites/Huge.png", huge);
  Write("Sprites/Tall.svg", Svg("width=\"10\" height=\"9000\""));
  // An inch counts as 96 pixels, so 100in by 1in is expected to be reported as 9600 x 96.
  Write("Sprites/Inches.svg", Svg("width=\"100in\" height=\"1in\""));
  // With no width or height stated, the viewBox gives the size.
  Write("Sprites/Box.svg", Svg("viewBox=\"0 0 5000 5000\""));
  // The outer element states a harmless 8 x 8; the refusal has to name the 6000 x 6000 of the
  // inner one.
  Write("Sprites/Nested.svg", "<svg width=\"8\" height=\"8\"><svg width=\"6000\" height=\"6000\"/></svg>");
  Write("Sprites/Unsized.svg", "<svg><rect width=\"90000\" height=\"90000\"/></svg>");
  // The extension claims PNG but the bytes begin as a GIF, so the contents decide the kind, not
  // the name.
  Write("Sprites/Gif.png", "GIF89a\x10\x27\x10\x27");
  // Stated width and height win over the viewBox: the loaded picture is expected to be 220 pixels
  // wide, not 22.
  Write("Sprites/Fine.svg", Svg("width=\"220\" height=\"200\" viewBox=\"0 0 22 20\""));
  Write("Sprites/FineBox.svg", Svg("viewBox=\"0 0 30 40\""));
  struct Case {
    const char* path;
    const char* log;  // nullptr: it loads
  } cases[] = {
      {"Sprites/Wide", "10000 x 1 pixels"},          {"Sprites/Huge", "65535 x 65535 pixels"},
      {"Sprites/Tall", "10 x 9000 pixels"},          {"Sprites/Inches", "9600 x 96 pixels"},
      {"Sprites/Box", "5000 x 5000 pixels"},         {"Sprites/Nested", "6000 x 6000 pixels"},
      {"Sprites/Unsized", "it states no size"},      {"Sprites/Gif", "neither a PNG nor an SVG"},
      {"Sprites/Small", nullptr},                    {"Sprites/Fine", nullptr},
      {"Sprites/FineBox", nullptr},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that one case's error line cannot satisfy the next.
    Log::Capture capture;
    auto sprite = Sprite::Load(c.path);
    if (!c.log) {
      EXPECT_NE(sprite, nullptr) << c.path;
      continue;
    }
    EXPECT_EQ(sprite, nullptr) << c.path;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.log)) << c.path;
  }
  EXPECT_EQ(Sprite::Load("Sprites/Small")->pixelWidth(), 24);
  EXPECT_EQ(Sprite::Load("Sprites/Fine")->pixelWidth(), 220);
  EXPECT_EQ(Sprite::Load("Sprites/FineBox")->pixelHeight(), 40);
}

TEST_F(SpriteLoadTest, AFailedLoadIsRememberedAndNotTriedAgain) {
  Write("Sprites/Broken.png", "not a picture");
  Log::Capture capture;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Sprite::Load("Sprites/Broken"), nullptr);
    EXPECT_EQ(Sprite::Load("Sprites/Missing"), nullptr);
  }
  EXPECT_EQ(capture.Count("Sprites/Broken"), 1u);
  EXPECT_EQ(capture.Count("Sprites/Missing"), 1u);
  // Mended on disk, it stays failed until the cache is cleared (a new content pack).
  WritePng("Sprites/Broken.png", 4, 4);
  EXPECT_EQ(Sprite::Load("Sprites/Broken"), nullptr);
  Sprite::ClearCache();
  EXPECT_NE(Sprite::Load("Sprites/Broken"), nullptr);
}

TEST_F(SpriteLoadTest, APictureLinkedFromOutsideTheContentFolderIsRefused) {
  // Lies beside the content root, not in it, and takes the root's name so that it is unique to
  // this test. The fixture's cleanup does not reach it, hence the removal at the end.
  const auto outside = root.parent_path() / (root.filename().string() + "-outside.png");
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    // A valid small picture, so only its location can be the reason for the refusal.
    ASSERT_EQ(IMG_SavePNG(s, outside.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  std::filesystem::create_directories(root / "Sprites");
  std::filesystem::create_symlink(outside, root / "Sprites/Linked.png");
  Log::Capture capture;
  EXPECT_EQ(Sprite::Load("Sprites/Linked"), nullptr);
  EXPECT_EQ(Sprite::Load("Sprites/Linked.png"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "leads outside the content root"));
  std::filesystem::remove(outside);
}

}  // namespace
