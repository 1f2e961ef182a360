#pragma once
// The game's one font, drawn through SDL2_ttf. It must cover Chinese as well as English, so it
// is looked for in this order: the GAME_FONT environment variable, the "FontPath" setting, then
// the usual places of CJK fonts on Linux (WenQuanYi Micro Hei first), then any sans font.
#include <cstddef>
#include <filesystem>

typedef struct _TTF_Font TTF_Font;

namespace engine::Fonts {

// The font file in use, or "" when none could be found (texts are then not drawn).
std::filesystem::path FontPath();
// Uses this file from now on (closing the fonts opened so far).
void SetFontPath(const std::filesystem::path& file);
// The font at a pixel size (1..512) with bold / italic set; nullptr when there is no font.
// Valid until the next Trim or CloseAll.
TTF_Font* Get(int pixelSize, bool bold = false, bool italic = false);
// Closes all but the `keep` sizes used last (each open size costs memory, and a text whose scale
// is tweened passes through many). The rasterizer calls it before each frame.
void Trim(size_t keep);
// Sizes open now.
size_t OpenCount();
void CloseAll();

}  // namespace engine::Fonts
